// The product sheet's save on both engines: the product, its map entries and
// its order type SKU columns in one write, the question before a new product
// takes a live product's SKU, a failure that leaves nothing behind, the kits
// built from it; the columns rebuilt from a product's maps; website links checked.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "database/BoundQuery.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/Window.h"
#include "products/ProductListModel.h"
#include "products/ProductRecord.h"
#include "products/ProductSheetSave.h"
#include "products/RemoteProcess.h"

namespace {

namespace V = ProductValue;

// Holds a quote and a backslash for SQL text, the LIKE wildcards % and _, and a "[1]" that looks
// like an entry of the bracketed SKU lists.
const char kHostile[] = "O'Neil \\ 50%_[1]";
// UTF-8 bytes written as escapes, so the text does not depend on the encoding the source is
// compiled with.
const char kMuesli[] = "Zo\xC3\xAB's M\xC3\xBCsli \xE2\x80\x93 250 g";
// The column order fixes the expected strings: eBay, the two Amazon lists, sTarvello and sXCart,
// with | between them and ; after each row.
const char kColumns[] = "SELECT sEbay, sAmazon_mp, sAmazon_sc, sTarvello, sXCart FROM TProductMain WHERE nID = ?";

// Leaves mapId at its default of -1, the mark of an entry without a stored row; a save fills it
// in. The name is derived from the SKU, so an entry with an empty SKU gets "Comment " with its
// trailing space.
ProductSkuMapEntry Entry(const CString& sku, long platform, const CString& item = "", long connectId = -1) {
    ProductSkuMapEntry e;
    e.sku = sku;
    e.sellingPlatform = platform;
    e.item = item;
    e.connectId = connectId;
    e.name = "Comment " + sku;
    return e;
}

// Counts repetitions, not bytes: 300 times a two-byte letter is 300 characters in 600 bytes, which
// lets the length tests tell a character limit from a byte limit.
CString Repeated(const char* text, int times) {
    CString all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

class ProductSheetSaveTest : public HelperSiteTest {
protected:
    // The base set-up must run first, as it decides whether the engine is skipped. The backend set
    // here then records each question and answers with m_answer as it stands at that moment, so a
    // test can change the answer between two saves.
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            boxes.push_back(text);
            return m_answer;
        });
    }
    // Adds a live product with stock control and one default details row whose nSubID equals the
    // product id. Naming components also turns on bUpdateFromComponents, which makes the product a
    // kit whose stock is computed from its parts.
    void AddProduct(long id, const CString& sku, long stock, const CString& components = "", const CString& qtys = "") {
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, sComponentID, "
            "sComponentQty, bUpdateFromComponents) VALUES (?, ?, 0, 1, ?, ?, ?, ?)",
            {BoundLong(id), BoundText(sku), BoundLong(stock), BoundText(components), BoundText(qtys),
             BoundLong(components.IsEmpty() ? 0 : 1)});
        Exec("INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (?, ?, ?, 0, 0)",
             {BoundLong(id), BoundLong(id), BoundText("Title " + sku)});
    }
    // A record as the sheet's pages fill it.
    std::unique_ptr<CProductRecord> Sheet(const CString& sku, const CString& title, long stock) {
        // The record carries no product id of its own; the tests pass the id to SaveSheet, with -1
        // for a new product. Values are held as text, so the stock is formatted into its slot.
        auto record = std::make_unique<CProductRecord>(nullptr, conn.get(), FALSE, FALSE);
        record->InitValues();
        record->m_astrValues[V::SKU] = sku;
        record->m_astrValues[V::Title] = title;
        record->m_astrValues[V::Description] = kHostile;
        record->m_astrValues[V::UseStockControl] = "1";
        record->m_astrValues[V::CurrentStock].Format("%ld", stock);
        return record;
    }
    // The ids the product list shows under a filter on a column.
    CString Filtered(const char* column, const CString& text) {
        // Takes the condition and its bound parameters from the same builder as the product list,
        // so both must be handed to the recordset together.
        const ProductListFilter filter = BuildProductListFilter(column, 1, text);
        CDBProductDetails rs(&conn->m_database);
        rs.m_strFilter = filter.condition;
        rs.m_params = filter.params;
        // A failed open gives its own text, which keeps it apart from the empty string of a filter
        // that matches nothing.
        if (!rs.Open()) return "not opened";
        CString ids;
        for (; !rs.IsEOF(); rs.MoveNext()) ids.AppendFormat("%ld;", rs.m_nID);
        return ids;
    }
    // Ordering by nID lists maps in the order they were first stored, so a row that was edited in
    // place keeps its position.
    CString Maps() { return Rows("SELECT nProductID, sSKU, nSellingPlatform, sName FROM TProductMap ORDER BY nID"); }
    int m_answer = IDYES;
};

// Saves a new product with eight entries, then saves it again with one entry removed and one
// edited. Rows, columns and the ids written back into the entries are compared after both saves.
TEST_P(ProductSheetSaveTest, TheProductItsMapsAndItsColumnsAreOneSave) {
    SKIP_HELPER_SITE();
    // The entries cover the cases the columns treat differently: OWN on platforms 0 and 6 shares
    // sTarvello and is listed once, GONE is removed before its first save, and the empty SKU gets
    // a map row but no place in a list.
    std::vector<ProductSkuMapEntry> entries = {Entry("EB-1", 1), Entry("X-13", 13), Entry("OWN", 0),
                                               Entry("OWN", 6),  Entry("GONE", 2),  Entry("", 3),
                                               Entry("1", 1),    Entry(kHostile, 1)};
    entries[4].removed = true;
    auto sheet = Sheet("NEW-1", kMuesli, 3);
    ProductSheetSaveResult saved = sheet->SaveSheet(-1, 0, true, entries);
    ASSERT_TRUE(saved.saved) << AllBoxes().GetString();
    EXPECT_TRUE(saved.added);
    EXPECT_EQ(saved.productId, 1);
    // The new id is written back into the sheet's values as well as into the result.
    EXPECT_STREQ(sheet->m_astrValues[V::ID], "1");
    EXPECT_STREQ(Rows("SELECT sSKU, nCurrentStock FROM TProductMain"), "NEW-1|3;");
    EXPECT_STREQ(Rows("SELECT sTitle, sDescription, nSellingPlatform FROM TProductMinor"),
                 CString(kMuesli) + "|" + kHostile + "|0;");
    // Each SKU once in its order type's column, 13 in sXCart; "1" counts apart from the bracketed "[1]" in another.
    EXPECT_STREQ(Rows(kColumns, {BoundLong(1)}), CString("[EB-1][1][") + kHostile + "]|||[OWN]|[X-13];");
    EXPECT_STREQ(Maps(), CString("1|EB-1|1|Comment EB-1;1|X-13|13|Comment X-13;1|OWN|0|Comment OWN;1|OWN|6|Comment "
                                 "OWN;1||3|Comment ;1|1|1|Comment 1;1|") +
                             kHostile + "|1|Comment " + kHostile + ";");
    // Each stored entry has received the id of its row, while the removed one was never stored and
    // keeps -1. The next save needs these ids to change rows instead of adding them.
    for (const ProductSkuMapEntry& e : entries) EXPECT_EQ(e.mapId == -1, e.removed) << e.sku.GetString();
    // The list's filter finds the texts as saved.
    EXPECT_STREQ(Filtered("[TProductMinor].[sTitle]", kMuesli), "1;");
    // Finding the product proves that quotes, backslash, % and _ are matched as plain characters
    // by the filter on both engines.
    EXPECT_STREQ(Filtered("[TProductMinor].[sDescription]", kHostile), "1;");
    EXPECT_STREQ(Filtered("[TProductMain].[sEbay]", kHostile), "1;");

    // The sheet saves again under the id it kept: no second product. A map removed whose SKU another map keeps in
    // the same column leaves the column holding it; an edited map changes in place.
    entries[2].removed = true;
    // Only the SKU changes and mapId stays, so EB-2 takes over the row of EB-1 and is still first
    // in the map order below.
    entries[0].sku = "EB-2";
    // A fresh record without the id is enough: the product is chosen by the id passed to
    // SaveSheet, so stock goes from 3 to 4 in the same row.
    sheet = Sheet("NEW-1", kMuesli, 4);
    saved = sheet->SaveSheet(saved.productId, 0, false, entries);
    ASSERT_TRUE(saved.saved) << AllBoxes().GetString();
    EXPECT_FALSE(saved.added);
    EXPECT_STREQ(Rows("SELECT nID, nCurrentStock FROM TProductMain"), "1|4;");
    EXPECT_STREQ(Rows(kColumns, {BoundLong(1)}), CString("[EB-2][1][") + kHostile + "]|||[OWN]|[X-13];");
    EXPECT_STREQ(Rows("SELECT sSKU, nSellingPlatform FROM TProductMap ORDER BY nID"),
                 CString("EB-2|1;X-13|13;OWN|6;|3;1|1;") + kHostile + "|1;");
    // Once its row is deleted the entry goes back to -1, so it no longer points at a map that is
    // gone.
    EXPECT_EQ(entries[2].mapId, -1);
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

// Two-byte letters show that the limits count characters on both engines: 300 are cut to 255 in
// sSKU and sItem, and 60 to 50 in sName.
TEST_P(ProductSheetSaveTest, LongMapTextsAreCutAlikeOnBothEngines) {
    SKIP_HELPER_SITE();
    ProductSkuMapEntry e = Entry(Repeated("\xC3\xBC", 300), 2, Repeated("i", 300), 5);
    e.name = Repeated("\xC3\xAB", 60);
    std::vector<ProductSkuMapEntry> entries = {e};
    ASSERT_TRUE(Sheet("LONG", "Long", 1)->SaveSheet(-1, 0, true, entries).saved) << AllBoxes().GetString();
    EXPECT_STREQ(Rows("SELECT sSKU, sItem, sName FROM TProductMap"),
                 Repeated("\xC3\xBC", 255) + "|" + Repeated("i", 255) + "|" + Repeated("\xC3\xAB", 50) + ";");
    // Too long for its list, the SKU stays out of the column.
    EXPECT_STREQ(Value("SELECT sAmazon_mp FROM TProductMain"), "");
}

// Walks through the lookup for a new sheet: by SKU with a no, by SKU with a yes, a SKU held only
// by a deleted product, and by title. The steps build on each other, so their order matters.
TEST_P(ProductSheetSaveTest, ANewProductWithALiveProductsSkuAsksFirst) {
    SKIP_HELPER_SITE();
    AddProduct(1, "DUP", 5);
    AddProduct(2, "OLD", 1);
    // State 1 marks the product as deleted, which takes its SKU out of the lookup.
    Exec("UPDATE TProductMain SET nState = 1 WHERE nID = 2");
    std::vector<ProductSkuMapEntry> none;
    m_answer = IDNO;
    ProductSheetSaveResult saved = Sheet("DUP", "Changed", 9)->SaveSheet(-1, 0, true, none);
    EXPECT_FALSE(saved.saved);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0], "A product with the SKU DUP already exists.\n\nDo you want to update that product?");
    // After the no, neither the stock of 9 nor a third row may appear.
    EXPECT_STREQ(Rows("SELECT nID, nCurrentStock FROM TProductMain ORDER BY nID"), "1|5;2|1;");
    m_answer = IDYES;
    // The yes turns the addition into an update of product 1, so the result carries its id and
    // added is false.
    saved = Sheet("DUP", "Changed", 9)->SaveSheet(-1, 0, true, none);
    EXPECT_TRUE(saved.saved);
    EXPECT_FALSE(saved.added);
    EXPECT_EQ(saved.productId, 1);
    EXPECT_STREQ(Rows("SELECT nID, nCurrentStock FROM TProductMain ORDER BY nID"), "1|9;2|1;");
    // A deleted product's SKU asks nothing: a new product is added.
    boxes.clear();
    saved = Sheet("OLD", "Again", 2)->SaveSheet(-1, 0, true, none);
    EXPECT_TRUE(saved.added);
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
    // Without a SKU the product is found by its title, which is asked about the same way.
    m_answer = IDNO;
    // This relies on the save answered with yes above, which gave product 1 the title "Changed".
    // The refused stock of 7 must not reach it.
    EXPECT_FALSE(Sheet("", "Changed", 7)->SaveSheet(-1, 0, true, none).saved);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0], "A product with the title Changed already exists.\n\nDo you want to update that product?");
    EXPECT_STREQ(Value("SELECT nCurrentStock FROM TProductMain WHERE nID = 1"), "9");
}

// Lets a map row fail in the middle of a save and checks that database, record and entries are all
// back where they were, then repeats the same saves without the trigger.
TEST_P(ProductSheetSaveTest, AFailureLeavesNothingBehindAndTheSheetCanSaveAgain) {
    SKIP_HELPER_SITE();
    AddProduct(1, "PART", 4);
    AddProduct(2, "KIT", 2, "[1]", "[2]");
    // Both triggers refuse only the SKU BOOM, each in its engine's own dialect.
    Exec(GetParam() == Engine::Sqlite
             ? "CREATE TRIGGER refuse_map BEFORE INSERT ON TProductMap WHEN NEW.sSKU = 'BOOM' BEGIN SELECT "
               "RAISE(ABORT, 'no'); END"
             : "CREATE TRIGGER refuse_map BEFORE INSERT ON TProductMap FOR EACH ROW BEGIN IF NEW.sSKU = 'BOOM' THEN "
               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no'; END IF; END");
    // BOOM comes second on purpose: the product and the map FINE have been written by then, so the
    // save has something to roll back.
    std::vector<ProductSkuMapEntry> entries = {Entry("FINE", 1), Entry("BOOM", 2)};
    // A change of the component and a new product: neither is kept, nor the map before the failing one.
    auto sheet = Sheet("PART", "Part", 10);
    EXPECT_FALSE(sheet->SaveSheet(1, 0, false, entries).saved);
    auto fresh = Sheet("FRESH", "Fresh", 1);
    EXPECT_FALSE(fresh->SaveSheet(-1, 0, true, entries).saved);
    // Product 1 keeps its stock of 4 with no eBay list, the kit keeps its 2, and no third product
    // exists.
    EXPECT_STREQ(Rows("SELECT nID, nCurrentStock, sEbay FROM TProductMain ORDER BY nID"), "1|4|;2|2|;");
    EXPECT_STREQ(Maps(), "");
    EXPECT_NE(AllBoxes().Find("The product has not been saved; nothing was changed."), -1) << AllBoxes().GetString();
    // The record must not keep an id from the rolled-back insert, or the repeated save would aim
    // at a product that was never stored.
    EXPECT_STREQ(fresh->m_astrValues[V::ID], "-1");
    // FINE had been inserted before the failure. Its id has to be withdrawn too, since an entry
    // with an id stands for a stored row.
    for (const ProductSkuMapEntry& e : entries) EXPECT_EQ(e.mapId, -1);
    // Without the fault the same sheets save, and the kit built from the part follows it in the same save.
    Exec("DROP TRIGGER refuse_map");
    ProductSheetSaveResult saved = sheet->SaveSheet(1, 0, false, entries);
    ASSERT_TRUE(saved.saved);
    // The kit needs two of part 1, so the part's new stock of 10 gives it 10 / 2 = 5. Its id is
    // also handed back to the caller.
    EXPECT_STREQ(saved.kitsToCheck, "2");
    saved = fresh->SaveSheet(-1, 0, true, entries);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.productId, 3);
    EXPECT_STREQ(Rows("SELECT nID, nCurrentStock, sEbay, sAmazon_mp FROM TProductMain ORDER BY nID"),
                 "1|10|[FINE]|[BOOM];2|5||;3|1|[FINE]|[BOOM];");
}

// The map rows are the source and the columns are derived from them: whatever stood there before
// is replaced, bracketed or not.
TEST_P(ProductSheetSaveTest, ColumnsAreRebuiltFromAProductsMaps) {
    SKIP_HELPER_SITE();
    AddProduct(1, "MAIN", 0);
    Exec("UPDATE TProductMain SET sEbay = '[STALE]', sXCart = '[OLD]', sTarvello = 'BARE' WHERE nID = 1");
    // SKU A has two eBay maps but is listed once, platform 20 falls into sTarvello, 13 goes to
    // sXCart, and the row of product 2 must not leak into product 1.
    Exec(
        "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES "
        "(1, 1, 'A', 1, '', -1, ''), (1, 2, 'B', 13, '', -1, ''), (1, 3, 'C', 20, '', -1, ''), "
        "(1, 4, 'A', 1, 'x', 3, ''), (2, 5, 'OTHER', 1, '', -1, '')");
    EXPECT_TRUE(RebuildPlatformSkuColumns(*conn, 1));
    EXPECT_STREQ(Rows(kColumns, {BoundLong(1)}), "[A]|||[C]|[B];");
}

// The check sets linkFailed on the entries and neither drops an entry nor deletes a map row.
TEST_P(ProductSheetSaveTest, WebsiteLinksAreMarkedAndNothingIsRemoved) {
    SKIP_HELPER_SITE();
    AddProduct(1, "MAIN", 0);
    CString asked;
    // Stands in for the website and writes down each question, so the test can tell which entries
    // were asked about and which were answered from the known items.
    SetProductDetailsHandler([&](CDatabaseConnection*, long, long connectId, const CString& item, CStringArray&, HWND,
                                 KnownWebsiteItems* known) {
        asked.AppendFormat("%ld:%s;", connectId, item.GetString());
        // Connection 7 lists all its items in one answer.
        if (connectId == 7 && known) {
            known->insert({7, "A"});
            known->insert({7, "B"});
        }
        // Only the item LIVE and the items on connection 7 exist; GONE fails on connections 3 and
        // 4 alike.
        return item == "LIVE" || connectId == 7 ? TRUE : FALSE;
    });
    Exec(
        "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES "
        "(1, 1, 'S1', 1, 'LIVE', 3, ''), (1, 2, 'S2', 1, 'GONE', 3, ''), (1, 3, 'S3', 1, 'A', 7, ''), "
        "(1, 4, 'S4', 1, 'B', 7, ''), (1, 5, 'S5', 1, 'X', 0, ''), (1, 6, 'S6', 1, '', 3, ''), "
        "(1, 7, 'S7', 1, 'GONE', 4, ''), (2, 8, 'OTHER', 1, 'GONE', 3, '')");
    // Loads the seven maps of product 1 in id order, which the indexes below rely on; the eighth
    // row belongs to product 2.
    std::vector<ProductSkuMapEntry> entries = LoadProductSkuMaps(*conn, 1);
    ASSERT_EQ(entries.size(), 7u);
    entries[6].removed = true;
    // Entry 4 has connection 0 and is not asked about, so a mark set beforehand shows whether the
    // check leaves it alone.
    entries[4].linkFailed = true;
    CProductRecord record(nullptr, conn.get(), FALSE, FALSE);
    std::vector<int> progress;
    CheckSkuMapLinks(record, 1, entries, [&](int i) { progress.push_back(i); });
    // B is missing because the answer for A already listed it. The entry without an item and the
    // one with connection 0 are skipped, while the entry marked as removed is still asked about.
    EXPECT_STREQ(asked, "3:LIVE;3:GONE;7:A;4:GONE;");
    CString failed;
    for (const ProductSkuMapEntry& e : entries) failed += e.linkFailed ? "1" : "0";
    // Entries that are not checked keep their mark.
    EXPECT_STREQ(failed, "0100101");
    // Progress is reported for each index, including skipped entries, so a progress display
    // reaches the end.
    EXPECT_EQ(progress, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(entries.size(), 7u);
    EXPECT_STREQ(Value("SELECT count(*) FROM TProductMap"), "8");
    // The handler holds references to locals of this test and must not stay registered once they
    // are gone.
    SetProductDetailsHandler(nullptr);
}

// Builds the lists in memory without a site, so these tests run once and not per engine.
class PlatformSkuListsTest : public ProgramStateTest {};

// A SKU that does not fit is skipped but the ones after it are still tried: 253 characters need
// 255 with brackets and are left out, and the "b" behind them still gives [b].
TEST_F(PlatformSkuListsTest, EachSkuGoesOnceIntoItsColumnAndALongOneIsLeftOutWhole) {
    // Sends the log to its file for this test, which is read back at the end for the left-out
    // line.
    CLogToFileScope toFile(theLog);
    // Lists by product value: 61 sActinic, 62 sAmazon_mp, 63 sAmazon_sc, 65 sEbay, 67 sTarvello, 73 sXCart.
    const struct {
        std::vector<ProductSkuMapEntry> entries;
        int value;
        CString list;
    } cases[] = {
        {{Entry("A", 1), Entry("B", 1), Entry("A", 1)}, 65, "[A][B]"},
        {{Entry("X", 13)}, 73, "[X]"},
        {{Entry("T0", 0), Entry("T6", 6), Entry("T14", 14), Entry("T25", 25), Entry("T99", 99)},
         67,
         "[T0][T6][T14][T25][T99]"},
        {{Entry("NEG", -1), Entry("", 9)}, 61, ""},
        {{Entry("M", 2), Entry("S", 3)}, 62, "[M]"},
        {{Entry("1", 2), Entry("A[1]", 2), Entry("[1]", 2)}, 62, "[1][A[1]][[1]]"},
        // 252 characters of SKU fill the list to 254; one more character is one too many.
        {{Entry(CString(std::string(252, 'a')), 3), Entry("b", 3)}, 63, CString("[") + std::string(252, 'a') + "]"},
        {{Entry(CString(std::string(253, 'a')), 3), Entry("b", 3)}, 63, "[b]"},
        // Characters, not bytes: 252 two-byte letters fit too.
        {{Entry(Repeated("\xC3\xBC", 252), 3)}, 63, "[" + Repeated("\xC3\xBC", 252) + "]"},
    };
    for (const auto& c : cases) {
        // Fresh values for each case, sized to hold all product values, so no list from an earlier
        // case can be mistaken for this one's.
        CStringArray values;
        values.SetSize(kProductValueCount);
        SetPlatformSkuValues(values, MakePlatformSkuLists(c.entries));
        EXPECT_STREQ(values[c.value], c.list) << c.entries[0].sku.GetString();
    }
    // The line comes from the case with 252 characters: its list is full at 254, and [b] would
    // make it 257.
    EXPECT_NE(ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME))
                  .find("The SKU (b) does not fit in the sAmazon_sc "
                        "list and is left out"),
              std::string::npos);
    // Its SKU and platform are filled in, so only the removed flag can keep it out of the lists.
    std::vector<ProductSkuMapEntry> removed = {Entry("GONE", 1)};
    removed[0].removed = true;
    EXPECT_STREQ(MakePlatformSkuLists(removed)[4], "");
}

// Runs the save tests once per engine; the list tests above are plain fixtures and are not part of
// it.
INSTANTIATE_TEST_SUITE_P(Engines, ProductSheetSaveTest, ALL_ENGINES, EngineName);

}  // namespace
