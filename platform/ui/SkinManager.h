// The skin of the whole application: one named sheet of a style file, or the native look.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

// Restyles every window of the application at once with the sheet of the format in the style file
// (platform/SkinFile.h); an empty path gives the native look. FALSE, with the look unchanged, when the file cannot
// be read or holds no sheet of that format.
BOOL LoadSkin(const char* styleFilePath, const char* format);
// The style sheet the application shows now; empty for the native look.
CString GetLoadedSkinSheet();
