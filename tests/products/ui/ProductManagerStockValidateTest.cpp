// The product manager's reorder-level, kit stock and order type SKU commands on
// both engines, reached through its menu bar: the out-of-stock products in a
// second manager, the kit walk's lines in the results window, the stock log
// settings, and the SKU maps checked against fake eBay and Shopify shops, the
// chosen ones removed through the maps to remove dialog (12,000 of them too),
// a shop's failed list (empty, 500, malformed, 429, never-ending or silent) only
// reported.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "EbayPeer.h"
#include "ShopifyPeer.h"
#include "connectors/ebay/EbaySettings.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/ui/ResultsDlg.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/ProgramFolder.h"
#include "platform/Window.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/UiApp.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/SkuMapDialogs.h"
#include "products/ui/StockLogSettingsDlg.h"
#include "resources/tvlo/ProductDialogsResource.h"
#include "resources/tvlo/ProductManagerResource.h"
#include "resources/tvlo/StockLogSettingsResource.h"
#include "tests/products/ui/ProductManagerRows.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the product manager through its real menu bar with nobody at the screen. A message box
// hook records each text and answers it, while Choose opens the manager, ticks rows, picks one
// command and hands the dialogs that command opens to the test's callback. Tests seed products
// with Add, queue replies in answers before Choose, then check said, the captured dialog contents
// and the database through Long and Text. Since conn is shared by seeding, manager and checks,
// state left by one Choose is the starting point of the next within a test.
class ProductManagerStockValidateTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // The base SetUp may have skipped this engine. Then conn stays null and no message box
        // hook is set, which TearDown tolerates, because resetting an empty pointer does nothing.
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        // Column 1: the SKU.
        WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.ini"), "[Field1]\r\nID=1\r\n");
        // Each box takes the front of answers, so replies must be queued in the order the boxes
        // appear. The text is recorded first, whether or not a reply was queued.
        SetMessageBoxHook([this](const CString& text, const CString&, UINT type) {
            said.push_back(text);
            if (!answers.empty()) {
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            }
            // The mask leaves only the button set, without icon flags. With no reply queued, a
            // plain OK box gets OK and the rest get No, so a question the test did not foresee is
            // declined.
            return (type & 0xF) == MB_OK ? IDOK : IDNO;
        });
    }
    void TearDown() override {
        // The message box hook captures this fixture, so it goes before the members it writes to.
        ClearUiTestHooks();
        conn.reset();
        // Set back here for the derived fixture, which points the bundle at the fake shops'
        // certificate and has no TearDown of its own.
        NetSetCaBundle("");
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // A failed assertion returns from Exec only. The failure is recorded with its SQL, but the
    // calling test carries on.
    void Exec(const CString& sql, const CDBParams& params = {}) {
        ASSERT_TRUE(ExecuteBound(*conn, sql, params)) << sql.GetString();
    }
    // Writes the two rows that make up a product, with stock 0 and the title "Title of " plus the
    // SKU, which the results lines quote. The columns text is the SET part of an UPDATE and its
    // question marks take values in order.
    void Add(long id, const char* sku, const char* columns = "", const CDBParams& values = {}) {
        Exec("INSERT INTO TProductMain (nID, sSKU, nState, nCurrentStock) VALUES (?, ?, 0, 0)",
             {BoundLong(id), BoundText(sku)});
        Exec("INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (?, ?, ?, 0, 0)",
             {BoundLong(id), BoundLong(id), BoundText(CString("Title of ") + sku)});
        if (*columns) {
            CDBParams params = values;
            // The id comes last because the WHERE placeholder follows those in columns. For TEA,
            // with sEbay and sTarvello to set, the parameters are the two lists and then 1.
            params.push_back(BoundLong(id));
            Exec(CString("UPDATE TProductMain SET ") + columns + " WHERE nID = ?", params);
        }
    }
    long Long(const char* sql) { return QueryBoundLong(*conn, sql, {}); }
    CString Text(const char* sql) {
        CString value;
        QueryBound(*conn, sql, {}, value);
        return value;
    }
    // A case-sensitive search for part of a message among those shown since said was last cleared.
    // Messages pile up over several Choose calls, so clear said before checking that a text was
    // not shown, or was shown again.
    bool Said(const char* text) const {
        for (const CString& s : said)
            if (s.Find(text) >= 0) return true;
        return false;
    }
    // The results window's lines, trimmed, without their time, joined with "|".
    static CString Lines(CResultsDlg& results) {
        CString all;
        for (int i = 0; i < results.m_list.GetCount(); ++i) {
            CString line;
            results.m_list.GetText(i, line);
            line.Trim();
            // Lines logged without a log window carry their time.
            if (line.GetLength() > 8 && line[2] == ':' && line[5] == ':') line = line.Mid(9).Trim();
            all += line + "|";
        }
        return all;
    }
    // Saves the window's image and checks the layout at the designed size, then again 300 wider
    // and 200 higher. The dialog stays enlarged afterwards.
    void Picture(CWnd& d, const char* name) {
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png")) << name;
        ExpectSoundLayout(d, name, "as designed");
        CRect client;
        d.GetClientRect(&client);
        ResizeWindowClient(&d, client.Width() + 300, client.Height() + 200);
        ExpectSoundLayout(d, name, "grown");
    }
    // The manager over every product with the skus ticked; command chosen from the menu bar, then closed. Other
    // dialogs go to other.
    void Choose(std::vector<const char*> ticked, UINT command, const std::function<void(CDialog&)>& other) {
        // Declared before the manager, which is built on it, so that it is destroyed after it.
        CDBProductDetails rs(&conn->m_database);
        // Must be set before Open, as the sort becomes part of the query. It lists the products in
        // the order of their ids.
        rs.m_strSort = "[TProductMain].[nID], [TProductMinor].[nSellingPlatform]";
        // Open on its first row, as a caller may hand it: the commands' own connections still write.
        EXPECT_TRUE(rs.Open());
        CProductManagerDlg manager(rs, *conn, kProductManagerMode);
        // The hook sees the manager and also the dialogs its command opens, which arrive while
        // ChooseMenuBarCommand is still running. Comparing addresses rather than types tells them
        // apart, since a command may open a second manager of the same class.
        SetModalDialogHook([&](CDialog& d) {
            if (&d != &manager) {
                if (other) other(d);
                return;
            }
            for (const char* sku : ticked) {
                // RowOf gives -1 for a SKU that is not listed, and that must not reach SetCheck as
                // a row number.
                ASSERT_GE(RowOf(manager, sku), 0) << sku;
                manager.m_list.SetCheck(RowOf(manager, sku), TRUE);
            }
            PumpMessages();
            EXPECT_TRUE(ChooseMenuBarCommand(&manager, command));
            PumpMessages();
            // Reached once the command and its nested dialogs are done. This click ends the
            // DoModal below.
            ClickDlgButton(&manager, IDOK);
        });
        manager.DoModal();
    }

    std::unique_ptr<CDatabaseConnection> conn;
    // Replies for the coming message boxes, front first. One that is not used up stays for the
    // next Choose, which is why tests assign the whole queue anew.
    std::deque<int> answers;
    std::vector<CString> said;
};

TEST_P(ProductManagerStockValidateTest, RecalculatedLevelsOfferTheProductsNowOutOfStockInASecondManager) {
    SKIP_SITE_WITHOUT_MARIADB();
    // No sales: the reorder level falls to the minimum and the out-of-stock level with it, out of stock below it.
    const char kLevels[] =
        "bUseStockControl = 1, bUseStockDays = 1, nStockCalcMode = 0, nReorderDays = 7, nMinimumLevel = 5, "
        "nOutOfStockLvl = 10, nCurrentStock = ?";
    // After recalculation both levels are 5, so stocks 2 and 3 fall below and 40 stays above. Both
    // levels differ from 5 or are unset beforehand, so a stored 5 shows that the command wrote it.
    Add(1, "LOW-1", kLevels, {BoundLong(2)});
    Add(2, "LOW-2", kLevels, {BoundLong(3)});
    Add(3, "PLENTY", kLevels, {BoundLong(40)});
    // Keeps stock 0 and sets no stock control columns. Ticked below, it must not count as out of
    // stock.
    Add(4, "NO-CONTROL");
    // Nothing ticked; then a product that stays in stock: no question.
    Choose({}, ID_PM_REORDER_LEVELS, nullptr);
    EXPECT_TRUE(Said("Please tick the products to recalulate stock levels for"));
    said.clear();
    Choose({"PLENTY", "NO-CONTROL"}, ID_PM_REORDER_LEVELS, nullptr);
    EXPECT_FALSE(Said("Do you want to see the out of stock products?"));
    EXPECT_EQ(Long("SELECT nReorderStockLvl FROM TProductMain WHERE nID = 3"), 5);
    // Two out of stock: Yes shows just them, in a manager that can only be closed.
    CString shown;
    int managers = 0;
    // The boxes take these in turn: the first gets OK and the question after it gets Yes. With Yes
    // alone, the first box would use it up and the question would get the default No.
    answers = {IDOK, IDYES};
    Choose({"LOW-1", "LOW-2", "PLENTY"}, ID_PM_REORDER_LEVELS, [&](CDialog& d) {
        // Choose passes on only dialogs other than its own manager, so a successful cast here
        // means a second one was opened.
        auto* second = dynamic_cast<CProductManagerDlg*>(&d);
        ASSERT_NE(second, nullptr);
        ++managers;
        shown = Skus(*second);
        EXPECT_EQ(second->GetMode(), kProductManagerMode);
        EXPECT_EQ(second->GetDlgItemTextString(IDOK), "Cl&ose");
        EXPECT_FALSE(second->GetDlgItem(IDCANCEL)->IsWindowVisible());
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_TRUE(Said("Some of the products are now out stock.\n\nDo you want to see the out of stock products?"));
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(shown, "LOW-1,LOW-2");
    // It was seeded as 10, so 5 shows the out-of-stock level was lowered along with the reorder
    // level.
    EXPECT_EQ(Long("SELECT nOutOfStockLvl FROM TProductMain WHERE nID = 2"), 5);
}

TEST_P(ProductManagerStockValidateTest, KitStockFromComponentsShowsTheWalkInTheResults) {
    SKIP_SITE_WITHOUT_MARIADB();
    // KIT: two of PART (stock 9) and one of BOLT (stock 3): 3 kits.
    Add(1, "PART", "nCurrentStock = 9, bUseStockControl = 1");
    Add(2, "BOLT", "nCurrentStock = 3, bUseStockControl = 1");
    // The two lists run in parallel: product 1 is taken twice and product 2 once. Stock 9 gives 4
    // whole kits from PART and stock 3 gives 3 from BOLT, so the smaller number, 3, is the kit's
    // stock.
    Add(3, "KIT", "sComponentID = '[1][2]', sComponentQty = '[2][1]', bUseStockControl = 1, bUpdateFromComponents = 1");
    Add(4, "ALONE");
    // What is ticked decides the line: a component names the kit that uses it, a kit reports on
    // its components, and a product that is neither is said to be unused.
    const struct {
        std::vector<const char*> ticked;
        const char* line;
    } cases[] = {
        {{"PART"}, "KIT:Title of KIT needs its stock level checking|"},
        {{"KIT"}, "There are components that need checking|"},
        {{"ALONE"}, "ALONE:Title of ALONE is not used as a component|"},
    };
    for (const auto& c : cases) {
        int results = 0;
        Choose(c.ticked, ID_PM_STOCK_FROM_COMPONENTS, [&](CDialog& d) {
            auto* dialog = dynamic_cast<CResultsDlg*>(&d);
            ASSERT_NE(dialog, nullptr);
            ++results;
            EXPECT_EQ(d.GetWindowTextString(), "Validating selected products results");
            const CString all = Lines(*dialog);
            EXPECT_NE(all.Find(c.line), -1) << all.GetString();
            // The CString makes this a comparison of text; two plain char pointers would be
            // compared by address.
            if (c.ticked[0] == CString("PART")) Picture(d, "KitStockFromComponentsResults");
            ClickDlgButton(&d, IDOK);
        });
        EXPECT_EQ(results, 1) << c.line;
    }
    EXPECT_EQ(Long("SELECT nCurrentStock FROM TProductMain WHERE nID = 3"), 3);

    // With the main window's log list: the lines are collected, not listed there, and shown without their time;
    // afterwards the list is emptied and lines reach it again.
    CMemoryListBox mainLog;
    // From here the log writes into mainLog's window, so the list box must be detached again
    // before mainLog goes out of scope at the end of the test.
    theLog.SetListBox(mainLog.GetSafeHwnd());
    theLog.AppendLogLine("before", false, false);
    CString collected;
    Choose({"PART"}, ID_PM_STOCK_FROM_COMPONENTS, [&](CDialog& d) {
        auto* dialog = dynamic_cast<CResultsDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        // The one line is "before". The walk has already produced its lines by now, so a second
        // entry would mean they had leaked into the main list.
        EXPECT_EQ(mainLog.Lines().size(), 1u);
        // Read raw rather than through Lines, which would strip a time and hide the very thing
        // checked here.
        dialog->m_list.GetText(0, collected);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(collected.Trim(), "PART:Title of PART needs its stock level checking");
    EXPECT_TRUE(mainLog.Lines().empty());
    theLog.AppendLogLine("after", false, false);
    EXPECT_EQ(mainLog.Lines().size(), 1u);
    theLog.SetListBox(nullptr);

    Choose({}, ID_PM_STOCK_FROM_COMPONENTS, nullptr);
    EXPECT_TRUE(Said("Tick the products to update stock levels for"));
    // The log is back as it was: not quiet, not capturing.
    EXPECT_FALSE(theLog.IsQuiet());
    EXPECT_FALSE(theLog.IsCapturing());
}

TEST_P(ProductManagerStockValidateTest, StockLogSettingsOpenFromTheStockMenu) {
    SKIP_SITE_WITHOUT_MARIADB();
    Add(1, "ANY");
    int opened = 0;
    // Nothing is ticked: unlike the stock commands, this one does not depend on a selection.
    Choose({}, ID_PM_STOCK_LOG_SETTINGS, [&](CDialog& d) {
        ASSERT_NE(dynamic_cast<CStockLogSettingsDlg*>(&d), nullptr);
        ++opened;
        Picture(d, "StockLogSettingsFromManager");
        TypeDlgItemText(&d, IDC_SL_SHOW_LINES, "250");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(opened, 1);
    // The default of -1 tells a value that was never stored apart from the 250 typed in the
    // dialog.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "StockLogShowAmount", -1), 250);
}

// Calls the static function directly, with no site or manager. A plain search for AB would hit the
// start of [AB12], so the match has to cover a whole bracketed entry. A list without brackets
// counts as one entry: AB is removed from "AB", but A is not. Quotes, backslashes and semicolons
// are ordinary characters.
TEST_P(ProductManagerStockValidateTest, RemoveListEntryTakesOnlyTheWholeEntry) {
    const struct {
        const char* list;
        const char* item;
        const char* result;
    } cases[] = {
        {"[AB12][AB]", "AB", "[AB12]"},
        {"[AB12][AB]", "CD", "[AB12][AB]"},
        {"AB", "AB", ""},
        {"AB", "A", "AB"},
        {"", "AB", ""},
        {"[O'N \\ ;][X]", "O'N \\ ;", "[X]"},
    };
    for (const auto& c : cases) EXPECT_EQ(CProductManagerDlg::RemoveListEntry(c.list, c.item), c.result) << c.list;
}

// Against fake shops: eBay lists item 11 (TEA), Shopify variant 21 (MUG-1).
class OrderTypeSkuCheckTest : public ProductManagerStockValidateTest {
protected:
    void SetUp() override {
        ProductManagerStockValidateTest::SetUp();
        // Asked again because the return in the base SetUp leaves only that function. Without
        // this, the lines below would use a null conn on a skipped engine.
        if (Skipped()) return;
        // Lets the client accept the certificate that the fake shops present.
        NetSetCaBundle(CWebPeer::CertificateFile());
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", ebay.Start());
        ebay.listings = {"<Item><ItemID>11</ItemID><SKU>TEA</SKU><Title>Tea</Title><Quantity>5</Quantity></Item>"};
        shopify.products = {
            R"({"id":2,"title":"Mug","variants":[{"id":21,"title":"White","sku":"MUG-1","price":"3.00"}]})"};
        shopify.variants["21"] = R"({"id":21,"title":"White","sku":"MUG-1"})";
        shopify.Start();
        // Keeps the wait short when the fake shop never answers, as in the silent case below.
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Shopify", "TimeoutSeconds", 2);
        // The maps refer to a shop by this id, so both ids must exist before the Map calls.
        ebayShop = GetConnectionId(conn.get(), "#[3][0][x][AgAAtoken]");
        shopifyShop = GetConnectionId(conn.get(), "#[shop][key][pass]");
        // Both lists match the maps below SKU for SKU. They are bound rather than written into the
        // SQL, so the quote, backslash and semicolon arrive unchanged.
        Add(1, "TEA", "sEbay = ?, sTarvello = ?", {BoundText("[TEA][GONE]"), BoundText("[MUG-1][OLD'S \\ ;]")});
        Add(2, "OTHER");
        Map(1, ebayShop, 1, "11", "TEA", "tea");
        Map(2, ebayShop, 1, "11", "TEA", "tea again");  // a duplicate of 1
        // The eBay shop does not list item 99, so this map is no longer for sale.
        Map(3, ebayShop, 1, "99", "GONE", "gone");
        // The bare 21 is the platform number and the quoted one is the variant the shop lists. The
        // next map's 77 is not listed there, so it counts as no longer for sale.
        Map(4, shopifyShop, 21, "21", "MUG-1", "mug");
        Map(5, shopifyShop, 21, "77", "OLD'S \\ ;", "old");
    }
    // The product is fixed at 1, so these maps all belong to TEA and OTHER has none.
    void Map(long id, long connect, long platform, const char* item, const char* sku, const char* name) {
        Exec(
            "INSERT INTO TProductMap (nID, nProductID, nConnectID, nSellingPlatform, sItem, sSKU, sName) VALUES (?, 1, "
            "?, ?, ?, ?, ?)",
            {BoundLong(id), BoundLong(connect), BoundLong(platform), BoundText(item), BoundText(sku), BoundText(name)});
    }
    // The maps to remove dialog's rows as "sku:reason", joined with ",".
    static CString Rows(CSKUMapsToRemoveDlg& d) {
        CString rows;
        for (int i = 0; i < d.m_list.GetItemCount(); ++i)
            rows += (i ? "," : "") + d.m_list.GetItemText(i, 1) + ":" + d.m_list.GetItemText(i, 4);
        return rows;
    }
    CEbayPeer ebay;
    CShopifyPeer shopify;
    long ebayShop = 0, shopifyShop = 0;
};

TEST_P(OrderTypeSkuCheckTest, MapsNotForSaleAndDuplicatesAreShownAndTheChosenRemoved) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Duplicates only: the maps gone from the shops are not listed; cancelled, nothing goes.
    CString rows;
    answers = {IDYES};
    Choose({"TEA"}, ID_PM_VALIDATE_DUPLICATES, [&](CDialog& d) {
        auto* remove = dynamic_cast<CSKUMapsToRemoveDlg*>(&d);
        ASSERT_NE(remove, nullptr);
        rows = Rows(*remove);
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_TRUE(Said("Do you want to check for Duplicate Order Type SKUs?"));
    // Maps 1 and 2 share shop, item and SKU. The first is kept and only the second is offered,
    // while GONE and OLD'S are left out although the shops no longer list them.
    EXPECT_EQ(rows, "TEA:Duplicated");
    // Finding duplicates needs only the database, so the shop must not have been asked.
    EXPECT_EQ(ebay.Count("GetSellerList"), 0);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM TProductMap"), 5);

    // Not for sale: each shop's list read; the map the user unticks stays.
    answers = {IDYES};
    // OTHER has no maps and so adds no rows. Map 4 is missing from the list as well, because the
    // shop still lists variant 21.
    Choose({"TEA", "OTHER"}, ID_PM_VALIDATE_NOT_FOR_SALE, [&](CDialog& d) {
        auto* remove = dynamic_cast<CSKUMapsToRemoveDlg*>(&d);
        ASSERT_NE(remove, nullptr);
        rows = Rows(*remove);
        Picture(d, "SkuMapsToRemoveFromManager");
        // Rows start out ticked, so the choice is made by unticking: GONE stays while the other
        // two go on OK.
        for (int i = 0; i < remove->m_list.GetItemCount(); ++i)
            if (remove->m_list.GetItemText(i, 1) == "GONE") remove->m_list.SetCheck(i, FALSE);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_TRUE(Said("Do you want to check for Order Type SKUs that are no longer available for sale?"));
    EXPECT_EQ(rows, "GONE:Not Used,OLD'S \\ ;:Not Used,TEA:Duplicated");
    EXPECT_EQ(ebay.Count("GetSellerList"), 1);
    // GONE was unticked, and TEA is still held by map 1 although its duplicate went. A SKU leaves
    // the column only when no map holds it any more.
    EXPECT_STREQ(Text("SELECT sEbay FROM TProductMain WHERE nID = 1"), "[TEA][GONE]");
    EXPECT_STREQ(Text("SELECT sTarvello FROM TProductMain WHERE nID = 1"), "[MUG-1]");
    // Five maps less 2 (the duplicate) and 5 (OLD'S) leave 1, 3 and 4.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM TProductMap"), 3);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM TProductMap WHERE nID IN (1, 3, 4)"), 3);

    // A removal the database refuses is shown, and that product keeps its map and column.
    Map(6, ebayShop, 1, "11", "TEA", "tea once more");
    // Listing TEA twice makes a rewrite of the column visible if it were saved in spite of the
    // refused delete.
    Exec("UPDATE TProductMain SET sEbay = '[TEA][TEA]' WHERE nID = 1");
    // Each engine has its own way for a trigger to fail a statement: SIGNAL on the server,
    // RAISE(ABORT) in SQLite. Either way the DELETE itself reports the error.
    if (IsServer(GetParam()))
        Exec(
            "CREATE TRIGGER TRefuse BEFORE DELETE ON TProductMap FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
            "MESSAGE_TEXT = 'refused'");
    else Exec("CREATE TRIGGER TRefuse BEFORE DELETE ON TProductMap BEGIN SELECT RAISE(ABORT, 'refused'); END");
    answers = {IDYES};
    said.clear();
    Choose({"TEA"}, ID_PM_VALIDATE_DUPLICATES, [&](CDialog& d) { ClickDlgButton(&d, IDOK); });
    EXPECT_TRUE(Said("There was a problem updating the not used Order Type SKUS"));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM TProductMap WHERE nID = 6"), 1);
    EXPECT_STREQ(Text("SELECT sEbay FROM TProductMain WHERE nID = 1"), "[TEA][TEA]");
    EXPECT_FALSE(theLog.IsQuiet());
    // Must go first, or the deletes that follow would be refused too.
    Exec("DROP TRIGGER TRefuse");
    Exec("DELETE FROM TProductMap WHERE nID = 6");

    // Once the shops agree: nothing to remove.
    Exec("DELETE FROM TProductMap WHERE nID = 3");
    answers = {IDYES};
    said.clear();
    // With map 3 deleted only 1 and 4 are left, and both shops list them. The command should end
    // in a message box, so a dialog arriving here is a failure.
    Choose({"TEA"}, ID_PM_VALIDATE_NOT_FOR_SALE, [&](CDialog& d) { ADD_FAILURE() << d.GetWindowTextString(); });
    EXPECT_TRUE(Said("All the setup product links are valid"));
    Choose({}, ID_PM_VALIDATE_DUPLICATES, nullptr);
    EXPECT_TRUE(Said("Tick the products to validate"));
}

TEST_P(OrderTypeSkuCheckTest, AShopsFailedListIsOnlyReported) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The other shop's findings are listed as a section.
    const char kEbayShown[] =
        "Order Type SKUs not linked to items for sale|--------------------------------------------|"
        "*|*|old: SKU = OLD'S \\ ; : ID : 77|";
    // With Shopify's list unread, the eBay findings remain: GONE, whose item 99 is not listed, and
    // the duplicate of item 11. Each "|" ends one line of the results window.
    const char kShopifyShown[] =
        "gone: SKU = GONE : ID : 99|*|*|*|*|Duplicated Order Type SKUs|"
        "--------------------------|*|*|tea again: SKU = TEA : ID : 11|";
    using Shop = CShopifyPeer::Mode;
    const struct {
        const char* name;
        EbayPeerAnswer ebayAnswer;
        Shop shopifyAnswer;
        const char* shown;
    } cases[] = {
        {"eBay 500", EbayPeerAnswer::ServerError, Shop::Normal, kEbayShown},
        {"eBay empty", EbayPeerAnswer::Empty, Shop::Normal, kEbayShown},
        {"eBay malformed", EbayPeerAnswer::Malformed, Shop::Normal, kEbayShown},
        {"eBay never-ending", EbayPeerAnswer::Endless, Shop::Normal, kEbayShown},
        {"Shopify 500", EbayPeerAnswer::Normal, Shop::ServerError, kShopifyShown},
        {"Shopify empty", EbayPeerAnswer::Normal, Shop::Empty, kShopifyShown},
        {"Shopify malformed", EbayPeerAnswer::Normal, Shop::Malformed, kShopifyShown},
        {"Shopify 429", EbayPeerAnswer::Normal, Shop::Throttled, kShopifyShown},
        {"Shopify silent", EbayPeerAnswer::Normal, Shop::Stalled, kShopifyShown},
    };
    for (const auto& c : cases) {
        // Both shops are set on each round, so the Normal entry also undoes the failure left by
        // the round before.
        ebay.SetAnswer("GetSellerList", c.ebayAnswer);
        shopify.Answer("variants", c.shopifyAnswer);
        CString all;
        int results = 0;
        answers = {IDYES};
        Choose({"TEA"}, ID_PM_VALIDATE_NOT_FOR_SALE, [&](CDialog& d) {
            auto* dialog = dynamic_cast<CResultsDlg*>(&d);
            if (!dialog) return;  // the shop client's own message
            ++results;
            EXPECT_EQ(d.GetWindowTextString(), "Validating linked product SKUs");
            all = Lines(*dialog);
            if (CString(c.name) == "eBay 500") Picture(d, "LinkedSkusIncomplete");
            ClickDlgButton(&d, IDOK);
        });
        // Counts results windows only; messages from the shop client pass through the callback
        // uncounted.
        EXPECT_EQ(results, 1) << c.name;
        EXPECT_NE(all.Find("could not be read"), -1) << c.name << ": " << all.GetString();
        EXPECT_NE(all.Find(c.shown), -1) << c.name << ": " << all.GetString();
        // Nothing is removed.
        EXPECT_EQ(Long("SELECT COUNT(*) FROM TProductMap"), 5) << c.name;
        EXPECT_STREQ(Text("SELECT sEbay FROM TProductMain WHERE nID = 1"), "[TEA][GONE]");
    }
    EXPECT_FALSE(theLog.IsQuiet());
}

TEST_P(OrderTypeSkuCheckTest, TwelveThousandDuplicatesGoThroughTheDialog) {
    SKIP_SITE_WITHOUT_MARIADB();
    // 12,001 maps of one eBay listing: all but the first are duplicates.
    Exec("DELETE FROM TProductMap");
    const long kMaps = 12001;
    // One transaction around the inserts saves a commit for each batch.
    ASSERT_TRUE(conn->m_database.BeginTrans());
    // Batches start at 1, 501 and so on up to 12001. That makes 24 full batches of 500 and a last
    // one holding a single row, where the check against kMaps stops the inner loop.
    for (long first = 1; first <= kMaps; first += 500) {
        CString sql =
            "INSERT INTO TProductMap (nID, nProductID, nConnectID, nSellingPlatform, sItem, sSKU, sName) VALUES ";
        for (long id = first; id < first + 500 && id <= kMaps; ++id)
            sql.AppendFormat("%s(%ld, 1, %ld, 1, '11', 'TEA', '')", id == first ? "" : ",", id, ebayShop);
        ASSERT_TRUE(ExecuteBound(*conn, sql, {}));
    }
    ASSERT_TRUE(conn->m_database.CommitTrans());
    long listed = 0;
    answers = {IDYES};
    Choose({"TEA"}, ID_PM_VALIDATE_DUPLICATES, [&](CDialog& d) {
        auto* remove = dynamic_cast<CSKUMapsToRemoveDlg*>(&d);
        ASSERT_NE(remove, nullptr);
        listed = remove->m_list.GetItemCount();
        EXPECT_EQ(d.GetDlgItemTextString(IDC_SMR_TOTAL), "12000");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(listed, 12000);
    // Only the first map is left of 12,001. The column below also keeps GONE, whose map was
    // deleted directly at the start: the command edits the column only for SKUs whose maps it
    // removes.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM TProductMap"), 1);
    // The first map still holds TEA: the column keeps it.
    EXPECT_STREQ(Text("SELECT sEbay FROM TProductMain WHERE nID = 1"), "[TEA][GONE]");
}

// Tests belong to the fixture they name, so each fixture needs its own line here for its tests to
// run on the engines.
INSTANTIATE_TEST_SUITE_P(Engines, ProductManagerStockValidateTest, ALL_ENGINES, EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, OrderTypeSkuCheckTest, ALL_ENGINES, EngineName);

}  // namespace
