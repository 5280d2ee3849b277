// The Highlight Colour Manager and the Colour Title dialog offscreen on a real site: the colours listed with
// their swatches, added, moved, edited, deleted and saved through the buttons (names with quotes, accents and
// backslashes), the save question on closing, a failed save that keeps TColour, and the full list.
#include <gtest/gtest.h>

#include <functional>

#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/AssistantMessage.h"
#include "core/ui/AssistantMessageDlg.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/Resource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/ColourTitleDlg.h"
#include "views/ui/HighlightColourManager.h"
#include "views/ui/HighlightColourResources.h"

namespace {

bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

class HighlightColourManagerTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        RecordMessageBoxTexts(m_boxes, [this](UINT) { return m_answer; });
    }
    void Insert(long seq, long rgb, const char* name) {
        CDatabaseConnection conn;
        conn.m_database.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (?, ?, ?)",
                                   {CDBValue::FromLong(seq), CDBValue::FromLong(rgb), CDBValue::FromText(name)});
    }
    // TColour as "seq rgb name|..." in sequence order.
    static CString Table() {
        CDatabaseConnection conn;
        CStringArray rows;
        conn.QueryStringList("SELECT nColourSeq & ' ' & nRGB & ' ' & sName FROM TColour ORDER BY nColourSeq", rows);
        CString all;
        for (int i = 0; i < rows.GetSize(); ++i) all += rows[i] + "|";
        return all;
    }
    static CString Names(CHighlightColourManager& d) {
        CString all;
        for (int i = 0; i < d.m_list.GetItemCount(); ++i) all += d.m_list.GetItemText(i, 0) + "|";
        return all;
    }
    // Runs the manager; act drives it, colourTitle each Colour Title dialog it opens.
    int Run(const std::function<void(CHighlightColourManager&)>& act,
            const std::function<void(CColourTitleDlg&)>& colourTitle = nullptr) {
        CHighlightColourManager dialog;
        SetModalDialogHook([&](CDialog& d) {
            if (auto* title = dynamic_cast<CColourTitleDlg*>(&d)) {
                if (colourTitle) colourTitle(*title);
            } else if (auto* manager = dynamic_cast<CHighlightColourManager*>(&d)) {
                act(*manager);
            }
        });
        const int result = static_cast<int>(dialog.DoModal());
        SetModalDialogHook(nullptr);
        return result;
    }
    CStringArray m_boxes;
    int m_answer = IDYES;
};

TEST_P(HighlightColourManagerTest, ItsSystemMenuOpensTheAssistantMessages) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InstallAssistantMessageWindows();
    std::string shown;
    SetPopupMenuHook([&](const CMenu& menu) {
        shown = DescribeMenu(menu);
        return static_cast<UINT>(IDM_HL_ASSISTANT_MESSAGES);
    });
    bool listed = false;
    CHighlightColourManager dialog;
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_ASSISTANT_MESSAGES) {
            listed = true;
            ClickDlgButton(&d, IDCANCEL);
        } else if (&d == &dialog) {
            EXPECT_NE(GetWindowIcon(&d, TRUE), nullptr) << "the program's icon";
            // A right-click on the window itself, which has no context menu of its own.
            SendContextMenuKey(&d);
            ClickDlgButton(&d, IDOK);
        }
    });
    dialog.DoModal();
    SetModalDialogHook(nullptr);
    SetPopupMenuHook(nullptr);
    SetAssistantMessageWindows(nullptr);
    EXPECT_NE(shown.find("&Close"), std::string::npos) << shown;
    EXPECT_NE(shown.find("&Manage assistant messages...(160)"), std::string::npos) << shown;
    EXPECT_TRUE(listed);
}

TEST_P(HighlightColourManagerTest, ColoursAreListedChangedThroughTheButtonsAndSavedInListOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection().ExecuteSQL("DELETE FROM TColour");
    Insert(0, -1, "None");
    Insert(1, 65280, "");
    Insert(2, 16764108, "Zoë's \\ rosé");
    Insert(3, 65535, "");
    int titles = 0;
    std::function<void(CColourTitleDlg&)> onTitle;
    const int result = Run(
        [&](CHighlightColourManager& d) {
            // An empty name of the defaults reads as the default's name; the Colour column is a swatch.
            EXPECT_STREQ(Names(d), "Light green|Zoë's \\ rosé|Yellow|");
            EXPECT_EQ(d.m_list.GetCellColor(1, 1), static_cast<COLORREF>(16764108));
            for (int id : {IDC_HL_MOVE_UP, IDC_HL_MOVE_DOWN, IDC_HL_EDIT, IDC_HL_DELETE, IDC_HL_SAVE})
                EXPECT_FALSE(Enabled(d, id)) << id;
            EXPECT_TRUE(Enabled(d, IDC_HL_NEW));
            EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/dialog-191.png"));
            ExpectSoundLayout(d, "dialog 191", "as designed");
            CRect designed;
            d.GetClientRect(&designed);
            for (int grow : {-30, 150}) {
                ResizeWindowClient(&d, designed.Width() + grow, designed.Height() + grow);
                ExpectSoundLayout(d, "dialog 191", grow < 0 ? "shrunk" : "grown");
            }
            // New colour with no row clicked: an empty name and white; the colour picked on the button.
            onTitle = [&](CColourTitleDlg& t) {
                ++titles;
                EXPECT_STREQ(t.GetWindowTextString(), "Add a colour");
                EXPECT_STREQ(t.GetDlgItem(IDC_COLOUR_TITLE_NAME)->GetWindowTextString(), "");
                EXPECT_EQ(t.m_colourButton.GetColour(), RGB(255, 255, 255));
                SetColourDialogHook([](COLORREF& c) {
                    c = RGB(0, 0, 255);
                    return IDOK;
                });
                ClickDlgButton(&t, IDC_COLOUR_TITLE_COLOUR);
                TypeDlgItemText(&t, IDC_COLOUR_TITLE_NAME, "O'Neil \\ blue");
                EXPECT_TRUE(SaveWindowImage(&t, CString(TVLO_TEST_OUTPUT_DIR) + "/dialog-130.png"));
                ClickDlgButton(&t, IDOK);
            };
            ClickDlgButton(&d, IDC_HL_NEW);
            EXPECT_STREQ(Names(d), "Light green|Zoë's \\ rosé|Yellow|O'Neil \\ blue|");
            EXPECT_EQ(d.m_list.GetNextItem(-1, LVNI_SELECTED), 3);
            EXPECT_EQ(d.m_list.GetCellColor(3, 1), RGB(0, 0, 255));
            EXPECT_EQ(d.m_editButton.GetColour(), RGB(0, 0, 255)) << "the edit button shows the selected colour";
            EXPECT_TRUE(Enabled(d, IDC_HL_SAVE));
            EXPECT_FALSE(Enabled(d, IDC_HL_MOVE_DOWN));
            ClickDlgButton(&d, IDC_HL_MOVE_UP);
            EXPECT_STREQ(Names(d), "Light green|Zoë's \\ rosé|O'Neil \\ blue|Yellow|");
            EXPECT_EQ(d.m_list.GetNextItem(-1, LVNI_SELECTED), 2);
            // Delete asks with the name; the row now at that place is selected.
            SelectListItem(&d, IDC_HL_LIST, 0);
            ClickDlgButton(&d, IDC_HL_DELETE);
            ASSERT_EQ(m_boxes.GetSize(), 1);
            EXPECT_STREQ(m_boxes[0], "Are you sure that you want to delete the Light green colour entry?");
            EXPECT_STREQ(Names(d), "Zoë's \\ rosé|O'Neil \\ blue|Yellow|");
            EXPECT_EQ(d.m_list.GetNextItem(-1, LVNI_SELECTED), 0);
            // Edit, a colour picked, then Cancel: the entry stays.
            onTitle = [&](CColourTitleDlg& t) {
                ++titles;
                EXPECT_STREQ(t.GetWindowTextString(), "Edit a colour");
                EXPECT_STREQ(t.GetDlgItem(IDC_COLOUR_TITLE_NAME)->GetWindowTextString(), "Zoë's \\ rosé");
                ClickDlgButton(&t, IDC_COLOUR_TITLE_COLOUR);
                ClickDlgButton(&t, IDCANCEL);
            };
            ClickDlgButton(&d, IDC_HL_EDIT);
            EXPECT_EQ(d.m_list.GetCellColor(0, 1), static_cast<COLORREF>(16764108));
            // Renamed with OK: the row follows, the colour stays.
            onTitle = [&](CColourTitleDlg& t) {
                ++titles;
                TypeDlgItemText(&t, IDC_COLOUR_TITLE_NAME, "Rosé \"pale\"");
                ClickDlgButton(&t, IDOK);
            };
            ClickDlgButton(&d, IDC_HL_EDIT);
            EXPECT_STREQ(Names(d), "Rosé \"pale\"|O'Neil \\ blue|Yellow|");
            EXPECT_EQ(d.m_list.GetCellColor(0, 1), static_cast<COLORREF>(16764108));
            // Saving asks first and writes entry 0, then the rows in list order.
            m_boxes.RemoveAll();
            ClickDlgButton(&d, IDC_HL_SAVE);
            ASSERT_EQ(m_boxes.GetSize(), 1);
            EXPECT_STREQ(m_boxes[0], "Do you want to save the current colours?");
            EXPECT_FALSE(Enabled(d, IDC_HL_SAVE));
            // Nothing changed since: Close asks nothing.
            m_boxes.RemoveAll();
            ClickDlgButton(&d, IDOK);
            EXPECT_EQ(m_boxes.GetSize(), 0);
        },
        [&](CColourTitleDlg& t) { onTitle(t); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(titles, 3);
    EXPECT_STREQ(Table(), "0 -1 None|1 16764108 Rosé \"pale\"|2 16711680 O'Neil \\ blue|3 65535 Yellow|");
}

TEST_P(HighlightColourManagerTest, ClosingAsksToSaveAndAFailedSaveKeepsTheTableAndTheWindow) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection().ExecuteSQL("DELETE FROM TColour");
    Insert(0, -1, "None");
    Insert(1, 65280, "Green");
    // The insert of a colour named "bad" fails, after the table was emptied in the same transaction.
    ASSERT_TRUE(CDatabaseConnection().ExecuteSQL(
        GetParam() == Engine::Sqlite
            ? "CREATE TRIGGER refuse_bad BEFORE INSERT ON TColour WHEN NEW.sName = 'bad' BEGIN SELECT RAISE(ABORT, "
              "'no'); END"
            : "CREATE TRIGGER refuse_bad BEFORE INSERT ON TColour FOR EACH ROW BEGIN IF NEW.sName = 'bad' THEN "
              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no'; END IF; END"));
    const int result = Run(
        [&](CHighlightColourManager& d) {
            // Escape and the hidden Cancel do nothing.
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
            ASSERT_TRUE(d.IsWindowVisible());
            ClickDlgButton(&d, IDC_HL_NEW);
            ASSERT_STREQ(Names(d), "Green|bad|");
            // Cancel to the question keeps the window open with the changes.
            m_answer = IDCANCEL;
            ClickDlgButton(&d, IDOK);
            ASSERT_TRUE(d.IsWindowVisible());
            EXPECT_STREQ(m_boxes[m_boxes.GetSize() - 1], "Do you want to save the current colours?");
            // Yes: the insert fails, TColour stays as it was, the window stays.
            m_answer = IDYES;
            m_boxes.RemoveAll();
            ClickDlgButton(&d, IDOK);
            ASSERT_TRUE(d.IsWindowVisible());
            ASSERT_EQ(m_boxes.GetSize(), 2);
            EXPECT_STREQ(m_boxes[1], "One of the colours can not be written to your database");
            EXPECT_STREQ(Table(), "0 -1 None|1 65280 Green|");
            EXPECT_TRUE(Enabled(d, IDC_HL_SAVE));
            // No: the close box ends the window unsaved.
            m_answer = IDNO;
            d.SendMessage(WM_CLOSE);
        },
        [](CColourTitleDlg& t) {
            TypeDlgItemText(&t, IDC_COLOUR_TITLE_NAME, "bad");
            ClickDlgButton(&t, IDOK);
        });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_STREQ(Table(), "0 -1 None|1 65280 Green|");
}

TEST_P(HighlightColourManagerTest, TwentySevenListedColoursTurnNewOff) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection().ExecuteSQL("DELETE FROM TColour");
    for (long seq = 0; seq <= 27; ++seq) Insert(seq, seq * 1000, "");
    Run([&](CHighlightColourManager& d) {
        EXPECT_EQ(d.m_list.GetItemCount(), 27);
        EXPECT_FALSE(Enabled(d, IDC_HL_NEW));
        EXPECT_STREQ(d.m_list.GetItemText(8, 0), "") << "past the defaults an empty name stays empty";
        EXPECT_STREQ(d.m_list.GetItemText(7, 0), "Grey");
        SelectListItem(&d, IDC_HL_LIST, 26);
        ClickDlgButton(&d, IDC_HL_DELETE);
        EXPECT_TRUE(Enabled(d, IDC_HL_NEW));
        EXPECT_EQ(d.m_list.GetNextItem(-1, LVNI_SELECTED), 25) << "deleting the last row selects the one before";
        m_answer = IDNO;
        ClickDlgButton(&d, IDOK);
    });
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, HighlightColourManagerTest, ALL_ENGINES,
                         EngineName);
