// Tests of the fonts the window layer draws in: named families, never the machine's default.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QToolTip>

#include "UiTestMain.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiInternal.h"

#include <cstring>

namespace {

std::string FamilyDrawn(const QFont& font) { return QFontInfo(font).family().toStdString(); }

using UiFontTest = WidgetTest;

TEST_F(UiFontTest, TextIsDrawnInTheNamedFamiliesWhateverElseTheMachineHas) {
    EXPECT_EQ(FamilyDrawn(QApplication::font()), TVLO_UI_FONT_FAMILY);
    EXPECT_EQ(FamilyDrawn(QToolTip::font()), TVLO_UI_FONT_FAMILY);
    EXPECT_EQ(FamilyDrawn(QFont()), TVLO_UI_FONT_FAMILY);
    // Faces the programs and their settings name, with the family drawn where the face is missing
    // (fonts-urw-base35, for one, has look-alikes of several of them).
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"Arial", TVLO_UI_FONT_FAMILY},
        {"MS Shell Dlg", TVLO_UI_FONT_FAMILY},
        {"MS Sans Serif", TVLO_UI_FONT_FAMILY},
        {"Tahoma", TVLO_UI_FONT_FAMILY},
        {"Helvetica", TVLO_UI_FONT_FAMILY},
        {"Courier New", TVLO_UI_MONO_FONT_FAMILY},
        {"Courier", TVLO_UI_MONO_FONT_FAMILY},
        {"Times New Roman", TVLO_UI_SERIF_FONT_FAMILY},
        {TVLO_UI_FONT_FAMILY, TVLO_UI_FONT_FAMILY},
        {TVLO_UI_MONO_FONT_FAMILY, TVLO_UI_MONO_FONT_FAMILY},
    };
    for (const auto& c : cases) {
        if (QFontDatabase::hasFamily(c.face) && c.face != std::string(c.family)) continue;  // the real face
        QFont font(c.face);
        font.setPixelSize(13);
        EXPECT_EQ(FamilyDrawn(font), c.family) << c.face;
        font.setBold(true);
        EXPECT_EQ(FamilyDrawn(font), c.family) << c.face << " bold";
    }
}

// A face that is not installed is drawn in an installed one of its kind, so a memo
// meant for a monospace stays in columns.
TEST_F(UiFontTest, AFaceNotInstalledIsDrawnInAnInstalledOneOfItsKind) {
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"Courier New", TVLO_UI_MONO_FONT_FAMILY},         {"Lucida Sans Typewriter", TVLO_UI_MONO_FONT_FAMILY},
        {"Andale Mono WT", TVLO_UI_MONO_FONT_FAMILY},      {"Times New Roman", TVLO_UI_SERIF_FONT_FAMILY},
        {"Palatino Serif Pro", TVLO_UI_SERIF_FONT_FAMILY}, {"Microsoft Sans Serif", TVLO_UI_FONT_FAMILY},
        {"Some Unknown Face", TVLO_UI_FONT_FAMILY},        {TVLO_UI_MONO_FONT_FAMILY, TVLO_UI_MONO_FONT_FAMILY},
    };
    for (const auto& c : cases) {
        if (QFontDatabase::hasFamily(c.face) && c.face != std::string(c.family)) continue;  // the real face
        EXPECT_EQ(InstalledFamilyFor(c.face).toStdString(), c.family) << c.face;
        LOGFONT lf{};
        lf.lfHeight = -16;
        std::strncpy(lf.lfFaceName, c.face, sizeof(lf.lfFaceName) - 1);
        const QFont drawn = QFontFromLogFont(lf, QApplication::font());
        EXPECT_EQ(FamilyDrawn(drawn), c.family) << c.face;
        if (std::string(c.family) == TVLO_UI_MONO_FONT_FAMILY) {
            EXPECT_TRUE(QFontInfo(drawn).fixedPitch()) << c.face;
        }
    }
}

}  // namespace
