// The GDPR clean-up on both engines: which orders are due, whole orders under
// the row cap, export files complete before any data goes, never overwritten,
// owner-only, and a customer still named by a kept order keeping its data.
#include <sys/stat.h>

#include <ctime>
#include <fstream>

#include "../database/HelperSite.h"
#include "commands/GdprCleanup.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"

namespace {

// 15 March 2025, 10:30 local time.
time_t Now() {
    struct tm t {};
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 mean March 2025. The -1 in tm_isdst
    // lets mktime work out summer time itself.
    t.tm_year = 125, t.tm_mon = 2, t.tm_mday = 15, t.tm_hour = 10, t.tm_min = 30, t.tm_isdst = -1;
    return mktime(&t);
}

// Counts line feeds only, so "\r\n" counts once, and a line break inside a quoted CSV value counts
// as well.
int CountLines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Tests fill the site through AddOrder, adjust options and call Run, which always passes the fixed
// Now(), so which orders are due does not depend on the day the tests run.
class GdprCleanupTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        // Every source is taken unless a test narrows the choice.
        options.amazon = false;
        options.all = true;
        options.exportFolder = Home() + "export dir/PII";
    }
    // An order with lines; invoice customer 100000 + seq (or the one given), delivery 200000 + seq.
    void AddOrder(long seq, const CString& dispatched, const CString& source = "Amazon", int lines = 1,
                  long invoice = 0) {
        // With no invoice customer given, the order gets its own. A given number is only referred
        // to, so the order that created that customer must have been added before.
        if (invoice == 0) {
            invoice = 100000 + seq;
            // The quotes and the comma in the address exercise the CSV quoting. Fax, company and
            // VAT number are there to show which columns survive a clean-up.
            Exec("INSERT INTO TCustomer (nCustSeq, sName, sTel, sEmail, sAddress1, sPostCode, sCountry, sFax, "
                 "sCompany, sVATNumber) VALUES (?, ?, '0113', 'a@b.example', '1 \"Quoted\", Road', 'BD1', 'UK', "
                 "'FAX', 'Acme', 'GB1')",
                 {BoundLong(invoice), BoundText("Inv " + Id(seq))});
        }
        // The line break in this address makes each exported row span two lines of the file.
        Exec("INSERT INTO TCustomer (nCustSeq, sName, sEmail, sAddress1) VALUES (?, ?, 'd@e.example', 'Line\r\nTwo')",
             {BoundLong(200000 + seq), BoundText("Del " + Id(seq))});
        // bPII of -1 marks an order not yet cleaned; a clean-up sets it to 0, which is what
        // Cleaned() looks for.
        Exec("INSERT INTO TOrder (nOrderSeq, sOrderID, sSalesSource, sDispatchDate, bPII, nInvoiceSeq, nDeliverySeq, "
             "dGrandTotal) VALUES (?, ?, ?, ?, -1, ?, ?, 12.5)",
             {BoundLong(seq), BoundText("O-" + Id(seq)), BoundText(source), BoundText(dispatched), BoundLong(invoice),
              BoundLong(200000 + seq)});
        // Line numbers are seq * 10 + i, so order 3 with two lines gets 30 and 31. More than ten
        // lines would run into the numbers of the next order.
        for (int i = 0; i < lines; ++i)
            Exec("INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, sItemTitle, nQty) VALUES (?, ?, 'Mug', 1)",
                 {BoundLong(seq * 10 + i), BoundLong(seq)});
    }
    // Many one- or two-line orders dispatched long ago, in one transaction.
    void AddManyOrders(long count, int lines) {
        // A failing ASSERT here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(conn->m_database.BeginTrans());
        for (long seq = 1; seq <= count; ++seq) AddOrder(seq, "2024/01/01 09:00", "Amazon", lines);
        ASSERT_TRUE(conn->m_database.CommitTrans());
    }
    static CString Id(long v) {
        CString s;
        s.Format("%ld", v);
        return s;
    }
    // Each row ends in a semicolon: orders 1 and 3 cleaned give "1;3;", none gives an empty
    // string.
    CString Cleaned() { return Rows("SELECT nOrderSeq FROM TOrder WHERE bPII = 0 ORDER BY nOrderSeq"); }
    // The default cap lies above the row count of every test that relies on it, so it matters only
    // where a test passes a smaller one.
    GdprRunResult Run(long maxRows = 6000) { return RemovePersonalData(*conn, options, "Test Site", Now(), maxRows); }
    GdprOptions options;
};

TEST_P(GdprCleanupTest, OnlyDispatchedOrdersBeforeTheCutOffDayOfTheChosenSourcesAreCleaned) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString amazon = ReadImportTypes(3), ebay = ReadImportTypes(1);
    ASSERT_FALSE(amazon.IsEmpty());
    AddOrder(1, "2025/02/12 23:59", amazon);  // the day before the cut-off (30 days: 13 Feb)
    AddOrder(2, "", amazon);                  // never dispatched
    AddOrder(3, "2025/02/13 00:00", amazon);  // on the cut-off day
    AddOrder(4, "2024/12/01 10:00", ebay);
    AddOrder(5, "2025/03/14 10:00", amazon, 1, 100001);  // recent, shares order 1's invoice customer
    // Thirty days back from 15 March 2025 is 13 February, as that February has 28 days. The time
    // of day is dropped, so the whole cut-off day is kept.
    EXPECT_EQ(GdprCutOff(30, Now()), "2025/02/13 00:00");

    // With no source chosen, nothing is due, however old the orders are.
    options.all = options.amazon = false;
    EXPECT_EQ(CountOrdersDueForCleanup(*conn, options, Now()), 0);
    EXPECT_EQ(Run().rows, 0);
    EXPECT_EQ(Cleaned(), "");

    // Only order 1 passes every condition: 2 has no dispatch date, 3 lies on the cut-off day, 4 is
    // of another source and 5 is too recent.
    options.amazon = true;
    options.autoExport = false;
    EXPECT_EQ(CountOrdersDueForCleanup(*conn, options, Now()), 1);
    GdprRunResult r = Run();
    EXPECT_EQ(r.orders, 1);
    EXPECT_EQ(Cleaned(), "1;");
    // The shared invoice customer keeps its data; the delivery customer loses it, company, fax and VAT stay.
    EXPECT_EQ(Rows("SELECT sName, sEmail FROM TCustomer WHERE nCustSeq = 100001"), "Inv 1|a@b.example;");
    EXPECT_EQ(Rows("SELECT sName, sEmail, sAddress1 FROM TCustomer WHERE nCustSeq = 200001"), "||;");
    EXPECT_EQ(Rows("SELECT sName FROM TCustomer WHERE nCustSeq = 200004"), "Del 4;");

    // Once order 5 is due and cleaned too, the shared customer goes as well.
    options.all = true;
    // Zero days moves the cut-off up to the present day, which brings in order 5 of 14 March.
    // Order 2 still has no dispatch date and stays.
    options.days = 0;
    Run();
    EXPECT_EQ(Cleaned(), "1;3;4;5;");
    EXPECT_EQ(Rows("SELECT sName, sTel, sFax, sCompany, sVATNumber FROM TCustomer WHERE nCustSeq = 100001"),
              "||FAX|Acme|GB1;");
    EXPECT_EQ(Rows("SELECT sName FROM TCustomer WHERE nCustSeq = 200002"), "Del 2;");
}

TEST_P(GdprCleanupTest, FilesOfAThousandLinesEachWithHeaderNeverOverwritingAndOwnerOnly) {
    SKIP_SITE_WITHOUT_MARIADB();
    AddManyOrders(2500, 1);
    // A file of the run's name is there already.
    const CString folder = options.ExportFolder();
    // The folder has to exist before the run so that the test can put a file in the way.
    ASSERT_TRUE(MakeFolders(folder));
    CString stamp;
    {
        // The stamp is built from the same time the run is given, here 2025-03-15-103000, so the
        // name below is exactly the one the run tries first.
        struct tm t {};
        const time_t now = Now();
        localtime_r(&now, &t);
        stamp.Format("%d-%02d-%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                     t.tm_sec);
    }
    const CString base = folder + "/Orders-Test Site-" + stamp;
    WriteWholeFile(base + ".csv", "kept");

    GdprRunResult r = Run();
    EXPECT_EQ(r.rows, 2500);
    EXPECT_EQ(r.orders, 2500);
    ASSERT_EQ(r.files.GetSize(), 3);
    EXPECT_EQ(ReadWholeFile(base + ".csv"), "kept");
    const int expected[] = {1000, 1000, 500};
    for (int i = 0; i < 3; ++i) {
        // The plain name is taken, so numbering starts at 2 and the three files end in -2, -3 and
        // -4.
        EXPECT_EQ(r.files[i], base + "-" + Id(i + 2) + ".csv");
        const std::string text = ReadWholeFile(r.files[i]);
        // The header text carries its own "\r\n", hence the + 2 to include it in the comparison.
        EXPECT_EQ(text.substr(0, text.find("\r\n") + 2), GdprExportHeader().GetString());
        // The delivery address's line break adds one line per row.
        EXPECT_EQ(CountLines(text), 1 + 2 * expected[i]);
        struct stat st {};
        ASSERT_EQ(stat(r.files[i], &st), 0);
        // The mask drops the file type bits and leaves the permissions: read and write for the
        // owner, nothing for others.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    struct stat st {};
    ASSERT_EQ(stat(folder, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // 142 columns, values quoted with inner quotes doubled.
    const std::string first = ReadWholeFile(r.files[0]);
    // This is everything after the header, not one row; the checks below work because order 1
    // comes first.
    const std::string row = first.substr(first.find("\r\n") + 2);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(row.rfind("\"O-1\",\"\",\"\",\"Amazon\"", 0), 0u) << row.substr(0, 80);
    EXPECT_NE(row.find("\"Inv 1\",\"0113\",\"FAX\",\"a@b.example\",\"1 \"\"Quoted\"\", Road\""), std::string::npos);
    int header = 1;
    const CString headerLine = GdprExportHeader();
    // Columns are one more than the commas between them, so 141 commas make 142.
    for (int i = 0; i < headerLine.GetLength(); ++i) header += headerLine[i] == ',';
    EXPECT_EQ(header, 142);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TOrder WHERE bPII <> 0"), "0");
}

TEST_P(GdprCleanupTest, AFileThatCannotBeWrittenLeavesItsOrdersIncludingOneSplitAcrossFiles) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Order 1 has one line, the others two: line 1000 is the first line of order 501.
    ASSERT_TRUE(conn->m_database.BeginTrans());
    // Order n from 2 on has rows 2n - 2 and 2n - 1, so order 501 has rows 1000 and 1001, one on
    // each side of the file boundary. In all there are 1 + 599 * 2 = 1199 rows.
    AddOrder(1, "2024/01/01 09:00", "Amazon", 1);
    for (long seq = 2; seq <= 600; ++seq) AddOrder(seq, "2024/01/01 09:00", "Amazon", 2);
    ASSERT_TRUE(conn->m_database.CommitTrans());
    const CString folder = options.ExportFolder();
    // Once the first file is written the folder turns into a plain file.
    GdprRunResult r = RemovePersonalData(*conn, options, "Test Site", Now(), 6000, [&](long rows) {
        // By row 1001 the first file is complete. Moving the folder away and putting a plain file
        // in its place makes the second file impossible to create.
        if (rows != 1001) return;
        ASSERT_EQ(rename(folder, folder + ".moved"), 0);
        WriteWholeFile(folder, "not a folder");
    });
    EXPECT_EQ(r.rows, 1199);
    ASSERT_EQ(r.files.GetSize(), 1);
    // Orders 1 to 500 lie wholly in the first file. Order 501 has only its first line there, so it
    // counts as failed with 502 to 600, and its customer keeps its data.
    EXPECT_EQ(r.orders, 500);
    EXPECT_EQ(r.failedOrders, 100);
    EXPECT_EQ(Value("SELECT MAX(nOrderSeq) FROM TOrder WHERE bPII = 0"), "500");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TOrder WHERE bPII <> 0"), "100");
    EXPECT_EQ(Rows("SELECT sName FROM TCustomer WHERE nCustSeq = 200501"), "Del 501;");
}

TEST_P(GdprCleanupTest, TheRowCapEndsAtAnOrderBoundaryAndTheRestFollowsNextRun) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Orders without lines, first in order, hold up no run.
    for (long seq = -10; seq < 0; ++seq)
        Exec("INSERT INTO TOrder (nOrderSeq, sSalesSource, sDispatchDate, bPII) VALUES (?, 'Amazon', '2024/01/01', -1)",
             {BoundLong(seq)});
    AddManyOrders(4, 2);
    // Orders 1 and 2 fill four rows. Order 3 would need rows 5 and 6 and so pass the cap of five,
    // so it waits whole for the next run.
    GdprRunResult r = Run(5);
    EXPECT_EQ(r.rows, 4);
    // The orders without lines are not in this list: they are passed over, not cleaned.
    EXPECT_EQ(Cleaned(), "1;2;");
    ASSERT_EQ(r.files.GetSize(), 1);
    EXPECT_EQ(CountLines(ReadWholeFile(r.files[0])), 1 + 2 * 4);
    r = Run(5);
    EXPECT_EQ(r.rows, 4);
    EXPECT_EQ(Cleaned(), "1;2;3;4;");
}

TEST_P(GdprCleanupTest, AnExportFolderThatCannotBeMadeRemovesNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    AddManyOrders(3, 1);
    // A plain file where the parent folder should be makes the export folder impossible to create.
    WriteWholeFile(Home() + "not a folder", "x");
    options.exportFolder = Home() + "not a folder/PII";
    GdprRunResult r = Run();
    EXPECT_EQ(r.orders, 0);
    EXPECT_EQ(r.failedOrders, 3);
    EXPECT_EQ(Cleaned(), "");
    EXPECT_EQ(Rows("SELECT sName FROM TCustomer WHERE nCustSeq = 100001"), "Inv 1;");
}

TEST_P(GdprCleanupTest, TheTimerStepWarnsAtTickTenAndRemovesAtTheInterval) {
    SKIP_SITE_WITHOUT_MARIADB();
    AddOrder(1, "2024/01/01 09:00", "Amazon");
    options.autoExport = false;
    // The timer step is not handed any options, so they have to be saved before it runs.
    options.Save();
    // Warning and removal are separate events: interval 12 warns at tick 10 and removes at 12,
    // while interval 5 removes before tick 10 is reached, leaving nothing to warn about.
    struct Case {
        int interval;
        bool warnOn;
        int warnedAt, removedAt;  // 0: never within 20 ticks
    } cases[] = {{12, true, 10, 12}, {12, false, 0, 12}, {10, true, 10, 0}, {5, true, 0, 5}};
    for (const Case& c : cases) {
        // The case before may have cleaned the order, so it is made due again; a new step object
        // starts its tick count afresh.
        Exec("UPDATE TOrder SET bPII = -1");
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\GDPR", "GDPRWarnNoPII", c.warnOn);
        CGdprCleanup step;
        int tick = 0, warnedAt = 0, removedAt = 0;
        // The callback holds tick by reference, so it records the tick during which the warning
        // came.
        step.warn = [&](int days, long count) {
            EXPECT_EQ(days, 30);
            EXPECT_EQ(count, 1);
            warnedAt = tick;
        };
        for (tick = 1; tick <= 20; ++tick) {
            step.RemoveOldPersonalData(c.interval, false, Now());
            // Only the first tick that finds the order cleaned is recorded.
            if (!removedAt && Cleaned() == "1;") removedAt = tick;
        }
        // A busy window counts no ticks.
        CGdprCleanup busy;
        // With an interval of 1 a counted tick would already reach the interval.
        busy.RemoveOldPersonalData(1, true, Now());
        EXPECT_EQ(busy.Ticks(), 0);
        EXPECT_EQ(warnedAt, c.warnedAt) << c.interval;
        EXPECT_EQ(removedAt, c.removedAt) << c.interval;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, GdprCleanupTest, ALL_ENGINES, EngineName);

}  // namespace
