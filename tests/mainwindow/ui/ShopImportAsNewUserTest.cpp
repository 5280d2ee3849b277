// The main program as a new user meets the Shopify and Magento 2 imports, in a
// child process offscreen: a Shopify and a Magento 2 source added in the Import
// Orders dialog against fake shops on loopback, each imported, then one order of
// each opened from the order list with its lines and addresses.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "ImportTypeWalk.h"
#include "MagentoPeer.h"
#include "MainWindowSite.h"
#include "ShopifyPeer.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/OrderCustomerPage.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderLinesPage.h"
#include "platform/Registry.h"
#include "platform/net/NetTransfer.h"
#include "resources/tvlo/ImportResource.h"
#include "resources/tvlo/NativeImportResource.h"
#include "resources/tvlo/OrderLinesResource.h"
#include "resources/tvlo/OrderListDialogsResource.h"
#include "resources/tvlo/Resource.h"
#include "resources/tvlo/ShopifyOptionsResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The parent prepares the site and settings and waits for a child that runs both fake shops and
// the program in one process. One modal hook answers all dialogs, and they nest: the main window's
// branch starts an import, the import dialog opens the type choice, and that leads to the shop's
// own pages. The variable naming the source being added tells the nested calls which shop they
// serve. What a dialog showed is copied into captured locals, since the dialog is closed by the
// time the main window's branch checks it.
class ShopImportAsNewUserTest : public UiTest {};

const UINT kMagentoOrderType = 1849;
const UINT kShopifyOrderType = 1857;
const UINT kImportOrdersCommand = 32782;
// These arrays also act as markers: the hook compares their addresses, so the source being added
// must point at one of them and not at an equal text.
const char kShopifyName[] = "My Shopify shop";
const char kMagentoName[] = "My Magento 2 shop";

TEST_F(ShopImportAsNewUserTest, AddedShopifyAndMagentoTwoSourcesImportAndTheirOrdersOpenWithLinesAndAddresses) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    CloseRegistryStore();
    HANDLE child = StartChild("ShopImportAsNewUserTest.ChildWalks", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
}

TEST_F(ShopImportAsNewUserTest, ChildWalks) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CShopifyPeer shopify;
    // Three orders are one more than the fake serves on a page, so the import has to ask for a
    // second page.
    shopify.orders = {CShopifyPeer::SampleOrder(1), CShopifyPeer::SampleOrder(2), CShopifyPeer::SampleOrder(3)};
    shopify.locations = {{"7001", "Warehouse"}};
    ASSERT_FALSE(shopify.Start().IsEmpty());
    CMagentoPeer magento;
    // The order number joins the prefix and the id: "200000" and "2" give the 2000002 looked up in
    // the list later.
    magento.orders = {CMagentoPeer::SampleOrder("1", "200000"), CMagentoPeer::SampleOrder("2", "200000")};
    const CString magentoHost = magento.Start();
    ASSERT_FALSE(magentoHost.IsEmpty());
    // Makes the fakes' certificate the CA bundle, so that the HTTPS connections to them can be
    // verified.
    NetSetCaBundle(CWebPeer::CertificateFile());
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);

    std::vector<UINT> opened;
    std::vector<CString> results;
    const char* adding = kShopifyName;
    CString sheetTitle, lineText, address;
    int sheetLines = 0;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        // Noted before any branch returns, so the list holds the dialogs in the order they opened,
        // for the check after the program has ended.
        opened.push_back(dialog.GetTemplateId());
        if (auto* import = dynamic_cast<CImportOrdersDlg*>(&dialog)) {
            // Adding the source opens further dialogs, which come back into this hook before the
            // call returns its result text.
            results.push_back(ImportWithType(*import, adding));
            return;
        }
        if (auto* sheet = dynamic_cast<COrderDetailsSheet*>(&dialog)) {
            sheetTitle = sheet->GetWindowTextString();
            COrderLinesPage* lines = sheet->GetLinesPage();
            sheet->SetActivePage(lines);
            auto* shown = static_cast<CListCtrl*>(lines->GetDlgItem(IDC_OL_LIST));
            sheetLines = shown->GetItemCount();
            // Emptied first, so that an order without lines cannot pass on the text of the order
            // opened before it. Otherwise ten columns of the first line are joined with bars.
            lineText.Empty();
            for (int column = 0; column < 10 && sheetLines > 0; ++column)
                lineText += shown->GetItemText(0, column) + "|";
            COrderCustomerPage* customer = sheet->GetCustomerPage();
            sheet->SetActivePage(customer);
            address.Empty();
            // Both sets of address fields go into one string, so the later search accepts a match
            // in either of them.
            for (const CString& field : customer->m_strField[0]) address += field + "|";
            for (const CString& field : customer->m_strField[1]) address += field + "|";
            return;  // Cancel
        }
        switch (dialog.GetTemplateId()) {
        case IDD_SELECT_ORDER_TYPE:
            // Compares pointers, not text, which holds because the variable is only ever set to
            // one of the two name arrays.
            ClickDlgButton(&dialog, adding == kShopifyName ? kShopifyOrderType : kMagentoOrderType);
            ClickDlgButton(&dialog, IDOK);
            return;
        case IDD_SHOPIFY_SITE_PAGE:
            TypeDlgItemText(&dialog, IDC_SITE_NAME, kShopifyName);
            ClickDlgButton(&dialog, IDC_SITE_FROM_WEBSITE);
            TypeDlgItemText(&dialog, IDC_SHOPIFY_WEBSITE, "my-shop");
            TypeDlgItemText(&dialog, IDC_SHOPIFY_API_KEY, "key-1");
            TypeDlgItemText(&dialog, IDC_SHOPIFY_PASSWORD, "shppa_secret");
            ClickDlgButton(&dialog, IDOK);
            return;
        case IDD_MAGENTO_SITE_PAGE:
            TypeDlgItemText(&dialog, IDC_SITE_NAME, kMagentoName);
            ClickDlgButton(&dialog, IDC_SITE_FROM_WEBSITE);
            // Host, path and login are taken from the running fake, so the typed values match what
            // it expects.
            TypeDlgItemText(&dialog, IDC_MAGENTO_WEBSITE, magentoHost);
            TypeDlgItemText(&dialog, IDC_MAGENTO_FOLDER, magento.v2Path.c_str());
            TypeDlgItemText(&dialog, IDC_MAGENTO_USER_NAME, magento.userName.c_str());
            TypeDlgItemText(&dialog, IDC_MAGENTO_API_KEY, magento.apiKey.c_str());
            SelectListItem(&dialog, IDC_MAGENTO_VERSION, 1);  // Magento 2.0
            ClickDlgButton(&dialog, IDOK);
            return;
        case IDD_NATIVE_IMPORT_OPTIONS:
        case IDD_SHOPIFY_OPTIONS: ClickDlgButton(&dialog, IDOK); return;
        default: break;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CDatabaseConnection db;
        // Counted before the imports, as the site already has orders. The later check is on the
        // growth: 3 from Shopify and 2 from Magento make 5.
        const long orders = QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {});
        window->RunCommand(kImportOrdersCommand);
        // Must change between the two commands, because the nested dialogs read it while the
        // second import runs.
        adding = kMagentoName;
        window->RunCommand(kImportOrdersCommand);
        // Stops here unless both imports reported, since the next lines index the results.
        ASSERT_EQ(results.size(), 2u);
        // Only the part before the separator counts: of a text such as "3 Orders Imported | ..."
        // the first 17 characters are compared.
        EXPECT_EQ(results[0].Left(results[0].Find(" | ")), "3 Orders Imported") << results[0].GetString();
        EXPECT_EQ(results[1].Left(results[1].Find(" | ")), "2 Orders Imported") << results[1].GetString();
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), orders + 5);
        // One order of each shop, opened from the list.
        CListCtrl& list = window->m_lstOrders;
        for (const char* number : {"#S2", "2000002"}) {
            SCOPED_TRACE(number);
            // The inner loop stops as soon as a row is found, so the first match stands even
            // though the outer loop runs on.
            int row = -1;
            for (int i = 0; i < list.GetItemCount(); ++i)
                for (int column = 0; column < 4 && row < 0; ++column)
                    if (list.GetItemText(i, column) == number) row = i;
            ASSERT_GE(row, 0) << "the list shows the imported order";
            // Cleared so that a double click that opens no sheet fails on the title and does not
            // pass on the previous order's.
            sheetTitle.Empty();
            DoubleClickListItem(window, IDC_ORDER_LIST, row);
            PumpMessages(50);
            EXPECT_NE(sheetTitle.Find(number), -1) << sheetTitle.GetString();
            EXPECT_EQ(sheetLines, 1);
            // The leading # tells the Shopify order from the Magento one and so picks the item
            // code to look for.
            EXPECT_NE(lineText.Find(number[0] == '#' ? "SH-TEA" : "MG-1"), -1) << lineText.GetString();
            // The accented letters are spelled as UTF-8 bytes, so this also shows that the text
            // came through the import and the database unharmed.
            EXPECT_NE(address.Find("Zo\xC3\xAB M\xC3\xBCller"), -1) << address.GetString();
            // The literal is split because the e after \x9F is itself a hex digit and would be
            // read as part of the escape.
            EXPECT_NE(address.Find("Stra\xC3\x9F"
                                   "e 5"),
                      -1)
                << address.GetString();
        }
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    NetSetCaBundle("");
    std::vector<UINT> asked;
    // Keeps only the dialogs of adding a source. The expected list then shows one type choice and
    // one site page for each shop, Shopify first.
    for (UINT id : opened)
        if (id == IDD_SELECT_ORDER_TYPE || id == IDD_SHOPIFY_SITE_PAGE || id == IDD_MAGENTO_SITE_PAGE)
            asked.push_back(id);
    EXPECT_EQ(asked, (std::vector<UINT>{IDD_SELECT_ORDER_TYPE, IDD_SHOPIFY_SITE_PAGE, IDD_SELECT_ORDER_TYPE,
                                        IDD_MAGENTO_SITE_PAGE}));
    // The first request brings two orders and the second the remaining one. A third would mean
    // that paging ran past the end.
    EXPECT_EQ(shopify.Requests("GET", "orders.json").size(), 2u) << "two pages of two";
    EXPECT_EQ(magento.Requests("salesOrderRepositoryV1GetList").size(), 1u);
    // The add walk's hints only; no box about either shop.
    for (int i = 0; i < boxes.GetSize(); ++i) {
        EXPECT_EQ(boxes[i].Find("Shopify"), -1) << boxes[i].GetString();
        EXPECT_EQ(boxes[i].Find("Magento"), -1) << boxes[i].GetString();
    }
    // Leaves at once with a failing code, which the parent's check for 0 picks up.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
