// The font families the window layer draws in and the stand-ins for Windows faces.
#include "platform/ui/UiFonts.h"

#include <QApplication>
#include <QFont>

void InstallUiFonts() {
    static const struct {
        const char* face;
        const char* family;
    } kStandIns[] = {
        {"Arial", TVLO_UI_FONT_FAMILY},         {"Helvetica", TVLO_UI_FONT_FAMILY},
        {"MS Sans Serif", TVLO_UI_FONT_FAMILY}, {"Microsoft Sans Serif", TVLO_UI_FONT_FAMILY},
        {"MS Shell Dlg", TVLO_UI_FONT_FAMILY},  {"MS Shell Dlg 2", TVLO_UI_FONT_FAMILY},
        {"Tahoma", TVLO_UI_FONT_FAMILY},        {"Verdana", TVLO_UI_FONT_FAMILY},
        {"Segoe UI", TVLO_UI_FONT_FAMILY},      {"Courier New", TVLO_UI_MONO_FONT_FAMILY},
        {"Courier", TVLO_UI_MONO_FONT_FAMILY},  {"Lucida Console", TVLO_UI_MONO_FONT_FAMILY},
        {"Consolas", TVLO_UI_MONO_FONT_FAMILY}, {"Times New Roman", TVLO_UI_SERIF_FONT_FAMILY},
        {"Times", TVLO_UI_SERIF_FONT_FAMILY},
    };
    // A stand-in is used only where the face itself is missing; a machine's
    // look-alike (an alias of fontconfig) never is.
    for (const auto& s : kStandIns) QFont::insertSubstitution(s.face, s.family);
    QFont font = QApplication::font();
    font.setFamily(TVLO_UI_FONT_FAMILY);
    QApplication::setFont(font);
}
