// The Stock Log Settings dialog on both engines, driven through its controls:
// the stored values shown, ranges refused, the purge of the rows older than
// the days kept, and OK and Cancel.
#include <gtest/gtest.h>

#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/odbc/Recordset.h"
#include "platform/ui/UiApp.h"
#include "products/ui/StockLogSettingsDlg.h"
#include "resources/tvlo/StockLogSettingsResource.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The start of the day daysBack days ago plus some seconds, as a stored time.
CDBValue DayStart(int daysBack, int plusSeconds = 0) {
    time_t now = time(nullptr);
    tm day = *localtime(&now);
    // The day may fall to zero or below, and mktime carries it back into earlier months. 31 days
    // before 10 March gives day -21, which becomes 7 February in a common year.
    day.tm_mday -= daysBack;
    day.tm_hour = day.tm_min = 0;
    // Negative seconds are carried back too: -1 gives 23:59:59 of the day before.
    day.tm_sec = plusSeconds;
    // With -1, mktime works out for itself whether summer time applies on the target day, which
    // may differ from today. Keeping today's flag could move the result off midnight by an hour.
    day.tm_isdst = -1;
    time_t t = mktime(&day);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", localtime(&t));
    CDBValue v;
    v.kind = CDBValue::Timestamp;
    v.s = text;
    return v;
}

// Reads results back from the stored settings and the log table through new objects, so the checks
// don't depend on what the dialog holds in memory.
class StockLogSettingsDlgTest : public UiTestOn<SiteEngineTest> {
protected:
    void TearDown() override {
        SetModalDialogHook(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // The default of -1 lies outside the ranges the dialog accepts, so it can only mean that
    // nothing has been stored.
    int Stored(const char* name) { return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", name, -1); }
    // Gives the remaining rows as one text in id order, such as "1;2;3;", so one comparison shows
    // both which rows went and which stayed. An empty table gives an empty text.
    CString Ids() {
        CDatabaseConnection conn;
        CRecordset rs(&conn.m_database);
        rs.Open(CRecordset::forwardOnly, "SELECT nID FROM TStockLog ORDER BY nID", CRecordset::none);
        CString all;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString id;
            rs.GetFieldValue(static_cast<short>(0), id);
            all += id + ";";
        }
        rs.Close();
        return all;
    }
};

TEST_P(StockLogSettingsDlgTest, RangesThePurgeAndTheStoredValues) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        // The block closes this connection before the dialog opens and does its own work on the
        // table.
        CDatabaseConnection conn;
        const struct {
            long id;
            // Rows 1 and 2 stand on either side of the cut for 30 days: one second before the
            // start of the day 31 days ago, and exactly at it. Only row 1 may go. Row 3 is two
            // days old and far from the cut.
            CDBValue when;
        } rows[] = {{1, DayStart(31, -1)}, {2, DayStart(31)}, {3, DayStart(2)}};
        for (const auto& r : rows)
            ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TStockLog (sSKU, nID, dtDateTime) VALUES ('S', ?, ?)",
                                     {BoundLong(r.id), r.when}));
    }
    CStringArray messages;
    RecordMessageBoxTexts(messages);
    CStockLogSettingsDlg dlg;
    SetModalDialogHook([&](CDialog& d) {
        if (&d != &dlg) return;  // the purge's wait window
        // These are the values shown while the settings are still unset.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_SL_KEEP_DAYS), "719");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_SL_SHOW_LINES), "400");
        ExpectSoundLayout(d, "stock log settings", "opened");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/StockLogSettingsDlg.png"));
        // Days outside 1 to 720: the range message, nothing written or deleted.
        for (const char* days : {"0", "721"}) {
            // 0 and 721 are the first values outside each end of the range.
            TypeDlgItemText(&d, IDC_SL_KEEP_DAYS, days);
            ClickDlgButton(&d, IDC_SL_CLEAR);
        }
        EXPECT_EQ(Stored("StockLogKeepTime"), -1);
        EXPECT_EQ(Ids(), "1;2;3;");
        // 30 days: the rows before the start of the day 31 days ago go; the dialog stays open.
        TypeDlgItemText(&d, IDC_SL_KEEP_DAYS, "30");
        ClickDlgButton(&d, IDC_SL_CLEAR);
        EXPECT_TRUE(d.GetSafeHwnd() != nullptr);
        EXPECT_EQ(Ids(), "2;3;");
        EXPECT_EQ(Stored("StockLogKeepTime"), 30);
        // 65536 is one past the largest count accepted, and the refusal leaves the dialog open for
        // the corrected value below.
        TypeDlgItemText(&d, IDC_SL_SHOW_LINES, "65536");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.GetSafeHwnd() != nullptr) << "65536 lines are refused";
        TypeDlgItemText(&d, IDC_SL_SHOW_LINES, "65535");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Stored("StockLogShowAmount"), 65535);
    // Two refused day counts and one refused line count make three messages, so the purge that
    // worked showed none. The line count's message is therefore the last, at index 2.
    ASSERT_EQ(messages.GetSize(), 3);
    EXPECT_EQ(messages[0], "Enter an integer between 1 and 720.");
    EXPECT_EQ(messages[2], "Enter an integer between 1 and 65535.");

    // Cancel writes nothing.
    CStockLogSettingsDlg again;
    SetModalDialogHook([&](CDialog& d) {
        if (&d != &again) return;
        // The new dialog shows the count stored by the first one, so the 5 typed next is a real
        // change that Cancel has to drop.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_SL_SHOW_LINES), "65535");
        TypeDlgItemText(&d, IDC_SL_SHOW_LINES, "5");
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(Stored("StockLogShowAmount"), 65535);
}

INSTANTIATE_TEST_SUITE_P(Engines, StockLogSettingsDlgTest, ALL_ENGINES,
                         EngineName);

}  // namespace
