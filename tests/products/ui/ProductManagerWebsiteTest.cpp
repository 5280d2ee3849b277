// The product manager's website commands on both engines against a fake
// Shopify shop: the website choice (a lone website without dialog 295), the
// Options (294), the link update, stock (and kits' stock) sent through 332,
// stock read back, products imported by mode (358's SKU text), the peer's
// failures shown and nothing changed or sent twice, and the notice timer.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>

#include "EbayPeer.h"
#include "MagentoPeer.h"
#include "ShopifyPeer.h"
#include "connectors/amazon/AmazonFeeds.h"
#include "connectors/ebay/EbaySettings.h"
#include "connectors/shopify_magento/AmazonStockFeeds.h"
#include "connectors/shopify_magento/MagentoApi.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/ResultsWindow.h"
#include "core/Scrambler.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/ResultsDlg.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/ProgramFolder.h"
#include "platform/net/NetTransfer.h"
#include "platform/ui/MenuBar.h"
#include "products/ui/ImportProductsDlgs.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/SkuMapDialogs.h"
#include "products/ui/WebsiteProductDialogs.h"
#include "resources/tvlo/ProductDialogsResource.h"
#include "resources/tvlo/ProductManagerResource.h"
#include "tests/products/ui/ProductManagerRows.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The connection text of the fixture's shop. Website() stores it scrambled, while GetConnectionId
// takes it as written here, so the setting and the map rows must start from the same text to mean
// the same shop.
const char kShop[] = "#[shop][key][pass]";
// An apostrophe and double quotes in the name would break any SQL that pastes it in unbound. It is
// both the website's name in the settings and the sName of the fixture's map rows.
const char kQuoted[] = "O'Neil's \"Shop\"";

// Captions and lines in the order they came, across all calls since the last clear(). A test that
// needs fresh output clears it before the command.
std::vector<std::string> g_results;
// Takes the place of the results window, so nothing opens on screen. The caption goes in first and
// the lines follow, which is why a test can compare the whole vector, as with "Messages" and its
// one warning.
void RecordResults(CStringArray* lines, const char* caption, HWND) {
    g_results.push_back(caption);
    for (const CString& line : *lines) g_results.push_back(line.str());
}

// Amazon stock feeds that stay pending for some checks, then give an error for one record.
class ScriptedStockFeeds : public IAmazonFeedSource {
public:
    // Counted down by Check. With 1, the first check reports the feed as unfinished and the second
    // one ends it; with 0 the very first check would end it.
    int pendingChecks = 1;
    int submissions = 0;
    // Accepts each feed at once under the same id and looks at none of the items. The count is
    // what shows that polling a feed does not submit it again.
    long Submit(const CString&, AmazonFeedKind, std::vector<CAmazonFeedItem>&, int& status, CString& feedId,
                CString&) override {
        ++submissions;
        status = 1;
        feedId = "F1";
        return 0;
    }
    // While checks are left it returns 48 and leaves the items untouched. After that it writes
    // error 8541 into every item and returns 0, so the manager has a finished feed with a warning
    // to show for each item.
    long Check(const CString&, std::vector<CAmazonFeedItem>& items, int, const CString&) override {
        if (pendingChecks-- > 0) return 48;
        for (auto& item : items) {
            item.ResultType = "Error";
            item.Result = 8541;
            item.Message = "SKU mismatch";
        }
        return 0;
    }
    // No waiting time between checks, so a test can send two timer messages back to back and have
    // both reach Check.
    DWORD CheckInterval() override { return 0; }
};

// Each test starts with one Shopify website and three local products mapped to it: TEA with stock
// 5, MUG-1 with stock 2 and KIT, which is built from TEA. Command() runs one manager session and
// feeds its dialogs; the vectors said, hints, shown and g_results keep what the user would have
// seen, and the peers keep what was sent.
class ProductManagerWebsiteTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked again
        // here before the site is used. TearDown still runs afterwards, then with conn null.
        if (Skipped()) return;
        NetSetCaBundle(CWebPeer::CertificateFile());
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.ini"),
                       "[Field1]\r\nID=1\r\n[Field2]\r\nID=3\r\n");
        CRegistryKey key;
        key.WriteInt(REG_PRODUCT_TVLO, "", "OtherAutoPurgeProducts", 0);
        key.WriteBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockShopify", true);
        // A stalled peer is given up after 2 seconds, which keeps the failure loops well inside
        // their limits of 40 and 60 seconds.
        key.WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "TimeoutSeconds", 2);
        shopify.locations = {{"55", "Main"}};
        // The shop's stock differs from the local stock on purpose: MUG-1 has 17 here and 2
        // locally, so a 17 in the database can only come from the shop. JUG-1 has no local product
        // and gives away an import of something not asked for.
        shopify.products = {
            R"({"id":2,"title":"Mug","variants":[{"id":5002,"title":"White","sku":"MUG-1","price":"3.00",)"
            R"("inventory_quantity":17}]},{"id":4,"title":"Jug","variants":[{"id":5004,"title":"Blue",)"
            R"("sku":"JUG-1","price":"8.00","inventory_quantity":4}]})"};
        // Larger than the number of products, so the list fits on one page.
        shopify.pageSize = 10;
        // Variant 500n's inventory item is 900n.
        for (const char* n : {"1", "2", "3"})
            shopify.variants[std::string("500") + n] =
                std::string("{\"id\":500") + n + ",\"title\":\"T\",\"inventory_item_id\":900" + n + "}";
        shopify.Start();
        Website(0, kShop, kQuoted);
        // Needed before the Map calls below, since Map uses this id when it is given no
        // connection.
        shop = GetConnectionId(conn.get(), kShop);
        Add(1, "TEA", "Tea", 5, "");
        Add(2, "MUG-1", "Mug", 2, "");
        // The component text "[1]" names product 1, the tea, so the kit depends on TEA and not on
        // MUG-1. Ticking TEA therefore leads to two stock sends and ticking MUG-1 to one.
        Add(3, "KIT", "Tea kit", 0, "[1]");
        // One tea per kit, with the kit's stock following its components. Add() does not set these
        // two columns.
        Exec("UPDATE TProductMain SET sComponentQty = '[1]', bUpdateFromComponents = 1 WHERE nID = 3");
        Map(1, "TEA", "5001", kQuoted);
        Map(2, "MUG-1", "5002", kQuoted);
        Map(3, "KIT", "5003", kQuoted);
        SetResultsWindowFunction(RecordResults);
        g_results.clear();
        // Each message box is recorded and answered without opening. Queued answers are used
        // first, also for plain OK boxes, so a test that queues one has to count every box before
        // its question. Without a queue, OK boxes get OK and all others get No, which means a
        // question the test did not plan for is declined.
        SetMessageBoxHook([this](const CString& text, const CString&, UINT type) {
            said.push_back(text);
            if (!answers.empty()) {
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            }
            // The low four bits hold the button set; icon and default button flags lie above them
            // and would spoil the comparison. An MB_OK box with an information icon is 0x40, which
            // masks to 0.
            return (type & 0xF) == MB_OK ? IDOK : IDNO;
        });
    }
    // The hooks, the feed source and the feed queue live outside the fixture, so whatever a test
    // put there must be taken out or the next test would meet it. This also runs after a skipped
    // SetUp, where resetting the null conn does no harm.
    void TearDown() override {
        ClearUiTestHooks();
        SetMagentoImportTypeLister(nullptr);
        SetAmazonFeedSource(nullptr);
        // A test that stops early can leave the pending flag set, and the next manager's timer
        // would then start polling.
        ClearAmazonStockFeedQueue();
        // The connection goes before the base class takes down the site it belongs to.
        conn.reset();
        NetSetCaBundle("");
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // The n-th order source: a Shopify import from the connection, or one of the given import type.
    void Website(int n, const char* connection, const char* name, int type = 6) {
        CString scrambled;
        // Only the part after the leading '#' is scrambled. The packed text below puts the '#'
        // back in front of the scrambled part.
        ScrambleTextReversed(CString(connection).Mid(1), scrambled);
        CString packed;
        packed.Format("[2024][3][5][14][30][0][%d][#%s][0][N][Y][Y][%d][%s]", type, scrambled.GetString(), 40 + n,
                      name);
        CString value;
        value.Format("ImportSettings%d", n);
        CRegistryKey key;
        key.WriteString(REG_PRODUCT_TVLO, "\\TVLO", value, packed);
        // The same 40 + n stands in the packed text and in this value's name and ties the two
        // together. For n = 1 the setting ImportSettings1 holds 41 and the format is stored under
        // NANativeImportFormat41.
        value.Format("NANativeImportFormat%d", 40 + n);
        key.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", value, 6);
    }
    // A failed assertion leaves only this function. The test is marked as failed but goes on with
    // its next line.
    void Exec(const char* sql, const CDBParams& params = {}) { ASSERT_TRUE(ExecuteBound(*conn, sql, params)); }
    // A product needs two rows: TProductMain holds SKU, components and stock, TProductMinor holds
    // the title per selling platform, here platform 0. The same id serves as nID and nSubID.
    void Add(long id, const char* sku, const char* title, long stock, const char* components) {
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, nState, sComponentID, nCurrentStock, bUseStockControl, bLogStock, "
            "nDisplayStockLevel) VALUES (?, ?, 0, ?, ?, 1, 1, 0)",
            {BoundLong(id), BoundText(sku), BoundText(components), BoundLong(stock)});
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, dPrice, nSellingPlatform, nState) VALUES (?, ?, ?, 1, "
            "0, 0)",
            {BoundLong(id), BoundLong(id), BoundText(title)});
    }
    // The value -2 stands for the fixture's own shop, because a default argument cannot name a
    // member such as shop. Row ids count up from 1; tests that insert map rows themselves use 50
    // and above to stay clear of them.
    void Map(long product, const char* sku, const char* item, const char* name, long connect = -2) {
        Exec(
            "INSERT INTO TProductMap (nID, nProductID, nConnectID, nSellingPlatform, sItem, sSKU, sName) VALUES (?, "
            "?, ?, 21, ?, ?, ?)",
            {BoundLong(++mapId), BoundLong(product), BoundLong(connect == -2 ? shop : connect), BoundText(item),
             BoundText(sku), BoundText(name)});
    }
    long Stock(long id) {
        return QueryBoundLong(*conn, "SELECT nCurrentStock FROM TProductMain WHERE nID = ?", {BoundLong(id)});
    }
    long Count(const char* sql) { return QueryBoundLong(*conn, sql, {}); }
    // Searches every message box since the last said.clear(), by part of the text. A text from an
    // earlier command also matches, so tests clear first where that would matter.
    bool Said(const char* text) const {
        for (const CString& s : said)
            if (s.Find(text) >= 0) return true;
        return false;
    }
    static bool Holds(const std::vector<std::string>& lines, const char* text) {
        for (const std::string& s : lines)
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts the sends to the fixture's shop since it was started, not since the last command.
    // Compare it with an earlier value, and do not expect it to see sends to a peer made inside a
    // test.
    size_t StockSends() { return shopify.Requests("POST", "inventory_levels/set.json").size(); }
    // Checks the layout twice, at the designed size and after growing the client area by 300 by
    // 200, so controls that move or stretch into each other are caught. The dialog stays at the
    // larger size for the rest of the test.
    void Picture(CWnd& d, const char* name) {
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png")) << name;
        ExpectSoundLayout(d, name, "as designed");
        CRect client;
        d.GetClientRect(&client);
        ResizeWindowClient(&d, client.Width() + 300, client.Height() + 200);
        ExpectSoundLayout(d, name, "grown");
    }
    // Runs the manager: ticks the products of the SKUs, chooses the command, then drive; other dialogs go to other.
    void Command(UINT command, std::vector<const char*> ticked, const std::function<void(CDialog&)>& other,
                 const std::function<void(CProductManagerDlg&)>& drive = nullptr) {
        // Opened anew for each command, so the manager works on the rows as the test's last SQL
        // left them.
        CDBProductDetails rs(&conn->m_database);
        rs.m_strSort = "[TProductMain].[nID], [TProductMinor].[nSellingPlatform]";
        rs.Open();
        CProductManagerDlg manager(rs, *conn, kProductManagerMode);
        // One hook serves the manager and every dialog it opens: choosing a command inside the
        // manager's branch comes back in here for the nested dialogs. Assistant hints and results
        // are handled before the test's handler, so a test that counts or forbids dialogs does not
        // see those two kinds.
        SetModalDialogHook([&](CDialog& d) {
            if (auto* hint = dynamic_cast<CAssistantMessage*>(&d)) {
                hints.push_back(hint->m_strText);
                ClickDlgButton(&d, IDOK);
            } else if (auto* results = dynamic_cast<CResultsDlg*>(&d)) {
                // Only the title is kept, which is enough to tell that results were shown and how
                // often.
                shown.push_back(results->GetWindowTextString());
                results->EndDialog(IDOK);
            } else if (&d == &manager) {
                // The ticks come before the command because the command works on the ticked rows.
                // Command 0 chooses nothing and just opens the manager for drive.
                for (const char* sku : ticked) manager.m_list.SetCheck(RowOf(manager, sku), TRUE);
                if (command) {
                    EXPECT_TRUE(ChooseMenuBarCommand(&manager, command));
                }
                // Lets posted messages run, so that drive sees the state after the command and not
                // one halfway through.
                PumpMessages();
                if (drive) drive(manager);
                // A negative result means the manager is still open. It is closed by Cancel,
                // unless the command or drive has already ended it.
                if (manager.GetModalResult() < 0) manager.EndDialog(IDCANCEL);
            } else if (other) {
                other(d);
            } else {
                // Without a handler an unexpected dialog is cancelled, so the command stops there
                // instead of waiting for a user.
                d.EndDialog(IDCANCEL);
            }
        });
        // The hook refers to this call's manager and arguments, so dialogs should open only while
        // DoModal runs. The next Command puts its own hook in place.
        manager.DoModal();
    }

    std::unique_ptr<CDatabaseConnection> conn;
    CShopifyPeer shopify;
    long shop = 0;
    long mapId = 0;
    // Used up from the front, one for each message box.
    std::deque<int> answers;
    // Texts of message boxes, texts of assistant hints and titles of results dialogs. They grow
    // over several commands of a test until it clears them.
    std::vector<CString> said, hints, shown;
};

// A lone website is taken without dialog 295 and its maps move to it, whatever its name holds; with two the
// dialog asks; without any the command does nothing.
TEST_P(ProductManagerWebsiteTest, LinksMoveToTheChosenWebsite) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Puts all three maps on another connection, so a move to the shop can be told from a map that
    // was there already. After the command only the KIT row may still hold 77.
    Exec("UPDATE TProductMap SET nConnectID = 77");
    int dialogs = 0;
    Command(ID_PM_WEBSITE_LINKS, {"TEA", "MUG-1"}, [&](CDialog&) { ++dialogs; });
    EXPECT_EQ(dialogs, 0);
    CString moved;
    moved.Format("%ld", shop);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMap WHERE nConnectID = 77"), 1) << "only the ticked products";
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT nConnectID FROM TProductMap WHERE nProductID = 2", {}), shop);

    Command(ID_PM_WEBSITE_LINKS, {}, nullptr);
    EXPECT_TRUE(Said("Tick the products to update"));

    Website(1, "#[other][k][p]", "Second shop");
    Exec("UPDATE TProductMap SET sName = 'Second shop'");
    Command(ID_PM_WEBSITE_LINKS, {"KIT"}, [&](CDialog& d) {
        auto* choice = dynamic_cast<CSelectImportTypeDlg*>(&d);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->m_list.GetItemCount(), 2);
        Picture(d, "SelectImportType-links");
        // Rows count from 0, so this is the second shop. Taking the row that is not first shows
        // that the choice is followed.
        SelectListItem(&d, IDC_SIT_LIST, 1);
        PumpMessages();
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT nConnectID FROM TProductMap WHERE nProductID = 3", {}),
              GetConnectionId(conn.get(), "#[other][k][p]"));

    // No website: nothing asked, nothing changed.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ImportSettings0", "");
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ImportSettings1", "");
    // The message about ticking products is still in here from the earlier command and would fail
    // the check for silence.
    said.clear();
    Command(ID_PM_WEBSITE_LINKS, {"TEA"}, [&](CDialog&) { ADD_FAILURE() << "no dialog"; });
    EXPECT_TRUE(said.empty());
}

// The first handler plays the user in the Options dialog. The second runs while the manager is
// still open and reads the registry, which separates what OK stores at once from what waits for
// the manager to close.
TEST_P(ProductManagerWebsiteTest, OptionsAreStoredAtOnceAndTheEbayLimitAtClose) {
    SKIP_SITE_WITHOUT_MARIADB();
    Command(
        ID_PM_DETAILS_OPTIONS, {},
        [&](CDialog& d) {
            auto* options = dynamic_cast<CWebsiteProductDetailsDlg*>(&d);
            ASSERT_NE(options, nullptr);
            Picture(d, "WebsiteProductDetails-options");
            d.CheckDlgButton(IDC_WPD_FIRST_DETAIL, BST_UNCHECKED);
            d.CheckDlgButton(IDC_WPD_EBAY_ONLY, BST_CHECKED);
            TypeDlgItemText(&d, IDC_WPD_SCALING, "45");
            ClickDlgButton(&d, IDOK);
        },
        [&](CProductManagerDlg&) {
            CRegistryKey reg;
            EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails", 0), 65526);
            EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetScaleDetails", ""), "45");
            // The default given to ReadInt is -1, so getting -1 back means the value has not been
            // written, although the eBay box was ticked and OK was pressed.
            EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductLimitEbay", -1), -1);
        });
    // The manager closed by Cancel here keeps what OK of 294 stored.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails", 0), 65526);
}

// The ticked product and the kit built from it are sent once each; a failing shop is reported in the results and
// nothing is sent again.
TEST_P(ProductManagerWebsiteTest, StockOfTickedProductsAndTheirKitsIsSentOnce) {
    SKIP_SITE_WITHOUT_MARIADB();
    Command(ID_PM_SEND_STOCK, {}, nullptr);
    EXPECT_TRUE(Said("Tick the products to update stock levels for on the websites"));
    auto accept = [&](CDialog& d) {
        ASSERT_NE(dynamic_cast<CUpdateWebsiteStockDlg*>(&d), nullptr);
        ClickDlgButton(&d, IDOK);
    };
    bool pictured = false;
    Command(ID_PM_SEND_STOCK, {"TEA"}, [&](CDialog& d) {
        // The picture is taken once even if the dialog comes up again, since taking it resizes the
        // dialog.
        if (!pictured) Picture(d, "UpdateWebsiteStock-send");
        pictured = true;
        accept(d);
    });
    const auto sent = shopify.Requests("POST", "inventory_levels/set.json");
    // One send for the tea and one for the kit. This must be an assertion because the next lines
    // index both entries. TEA is mapped to variant 5001, whose inventory item is 9001, and goes
    // out with its stock of 5; the kit's variant 5003 gives 9003.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].body.find("\"available\":5,\"inventory_item_id\":\"9001\""), std::string::npos) << sent[0].body;
    EXPECT_NE(sent[1].body.find("\"inventory_item_id\":\"9003\""), std::string::npos) << sent[1].body;

    for (CShopifyPeer::Mode mode :
         {CShopifyPeer::Mode::ServerError, CShopifyPeer::Mode::Malformed, CShopifyPeer::Mode::Empty,
          CShopifyPeer::Mode::Cut, CShopifyPeer::Mode::Throttled, CShopifyPeer::Mode::Stalled}) {
        // A new peer for each mode starts with an empty request log, so its count covers one
        // command only. It takes over the locations and variants, so that it differs from the
        // working shop only in how it answers.
        CShopifyPeer failing;
        failing.locations = shopify.locations;
        failing.variants = shopify.variants;
        failing.Answer("", mode);
        failing.Start();
        g_results.clear();
        const auto started = std::chrono::steady_clock::now();
        Command(ID_PM_SEND_STOCK, {"MUG-1"}, accept);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(40)) << static_cast<int>(mode);
        // At most one and not exactly one, because the failure may come in a lookup before any
        // stock is set. MUG-1 belongs to no kit, so a second request could only be a repeat.
        EXPECT_LE(failing.Requests("POST", "inventory_levels/set.json").size(), 1u) << static_cast<int>(mode);
        EXPECT_TRUE(Holds(g_results, "failed")) << static_cast<int>(mode);
    }
    EXPECT_EQ(Stock(2), 2);
}

// Stock read back from the chosen website (always asked, even when alone): only the ticked products' SKUs, only
// their stock; a failed download changes nothing and shows its lines.
TEST_P(ProductManagerWebsiteTest, StockIsReadBackFromOneWebsite) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The shop calls this product "Mug", so a download that overwrote more than the stock would
    // show in the title.
    Exec("UPDATE TProductMinor SET sTitle = 'Own title' WHERE nID = 2");
    int choices = 0;
    auto choose = [&](CDialog& d) {
        ASSERT_NE(dynamic_cast<CSelectImportTypeDlg*>(&d), nullptr);
        ++choices;
        ClickDlgButton(&d, IDOK);
    };
    Command(ID_PM_FETCH_STOCK, {"MUG-1"}, choose);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(Stock(2), 17);
    EXPECT_TRUE(Said("1 stock level updated"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMain"), 3) << "JUG-1 was not asked for";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMinor WHERE sTitle = 'Own title'"), 1) << "only the stock changes";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMinor WHERE nID = 2"), 1) << "no details row of the website";
    // A missing EAN may be stored as empty text or as NULL. Exactly one of the two counts must be
    // 1, whichever form the row has.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMain WHERE nID = 2 AND sEAN = ''") +
                  Count("SELECT COUNT(*) FROM TProductMain WHERE nID = 2 AND sEAN IS NULL"),
              1)
        << "no other value of the website";

    // The tea is a component of the kit: the kit's stock may go to the websites, when the user says so.
    const size_t before = StockSends();
    // Turns the shop's mug into a listing for TEA that still has 17 in stock, in place of the
    // local 5. Both the old SKU and its length of 5 characters must match the product text set in
    // SetUp.
    shopify.products[0].replace(shopify.products[0].find("MUG-1"), 5, "TEA");
    answers = {IDOK, IDYES};  // the stock level count, then the question
    Command(ID_PM_FETCH_STOCK, {"TEA"}, choose);
    EXPECT_EQ(Stock(1), 17);
    EXPECT_TRUE(Said("The imported product(s) are components of other products"));
    // Only the kit is sent. The tea's own stock has just come from this shop and does not go back
    // to it.
    EXPECT_EQ(StockSends(), before + 1) << "the kit's stock, once";

    for (CShopifyPeer::Mode mode : {CShopifyPeer::Mode::ServerError, CShopifyPeer::Mode::Malformed,
                                    CShopifyPeer::Mode::Empty, CShopifyPeer::Mode::Cut, CShopifyPeer::Mode::Throttled,
                                    CShopifyPeer::Mode::Stalled, CShopifyPeer::Mode::Endless}) {
        CShopifyPeer failing;
        // The copy includes the changed SKU, so a download that got through in spite of the mode
        // would set TEA to 17 and not leave the 3 written below.
        failing.products = shopify.products;
        failing.Answer("products.json", mode);
        failing.Start();
        shown.clear();
        said.clear();
        Exec("UPDATE TProductMain SET nCurrentStock = 3 WHERE nID = 1");
        const auto started = std::chrono::steady_clock::now();
        Command(ID_PM_FETCH_STOCK, {"TEA"}, choose);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60)) << static_cast<int>(mode);
        // An endless list may or may not deliver the stock before it is cut off, so either value
        // passes for that mode. What counts there is that the command ends in time and sends
        // nothing.
        EXPECT_EQ(Stock(1), mode == CShopifyPeer::Mode::Endless ? Stock(1) : 3) << static_cast<int>(mode);
        if (mode != CShopifyPeer::Mode::Endless && mode != CShopifyPeer::Mode::Empty) {
            EXPECT_EQ(shown, std::vector<CString>{"Product Results"}) << static_cast<int>(mode);
        }
        EXPECT_EQ(failing.Requests("POST", "inventory_levels").size(), 0u);
    }

    // No map on the chosen website: nothing asked of it.
    Exec("DELETE FROM TProductMap");
    // Started after the maps are gone, so its log can hold only what this last command asks.
    CShopifyPeer quiet;
    quiet.Start();
    Command(ID_PM_FETCH_STOCK, {"TEA"}, choose);
    EXPECT_TRUE(quiet.Requests().empty());
}

// Products by mode: typed SKUs (358) split as typed, brackets refused; the ticked products' SKUs once; none
// linked gives the assistant's message; nothing ticked asks nothing.
TEST_P(ProductManagerWebsiteTest, ProductsAreImportedByMode) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Builds a dialog handler that types the given text and presses OK. The inner lambda copies
    // the text pointer because it is called after this one has returned.
    auto type = [&](const char* text) {
        return [this, text](CDialog& d) {
            ASSERT_NE(dynamic_cast<CSKUsToUpdateDlg*>(&d), nullptr);
            if (hints.empty() && said.empty()) Picture(d, "SkusToUpdate-import");
            TypeDlgItemText(&d, IDC_STU_SKUS, text);
            ClickDlgButton(&d, IDOK);
        };
    };
    // JUG-1 is in the shop and NEW-9 is not, so two typed lines give one new product and the total
    // goes from 3 to 4.
    Command(ID_PM_IMPORT_SKUS, {}, type("JUG-1\r\nNEW-9"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMain WHERE sSKU = 'JUG-1'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMain"), 4);
    EXPECT_TRUE(Said("1 product processed (1 added"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMap WHERE sSKU = 'JUG-1'"), 1);

    said.clear();
    // The number of all requests so far. It has to stay the same through the refused and empty
    // inputs below, which shows they are stopped before the shop is contacted.
    const size_t asked = shopify.Requests().size();
    Command(ID_PM_IMPORT_SKUS, {}, type("A[1]"));
    EXPECT_TRUE(Said("The SKU \"A[1]\" cannot be imported"));
    Command(ID_PM_IMPORT_SKUS, {}, type("\r\n"));
    EXPECT_TRUE(Said("You should enter at least 1 SKU"));
    EXPECT_EQ(shopify.Requests().size(), asked);

    said.clear();
    // With nothing ticked this command stays silent, unlike the link and stock sending commands,
    // which ask for ticks.
    Command(ID_PM_IMPORT_TICKED, {}, nullptr);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(shopify.Requests().size(), asked);
    // TEA keeps its map, but on a connection that is not the shop, so it counts as not linked.
    Exec("UPDATE TProductMap SET nConnectID = 99");
    Command(ID_PM_IMPORT_TICKED, {"TEA"}, nullptr);
    // An assertion, since back() on an empty vector is undefined.
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back(), "None of the selected products are linked to the chosen website");
    EXPECT_EQ(shopify.Requests().size(), asked);

    // The whole catalogue asks for the import settings first (234).
    said.clear();
    Command(ID_PM_IMPORT_ALL, {}, [&](CDialog& d) {
        ASSERT_NE(dynamic_cast<CImportProducts*>(&d), nullptr);
        Picture(d, "ImportProducts-website");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_TRUE(Said("2 products processed")) << (said.empty() ? "" : said.back().GetString());

    // A failed download adds nothing and shows its lines.
    CShopifyPeer failing;
    failing.Answer("products.json", CShopifyPeer::Mode::ServerError);
    failing.Start();
    // Counted here and not earlier, because the whole-catalogue import above may have changed the
    // number.
    const long products = Count("SELECT COUNT(*) FROM TProductMain");
    shown.clear();
    Command(ID_PM_IMPORT_SKUS, {}, type("ZZZ"));
    EXPECT_EQ(shown, std::vector<CString>{"Product Results"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMain"), products);
}

// Works on the notice and the timer directly, without a command or a real feed. SendMessage runs
// the handler before it returns, so the state can be checked on the next line without waiting.
TEST_P(ProductManagerWebsiteTest, TheNoticeFollowsThePendingAmazonFeeds) {
    SKIP_SITE_WITHOUT_MARIADB();
    Command(0, {}, nullptr, [&](CProductManagerDlg& m) {
        EXPECT_FALSE(m.GetDlgItem(IDC_PM_WEBSITE_STATUS)->IsWindowVisible());
        EXPECT_FALSE(m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->IsWindowVisible());
        // The first flag shows the status control and the second the notice text. Here only the
        // text appears; with both true, as further below, both do.
        m.ShowWebsiteNotice(false, true, "Amazon website is being updated");
        EXPECT_TRUE(m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->IsWindowVisible());
        EXPECT_EQ(m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->GetWindowTextString(), "Amazon website is being updated");
        // Nothing pending: a tick leaves the notice as it is.
        m.SendMessage(WM_TIMER, ID_PM_TIMER, 0);
        EXPECT_TRUE(m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->IsWindowVisible());
        // Pending without feeds: the tick finds them all done and no warnings, so the notice goes.
        GetAmazonStockQueue().pendingFlag = true;
        // Plays a tick that arrives while another is still at work. The feed must stay pending
        // until the flag is cleared and a further tick comes.
        m.m_bTimerBusy = true;
        m.SendMessage(WM_TIMER, ID_PM_TIMER, 0);
        EXPECT_TRUE(IsAmazonStockFeedPending()) << "a tick during a tick does nothing";
        m.m_bTimerBusy = false;
        m.SendMessage(WM_TIMER, ID_PM_TIMER, 0);
        EXPECT_FALSE(IsAmazonStockFeedPending());
        EXPECT_FALSE(m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->IsWindowVisible());
        // A click shows the warnings and hides the notice.
        AddStockMessage("Amazon Main Product SKU : TEA (Product Type SKU : T1) Error (8541): SKU mismatch");
        m.ShowWebsiteNotice(true, true, "Click to see Amazon stock update warnings");
        EXPECT_TRUE(m.GetDlgItem(IDC_PM_WEBSITE_STATUS)->IsWindowVisible());
        m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->SendMessage(WM_LBUTTONDOWN, 0, 0);
        PumpMessages();
        EXPECT_FALSE(m.GetDlgItem(IDC_PM_WEBSITE_STATUS)->IsWindowVisible());
        EXPECT_FALSE(m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->IsWindowVisible());
        // Showing the warnings also empties their list, so the same ones do not come up again.
        EXPECT_EQ(GetStockMessages().GetSize(), 0);
    });
}

// eBay and Magento beside Shopify: each listing of the ticked product gets its stock once, and a shop that fails is
// reported and not asked again; each shop's products come in through the chosen website.
TEST_P(ProductManagerWebsiteTest, EbayAndMagentoListingsGetTheirStockOnceAndGiveTheirProducts) {
    SKIP_SITE_WITHOUT_MARIADB();
    CEbayPeer ebay;
    CMagentoPeer magento;
    CRegistryKey key;
    // Start() returns the host, which must be in the settings before the first eBay call or the
    // call would not reach the peer.
    key.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", ebay.Start());
    key.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", 1);
    for (const char* name : {"ProductRemoteWebsiteStockEbay", "ProductRemoteWebsiteStockMagento"})
        key.WriteBool(REG_PRODUCT_TVLO, "", name, true);
    ebay.listings = {"<Item><ItemID>11</ItemID><SKU>EB-TEA</SKU><Title>Tea</Title><Quantity>5</Quantity></Item>"};
    CMagentoPeer::Product pot;
    pot.id = "701";
    pot.sku = "POT";
    pot.name = "Pot";
    magento.products = {pot};
    magento.Start();
    const CString magentoText = magento.Definition(0);
    // The Magento definitions come from this function and not from the program's own list. It
    // holds magentoText by reference, so it must not be used after the test body; TearDown removes
    // it.
    SetMagentoImportTypeLister([&] { return std::vector<CString>{magentoText}; });
    const char ebayText[] = "#[3][0][x][AgAAfirst][5][0][0][0][0]";
    Website(1, ebayText, "My eBay", 1);
    Website(2, magentoText, "My Magento", 18);
    const long ebayShop = GetConnectionId(conn.get(), ebayText);
    const long magentoShop = GetConnectionId(conn.get(), magentoText);
    // With this row and the next, MUG-1 has three listings, one per shop. Their SKUs EB-MUG and
    // MG-MUG differ from the product's own, so the later stock reading can match only through the
    // map.
    Exec(
        "INSERT INTO TProductMap (nID, nProductID, nConnectID, nSellingPlatform, sItem, sSKU, sName) VALUES (50, 2, ?, "
        "1, '1001', 'EB-MUG', 'My eBay')",
        {BoundLong(ebayShop)});
    Exec(
        "INSERT INTO TProductMap (nID, nProductID, nConnectID, nSellingPlatform, sItem, sSKU, sName) VALUES (51, 2, ?, "
        "18, '702', 'MG-MUG', 'My Magento')",
        {BoundLong(magentoShop)});
    auto accept = [&](CDialog& d) { ClickDlgButton(&d, IDOK); };
    Command(ID_PM_SEND_STOCK, {"MUG-1"}, accept);
    EXPECT_EQ(ebay.Count("ReviseInventoryStatus"), 1);
    ASSERT_EQ(magento.Requests("catalogInventoryStockItemUpdate").size(), 1u);
    // The stock of MUG-1, 2, as the whole content of an XML element, so a number such as 12 would
    // not match.
    EXPECT_NE(magento.Requests("catalogInventoryStockItemUpdate")[0].body.find(">2<"), std::string::npos);
    EXPECT_EQ(StockSends(), 1u);

    // Each entry makes both peers fail in the same way, so one command covers both shops. The
    // Shopify peer keeps working.
    const struct {
        EbayPeerAnswer ebay;
        CMagentoPeer::Mode magento;
    } failures[] = {{EbayPeerAnswer::ServerError, CMagentoPeer::Mode::ServerError},
                    {EbayPeerAnswer::Malformed, CMagentoPeer::Mode::Malformed},
                    {EbayPeerAnswer::Empty, CMagentoPeer::Mode::Empty},
                    {EbayPeerAnswer::Cut, CMagentoPeer::Mode::Cut},
                    {EbayPeerAnswer::TooMany, CMagentoPeer::Mode::Throttled},
                    {EbayPeerAnswer::Stall, CMagentoPeer::Mode::Stalled}};
    for (const auto& f : failures) {
        ebay.SetAnswer("ReviseInventoryStatus", f.ebay);
        magento.Answer("catalogInventoryStockItemUpdate", f.magento);
        // The peers' logs run on through the loop, so each round compares with the count before
        // its command.
        const int ebayBefore = ebay.Count("ReviseInventoryStatus");
        const size_t magentoBefore = magento.Requests("catalogInventoryStockItemUpdate").size();
        g_results.clear();
        const auto started = std::chrono::steady_clock::now();
        Command(ID_PM_SEND_STOCK, {"MUG-1"}, accept);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(40));
        // Exactly one more: the send itself is what fails here, so it has to be reached and must
        // not be repeated.
        EXPECT_EQ(ebay.Count("ReviseInventoryStatus"), ebayBefore + 1) << "sent once";
        EXPECT_EQ(magento.Requests("catalogInventoryStockItemUpdate").size(), magentoBefore + 1) << "sent once";
        EXPECT_TRUE(Holds(g_results, "failed")) << static_cast<int>(f.ebay);
    }
    EXPECT_EQ(Stock(2), 2);

    // Products from the second and third website of the choice.
    for (int row : {1, 2}) {
        // One handler serves both dialogs of the command, the website choice and the SKU entry.
        // Row 0 is the Shopify shop, row 1 eBay with EB-TEA and row 2 Magento with POT.
        Command(ID_PM_IMPORT_SKUS, {}, [&](CDialog& d) {
            if (auto* choice = dynamic_cast<CSelectImportTypeDlg*>(&d)) {
                ASSERT_EQ(choice->m_list.GetItemCount(), 3);
                SelectListItem(&d, IDC_SIT_LIST, row);
                PumpMessages();
            } else {
                TypeDlgItemText(&d, IDC_STU_SKUS, row == 1 ? "EB-TEA" : "POT");
            }
            ClickDlgButton(&d, IDOK);
        });
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TProductMain WHERE sSKU IN ('EB-TEA', 'POT')"), 2);

    // Stock read back through each shop's map SKU; a failing or endless list changes nothing and says so.
    ebay.SetAnswer("ReviseInventoryStatus", EbayPeerAnswer::Normal);
    ebay.listings.push_back(
        "<Item><ItemID>1001</ItemID><SKU>EB-MUG</SKU><Title>Mug</Title><Quantity>9</Quantity></Item>");
    CMagentoPeer::Product mug;
    mug.id = "702";
    mug.sku = "MG-MUG";
    mug.name = "Mug";
    // Magento gives the quantity as decimal text; it must arrive in the database as 6.
    mug.qty = "6.0000";
    magento.products.push_back(mug);
    auto choose = [&](int row) {
        return [row](CDialog& d) {
            ASSERT_NE(dynamic_cast<CSelectImportTypeDlg*>(&d), nullptr);
            SelectListItem(&d, IDC_SIT_LIST, row);
            PumpMessages();
            ClickDlgButton(&d, IDOK);
        };
    };
    // Stock goes from 2 to 9 and then to 6. Each shop has its own number, so a result taken from
    // the wrong shop would show.
    Command(ID_PM_FETCH_STOCK, {"MUG-1"}, choose(1));
    EXPECT_EQ(Stock(2), 9);
    Command(ID_PM_FETCH_STOCK, {"MUG-1"}, choose(2));
    EXPECT_EQ(Stock(2), 6);
    const struct {
        EbayPeerAnswer ebay;
        CMagentoPeer::Mode magento;
    } lists[] = {{EbayPeerAnswer::ServerError, CMagentoPeer::Mode::ServerError},
                 {EbayPeerAnswer::Malformed, CMagentoPeer::Mode::Malformed},
                 {EbayPeerAnswer::Endless, CMagentoPeer::Mode::Endless},
                 {EbayPeerAnswer::Stall, CMagentoPeer::Mode::Stalled}};
    for (const auto& f : lists) {
        ebay.SetAnswer("GetSellerList", f.ebay);
        magento.Answer("", f.magento);  // every call of the list, its sign-in too
        for (int row : {1, 2}) {
            // Back to 2, since the lists hold 9 for eBay and 6 for Magento. A list that was only
            // partly read and still applied would change it.
            Exec("UPDATE TProductMain SET nCurrentStock = 2 WHERE nID = 2");
            shown.clear();
            const auto started = std::chrono::steady_clock::now();
            Command(ID_PM_FETCH_STOCK, {"MUG-1"}, choose(row));
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60)) << row;
            EXPECT_EQ(Stock(2), 2) << row << " " << static_cast<int>(f.ebay);
            // Compares the whole vector, so the results must be shown exactly once.
            EXPECT_EQ(shown, std::vector<CString>{"Product Results"}) << row << " " << static_cast<int>(f.ebay);
        }
    }
}

// The stock update shows the manager's notice while its Amazon feed is pending; the timer polls it, shows the
// warnings it left, and a click shows them and hides the notice.
TEST_P(ProductManagerWebsiteTest, AnAmazonFeedSentFromTheManagerIsPolledByItsTimer) {
    SKIP_SITE_WITHOUT_MARIADB();
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockAmazon", true);
    const long amazonShop = GetConnectionId(conn.get(), "#[amazon account]");
    // Removes the Shopify map, so the only place MUG-1 can be sent to is the Amazon listing added
    // next.
    Exec("DELETE FROM TProductMap");
    Exec(
        "INSERT INTO TProductMap (nID, nProductID, nConnectID, nSellingPlatform, sItem, sSKU, sName) VALUES (60, 2, ?, "
        "3, 'B01', 'AZ-MUG', '')",
        {BoundLong(amazonShop)});
    // Shared, so the test can still read the number of submissions after handing the source over
    // and after the manager has closed.
    auto feeds = std::make_shared<ScriptedStockFeeds>();
    SetAmazonFeedSource(feeds);
    Command(
        ID_PM_SEND_STOCK, {"MUG-1"}, [&](CDialog& d) { ClickDlgButton(&d, IDOK); },
        [&](CProductManagerDlg& m) {
            // The command has already submitted the feed by the time this handler runs. The fake's
            // single pending check is still unused, so the first tick below leaves the feed
            // pending and the second one finishes it with an error.
            EXPECT_EQ(feeds->submissions, 1);
            EXPECT_TRUE(IsAmazonStockFeedPending());
            EXPECT_FALSE(m.GetDlgItem(IDC_PM_WEBSITE_STATUS)->IsWindowVisible());
            EXPECT_TRUE(m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->IsWindowVisible());
            EXPECT_EQ(m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->GetWindowTextString(), "Amazon website is being updated");
            m.SendMessage(WM_TIMER, ID_PM_TIMER, 0);  // still processing
            EXPECT_TRUE(IsAmazonStockFeedPending());
            EXPECT_EQ(m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->GetWindowTextString(), "Amazon website is being updated");
            m.SendMessage(WM_TIMER, ID_PM_TIMER, 0);
            EXPECT_FALSE(IsAmazonStockFeedPending());
            EXPECT_TRUE(m.GetDlgItem(IDC_PM_WEBSITE_STATUS)->IsWindowVisible());
            EXPECT_EQ(m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->GetWindowTextString(),
                      "Click to see Amazon stock update warnings");
            ASSERT_EQ(GetStockMessages().GetSize(), 1);
            g_results.clear();
            m.GetDlgItem(IDC_PM_WEBSITE_STATUS)->SendMessage(WM_LBUTTONDOWN, 0, 0);
            PumpMessages();
            // The warning names the product by its own SKU and the listing by the SKU in the map
            // row, followed by the fake's error number and message.
            EXPECT_EQ(g_results, (std::vector<std::string>{
                                     "Messages",
                                     "Amazon Main Product SKU : MUG-1 (Product Type SKU : AZ-MUG) Error (8541): SKU "
                                     "mismatch"}));
            EXPECT_FALSE(m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->IsWindowVisible());
            EXPECT_EQ(GetStockMessages().GetSize(), 0);
            // Nothing pending any more: later ticks change nothing and send nothing.
            m.SendMessage(WM_TIMER, ID_PM_TIMER, 0);
            EXPECT_FALSE(m.GetDlgItem(IDC_PM_WEBSITE_NOTICE)->IsWindowVisible());
        });
    // Checked again after the manager has closed, so neither the ticks nor the closing has
    // submitted the feed a second time.
    EXPECT_EQ(feeds->submissions, 1);
}

// Runs every test of the fixture once for each engine in ALL_ENGINES, with EngineName giving the
// suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Engines, ProductManagerWebsiteTest, ALL_ENGINES, EngineName);

}  // namespace
