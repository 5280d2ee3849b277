// The font families the window layer draws in, by name, from the packages the
// set-up installs (fonts-dejavu-core), so no machine's default decides them.
#pragma once

#define TVLO_UI_FONT_FAMILY "DejaVu Sans"
#define TVLO_UI_MONO_FONT_FAMILY "DejaVu Sans Mono"
#define TVLO_UI_SERIF_FONT_FAMILY "DejaVu Serif"

// The application font and the stand-ins for the Windows faces the programs
// name (Arial, MS Sans Serif, Courier New, ...) where they are not installed.
void InstallUiFonts();
