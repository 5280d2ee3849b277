// "Courier &Setup..." (32901) and the label count's "..." of the main window,
// driven in a child process on a site with orders: the two-page sheet over
// the window's shipping values (an 80-character comment in and out, saved
// after OK), opened again on the page shown last; the label count dialog
// resetting the counts and the window's count shown again.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "couriers/framework/LabelCounts.h"
#include "couriers/framework/ui/CourierLabelCountDlg.h"
#include "couriers/framework/ui/ShippingOptions.h"
#include "couriers/webservices/ui/CourierOptions.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/LabelHousekeepingResource.h"
#include "resources/tvlo/MainWindowResource.h"
#include "resources/tvlo/ShippingOptionsResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Two tests work as a pair: the first prepares the site, starts the second by name in a child
// process and then reads the registry values it left. The child runs the real application under a
// modal dialog hook that plays the user. A command sent from the hook's main window branch opens
// its dialog before SendMessage returns, so the same hook is entered again, one level deeper, for
// the sheet or the label count dialog. The counters it captures by reference tell the outer call
// what the inner ones did.
class CourierSetupCommandTest : public UiTest {};

// 79 letters and a closing "!" make 80 characters, so a copy cut short by even one character loses
// the "!" and no longer compares equal.
const CString kEighty = CString('c', 79) + "!";

TEST_F(CourierSetupCommandTest, TheSheetCarriesTheWindowsShippingValuesAndReopensOnTheLastPage) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child = StartChild("CourierSetupCommandTest.ChildRunsTheCourierSetup", "courier setup", Home(),
                              "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    // Read only after the child has ended. The -1 defaults differ from the expected values, so a
    // value that was never written fails the test.
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "ShippingComments2", ""), kEighty);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "ShippingRemoteCommentEnabled", -1), 1);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "ShippingNextRemoteComment", -1), 2);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "PrintLabelAfterCourierSubmit", -1), 1);
    CloseRegistryStore();
}

TEST_F(CourierSetupCommandTest, ChildRunsTheCourierSetup) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    int sheets = 0, countDialogs = 0;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (dialog.GetTemplateId() == IDD_COURIER_LABEL_COUNT) {
            ++countDialogs;
            ClickDlgButton(&dialog, IDC_LC_RESET);
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        auto* sheet = dynamic_cast<CPropertySheet*>(&dialog);
        if (!sheet) {
            auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
            if (!window || driven) return;
            // Set before the first command, since the commands below enter this hook again.
            driven = true;
            window->m_strShippingComments[2] = kEighty;
            window->SendMessage(WM_COMMAND, MAKELONG(32901, 0), 0);
            EXPECT_EQ(sheets, 1);
            EXPECT_TRUE(window->m_bShippingRemoteCommentEnabled);
            EXPECT_EQ(window->m_strShippingComments[2], kEighty);
            EXPECT_EQ(window->m_strShippingComments[0], "Great communication. A pleasure to do business with.");
            window->SendMessage(WM_COMMAND, MAKELONG(32901, 0), 0);
            EXPECT_EQ(sheets, 2);
            // The label count's "...": the counts reset and shown again.
            WriteCourierLabelCount(13, 4);
            IncrementTotalLabelsCreated();
            // The counts were changed directly, not through the window, so it has to be told to
            // refresh its text before the check for 4.
            window->UpdateCourierLabelCount();
            EXPECT_EQ(window->GetDlgItemTextString(IDC_STATUS_TEXT2), "Courier Labels : 4");
            window->SendMessage(WM_COMMAND, MAKELONG(IDC_STATUS_MORE, BN_CLICKED), 0);
            EXPECT_EQ(countDialogs, 1);
            EXPECT_EQ(window->GetDlgItemTextString(IDC_STATUS_TEXT2), "Courier Labels : 0");
            window->SendMessage(WM_CLOSE);
            return;
        }
        // A failed ASSERT returns from this hook call only, and the test body carries on.
        ASSERT_EQ(sheet->GetPageCount(), 2);
        auto* shipping = dynamic_cast<CShippingOptions*>(sheet->GetPage(0));
        auto* couriers = dynamic_cast<CCourierOptions*>(sheet->GetPage(1));
        ASSERT_TRUE(shipping && couriers);
        // The first sheet is edited and accepted; a later one is only looked at and cancelled.
        if (++sheets == 1) {
            EXPECT_EQ(sheet->GetActiveIndex(), 0);
            EXPECT_EQ(shipping->GetDlgItemTextString(1900), kEighty);
            EXPECT_EQ(shipping->GetDlgItemTextString(1897), "Great communication. A pleasure to do business with.");
            ClickDlgButton(shipping, IDC_SO_FEEDBACK);
            // The offset 2 picks the third comment, and it is the 2 the parent reads back as
            // ShippingNextRemoteComment.
            ClickDlgButton(shipping, IDC_SO_NEXT_COMMENT0 + 2);
            sheet->SetActivePage(1);
            ClickDlgButton(couriers, 2051);
            ClickDlgButton(sheet, IDOK);
            return;
        }
        EXPECT_EQ(sheet->GetActiveIndex(), 1) << "opens on the page shown last";
        // Cancelled, so the values the parent reads are those of the first sheet's OK.
        ClickDlgButton(sheet, IDCANCEL);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    // Without this the test could pass with no main window shown, as the checks above run only
    // inside the hook.
    EXPECT_TRUE(driven);
    EXPECT_TRUE(boxes.IsEmpty()) << (boxes.IsEmpty() ? "" : boxes[0].GetString());
}

}  // namespace
