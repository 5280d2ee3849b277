// The custom values page in the order details sheet, offscreen on both
// engines: default values of an order without a row, only the values the user
// changed written, 255 characters counted as characters, renaming a caption.
#include <memory>

#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "database/BoundQuery.h"
#include "orders/CustomValueNames.h"
#include "orders/OrderChangedFlags.h"
#include "orders/ui/CustomValueNameDlg.h"
#include "orders/ui/OrderCustomValuesPage.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "platform/File.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Runs the custom values page inside a real order details sheet and then checks the database row,
// the caption names and the change flags it leaves behind. The fixture writes demo orders through
// its own connection, which the tests also use to play another program and to read results. The
// work on a dialog happens in a hook that runs while DoModal is active, so typing, outside updates
// and the OK click all fall between the sheet's load and its save. The hook must be set before
// DoModal, and what was saved is checked after it returns.
class OrderCustomValuesPageTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // The base set-up can skip the test, and then no site is opened. TearDown still runs after
        // a skip, where resetting the null connection does nothing.
        if (Skipped()) return;
        setenv("VNNAME", "ALPHA", 1);
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        WriteDemoOrders(*conn);
        RecordMessageBoxes(boxes);
        m_folder = Home() + "site folder";
        CreateDirectory(m_folder);
    }
    void TearDown() override {
        // The connection is closed before the base class takes the site down, the reverse of the
        // order in SetUp.
        conn.reset();
        unsetenv("VNNAME");
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // A sheet opened for editing on the custom values page.
    std::unique_ptr<COrderDetailsSheet> Sheet(long order) {
        // The sheet gets the address of the fixture's names, so a rename made in the dialog can be
        // read from that member after DoModal.
        auto sheet = std::make_unique<COrderDetailsSheet>(order, false, true, nullptr, nullptr,
                                                          COrderCustomValuesPage::POSITION, &names);
        sheet->Shared().m_strSiteName = "Shop";
        sheet->Shared().m_strDatabaseLocation = m_folder;
        return sheet;
    }
    // Returns C1 to C4 at indexes 0 to 3, or an empty array when the order has no row. The size
    // therefore tells a missing row from a row of empty values.
    CStringArray Row(long order) {
        CStringArray values;
        ReadOrderRow(*conn, "SELECT C1, C2, C3, C4 FROM TCustomValues WHERE nOrderSeq = ?", {BoundLong(order)}, values);
        return values;
    }
    // A recorded box holds its message after the first '|'. Without one, Find gives -1 and Mid(0)
    // returns the whole entry.
    CString LastBox() const { return boxes.empty() ? CString() : boxes.back().Mid(boxes.back().Find('|') + 1); }
    std::unique_ptr<CDatabaseConnection> conn;
    CCustomValueNames names;
    CString m_folder;
};

// No row: the view's default values show; changing value 3 inserts a row with
// C3 only. A second sheet changes value 1 while another program changed value 2:
// value 2 survives, and a value the other program changed too refuses the save.
TEST_P(OrderCustomValuesPageTest, OnlyChangedValuesAreWritten) {
    SKIP_SITE_WITHOUT_MARIADB();
    names.m_sDefaultValue[0] = "Gift wrap";
    auto sheet = Sheet(4);
    COrderCustomValuesPage* page = sheet->GetCustomValuesPage();
    SetModalDialogHook([&](CDialog& d) {
        // The hook sees each modal dialog, so others are passed over. An ASSERT in here leaves
        // only the lambda, not the test.
        if (&d != sheet.get()) return;
        ASSERT_EQ(sheet->GetActivePage(), page);
        EXPECT_EQ(page->GetDlgItemTextString(IDC_CUSTOM_VALUE_FIRST), "Gift wrap");
        // Control ids count from zero while captions count from one: FIRST + 6 is value 7.
        EXPECT_EQ(page->GetDlgItemTextString(IDC_CUSTOM_NAME_FIRST + 6), "Custom value 7");
        // FIRST + 2 is value 3, stored in C3 and read back as row[2]. The apostrophe would end an
        // SQL literal if the text were pasted into the statement.
        TypeDlgItemText(page, IDC_CUSTOM_VALUE_FIRST + 2, "Zoë's '; DROP TABLE TOrder; --");
        ExpectSoundLayout(d, "custom values page", "filled");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderCustomValuesPage.png"));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    CStringArray row = Row(4);
    ASSERT_EQ(4, row.GetSize());
    // The default text was shown for value 1 but not edited, so it must not reach the row.
    EXPECT_EQ("", row[0]);
    EXPECT_EQ("Zoë's '; DROP TABLE TOrder; --", row[2]);
    EXPECT_TRUE(IsOrderDetailChanged(ORDER_CUSTOM_VALUES_CHANGED));

    CString eacute255;
    // In UTF-8 "é" takes two bytes, so this text is 255 characters but 510 bytes. A limit that
    // counted bytes would refuse it.
    for (int i = 0; i < 255; ++i) eacute255 += "é";
    auto second = Sheet(4);
    SetModalDialogHook([&](CDialog& d) {
        if (&d != second.get()) return;
        COrderCustomValuesPage* p = second->GetCustomValuesPage();
        TypeDlgItemText(p, IDC_CUSTOM_VALUE_FIRST, eacute255);
        // Runs after the sheet has loaded its values and before OK, so the sheet's copy of C2 is
        // out of date when it saves.
        ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TCustomValues SET C2 = ? WHERE nOrderSeq = ?",
                                 {BoundText("other program"), BoundLong(4)}));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, second->DoModal());
    row = Row(4);
    EXPECT_EQ(eacute255, row[0]);
    EXPECT_EQ("other program", row[1]);
    EXPECT_EQ("Zoë's '; DROP TABLE TOrder; --", row[2]);

    auto third = Sheet(4);
    SetModalDialogHook([&](CDialog& d) {
        if (&d != third.get()) return;
        COrderCustomValuesPage* p = third->GetCustomValuesPage();
        // 256 characters are one too many.
        TypeDlgItemText(p, IDC_CUSTOM_VALUE_FIRST + 3, eacute255 + "x");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        // Emptying value 4 removes the length error, so the next refusal can only come from the
        // clash on value 2.
        TypeDlgItemText(p, IDC_CUSTOM_VALUE_FIRST + 3, "");
        TypeDlgItemText(p, IDC_CUSTOM_VALUE_FIRST + 1, "mine");
        ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TCustomValues SET C2 = ? WHERE nOrderSeq = ?",
                                 {BoundText("changed again"), BoundLong(4)}));
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, LastBox());
    });
    // Both OK clicks were refused and nothing else closes the sheet, so the call must not report
    // IDOK.
    EXPECT_EQ(IDCANCEL, third->DoModal());
    row = Row(4);
    EXPECT_EQ("changed again", row[1]);
    EXPECT_EQ("", row[3]);
}

// Renaming a value: the dialog's text becomes the caption and the button's
// text; hiding unused values hides every value whose caption is the default.
TEST_P(OrderCustomValuesPageTest, RenamedValueShowsAndUnusedValuesHide) {
    SKIP_SITE_WITHOUT_MARIADB();
    auto sheet = Sheet(2);
    COrderCustomValuesPage* page = sheet->GetCustomValuesPage();
    SetModalDialogHook([&](CDialog& d) {
        // Clicking the name button below opens a second modal dialog, which calls this same hook
        // again from within the click. It is told apart by its type and handled first.
        if (auto* nameDlg = dynamic_cast<CCustomValueNameDlg*>(&d)) {
            EXPECT_EQ(nameDlg->GetDlgItemTextString(IDC_CUSTOM_VALUE_NAME), "Custom:Entered val.5");
            EXPECT_TRUE(SaveWindowImage(nameDlg, CString(TVLO_TEST_OUTPUT_DIR) + "/CustomValueNameDlg.png"));
            TypeDlgItemText(nameDlg, IDC_CUSTOM_VALUE_NAME, "Custom:Entered val.Gift note");
            ClickDlgButton(nameDlg, IDOK);
            return;
        }
        if (&d != sheet.get()) return;
        ClickDlgButton(page, IDC_CUSTOM_NAME_FIRST + 4);
        // The button shows the entered name after its own "Custom value" prefix, while the stored
        // caption keeps the full "Custom:Entered val." text.
        EXPECT_EQ(page->GetDlgItemTextString(IDC_CUSTOM_NAME_FIRST + 4), "Custom value Gift note");
        ClickDlgButton(page, IDC_HIDE_UNUSED_CUSTOM);
        // Value 5 was just renamed and stays. Values 1 and 50 still have default captions, so they
        // go.
        EXPECT_TRUE(page->GetDlgItem(IDC_CUSTOM_VALUE_FIRST + 4)->IsWindowVisible());
        EXPECT_FALSE(page->GetDlgItem(IDC_CUSTOM_VALUE_FIRST)->IsWindowVisible());
        EXPECT_FALSE(page->GetDlgItem(IDC_CUSTOM_NAME_FIRST + 49)->IsWindowVisible());
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    EXPECT_EQ("Custom:Entered val.Gift note", names.m_sCaption[4]);
    EXPECT_TRUE(names.m_bCaptionChanged[4]);
    EXPECT_TRUE(IsOrderDetailChanged(ORDER_CUSTOM_VALUE_NAMES_CHANGED));
    EXPECT_FALSE(IsOrderDetailChanged(ORDER_CUSTOM_VALUES_CHANGED));
    EXPECT_EQ(0, Row(2).GetSize()) << "nothing changed, no row written";
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderCustomValuesPageTest, ALL_ENGINES,
                         EngineName);

}  // namespace
