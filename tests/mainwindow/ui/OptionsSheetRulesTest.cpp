// The options sheet's rules in a child process offscreen: its pages by the feature bits in their order, the list
// read again only for a setting that shapes it, and a new font size given to the list and written at once.
#include <gtest/gtest.h>

#include <string>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "commands/ui/GdprOptionsPage.h"
#include "couriers/framework/ui/ShippingOptions.h"
#include "couriers/framework/ui/TrackOptions.h"
#include "couriers/webservices/ui/CourierOptions.h"
#include "database/ui/OrderListFiller.h"
#include "email/ui/EmailCustomersPage.h"
#include "mainwindow/ui/CompanyDetailsPage.h"
#include "mainwindow/ui/SetupWizardPages.h"
#include "platform/Registry.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/PropertySheet.h"
#include "printing/ui/FormatAddressPage.h"
#include "printing/ui/MacroOptionsPage.h"
#include "printing/ui/ReportOptions.h"
#include "printing/ui/ReportOptionsPage.h"
#include "resources/tvlo/OptionsResource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/DisplayOptions.h"
#include "views/ui/OtherOptions.h"

namespace {

// The parent test prepares a site and one registry value, then starts the other test as a child
// process and takes its exit code as the verdict. The child sends the options command three times.
// Each time the modal hook lists the pages, changes one control on the first page and presses OK
// before the command returns, and the window callback then checks the effect. Both callbacks share
// kinds and step, so step has to be set before the command that should use it.
class OptionsSheetRulesTest : public UiTest {};

// One letter per page of the sheet, in order.
std::string PageKinds(CPropertySheet& sheet) {
    std::string kinds;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        CPropertyPage* p = sheet.GetPage(i);
        // The first cast that succeeds decides the letter. A page of none of these types, or a
        // null one, gives '?', so the string keeps one letter per page and the comparison shows
        // where the odd one sits.
        kinds += dynamic_cast<CDisplayOptions*>(p)       ? 'D'
                 : dynamic_cast<COtherOptions*>(p)       ? 'O'
                 : dynamic_cast<CShippingOptions*>(p)    ? 'S'
                 : dynamic_cast<CCourierOptions*>(p)     ? 'C'
                 : dynamic_cast<CReportOptionsPage*>(p)  ? 'R'
                 : dynamic_cast<CFormatAddressPage*>(p)  ? 'A'
                 : dynamic_cast<CEmailCustomersPage*>(p) ? 'E'
                 : dynamic_cast<CMacroOptionsPage*>(p)   ? 'M'
                 : dynamic_cast<CCompanyDetails*>(p)     ? 'K'
                 : dynamic_cast<CBackupOptions*>(p)      ? 'B'
                 : dynamic_cast<CReportOptions*>(p)      ? 'P'
                 : dynamic_cast<CTrackOptions*>(p)       ? 'T'
                 : dynamic_cast<CGRPROptions*>(p)        ? 'G'
                                                         : '?';
    }
    return kinds;
}

TEST_F(OptionsSheetRulesTest, PagesByFeatureAndTheListReadOnlyWhenItsShapeChanged) {
    MakeSiteWithOrders(Home());
    // Stored as 1 so that the click in step 1 turns the setting off, which the child then checks
    // as false.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "DisplayOrderRefunds", 1);
    CloseRegistryStore();
    HANDLE child = StartChild("OptionsSheetRulesTest.ChildChangesOptions", "options", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(OptionsSheetRulesTest, ChildChangesOptions) {
    // An ordinary run of the suite reaches this test too; only the process started by the test
    // above goes past this line.
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    std::string kinds;
    int step = 0;
    auto sheets = [&](CDialog& dialog) {
        auto* sheet = dynamic_cast<CPropertySheet*>(&dialog);
        if (!sheet) return;
        kinds = PageKinds(*sheet);
        auto* display = dynamic_cast<CDisplayOptions*>(sheet->GetPage(0));
        ASSERT_TRUE(display);
        sheet->SetActivePage(0);
        if (step == 0) {
            ResizeWindowClient(sheet, 640, 480);
            EXPECT_TRUE(SaveWindowImage(sheet, CString(TVLO_TEST_OUTPUT_DIR) + "/OptionsSheetSmall.png"));
            ClickDlgButton(display, IDC_DO_AUTO_REFRESH);
        }
        if (step == 1) ClickDlgButton(display, IDC_DO_SHOW_REFUNDS);
        if (step == 2) TypeDlgItemText(display, IDC_DO_FONT_SIZE, "10");
        ClickDlgButton(sheet, IDOK);
    };
    RunMainWindow(
        [&](CPellorisDlg& w) {
            // Neither the purchase order nor the e-mail page.
            w.m_nFeaturesAvailable &= ~(0x20 | 0x80);
            ASSERT_GT(w.m_lstOrders.GetItemCount(), 0);
            // The click turns the box over, so the check is for a change from this value, not for
            // a fixed one.
            const bool refresh = w.m_bAutoRefresh;
            // The rows are taken away first: only a query brings them back.
            ClearOrderList(w.m_lstOrders);
            w.RunCommand(32794);
            // Thirteen pages: R stands twice for two pages of one class, and E is absent because
            // its feature bit was cleared. D has to come first, as the hook takes page 0 for the
            // display options.
            EXPECT_EQ(kinds, "DOSGCRRAMKBPT");
            EXPECT_NE(w.m_bAutoRefresh, refresh);
            EXPECT_EQ(w.m_lstOrders.GetItemCount(), 0) << "AutoRefresh alone reads nothing";
            step = 1;
            w.RunCommand(32794);
            EXPECT_FALSE(w.m_bDisplayOrderRefunds);
            // The list is still empty from the step before, so a single row is proof of a new
            // query.
            EXPECT_GT(w.m_lstOrders.GetItemCount(), 0) << "a refund setting reads the list again";
            step = 2;
            w.RunCommand(32794);
            LOGFONT font{};
            ASSERT_TRUE(GetWindowLogFont(&w.m_lstOrders, &font));
            // A negative lfHeight asks for a character height instead of a cell height, so the
            // typed 10 becomes -10.
            EXPECT_EQ(font.lfHeight, -10);
            // Read through a new key while the window is still open, so a value saved only on
            // closing would fail here.
            EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\OrderViews", "LSize", ""), "10");
        },
        sheets);
}

}  // namespace
