// Showing a theme: its style file and format restyle the whole application; "System" is the native look.
#include "core/ui/ThemeLook.h"

#include "core/ProgramState.h"
#include "core/ThemeStyles.h"
#include "platform/ui/SkinManager.h"

namespace {
// A newly started program has the native look.
const bool kStateResetRegistered = RegisterProgramStateReset([] { LoadSkin("", ""); });
}  // namespace

BOOL ShowThemeStyle(const char* styleFile, const char* format) {
    return LoadSkin(GetThemeStylePath(styleFile), format);
}
