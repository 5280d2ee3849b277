// Tests of the folder browser and the font list.
#include <QImage>
#include <QWidget>

#include <cstring>

#include "core/ui/FolderBrowser.h"
#include "core/ui/FontComboBox.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/Gdi.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Records the chooser's status line after every message it sends.
class CRecordingBrowser : public CFolderBrowser {
public:
    using CFolderBrowser::CFolderBrowser;
    // The base class handles the message first, so the text recorded is the one it has just set. A
    // window that is not a folder chooser makes the cast null and records nothing.
    void OnBrowseMessage(HWND window, UINT message, LPARAM data) override {
        CFolderBrowser::OnBrowseMessage(window, message, data);
        auto* chooser = dynamic_cast<CFolderChooserWnd*>(CWnd::FromHandle(window));
        if (chooser) m_status.push_back(chooser->m_strStatusText);
    }
    std::vector<CString> m_status;
};

// 51 characters, so the status line has to cut it: the first 35 end in the middle of "orders",
// which gives "/srv/shops/exports/marketplace/orde...".
const char kLongFolder[] = "/srv/shops/exports/marketplace/orders/2026/december";

}  // namespace

TEST_F(UiTest, FolderBrowserReturnsTheChosenFolderAndShowsItShortened) {
    CString offered;
    // Stands in for the user. On entry path holds the folder offered at the start; what the hook
    // writes back counts as the choice when it returns IDOK.
    SetFileDialogHook([&](bool open, bool folder, CString& path) {
        EXPECT_TRUE(open && folder);
        offered = path;
        path = kLongFolder;
        return IDOK;
    });
    CRecordingBrowser browser("/srv/shops", 0, nullptr);
    EXPECT_EQ(browser.m_nFlags & BIF_STATUSTEXT, static_cast<UINT>(BIF_STATUSTEXT));
    EXPECT_EQ(browser.Browse(), IDOK);
    EXPECT_EQ(offered, "/srv/shops");  // selected when the chooser opened
    EXPECT_EQ(browser.GetPath(), kLongFolder);
    // One entry comes from the starting folder, whole because it has 10 characters, and one from
    // the chosen folder, cut after 35.
    EXPECT_EQ(browser.m_status, (std::vector<CString>{"/srv/shops", CString(kLongFolder).Left(35) + "..."}));

    SetFileDialogHook([](bool, bool, CString&) { return IDCANCEL; });
    // After a cancel the browser still reports the folder it was created with.
    CFolderBrowser cancelled("/srv/shops", 0, nullptr);
    EXPECT_EQ(cancelled.Browse(), IDCANCEL);
    EXPECT_EQ(cancelled.GetPath(), "/srv/shops");
}

TEST(FolderBrowserStatus, CutsOnlyPathsLongerThan35Characters) {
    const CString exact(std::string(35, 'a'));
    EXPECT_EQ(CFolderBrowser::StatusText(exact), exact);
    // The 36th character gives way to three dots, so the shortened text can be longer than the
    // path: 38 characters for 36.
    EXPECT_EQ(CFolderBrowser::StatusText(exact + "b"), exact + "...");
    // Whole characters: 36 two-byte characters keep 35 of them.
    std::string accented;
    // Each of these characters takes two bytes in UTF-8, so 35 of them are the 70 bytes expected
    // below. A cut after 35 bytes would split the 18th character.
    for (int i = 0; i < 36; ++i) accented += "\xC3\xA9";
    EXPECT_EQ(CFolderBrowser::StatusText(accented), CString(accented.substr(0, 70)) + "...");
}

namespace {

const DialogControlData kFontControls[] = {{WC_COMBOBOX, "", 1600, 7, 7, 40, 80, CBS_DROPDOWNLIST}};
const DialogTemplateData kFontTemplates[] = {
    {9601, "Fonts", 220, 60, WS_CAPTION, "MS Shell Dlg", 8, kFontControls, std::size(kFontControls)}};

class CFontDlg : public CDialog {
public:
    CFontDlg() : CDialog(9601) {}
    CFontComboBox m_fonts;
    CString m_strFace;
    bool m_bDroppedDown = false;
    // The order matters: the control must be attached before it can be filled, and filled before a
    // face can be selected in it. The count check keeps later UpdateData calls from filling the
    // list again, which would move the selection back to 0 before UpdateData(TRUE) reads it.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, 1600, m_fonts);
        if (m_fonts.GetCount() == 0) m_fonts.FillFontList();
        DDX_FontCombo(dx, 1600, m_strFace);
    }
};

class FontComboTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDialogTemplates(kFontTemplates, std::size(kFontTemplates));
        // The same enumeration serves as the reference for the list, including its order. The
        // tests use entries 0 and 1, so with fewer than two faces they are skipped.
        EnumerateFontFaces([&](const CString& face, DWORD type) { m_faces.push_back({face, type}); });
        if (m_faces.size() < 2) GTEST_SKIP() << "fewer than two fonts installed";
    }
    // Runs body inside DoModal, while the controls exist. The face is set beforehand so that the
    // first data exchange selects it, and the body gets dlg itself because the hook's CDialog
    // lacks the font members.
    void Run(const CString& face, const std::function<void(CFontDlg&)>& body) {
        CFontDlg dlg;
        dlg.m_strFace = face;
        SetModalDialogHook([&](CDialog&) { body(dlg); });
        dlg.DoModal();
    }
    std::vector<std::pair<CString, DWORD>> m_faces;
};

}  // namespace

TEST_F(FontComboTest, FillsEveryFaceWithItsTypeAndAFontPerFace) {
    Run("", [&](CFontDlg& d) {
        ASSERT_EQ(d.m_fonts.GetCount(), static_cast<int>(m_faces.size()));
        for (size_t i = 0; i < m_faces.size(); ++i) {
            CString text;
            d.m_fonts.GetLBText(static_cast<int>(i), text);
            EXPECT_EQ(text, m_faces[i].first);
            EXPECT_EQ(d.m_fonts.GetItemData(static_cast<int>(i)), m_faces[i].second);
        }
        EXPECT_EQ(d.m_fonts.GetCurSel(), 0);
        EXPECT_EQ(d.m_fonts.m_fonts.size(), m_faces.size());
        EXPECT_EQ(d.m_fonts.m_fonts.begin()->second->m_font.lfHeight, 16);

        d.m_fonts.SetFontHeight(16, true);  // unchanged: nothing refilled
        // Item 1 is a marker: it stays selected after a call that changes nothing, and falls back
        // to 0 once a new height refills the list.
        d.m_fonts.SetCurSel(1);
        EXPECT_EQ(d.m_fonts.GetCurSel(), 1);
        d.m_fonts.SetFontHeight(20, true);
        EXPECT_EQ(d.m_fonts.GetCurSel(), 0);
        EXPECT_EQ(d.m_fonts.m_fonts.begin()->second->m_font.lfHeight, 20);

        d.m_fonts.m_nStyle = 1;  // the names in the control's font: no fonts made
        d.m_fonts.FillFontList();
        EXPECT_TRUE(d.m_fonts.m_fonts.empty());
    });
}

TEST_F(FontComboTest, DataExchangeSelectsByPrefixAndSavesTheSelectedName) {
    const CString second = m_faces[1].first;
    // The last character is left off, so the face must be found by its beginning. Another face may
    // share that beginning and come first, which is why the prefix is compared and not the index.
    Run(second.Left(second.GetLength() - 1), [&](CFontDlg& d) {
        CString chosen;
        d.m_fonts.GetLBText(d.m_fonts.GetCurSel(), chosen);
        EXPECT_EQ(chosen.Left(second.GetLength() - 1), second.Left(second.GetLength() - 1));
        // A name that no face begins with selects the first item instead of leaving the box
        // without a selection.
        d.m_strFace = "No such font at all";
        d.UpdateData(FALSE);
        EXPECT_EQ(d.m_fonts.GetCurSel(), 0);
        // With no selection the exchange saves an empty name, replacing the unknown one set above.
        d.m_fonts.SetCurSel(-1);
        d.UpdateData(TRUE);
        EXPECT_EQ(d.m_strFace, "");
        d.m_fonts.SetCurSel(1);
        d.UpdateData(TRUE);
        EXPECT_EQ(d.m_strFace, second);
    });
}

TEST_F(FontComboTest, MeasuresItemsAndWidensTheDropDownList) {
    Run("", [&](CFontDlg& d) {
        MEASUREITEMSTRUCT item{ODT_COMBOBOX, 1600, 0, 0, 0, 0};
        d.m_fonts.MeasureItem(&item);
        // The expected height is one line of the first face at 16 pixels, plus 4. The structure
        // starts zeroed and the copy stops one byte short, so the face name stays terminated.
        LOGFONT font{};
        font.lfHeight = 16;
        std::strncpy(font.lfFaceName, m_faces[0].first.GetString(), sizeof(font.lfFaceName) - 1);
        EXPECT_EQ(item.itemHeight, static_cast<UINT>(GetFontLineHeight(font) + 4));
        EXPECT_GT(d.m_fonts.m_nMaxNameWidth, 0);
        EXPECT_GT(d.m_fonts.m_nMaxSampleWidth, 0);

        // Fixed widths replace the measured ones, so the sums below do not depend on the installed
        // fonts.
        d.m_fonts.m_nMaxNameWidth = 300, d.m_fonts.m_nMaxSampleWidth = 200;
        const int scroll = GetSystemMetrics(SM_CXVSCROLL);
        struct Case {
            int style, width;
        };
        // Style 0 counts the names, style 4 the samples and style 2 both, each with its own
        // margin. With a scroll bar of 16 pixels the widths are 331, 551 and 231.
        for (Case c : {Case{0, scroll + 15 + 300}, Case{2, scroll + 300 + 200 + 35}, Case{4, scroll + 15 + 200}}) {
            d.m_fonts.m_nStyle = c.style;
            d.m_fonts.OnDropDown();
            EXPECT_EQ(d.m_fonts.GetDroppedWidth(), c.width) << "style " << c.style;
        }
    });
}

TEST_F(FontComboTest, DrawsTheItemTextFrom25PixelsOnTheBackground) {
    Run("", [&](CFontDlg& d) {
        d.m_fonts.m_nStyle = 3;  // the sample first
        CString png = CString(TVLO_TEST_OUTPUT_DIR) + "/FontCombo.png";
        ASSERT_TRUE(SaveWindowImage(&d.m_fonts, png));
        QImage image(QString::fromUtf8(png.GetString()));
        ASSERT_FALSE(image.isNull());
        // The edit part shows the chosen item, selected while the box has the focus.
        const bool focused = d.m_fonts.GetWidget()->hasFocus();
        const COLORREF fill = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        const QColor background(GetRValue(fill), GetGValue(fill), GetBValue(fill));
        // A TrueType face gets the mark of 15 pixels at (5, 4) of the item (the edit part starts at 1, 1).
        const bool trueType = (d.m_fonts.GetItemData(d.m_fonts.GetCurSel()) & TRUETYPE_FONTTYPE) != 0;
        int text = 0, mark = 0, strayBeforeText = 0;
        // Two pixels along each edge are left out, so the frame does not count as drawing.
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x) {
                const bool drawn = image.pixelColor(x, y) != background;
                // The item offset of (1, 1) moves the mark to (6, 5) in the picture, so its 15
                // columns are 6 to 20.
                const bool inMark = x >= 6 && x < 21 && y >= 5 && y < 17;
                if (drawn && inMark) ++mark;
                else if (drawn && x < 24) ++strayBeforeText;
                // Column 24 counts neither as stray drawing nor as text.
                if (x >= 25 && drawn) ++text;
            }
        EXPECT_EQ(strayBeforeText, 0);
        // The mark must be there for a TrueType face and absent for another, so either kind of
        // first font can pass.
        EXPECT_EQ(mark > 0, trueType);
        EXPECT_GT(text, 5);
    });
}
