// The purges of deleted products and old stock-log rows, on both engines.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "HelperSite.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "database/BoundQuery.h"
#include "database/ProductMapCache.h"
#include "database/ProductPurges.h"
#include "database/StripWhere.h"

namespace {

// Removes deleted products with their details, map rows and places in kits, and stock-log rows
// older than the days to keep. The tests replace two process-wide hooks, the release of the map
// cache and the wait window, with recorders that write into these globals. A test therefore resets
// its global before the purge, and TearDown takes the hooks out again. Two plain suites at the end
// check the cut-off date and the cutting of a condition out of a statement.
int g_nReleases = 0;
std::vector<std::string> g_shownTexts;

// Gives back no window, so nothing appears on screen and only the text is kept.
CWnd* RecordShow(HWND, UINT, const char* text, BOOL, const char*) {
    g_shownTexts.push_back(text);
    return nullptr;
}
void Ignore(CWnd*) {}
const MessageWindowFunctions kRecorder = {RecordShow, Ignore, Ignore, nullptr, nullptr};

// Local midnight of the day that lies days before today, as "%Y-%m-%d %H:%M:%S" plus seconds.
CString DayStart(int daysBack, int plusSeconds = 0) {
    time_t now = time(nullptr);
    tm day = *localtime(&now);
    // The day may become zero or negative here, and the seconds may be -1; mktime carries both
    // into the right earlier date.
    day.tm_mday -= daysBack;
    day.tm_hour = 0;
    day.tm_min = 0;
    day.tm_sec = plusSeconds;
    // Lets mktime find out whether summer time applied on that day. Keeping today's flag would
    // move midnight by an hour across a clock change.
    day.tm_isdst = -1;
    time_t t = mktime(&day);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", localtime(&t));
    return text;
}

// Binds the value as a timestamp rather than as text, so that the purge compares real dates.
CDBValue Stamp(const CString& text) {
    CDBValue v;
    v.kind = CDBValue::Timestamp;
    v.s = text.str();
    return v;
}

class ProductPurgesTest : public HelperSiteTest {
protected:
    // Both hooks outlast a test, so they are taken out before the base fixture cleans up.
    void TearDown() override {
        SetMessageWindowFunctions(nullptr);
        SetProductMapCacheRelease(nullptr);
        HelperSiteTest::TearDown();
    }
    void AddProduct(long id, long state, const CString& components = "", const CString& quantities = "") {
        Exec("INSERT INTO TProductMain (nID, sSKU, nState, sComponentID, sComponentQty) VALUES (?, ?, ?, ?, ?)",
             {BoundLong(id), BoundText("SKU-" + CString(std::to_string(id))), BoundLong(state), BoundText(components),
              BoundText(quantities)});
        Exec("INSERT INTO TProductMinor (nID, sTitle, nState) VALUES (?, 'T', ?)", {BoundLong(id), BoundLong(state)});
    }
    void AddStockLine(long id, const CString& when) {
        Exec("INSERT INTO TStockLog (sSKU, nID, dtDateTime) VALUES ('S', ?, ?)", {BoundLong(id), Stamp(when)});
    }
};

TEST_P(ProductPurgesTest, DeletedProductsGoWithTheirDetailsMapsAndPlacesInKits) {
    SKIP_HELPER_SITE();
    // Products 2 and 4 are deleted, so places one, three and four go and leave [3] with its
    // quantity [4]. The fourth place has no quantity to remove. Product 3 lists [20], which must
    // not be taken for a list holding 2.
    AddProduct(1, 0, "[2][3][2][4]", "[1][4][5]");
    AddProduct(2, 1);
    AddProduct(3, 0, "[20]", "[1]");
    AddProduct(4, 1);
    AddProduct(20, 0);
    // The second row has 2 only as nID and belongs to product 3, so it stays: the purge goes by
    // nProductID.
    Exec("INSERT INTO TProductMap (nProductID, nID, sSKU) VALUES (2, 1, 'M2'), (3, 2, 'M3')");
    g_nReleases = 0;
    SetProductMapCacheRelease([] { ++g_nReleases; });
    PurgeDeletedProducts(conn.get());
    EXPECT_STREQ(Rows("SELECT nID FROM TProductMain ORDER BY nID"), "1;3;20;");
    EXPECT_STREQ(Rows("SELECT nID FROM TProductMinor ORDER BY nID"), "1;3;20;");
    EXPECT_STREQ(Rows("SELECT nProductID FROM TProductMap"), "3;");
    // Every place of a deleted id goes with the quantity at that place; a missing quantity stays missing.
    EXPECT_STREQ(Rows("SELECT sComponentID, sComponentQty FROM TProductMain ORDER BY nID"), "[3]|[4];[20]|[1];|;");
    EXPECT_EQ(g_nReleases, 1);
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(ProductPurgesTest, StockLogKeepsTheDaysAskedForComparedAsDates) {
    SKIP_HELPER_SITE();
    SetMessageWindowFunctions(&kRecorder);
    g_shownTexts.clear();
    AddStockLine(1, DayStart(1, -1));  // the last second of the day before yesterday
    AddStockLine(2, DayStart(1));      // the start of yesterday
    AddStockLine(3, DayStart(0, 3600));
    AddStockLine(4, DayStart(5));
    // Keeping 0 days puts the cut-off at the start of yesterday, and a row exactly on it stays.
    PurgeStockLog(0, conn.get());
    EXPECT_STREQ(Rows("SELECT nID FROM TStockLog ORDER BY nID"), "2;3;");
    ASSERT_EQ(g_shownTexts.size(), 1u);
    EXPECT_EQ(g_shownTexts[0], "Please wait while Stock Log Details are removed");

    // -1: the kept days of the settings, without a window.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "StockLogKeepTime", 0);
    AddStockLine(5, DayStart(2));
    AddStockLine(6, DayStart(1, 5));
    // Works without a connection being passed. The setting of 0 again removes the row from two
    // days back and keeps yesterday's.
    PurgeStockLog(-1, nullptr);
    EXPECT_STREQ(Rows("SELECT nID FROM TStockLog ORDER BY nID"), "2;3;6;");
    EXPECT_EQ(g_shownTexts.size(), 1u);
    // A negative setting would empty the log: nothing goes.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "StockLogKeepTime", -5);
    PurgeStockLog(-1, conn.get());
    EXPECT_STREQ(Rows("SELECT nID FROM TStockLog ORDER BY nID"), "2;3;6;");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST(StockLogCutOff, IsMidnightDaysPlusOneBack) {
    EXPECT_STREQ(StockLogCutOff(0, COleDateTime(2024, 3, 1, 15, 30, 0)), "2024-02-29 00:00:00");
    EXPECT_STREQ(StockLogCutOff(719, COleDateTime(2024, 3, 1, 0, 0, 1)), "2022-03-12 00:00:00");
}

TEST(StripWhere, GivesTheConditionOfAStatement) {
    EXPECT_STREQ(StripWhere("SELECT * FROM TOrder WHERE nState = 0"), "nState = 0");
    // With both spellings present, the part after the upper-case WHERE is given. The mixed-case
    // Where below is not recognised, and the statement comes back whole.
    EXPECT_STREQ(StripWhere("select * from TOrder where a = 1 WHERE b"), "b");
    EXPECT_STREQ(StripWhere("select * from TOrder where a = 1"), "a = 1");
    EXPECT_STREQ(StripWhere("select * from TOrder Where a = 1"), "select * from TOrder Where a = 1");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductPurgesTest, ALL_ENGINES, EngineName);

}  // namespace
