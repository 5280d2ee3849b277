// The font families the window layer draws in and the stand-ins for Windows faces.
#include "platform/ui/UiFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QString>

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

QString InstalledFamilyFor(const QString& face) {
    if (face.isEmpty()) return TVLO_UI_FONT_FAMILY;
    if (QFontDatabase::hasFamily(face)) return face;
    const QStringList standIns = QFont::substitutes(face);
    for (const QString& standIn : standIns) {
        if (!QFontDatabase::hasFamily(standIn)) continue;
        // Substitutes are kept in lower case; the family as the database spells it.
        for (const QString& family : QFontDatabase::families())
            if (family.compare(standIn, Qt::CaseInsensitive) == 0) return family;
        return standIn;
    }
    const QString name = face.toLower();
    for (const char* mark : {"mono", "courier", "console", "consolas", "typewriter", "fixed", "terminal"})
        if (name.contains(mark)) return TVLO_UI_MONO_FONT_FAMILY;
    if (!name.contains("sans"))
        for (const char* mark : {"times", "serif", "roman", "georgia", "garamond", "book antiqua"})
            if (name.contains(mark)) return TVLO_UI_SERIF_FONT_FAMILY;
    return TVLO_UI_FONT_FAMILY;
}
