// Showing a theme: its style file and format restyle the whole application; "System" is the native look.
#pragma once

#include "platform/Types.h"

// Loads the sheet of the format from the style file in "Themes/" (the native look for an empty file or "System");
// FALSE, with the look unchanged, when the file or the format is not there.
BOOL ShowThemeStyle(const char* styleFile, const char* format);
