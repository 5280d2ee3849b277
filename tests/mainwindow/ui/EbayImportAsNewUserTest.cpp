// The main program as a new user meets the eBay import, in a child process
// offscreen: an eBay import type added in the Import Orders dialog, signed in
// through a stand-in browser against the fake Trading API on loopback, set to
// import only unshipped orders, imported, and imported again; the order list
// shows each order once.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "ImportTypeWalk.h"
#include "EbayPeer.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "connectors/ebay/EbaySettings.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/ui/EbaySitePage.h"
#include "import/ui/ImportTypePagesResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/net/NetTransfer.h"
#include "resources/tvlo/EbayOptionsResource.h"
#include "resources/tvlo/ImportResource.h"
#include "resources/tvlo/OrderListDialogsResource.h"
#include "resources/tvlo/Resource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class EbayImportAsNewUserTest : public UiTest {};

const UINT kEbayOrderType = 1840;
const UINT kImportOrdersCommand = 32782;
const char kTypeName[] = "My eBay shop";

TEST_F(EbayImportAsNewUserTest, AnAddedEbayTypeSignsInImportsUnshippedOrdersAndASecondImportAddsNone) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    reg.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "SignInHost", "signin.test");
    SaveEbayCredentials(false, {"TarvelloO-prod-app", "dev-guid", "cert-guid-kept-out", "Tarvello-RuName"});
    CloseRegistryStore();
    HANDLE child = StartChild("EbayImportAsNewUserTest.ChildWalks", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(EbayImportAsNewUserTest, ChildWalks) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CEbayPeer peer;
    // Four orders of their own sales record numbers; the last shipped on eBay but not known to the site.
    for (int n = 1; n <= 4; ++n) {
        const std::string id = "26-10" + std::to_string(n);
        std::string xml = CEbayPeer::OrderXml(id, "<PaidTime>2026-12-01T10:05:00.000Z</PaidTime>");
        const std::string record = "<SellingManagerSalesRecordNumber>7<";
        xml.replace(xml.find(record), record.size(),
                    "<SellingManagerSalesRecordNumber>" + std::to_string(900 + n) + "<");
        peer.orders.push_back({id, n == 4 ? "2026-12-01T10:00:00.000Z" : "", xml});
    }
    const CString host = peer.Start();
    ASSERT_FALSE(host.IsEmpty());
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", host);
    NetSetCaBundle(CWebPeer::CertificateFile());
    CStringArray browsed;
    SetShellOpenHook([&](const CString& target) {
        browsed.Add(target);
        return TRUE;
    });
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);

    std::vector<UINT> opened;
    CDialog* page = nullptr;
    CString firstResult, secondResult;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        opened.push_back(dialog.GetTemplateId());
        if (auto* import = dynamic_cast<CImportOrdersDlg*>(&dialog)) {
            (firstResult.IsEmpty() ? firstResult : secondResult) = ImportWithType(*import, kTypeName);
            return;
        }
        switch (dialog.GetTemplateId()) {
        case IDD_SELECT_ORDER_TYPE:
            ClickDlgButton(&dialog, kEbayOrderType);
            ClickDlgButton(&dialog, IDOK);
            return;
        case IDD_EBAY_SITE_PAGE:
            page = &dialog;
            TypeDlgItemText(&dialog, IDC_SITE_NAME, kTypeName);
            // A new type reads a file at first; the user chooses the website, then signs in.
            ClickDlgButton(&dialog, IDC_SITE_FROM_WEBSITE);
            EXPECT_TRUE(dialog.GetDlgItem(IDC_EBAY_SETUP)->IsWindowVisible());
            ClickDlgButton(&dialog, IDC_EBAY_SETUP);
            EXPECT_FALSE(dialog.GetDlgItemTextString(IDC_EBAY_EXPIRY).IsEmpty()) << "signed in";
            ClickDlgButton(&dialog, IDOK);
            return;
        case IDD_SETUP_WAIT:
            // The user signs in in the browser; the page's polls then find the token.
            page->SendMessage(WM_TIMER, 1);
            for (int i = 0; i < 300 && dialog.IsRunningModal(); ++i) PumpMessages(10);
            EXPECT_FALSE(dialog.IsRunningModal()) << "the page closes the wait once it has the token";
            return;
        case IDD_EBAY_OPTIONS:
            if (!dialog.IsDlgButtonChecked(IDC_EBO_UNSHIPPED_ONLY)) ClickDlgButton(&dialog, IDC_EBO_UNSHIPPED_ONLY);
            EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_EBO_UNSHIPPED_ONLY));
            ClickDlgButton(&dialog, IDOK);
            return;
        default: break;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CDatabaseConnection db;
        const long orders = QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {});
        const int listed = window->m_lstOrders.GetItemCount();
        window->RunCommand(kImportOrdersCommand);
        EXPECT_EQ(firstResult.Left(firstResult.Find(" | ")), "4 Orders Imported") << firstResult.GetString();
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), orders + 4);
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder WHERE sOrderID IN ('26-101', '26-104')", {}), 2);
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), listed + 4) << "the list is read again";
        // The same orders again: found in the site, none added twice.
        window->RunCommand(kImportOrdersCommand);
        EXPECT_EQ(secondResult.Left(secondResult.Find(" | ")), "0 Orders Imported") << secondResult.GetString();
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), orders + 4);
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrderLine WHERE sOrigOrderID = '26-102'", {}), 1);
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), listed + 4);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    SetShellOpenHook(nullptr);
    NetSetCaBundle("");
    // Add asked the order type, the page with its sign-in wait, then the options; the imports asked nothing.
    std::vector<UINT> asked;
    for (UINT id : opened)
        if (id == IDD_SELECT_ORDER_TYPE || id == IDD_EBAY_SITE_PAGE || id == IDD_SETUP_WAIT || id == IDD_EBAY_OPTIONS)
            asked.push_back(id);
    EXPECT_EQ(asked, (std::vector<UINT>{IDD_SELECT_ORDER_TYPE, IDD_EBAY_SITE_PAGE, IDD_SETUP_WAIT, IDD_EBAY_OPTIONS}));
    int linked = 0;
    for (int i = 0; i < boxes.GetSize(); ++i) linked += boxes[i].Find("account has been linked") >= 0 ? 1 : 0;
    EXPECT_EQ(linked, 1);
    // The sign-in page of the peer's session, in the stand-in browser.
    ASSERT_EQ(browsed.GetSize(), 1);
    EXPECT_EQ(browsed[0].Find("https://signin.test/"), 0) << browsed[0].GetString();
    EXPECT_EQ(peer.Count("GetSessionID"), 1);
    EXPECT_EQ(peer.Count("FetchToken"), 1);
    // Only unshipped orders: each import listed the orders first, then asked for them by id.
    int summaries = 0;
    for (const std::string& body : peer.Bodies("GetOrders"))
        if (body.find("ReturnSummary") != std::string::npos) ++summaries;
    EXPECT_EQ(summaries, 2);
    EXPECT_EQ(peer.Count("GetOrders"), 4);
}

}  // namespace
