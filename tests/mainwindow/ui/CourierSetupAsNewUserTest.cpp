// The courier setup of QW_TVLO offscreen as a new user takes it, in a child
// process on a site with orders: Options, "Couriers", "&Setup Couriers" with a
// custom courier renamed and given two services and UK Mail set live with an
// account, ParcelHub's details entered and its services fetched from a
// loopback peer; back on "Couriers" a rule for UK Mail with a weight
// condition added; OK; ticked orders given their courier by the rules; the
// label count's "..." resetting the counts; "Courier &Setup..." opening on
// the page shown last.
#include <gtest/gtest.h>

#include "../../couriers/parcelhub/FakeParcelHub.h"
#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/CourierLists.h"
#include "core/RegistryKey.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/CourierListFiles.h"
#include "couriers/framework/CourierRules.h"
#include "couriers/framework/LabelCounts.h"
#include "couriers/webservices/ui/CourierDefaults.h"
#include "couriers/webservices/ui/CourierOptions.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/net/NetTransfer.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/CourierDefaultsResource.h"
#include "resources/tvlo/CourierOptionsResource.h"
#include "resources/tvlo/CourierPagesResource.h"
#include "resources/tvlo/LabelHousekeepingResource.h"
#include "resources/tvlo/MainWindowResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// A child process walks through the setup while one modal dialog hook plays the user. Each button
// that opens a dialog calls the hook again from inside the click, so the calls nest: main window,
// options sheet, courier defaults, custom service, and later rule and condition. The branches
// share local variables: the name of the next service to type, and counters that prove how often
// each dialog came up. Commands return only after their dialogs have closed, so the main window's
// branch can check registry, rules, database and label count straight after each step.
class CourierSetupAsNewUserTest : public UiTest {};

// Gives the first row with the sales number in one of its first four columns, or -1 when there is
// none; callers check for that before ticking.
int RowOfOrder(CListCtrl& list, const char* salesNumber) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        for (int c = 0; c < 4; ++c)
            if (list.GetItemText(i, c) == salesNumber) return i;
    return -1;
}

// Picks the entry whose text matches exactly and fails the test when there is none. It returns
// void because the ASSERT and FAIL macros need that.
void Choose(CWnd& w, int id, const CString& text) {
    auto* combo = dynamic_cast<CComboBox*>(w.GetDlgItem(id));
    ASSERT_TRUE(combo);
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString item;
        combo->GetLBText(i, item);
        if (item != text) continue;
        combo->SetCurSel(i);
        // Selecting an entry from code sends no notification, so the dialog is told as if the user
        // had chosen it: control id in the low word, CBN_SELCHANGE in the high word.
        w.SendMessage(WM_COMMAND, MAKELONG(id, CBN_SELCHANGE), 0);
        return;
    }
    FAIL() << "no " << text.GetString();
}

TEST_F(CourierSetupAsNewUserTest, OptionsCouriersRulesAndTheLabelCount) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child = StartChild("CourierSetupAsNewUserTest.ChildSetsUpTheCouriers", "courier setup walk", Home(),
                              "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CloseRegistryStore();
}

TEST_F(CourierSetupAsNewUserTest, ChildSetsUpTheCouriers) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    InstallCourierFunctions();
    // ParcelHub's service on loopback.
    FakeParcelHub hub;
    // The loopback peer is reached over https, so its own certificate file has to be the CA bundle
    // before the first request is made.
    NetSetCaBundle(CWebPeer::CertificateFile());
    // Live and test host both point at the peer, so the requests go to loopback whichever of the
    // two modes is in use.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "LiveApiHost", "https://" + hub.host);
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\ParcelHub", "TestApiHost", "https://" + hub.host);
    CStringArray boxes;
    // Only the low four bits, the button set, are compared, so icon flags in the type do not
    // matter: yes/no/cancel questions get Yes, other boxes OK.
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK; });
    bool driven = false;
    // Carries the name from the courier page's loop to the nested call of the hook that fills in
    // the custom service dialog.
    const char* serviceName = "";
    int optionsSheets = 0, setupSheets = 0, defaultsSheets = 0, countDialogs = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* results = dynamic_cast<CResultsDlg*>(&dialog)) {
            ClickDlgButton(results, IDOK);
            return;
        }
        // Resets the counts and accepts; the main window's branch then looks for the zero in the
        // store and in the status text.
        if (dialog.GetTemplateId() == IDD_COURIER_LABEL_COUNT) {
            ++countDialogs;
            ClickDlgButton(&dialog, IDC_LC_RESET);
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (auto* defaults = dynamic_cast<CCourierDefaults*>(&dialog)) {
            ++defaultsSheets;
            // The first custom courier renamed (its tab follows as the box is left) with two
            // services; UK Mail live with an account.
            bool renamed = false, ukMail = false, parcelHub = false;
            // Every tab is selected in turn and its page recognised by a control it holds, so the
            // order of the couriers does not matter. The flags keep each page to one visit, and of
            // several custom courier pages only the first is renamed.
            for (int tab = 0; tab < defaults->GetPageCount(); ++tab) {
                SelectListItem(defaults, AFX_IDC_TAB_CONTROL, tab);
                CWnd* page = defaults->GetActivePage();
                if (page && page->GetDlgItem(IDC_CC_COURIER_NAME) && !renamed) {
                    TypeDlgItemText(page, IDC_CC_COURIER_NAME, "My Van");
                    FocusDlgItem(page, IDC_CP_TRACKING_TEXT);
                    for (const char* name : {"Same day", "Next day"}) {
                        // Has to be set before the click, since the service dialog opens, is
                        // filled in and closes while the click is still running.
                        serviceName = name;
                        ClickDlgButton(page, IDC_CC_ADD_SERVICE);
                    }
                    renamed = true;
                }
                if (page && page->GetDlgItem(IDC_ND_UKMAIL_NOTES) && !ukMail) {
                    ClickDlgButton(page, IDC_ND_LIVE_MODE);
                    TypeDlgItemText(page, IDC_ND_USER_ID, "walker");
                    TypeDlgItemText(page, IDC_ND_PASSWORD, "s3cret;]");
                    TypeDlgItemText(page, IDC_ND_ACCOUNT_ID, "ACC-9");
                    ukMail = true;
                }
                if (page && page->GetDlgItem(IDC_PH_USER_ID) && !parcelHub) {
                    TypeDlgItemText(page, IDC_PH_USER_ID, "alice");
                    TypeDlgItemText(page, IDC_PH_PASSWORD, "hub pass");
                    parcelHub = true;
                }
            }
            // A page that was never found would skip its block silently; the three flags turn that
            // into a failure.
            EXPECT_TRUE(parcelHub);
            EXPECT_TRUE(renamed);
            EXPECT_TRUE(ukMail);
            ClickDlgButton(defaults, IDOK);
            return;
        }
        if (dialog.GetTemplateId() == IDD_CUSTOM_SERVICE) {
            TypeDlgItemText(&dialog, IDC_CS_SERVICE_NAME, serviceName);
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (dialog.GetTemplateId() == IDD_COURIER_RULE) {
            TypeDlgItemText(&dialog, IDC_CR_NAME, "Heavy parcels");
            // The name is taken from the courier list, so the entry chosen is courier 13 however
            // it is labelled.
            Choose(dialog, IDC_CR_COURIER, GetCourierNameById(13));
            // Opens the condition dialog, which the next branch of the hook fills in before this
            // click returns; the OK after it then saves a rule that has its condition.
            ClickDlgButton(&dialog, IDC_CR_ADD);
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (dialog.GetTemplateId() == IDD_RULE_CONDITION) {
            Choose(dialog, IDC_RC_FIELD, "Weight");
            Choose(dialog, IDC_RC_TEST, "Greater than");
            // With -1 as the limit even an order of weight 0 meets the condition (0 > -1), so the
            // rule holds for the ticked orders without their weights being set up.
            TypeDlgItemText(&dialog, IDC_RC_VALUE, "-1");
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (auto* sheet = dynamic_cast<CPropertySheet*>(&dialog)) {
            CCourierOptions* couriers = nullptr;
            int couriersTab = -1;
            // The couriers page is looked up by type because two different sheets hold it, and its
            // index is kept for activating it.
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                if (auto* p = dynamic_cast<CCourierOptions*>(sheet->GetPage(i))) couriers = p, couriersTab = i;
            ASSERT_TRUE(couriers);
            // The number of pages tells the sheets apart: two pages is the one from the courier
            // setup command, anything else the full options sheet.
            if (sheet->GetPageCount() == 2) {
                ++setupSheets;
                EXPECT_EQ(sheet->GetActiveIndex(), 1) << "the couriers page was shown last";
                // Cancelled, as this visit only checks which page opens and should change nothing.
                ClickDlgButton(sheet, IDCANCEL);
                return;
            }
            ++optionsSheets;
            sheet->SetActivePage(couriersTab);
            // Both clicks return only after their dialogs are closed, so the couriers are set up
            // before the rule is added, and the list can be checked right after.
            ClickDlgButton(couriers, IDC_CO_SETUP_COURIERS);
            ClickDlgButton(couriers, IDC_CO_ADD);
            EXPECT_EQ(couriers->m_list.GetItemCount(), 1);
            EXPECT_EQ(couriers->m_list.GetItemText(0, 1), GetCourierNameById(13));
            ClickDlgButton(sheet, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        // SendMessage returns once the options sheet has closed, so the counters and the courier
        // list can be checked on the next lines.
        window->SendMessage(WM_COMMAND, MAKELONG(32794, 0), 0);
        EXPECT_EQ(optionsSheets, 1);
        EXPECT_EQ(defaultsSheets, 1);
        EXPECT_EQ(GetCourierNameById(6), "My Van");
        ASSERT_TRUE(FindCourier(6));
        CString services;
        // Joins the enabled services only, each followed by a bar, so one search proves that both
        // names are there, next to each other and in the order they were added.
        for (const auto& service : FindCourier(6)->m_services)
            if (service->m_bEnabled) services += service->m_strName + "|";
        EXPECT_GE(services.Find("Same day|Next day|"), 0) << services.GetString();
        CRegistryKey reg;
        // ParcelHub's services arrived with its details.
        EXPECT_GE(hub.Requests().size(), 2u);
        const CourierServiceEntry* first = GetCourierServiceByIndex(14, 0);
        ASSERT_TRUE(first);
        EXPECT_NE(first->m_strCode, "NS");
        EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\UKMAIL", "UserID", ""), "walker");
        EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\UKMAIL", "AccountID", ""), "ACC-9");
        // The value stored for the password must not contain the text that was typed; -1 means it
        // was not found.
        EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\UKMAIL", "Password", "").Find("s3cret"), -1);
        // The rule as the file now holds it.
        ClearCourierRules();
        // The rules held in memory have just been cleared, so this lookup does not see the objects
        // the dialog edited.
        const CourierRule* rule = GetCourierRuleByIndex(0);
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->m_strName, "Heavy parcels");
        EXPECT_EQ(rule->m_nCourier, 13);
        ASSERT_EQ(rule->m_conditions.size(), 1u);
        // Field 24 and test 2 are the numbers behind the "Weight" and "Greater than" chosen in the
        // condition dialog.
        EXPECT_EQ(rule->m_conditions[0].m_nFieldId, 24);
        EXPECT_EQ(rule->m_conditions[0].m_nTest, 2);
        // No second entry: the walk added exactly one rule.
        EXPECT_EQ(GetCourierRuleByIndex(1), nullptr);
        // The rules over two ticked orders.
        CListCtrl& list = window->m_lstOrders;
        for (const char* order : {"A-1001", "A-1002"}) {
            const int row = RowOfOrder(list, order);
            ASSERT_GE(row, 0) << order;
            list.SetCheck(row, TRUE);
        }
        EXPECT_TRUE(window->RunCommand(32903));
        PumpMessages(50);
        CDatabaseConnection conn;
        CString courier;
        QueryBound(conn, "SELECT nCourier FROM TOrder WHERE sSalesNum = ?", {BoundText("A-1002")}, courier);
        // The number is compared as text because QueryBound fills a CString here.
        EXPECT_EQ(courier, "13");
        // The label count's "...".
        WriteCourierLabelCount(13, 3);
        // The count was set to 3 just before, so the 0 read afterwards comes from the reset and
        // not from a count that was never raised.
        window->SendMessage(WM_COMMAND, MAKELONG(IDC_STATUS_MORE, BN_CLICKED), 0);
        EXPECT_EQ(countDialogs, 1);
        EXPECT_EQ(ReadCourierLabelCount(13), 0);
        EXPECT_EQ(window->GetDlgItemTextString(IDC_STATUS_TEXT2), "Courier Labels : 0");
        // Comes after the options sheet was left on its couriers page, which is what the setup
        // sheet's check of its active page relies on.
        window->SendMessage(WM_COMMAND, MAKELONG(32901, 0), 0);
        EXPECT_EQ(setupSheets, 1);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // Leaves with code 1 at once when an expectation failed, also one inside the hook, so the
    // parent sees a result other than 0.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
