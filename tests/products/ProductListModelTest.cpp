// The product manager list's model: the filter box's condition on both
// engines over the product recordset, the row order and the ticked products.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "products/ProductFieldList.h"
#include "products/ProductListModel.h"

namespace {

const char kHostile[] = "O'Neil \\ 50%_[1]";
const char kMuesli[] = "Zo\xC3\xAB's M\xC3\xBCsli \xE2\x80\x93 250 g";

class ProductListFilterTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        Add(1, kHostile, kMuesli, 12, 2.5);
        Add(2, "O'Neil \\ 50ab[1]", "Zoes Musli - 250 g", -3, 4);
        Add(3, "ONeil 50%_1", "x", 120, 12);
        Add(4, "PLAIN", "Plain", 12, 0);
    }
    void Add(long id, const CString& sku, const CString& title, long stock, double price) {
        Exec("INSERT INTO TProductMain (nID, sSKU, nState, nCurrentStock) VALUES (?, ?, 0, ?)",
             {BoundLong(id), BoundText(sku), BoundLong(stock)});
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, dPrice, nSellingPlatform, nState) VALUES (?, ?, ?, ?, 0, "
            "0)",
            {BoundLong(id), BoundLong(id), BoundText(title), BoundDouble(price)});
    }
    // The rows the recordset lists under the filter, in id order, as their
    // records' product ids and raw texts of the first columns.
    CString Listed(const ProductListFilter& filter, int columns = 0) {
        CDBProductDetails rs(&conn->m_database);
        rs.m_strFilter = filter.condition;
        rs.m_params = filter.params;
        rs.m_strSort = "[TProductMain].[nID]";
        if (!rs.Open()) return "not opened";
        CString rows;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CProductListRow row;
            FillProductListRow(rs, columns, row);
            rows.AppendFormat("%ld", row.m_nProductID);
            for (int i = 0; i < row.GetSize(); ++i) rows += "|" + row[i];
            rows += ";";
            EXPECT_EQ(row.m_nMapID, 0);
            EXPECT_EQ(row.m_nSellingPlatform, 0);
        }
        return rows;
    }
    CString Found(const CString& columnSql, long filterType, const CString& text) {
        return Listed(BuildProductListFilter(columnSql, filterType, text));
    }
};

TEST_P(ProductListFilterTest, TextsMatchAsTypedAndNumbersOnlyAsOneNumber) {
    SKIP_HELPER_SITE();
    const struct {
        const char* column;
        long type;
        const char* text;
        const char* ids;
    } cases[] = {
        {"[TProductMain].[sSKU]", 1, kHostile, "1;"},
        {"[TProductMain].[sSKU]", 1, "%", "1;3;"},
        {"[TProductMain].[sSKU]", 1, "%_[", "1;"},
        {"[TProductMain].[sSKU]", 1, "\\", "1;2;"},
        {"[TProductMain].[sSKU]", 1, "'", "1;2;"},
        {"[TProductMain].[sSKU]", 1, "[1]", "1;2;"},
        {"[TProductMain].[sSKU]", 1, "_", "1;3;"},
        {"[TProductMain].[sSKU]", 1, "!", ""},
        {"[TProductMain].[sSKU]", 1, "50a", "2;"},
        {"[TProductMain].[sSKU]", 1, "", "1;2;3;4;"},
        {"[TProductMinor].[sTitle]", 1, kMuesli, "1;"},
        {"[TProductMinor].[sTitle]", 1, "zo\xC3\xAB's m", "1;"},
        {"[TProductMinor].[sTitle]", 1, "\xE2\x80\x93 250", "1;"},
        // Number types: the whole text one number, else no filter.
        {"[TProductMain].[nCurrentStock]", 14, "12", "1;4;"},
        {"[TProductMain].[nCurrentStock]", 14, " 12 ", "1;4;"},
        {"[TProductMain].[nCurrentStock]", 14, "-3", "2;"},
        {"[TProductMain].[nCurrentStock]", 14, "abc", "1;2;3;4;"},
        {"[TProductMain].[nCurrentStock]", 14, "12abc", "1;2;3;4;"},
        {"[TProductMain].[nCurrentStock]", 14, "1-2", "1;2;3;4;"},
        {"[TProductMain].[nCurrentStock]", 14, "-", "1;2;3;4;"},
        {"[TProductMain].[nCurrentStock]", 10, "1.2.3", "1;2;3;4;"},
        {"[TProductMinor].[dPrice]", 3, "2.5", "1;"},
        {"[TProductMinor].[dPrice]", 3, "12", "3;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.column) + " " + c.text);
        EXPECT_STREQ(Found(c.column, c.type, c.text), c.ids);
    }
}

// The shipped field definitions: a column's filter finds its rows, whose
// records keep the raw texts, the product and the selling platform.
TEST_P(ProductListFilterTest, ListColumnsFilterAndFillTheirRowRecords) {
    SKIP_HELPER_SITE();
    WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderProductFields.ini"),
                   ReadWholeFile(CString(TVLO_SEED_DIR) + "/QW_TarvelloOrderProductFields.ini"));
    WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.ini"),
                   "[Field1]\r\nID=1\r\n[Field2]\r\nID=3\r\n[Field3]\r\nID=15\r\n");
    ASSERT_EQ(LoadProductFields(), 3);
    const struct {
        int column;
        const char* text;
        const char* rows;
    } cases[] = {
        {0, kHostile, "1|O'Neil \\ 50%_[1]|Zo\xC3\xAB's M\xC3\xBCsli \xE2\x80\x93 250 g|12;"},
        {1, "m\xC3\xBCsli \xE2\x80\x93", "1|O'Neil \\ 50%_[1]|Zo\xC3\xAB's M\xC3\xBCsli \xE2\x80\x93 250 g|12;"},
        {2, "-3", "2|O'Neil \\ 50ab[1]|Zoes Musli - 250 g|-3;"},
        {7, kHostile, "1;2;3;4;"},  // no such column: no filter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(Listed(BuildProductColumnFilter(c.column, c.text), c.column < 3 ? 3 : 0), c.rows);
    }
    ReleaseProductFields();
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductListFilterTest, ALL_ENGINES,
                         EngineName);

CProductListRow Row(long id, std::initializer_list<const char*> texts) {
    CProductListRow row;
    for (const char* text : texts) row.Add(text);
    row.m_nProductID = id;
    return row;
}

CString Order(std::vector<CProductListRow>& rows, const ProductSortOrder& order) {
    std::vector<CProductListRow*> sorted;
    for (CProductListRow& row : rows) sorted.push_back(&row);
    SortProductRows(sorted, order);
    CString ids;
    for (size_t i = 0; i < sorted.size(); ++i) {
        ids.AppendFormat("%ld;", sorted[i]->m_nProductID);
        // The sort agrees with the comparison of two rows.
        if (i) {
            EXPECT_LE(CompareProductRows(*sorted[i - 1], *sorted[i], order), 0);
        }
    }
    return ids;
}

TEST(ProductListOrderTest, NumbersTextsAndIdsSortByTheirColumnsKind) {
    std::vector<CProductListRow> rows = {Row(3, {"10", "b", "2.50"}), Row(1, {"9", "B", "10.00"}),
                                         Row(2, {"10", "a", "-1"}), Row(4, {"", "A"})};
    const struct {
        ProductSortOrder order;
        const char* ids;
    } cases[] = {
        {{0, 4, false, false}, "4;1;3;2;"},  // numbers: "9" before "10", equal ones as they came
        {{0, 4, true, false}, "3;2;1;4;"},
        {{0, 1, false, false}, "4;3;2;1;"},  // texts: "10" before "9"
        {{1, 1, false, false}, "4;1;2;3;"},  // byte order: capitals first
        {{1, 1, false, true}, "2;4;3;1;"},   // without case: equal letters as they came
        {{2, 5, false, false}, "2;4;3;1;"},  // a missing column is empty (0)
        {{kProductIdSortColumn, 0, false, false}, "1;2;3;4;"},
        {{kProductIdSortColumn, 0, true, false}, "1;2;3;4;"},  // the id order is never reversed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids);
        EXPECT_STREQ(Order(rows, c.order), c.ids);
    }
    // Header clicks: the same column alternates, another column starts ascending.
    ProductSortOrder order{0, 4, false, false};
    ClickProductSortColumn(order, 0, 4);
    EXPECT_TRUE(order.descending);
    ClickProductSortColumn(order, 0, 4);
    EXPECT_FALSE(order.descending);
    ClickProductSortColumn(order, 0, 4);
    ClickProductSortColumn(order, 2, 5);
    EXPECT_FALSE(order.descending);
    EXPECT_EQ(order.column, 2);
    EXPECT_EQ(order.sortType, 5);
}

// Texts that agree in their first eight bytes or differ only past them, end
// inside them or hold bytes above 0x7F: the sort keeps the order
// of a stable sort by the comparison of two rows, either way and without case.
TEST(ProductListOrderTest, LongTextsSortAsTheComparisonOfTwoRows) {
    const std::string parts[] = {
        "P-00012", "P-000123", "P-0001234", "Zo\xC3\xAB's M", "Zo\xC3\xAB's m", "ZO\xC3\x8B'S M", "Plain",
        "P-0",     "",         "z",         "\xE2\x80\x93",   "P-000124"};
    std::vector<CProductListRow> rows;
    unsigned seed = 7;
    for (long id = 0; id < 400; ++id) {
        seed = seed * 1103515245u + 12345u;
        std::string text = parts[seed % std::size(parts)];
        seed = seed * 1103515245u + 12345u;
        if (seed % 3 == 0) text += parts[seed / 3 % std::size(parts)];
        CProductListRow row;
        row.Add(CString(text.data(), static_cast<int>(text.size())));
        row.m_nProductID = id;
        rows.push_back(row);
    }
    for (const bool descending : {false, true})
        for (const bool noCase : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "descending " << descending << ", without case " << noCase);
            const ProductSortOrder order{0, 1, descending, noCase};
            std::vector<CProductListRow*> sorted, expected;
            for (CProductListRow& row : rows) sorted.push_back(&row);
            expected = sorted;
            std::stable_sort(expected.begin(), expected.end(), [&](const CProductListRow* a, const CProductListRow* b) {
                return CompareProductRows(*a, *b, order) < 0;
            });
            SortProductRows(sorted, order);
            ASSERT_EQ(sorted.size(), expected.size());
            for (size_t i = 0; i < sorted.size(); ++i)
                ASSERT_EQ(sorted[i]->m_nProductID, expected[i]->m_nProductID) << i;
        }
}

TEST(ProductListOrderTest, TicksAreKeptByProductAndNamedInBothForms) {
    CProductListRow a = Row(12, {}), b = Row(1, {}), c = Row(123, {});
    const std::vector<const CProductListRow*> ticked = {&a, nullptr, &c};
    EXPECT_STREQ(FormatTickedProducts(ticked, false), "{12}{-1}{123}");
    EXPECT_STREQ(FormatTickedProducts(ticked, true), "12,-1,123");
    EXPECT_STREQ(FormatTickedProducts({}, true), "");
    // By id, not by text: 1 and 23 are not ticked though "{123}" holds "1" and "23}".
    const CProductTickSet set(ticked);
    EXPECT_TRUE(set.Contains(12));
    EXPECT_TRUE(set.Contains(123));
    EXPECT_TRUE(set.Contains(-1));
    EXPECT_FALSE(set.Contains(b.m_nProductID));
    EXPECT_FALSE(set.Contains(23));
    EXPECT_EQ(set.GetCount(), 3u);
    // A product of two ticked rows counts once.
    EXPECT_EQ(CProductTickSet({&a, &c, &a}).GetCount(), 2u);
}

}  // namespace
