// Tests of the date, shop and state conditions above the order list and of
// the stored filters with their date macros.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "mainwindow/OrderListConditions.h"
#include "mainwindow/StoredFilters.h"

namespace {

// Compares the SQL conditions built for the order list with their exact text, and then follows
// stored filters from the registry through loading, adding and macro expansion. The current time
// is passed in as an argument, so the ranges can be tried at month and year ends. Conditions begin
// with AND because they are appended to an existing WHERE, and an empty string means no
// restriction. The stored filter tests need their slots written before Load.
TEST(OrderListConditions, DateRangesOnTheirColumns) {
    // A day ends inclusively at 23:59, while a month ends before the first of the next, which
    // carries into the new year on 31 December. Code 34 counts today as one of its days: 31 March
    // less 29 days is 2 March. Codes 0, 6, 9 and 39 give no condition here.
    struct Case {
        int code, column;
        COleDateTime now;
        const char* condition;
    } cases[] = {
        {7, 0, COleDateTime(2024, 5, 8, 15, 0, 0),
         "AND [TOrder].[sCheckoutDate] >= '2024/05/08 00:00' AND [TOrder].[sCheckoutDate] <= '2024/05/08 23:59'"},
        {25, 1, COleDateTime(2024, 1, 1, 9, 0, 0),
         "AND [TOrder].[sPaymentDate] >= '2023/12/01 00:00' AND [TOrder].[sPaymentDate] < '2024/01/01 00:00'"},
        {22, 2, COleDateTime(2024, 12, 31, 9, 0, 0),
         "AND [TOrder].[sDispatchDate] >= '2024/12/01 00:00' AND [TOrder].[sDispatchDate] < '2025/01/01 00:00'"},
        {34, 3, COleDateTime(2024, 3, 31, 9, 0, 0), "AND [TOrder].[sImportDate] < '2024/03/02 00:00'"},
        {41, 0, COleDateTime(2024, 12, 30, 9, 0, 0), "AND [TOrder].[sCheckoutDate] < '2024/01/02 00:00'"},
        {40, 0, COleDateTime(2024, 6, 28, 9, 0, 0), "AND [TOrder].[sCheckoutDate] < '2024/01/01 00:00'"},
        {0, 0, COleDateTime(2024, 6, 28, 9, 0, 0), ""},
        {6, 0, COleDateTime(2024, 6, 28, 9, 0, 0), ""},
        {9, 0, COleDateTime(2024, 6, 28, 9, 0, 0), ""},
        {39, 0, COleDateTime(2024, 6, 28, 9, 0, 0), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildDateFilterCondition(c.code, c.column, c.now), c.condition) << c.code;
}

TEST(OrderListConditions, StatesAndShopNames) {
    // The argument is a choice, not the state itself: 0 leaves out state 2, 1 asks for state 0 and
    // 2 for state 1.
    EXPECT_EQ(BuildStateCondition(0), " AND TOrder.nState <> 2");
    EXPECT_EQ(BuildStateCondition(1), " AND TOrder.nState = 0");
    EXPECT_EQ(BuildStateCondition(2), " AND TOrder.nState = 1");
    // The quotes inside the name are doubled, as the literal would otherwise end after the O.
    EXPECT_EQ(BuildSalesNameCondition("O'Neil's"), " AND [sSalesName] = 'O''Neil''s' ");
    EXPECT_TRUE(BuildSalesNameCondition("All").IsEmpty());
    EXPECT_TRUE(BuildSalesNameCondition("").IsEmpty());
}

class SalesSourceTest : public ProgramStateTest {};

TEST_F(SalesSourceTest, ImportTypeNamesAreQuoted) {
    WriteWholeFile(GetProgramFilePath(TVLO_TYPES_FILE), "[Import]\r\nType1=eBay\r\nType2=Bob's Shop\r\nType3=\r\n");
    ClearImportTypes();
    // The name is read back instead of written out here, so the expected text follows whatever the
    // type list gives for code 1.
    const CString name = ReadImportTypes(1);
    ASSERT_FALSE(name.IsEmpty());
    CString quoted = name;
    quoted.Replace("'", "''");
    EXPECT_EQ(BuildSalesSourceCondition(1), " AND [sSalesSource] = '" + quoted + "' ");
    // 0 and 29 lie just outside the type codes 1 to 28 and put no restriction on the list.
    EXPECT_TRUE(BuildSalesSourceCondition(0).IsEmpty());
    EXPECT_TRUE(BuildSalesSourceCondition(29).IsEmpty());
}

class StoredFiltersTest : public ProgramStateTest {
protected:
    CRegistryKey reg;
    // A slot is a pair of values with the same number. An empty name or SQL text still writes its
    // value.
    void Put(int slot, const char* name, const char* sql) {
        CString n, s;
        n.Format("TVLOName%d", slot);
        s.Format("TVLOSQL%d", slot);
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", n, name);
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", s, sql);
    }
};

TEST_F(StoredFiltersTest, SlotsArePackedAndConditionsFollowWhere) {
    // Slots 0, 3 and 5 load as filters 0, 1 and 2. A name or an SQL text alone is enough for a
    // slot to count.
    Put(0, "Unpaid", "SELECT * FROM TOrder WHERE nPaymentStatus < 10");
    Put(3, "Named only", "");
    Put(5, "", "nState = 0");
    CStoredFilters filters;
    // A leftover selection, which Load must set back to 0.
    filters.m_nCurrent = 7;
    filters.Load();
    ASSERT_EQ(filters.m_nCount, 3);
    EXPECT_EQ(filters.m_nCurrent, 0);
    EXPECT_EQ(filters.m_strName[1], "Named only");
    // The condition is what follows WHERE. A text without WHERE, as in the third filter, is taken
    // whole.
    EXPECT_EQ(filters.GetCondition(0), "nPaymentStatus < 10");
    EXPECT_TRUE(filters.GetCondition(1).IsEmpty());
    EXPECT_EQ(filters.GetCondition(2), "nState = 0");
    EXPECT_EQ(filters.FindByName("Unpaid"), 0);
    // Names are compared by case, so "unpaid" is not found.
    EXPECT_EQ(filters.FindByName("unpaid"), -1);
    EXPECT_FALSE(filters.Add("Unpaid", "x"));
    // An empty SQL text is stored as "1=1", a condition that holds for every row.
    EXPECT_TRUE(filters.Add("New", ""));
    ASSERT_EQ(filters.m_nCount, 4);
    EXPECT_EQ(filters.m_strSql[3], "1=1");
    EXPECT_EQ(filters.m_strName[1], "Named only");  // written back packed, nothing overwritten
    // Four filters now fill slots 0 to 3, so the text that stood in slot 5 has to be cleared, or
    // the next load would find it twice.
    EXPECT_TRUE(reg.ReadString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL5", "").IsEmpty());
}

TEST(StoredFilterMacros, DaysAndLastMonth) {
    const COleDateTime now(2024, 1, 15, 10, 30, 0);
    // Today is one of the days: 1 day is 15 January itself, and 7 days reach back 6 to 9 January.
    // The time of 10:30 is dropped, as the range starts at midnight.
    EXPECT_EQ(ExpandDateMacros("sOrderDate >= '{{LAST1DAYS}}' OR sOrderDate >= '{{LAST7DAYS}}'", now),
              "sOrderDate >= '2024/01/15 00:00' OR sOrderDate >= '2024/01/09 00:00'");
    // The macro replaces the equals sign too, because a month needs two comparisons. The column
    // name before it is picked up and repeated in the second one, with or without a space before
    // the sign. January goes back to December of the year before.
    EXPECT_EQ(ExpandDateMacros("nState = 0 AND sPaymentDate = {{LAST_MONTH}}", now),
              "nState = 0 AND sPaymentDate  >= '2023/12/01 00:00' AND sPaymentDate < '2024/01/01 00:00'");
    EXPECT_EQ(ExpandDateMacros("sPaymentDate ={{LAST_MONTH}}", COleDateTime(2024, 5, 3, 0, 0, 0)),
              "sPaymentDate  >= '2024/04/01 00:00' AND sPaymentDate < '2024/05/01 00:00'");
    // An opening without its closing braces is left as it stands.
    EXPECT_EQ(ExpandDateMacros("a = '{{x'", now), "a = '{{x'");
}

}  // namespace
