// The dialog templates of the themes dialogs and of the choice of the program that opens a file.
#include "core/ui/ThemeProgramResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Wnd.h"

namespace {
#include "resources/tvlo/ThemeProgramDialogs.inc"
}  // namespace

void RegisterThemeProgramResources() { RegisterResourceTables(kThemeProgramDialogs, std::size(kThemeProgramDialogs)); }
