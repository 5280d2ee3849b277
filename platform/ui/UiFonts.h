// The font families the window layer draws in, by name, from the packages the
// set-up installs (fonts-liberation2), so no machine's default decides them. The
// dialog face has the widths of the Windows faces the templates were laid out
// for (Arial's, close to the Windows dialog font's), so their texts fit as there.
#pragma once

#define TVLO_UI_FONT_FAMILY "Liberation Sans"
#define TVLO_UI_MONO_FONT_FAMILY "Liberation Mono"
#define TVLO_UI_SERIF_FONT_FAMILY "Liberation Serif"

// The application font and the stand-ins for the Windows faces the programs
// name (Arial, MS Sans Serif, Courier New, ...) where they are not installed.
void InstallUiFonts();

class QString;
// The installed family that draws a face the programs or their settings name:
// the face itself where it is installed, else its stand-in, else one of its
// kind by its name (a monospace for "... Mono", "Courier ...", "... Console",
// a serif for "Times ...", "... Serif"), else the dialog face.
QString InstalledFamilyFor(const QString& face);
