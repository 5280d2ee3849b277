// The compact and repair run and its checks: on both engines, with the file
// work of an embedded site, a site held open elsewhere and a run killed part way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <regex>

#include "ChildRole.h"
#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ZipArchive.h"
#include "database/CustomerPurge.h"
#include "database/DatabaseRepair.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

namespace fs = std::filesystem;

namespace {

// Count and SeedOrders open a connection of their own and close it on return, because a connection
// left open on an embedded site can make the repair end with errors.
class DatabaseRepairTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        // Questions are answered Yes and recorded.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT type) {
            boxes.push_back(text);
            // The low four bits of the type hold the button set; without the mask a question with
            // an icon flag would not equal MB_YESNO and would be answered OK.
            return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
        });
    }
    // A failed ASSERT leaves this helper only, so the calling test goes on after the failure is
    // recorded.
    void Exec(CDatabaseConnection& c, const CString& sql) { ASSERT_TRUE(c.ExecuteSQL(sql)) << sql; }
    long Count(const char* sql) {
        CDatabaseConnection c;
        return c.QueryLong(sql);
    }
    CString SiteFile() const { return Home() + "websites/Test Site/QW_Orders.mdb"; }
    static bool HasLine(const CStringArray& lines, const char* text) {
        for (int i = 0; i < lines.GetSize(); ++i)
            if (lines[i] == text) return true;
        return false;
    }
    static CString Joined(const CStringArray& lines) {
        CString all;
        for (int i = 0; i < lines.GetSize(); ++i) all += lines[i] + "\n";
        return all;
    }
    // Files of the site folder whose names match the pattern.
    std::vector<std::string> SiteFiles(const char* pattern) const {
        std::vector<std::string> out;
        std::regex re(pattern);
        // With the error code a folder that cannot be opened gives an empty list, not an
        // exception.
        std::error_code ec;
        for (auto& e : fs::directory_iterator(std::string(Home() + "websites/Test Site"), ec))
            if (std::regex_match(e.path().filename().string(), re)) out.push_back(e.path().filename().string());
        return out;
    }
    // Order i gets one line, also numbered i, so orders and lines can be counted against each
    // other and the check for orders without lines finds nothing to remove. One transaction covers
    // all rows, since a commit for each insert would make the large seeds very slow.
    void SeedOrders(int count, int firstSeq = 1) {
        CDatabaseConnection c;
        c.m_database.BeginTrans();
        for (int i = firstSeq; i < firstSeq + count; ++i) {
            CString sql;
            sql.Format(
                "INSERT INTO TOrder (nOrderSeq, sSalesNum, nState, nInvoiceSeq, nDeliverySeq, mNotes) VALUES "
                "(%d, 'S-%d', 0, 1, 1, 'A note for order %d that takes some room in the file')",
                i, i, i);
            Exec(c, sql);
            sql.Format("INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, nProductSeq, sSKU) VALUES (%d, %d, -1, 'K')",
                       i, i);
            Exec(c, sql);
        }
        c.m_database.CommitTrans();
    }
};

using DatabaseRepairSqliteTest = DatabaseRepairTest;

TEST_P(DatabaseRepairTest, ChecksFindAndFixWhatTheOptionsName) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection c;
        // Order 1 has a line; order 2 has none and goes; order 3 has none but is archived (nState 2).
        Exec(c,
             "INSERT INTO TOrder (nOrderSeq, sSalesNum, nState, nInvoiceSeq, nDeliverySeq) VALUES (1, 'S-1', 0, 10, "
             "11)");
        Exec(c,
             "INSERT INTO TOrder (nOrderSeq, sSalesNum, nState, nInvoiceSeq, nDeliverySeq) VALUES (2, 'S-2', 0, 12, "
             "12)");
        Exec(c,
             "INSERT INTO TOrder (nOrderSeq, sSalesNum, nState, nInvoiceSeq, nDeliverySeq) VALUES (3, 'S-3', 2, 0, 0)");
        // Lines of removed products: matched by nothing, by SKU, by the SKU map and by item id (the EAN).
        Exec(c, "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, nProductSeq, sSKU) VALUES (1, 1, 99, 'GONE')");
        // The doubled quote here makes the SKU P'1, and the item id below holds a backslash, so
        // the repair's lookups have to cope with both characters in stored values.
        Exec(c, "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, nProductSeq, sSKU) VALUES (2, 1, 98, 'P''1')");
        Exec(c, "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, nProductSeq, sSKU) VALUES (3, 1, 97, 'MAPPED')");
        Exec(c,
             "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, nProductSeq, sSKU, sItemID) VALUES (4, 1, 96, "
             "'nope', 'EAN\\1')");
        Exec(c, "INSERT INTO TProductMap (nID, sName, nConnectID, sSKU, nProductID) VALUES (9, '', 1, 'MAPPED', 1)");
        // Product 1 has details twice (a duplicate), product 2 none (it goes).
        Exec(c, "INSERT INTO TProductMain (nID, sSKU, sEAN, nState) VALUES (1, 'P''1', 'EAN\\1', 0)");
        Exec(c, "INSERT INTO TProductMain (nID, sSKU, nState) VALUES (2, 'P2', 0)");
        Exec(c, "INSERT INTO TProductMinor (nID, nSubID, sTitle) VALUES (1, 1, 'First')");
        Exec(c, "INSERT INTO TProductMinor (nID, nSubID, sTitle) VALUES (1, 2, 'Second')");
        // One name over connections 3 and 7; another over 3 and 5, where 3 is then handled already.
        Exec(
            c,
            "INSERT INTO TProductMap (nID, sName, nConnectID, sSKU, nProductID) VALUES (1, 'Shop \\''A''', 3, 'a', 1)");
        Exec(
            c,
            "INSERT INTO TProductMap (nID, sName, nConnectID, sSKU, nProductID) VALUES (2, 'Shop \\''A''', 7, 'b', 1)");
        Exec(c, "INSERT INTO TProductMap (nID, sName, nConnectID, sSKU, nProductID) VALUES (3, 'Zed', 3, 'c', 1)");
        Exec(c, "INSERT INTO TProductMap (nID, sName, nConnectID, sSKU, nProductID) VALUES (4, 'Zed', 5, 'd', 1)");
        // Customers: 10, 11 used; 13 unused goes; 14 a supplier stays; 15 marked deleted goes.
        for (const char* row : {"10, 0, 0", "11, 1, 0", "13, 0, 0", "14, 2, 0", "15, 2, 1"})
            Exec(c, CString("INSERT INTO TCustomer (nCustSeq, nType, nState) VALUES (") + row + ")");
    }
    {
        // A memo of exactly 20000 characters is cut to 19990.
        CDatabaseConnection c;
        c.m_database.ExecuteSQL("UPDATE TOrder SET mNotes = ? WHERE nOrderSeq = 1",
                                {CDBValue::FromText(std::string(20000, 'm'))});
    }
    WriteWholeFile(Home() + "QW_CADOrders.blk", "x");

    CRepairOptions options;
    for (bool& on : options.on) on = true;
    CDatabaseRepair run(options, false);
    ASSERT_TRUE(run.Run()) << Joined(run.GetLines());
    const CStringArray& lines = run.GetLines();
    // The closing line differs on MariaDB, and no backup zip may appear in the site folder there,
    // while the embedded site must have one.
    const bool mySql = GetParam() == Engine::MariaDb;
    EXPECT_TRUE(HasLine(lines, mySql ? "Completed Repair" : "Completed Compact and Repair")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "...There is 1 order without any order lines. These will be removed"));
    EXPECT_TRUE(HasLine(lines, "...1 order removed"));
    EXPECT_TRUE(HasLine(lines, "...There is 1 product without any product details. These will be removed"));
    EXPECT_TRUE(HasLine(lines, "Duplicate Found : SKU:P'1 (First), ID=1 is a duplicate with SKU P'1 (Second), ID=1)"));
    // The count goes by order lines: all four belong to order 1, each with its own lost product.
    EXPECT_TRUE(HasLine(lines,
                        "...There are 4 orders linked to products without any product details (where the "
                        "product has been removed). These orders will need to be reampped to products using the "
                        "SKUs."));
    EXPECT_TRUE(HasLine(lines, "Order S-1 with Product SKU GONE was not successfully remapped"));
    EXPECT_TRUE(HasLine(lines, "Order S-1 with Product SKU P'1 was successfully remapped"));
    EXPECT_TRUE(HasLine(lines, "Order S-1 with Product SKU MAPPED was successfully remapped"));
    EXPECT_TRUE(HasLine(lines, "Order S-1 with Product SKU nope was successfully remapped"));
    EXPECT_EQ(Count("SELECT count(*) FROM TOrderLine WHERE nProductSeq = 1"), 3);
    // A line that matches nothing is set to -1 and no longer names the removed product 99; the
    // three others now point at product 1.
    EXPECT_EQ(Count("SELECT nProductSeq FROM TOrderLine WHERE nOrderLineSeq = 1"), -1);
    // Of the connections that share a name the highest number wins, so the Shop row on 3 moves to
    // 7 and two rows then have 7.
    EXPECT_TRUE(HasLine(lines, "These will be updated to ID 7"));
    EXPECT_TRUE(HasLine(lines, "Your Products have been updated to use the latest connection"));
    EXPECT_TRUE(HasLine(lines, "...There is 1 order that have memo fields that are too long. These will be fixed"));
    EXPECT_TRUE(HasLine(lines, "Removing " + Home() + "QW_CADOrders.blk"));
    EXPECT_EQ(mySql, SiteFiles("QW_Orders_[0-9]{14}\\.zip").empty());

    EXPECT_EQ(Count("SELECT count(*) FROM TOrder WHERE nOrderSeq = 2"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM TOrder WHERE nOrderSeq = 3"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM TProductMain"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM TProductMap WHERE nConnectID = 7"), 2);
    // The second name was not offered: its connection 3 had been handled.
    EXPECT_EQ(Count("SELECT count(*) FROM TProductMap WHERE sName = 'Zed' AND nConnectID = 3"), 1);
    int asked = 0;
    // Find gives -1 when the text is missing, so the comparison adds 1 for each box that holds the
    // question.
    for (const CString& b : boxes) asked += b.Find("would you like to fix this?") >= 0;
    EXPECT_EQ(asked, 1);
    // LEN is not a function of SQLite or MariaDB, so the statement is adapted first.
    EXPECT_EQ(Count(SqlLengthFunction("SELECT LEN(mNotes) FROM TOrder WHERE nOrderSeq = 1")), 19990);
    CDatabaseConnection c;
    CStringArray customers;
    c.QueryStringList("SELECT nCustSeq FROM TCustomer ORDER BY nCustSeq", customers);
    ASSERT_EQ(customers.GetSize(), 3);
    EXPECT_STREQ(customers[0], "10");
    EXPECT_STREQ(customers[1], "11");
    EXPECT_STREQ(customers[2], "14");
    EXPECT_FALSE(PathFileExists(Home() + "QW_CADOrders.blk"));
    // The time of the last compaction is recorded on both engines, and is not earlier than the
    // run's start.
    EXPECT_TRUE(GetLastCompactTime().GetTime() >= run.GetStartTime().GetTime());
}

TEST_P(DatabaseRepairTest, CustomersWithoutOrdersGoInBatchesOfAThousand) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection c;
        c.m_database.BeginTrans();
        // Customers 1 to 2502 get type 0 and the last gets type 3; no order names that one, and it
        // still has to stay.
        for (int i = 1; i <= 2503; ++i) {
            CString sql;
            sql.Format("INSERT INTO TCustomer (nCustSeq, nType, nState) VALUES (%d, %d, 0)", i, i == 2503 ? 3 : 0);
            Exec(c, sql);
        }
        c.m_database.CommitTrans();
        // 2501 is only a delivery customer, 2502 only an invoice customer; 2504 is marked deleted but an order
        // (itself deleted) still names it; 2505 is a supplier marked deleted.
        Exec(c, "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq) VALUES (1, 2502, 2501)");
        Exec(c, "INSERT INTO TCustomer (nCustSeq, nType, nState) VALUES (2504, 0, 1)");
        Exec(c, "INSERT INTO TCustomer (nCustSeq, nType, nState) VALUES (2505, 2, 1)");
        Exec(c, "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, nState) VALUES (2, 2504, 2504, 1)");
        long statements = 0;
        ASSERT_TRUE(RemoveCustomersWithoutOrders(c, &statements));
        // Removed are 1 to 2500 and 2505, 2501 customers in all: two statements of 1000 and one of
        // 501.
        EXPECT_EQ(statements, 3);
    }
    CDatabaseConnection c;
    CStringArray left;
    c.QueryStringList("SELECT nCustSeq FROM TCustomer ORDER BY nCustSeq", left);
    // 2504 stays although it is marked deleted and so is its order: being named by an order is
    // enough.
    ASSERT_EQ(left.GetSize(), 4);
    EXPECT_STREQ(left[0], "2501");
    EXPECT_STREQ(left[1], "2502");
    EXPECT_STREQ(left[2], "2503");
    EXPECT_STREQ(left[3], "2504");
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseRepairTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

TEST_P(DatabaseRepairSqliteTest, CompactionKeepsTheRowsAndZipsTheBackup) {
    OpenSite();
    SeedOrders(2000);
    {
        CDatabaseConnection c;
        // Deleting 1800 of 2000 orders leaves free pages in the file, which SQLite by default does
        // not give back by itself, so the size taken next is still the large one.
        Exec(c, "DELETE FROM TOrder WHERE nOrderSeq > 200");
    }
    const long long before = GetFileSizeByName(SiteFile());
    CRepairOptions options;
    CDatabaseRepair run(options, true);
    ASSERT_TRUE(run.Run()) << Joined(run.GetLines());
    EXPECT_LT(GetFileSizeByName(SiteFile()), before);
    EXPECT_EQ(Count("SELECT count(*) FROM TOrder"), 200);
    // The lines of the 1800 deleted orders are still there: compaction must carry rows over as
    // they are, orphans included.
    EXPECT_EQ(Count("SELECT count(*) FROM TOrderLine"), 2000);
    // One zip named by the run's time holding the database; no copy left behind.
    auto zips = SiteFiles("QW_Orders_[0-9]{14}\\.zip");
    ASSERT_EQ(zips.size(), 1u);
    EXPECT_TRUE(SiteFiles("QW_Orders_[0-9]{14}\\.mdb").empty());
    CStringArray entries;
    ASSERT_TRUE(ListZipEntries(Home() + "websites/Test Site/" + zips[0].c_str(), entries));
    ASSERT_EQ(entries.GetSize(), 1);
    EXPECT_STREQ(entries[0], "QW_Orders.mdb");
    // The stamp is the run's start to the second (the zip is named before the waits).
    CString stamp = run.GetStartTime().Format("%Y%m%d%H%M");
    // QW_Orders_ is 10 characters long, so the stamp begins at offset 10. The format stops at
    // minutes, so the last two digits of the stamp are not compared.
    EXPECT_EQ(zips[0].find(stamp.GetString()), 10u);
    // A second run in the same second range gets its own zip.
    CDatabaseRepair again(options, true);
    ASSERT_TRUE(again.Run());
    // The pattern allows a 2 after the 14 digits, for a zip whose name would otherwise equal that
    // of the first run.
    EXPECT_GE(SiteFiles("QW_Orders_[0-9]{14}2?\\.zip").size(), 2u);
    EXPECT_EQ(Count("SELECT count(*) FROM TOrder"), 200);
}

TEST_P(DatabaseRepairSqliteTest, EachOptionAloneRunsToCompletion) {
    OpenSite();
    SeedOrders(5);
    for (int option = 0; option < CRepairOptions::COUNT; ++option) {
        SCOPED_TRACE(option + 1);
        CRepairOptions options;
        // Exactly one option is on in each round, so a step that relies on another option having
        // run shows up here.
        for (int i = 0; i < CRepairOptions::COUNT; ++i) options.on[i] = i == option;
        CDatabaseRepair run(options, false);
        EXPECT_TRUE(run.Run()) << Joined(run.GetLines());
        EXPECT_TRUE(HasLine(run.GetLines(), "Completed Compact and Repair"));
        // The closing line is the same for all options; the line Compacted OK! may appear for
        // COMPACT alone.
        EXPECT_EQ(HasLine(run.GetLines(), "Compacted OK!"), option == CRepairOptions::COMPACT);
    }
    EXPECT_EQ(Count("SELECT count(*) FROM TOrder"), 5);
}

TEST_P(DatabaseRepairSqliteTest, SiteHeldOpenElsewhereEndsWithErrorsAndNoChange) {
    OpenSite();
    SeedOrders(20);
    {
        CDatabaseConnection c;
        Exec(c, "INSERT INTO TOrder (nOrderSeq, nState) VALUES (500, 0)");  // an order without lines
    }
    // Another program's connection, idle after a read.
    CDatabase other;
    other.OpenEx(GetDefaultConnectString());
    CString value;
    // The read makes sure that the file is really in use; the connection then stays open with
    // nothing running, and that alone must stop the repair.
    other.QueryReadOnly("SELECT count(*) FROM TOrder", value);
    const std::string bytes = ReadWholeFile(SiteFile());
    CRepairOptions options;
    // This check would remove order 500 if it ran, which is how the test sees that the refusal
    // comes first.
    options.on[CRepairOptions::CHECK_ORDERS] = true;
    CDatabaseRepair run(options, false);
    EXPECT_FALSE(run.Run());
    EXPECT_TRUE(HasLine(run.GetLines(), "Completed Compact and Repair (with errors)")) << Joined(run.GetLines());
    EXPECT_TRUE(HasLine(run.GetLines(),
                        "You cannot compact and repair the order database because another application has the "
                        "database open, please close them and try again"));
    other.Close();
    // Compared inside EXPECT_TRUE so that a failure does not print the whole database file.
    EXPECT_TRUE(ReadWholeFile(SiteFile()) == bytes);
    EXPECT_TRUE(SiteFiles("QW_Orders_.*").empty());
    EXPECT_EQ(Count("SELECT count(*) FROM TOrder WHERE nOrderSeq = 500"), 1);  // the checks did not run
    // A refused run records no time, so it still reads 0.
    EXPECT_EQ(GetLastCompactTime().GetTime(), 0);
}

// The child of the test below: runs the repair of the site in TVLO_TEST_ARG's program folder.
TEST_P(DatabaseRepairSqliteTest, ChildRunsTheRepair) {
    SKIP_UNLESS_CHILD();
    CString home = std::getenv("TVLO_TEST_ARG");
    // The fixture has already set this process up. Both variables are now pointed at the parent's
    // folder, and the registry store and the cached program folder are dropped so that they are
    // found again from there, before the site is named.
    ScopedEnv homeEnv("TVLO_HOME", home);
    ScopedEnv odbcEnv("ODBCINI", home + "odbc.ini");
    CloseRegistryStore();
    ResetProgramFolderCache();
    MakeSiteDatabaseName("Test Site", "", "VN", 30);
    CRepairOptions options;
    CDatabaseRepair run(options, true);
    run.Run();
}

TEST_P(DatabaseRepairSqliteTest, RepairKilledPartWayLeavesASiteThatOpens) {
    OpenSite();
    // Enough rows to keep the child busy until the parent has seen its file and killed it.
    SeedOrders(30000);
    const long orders = Count("SELECT count(*) FROM TOrder");
    // Killed once the backup is zipped (while repairing), once the compacted copy is being written.
    for (const char* moment : {"QW_Orders_[0-9]{14}\\.zip", "QW_Orders_[0-9]{14}\\.mdb"}) {
        SCOPED_TRACE(moment);
        // Files from the round before would match at once, before the new child had done anything.
        for (auto& f : SiteFiles("QW_Orders_.*")) fs::remove(std::string(Home() + "websites/Test Site/") + f);
        HANDLE child = StartChild("*DatabaseRepairSqliteTest.ChildRunsTheRepair*", "repair", Home(), "database_tests");
        ASSERT_NE(child, nullptr);
        bool seen = false;
        // Polls every 2 ms for up to 3000 rounds, at least 6 seconds in all; the loop ends early
        // once the moment is seen.
        for (int i = 0; i < 3000 && !seen; ++i) {
            // The backup copy also matches the second pattern: wait for the zip first.
            seen = !SiteFiles(moment).empty() && !SiteFiles("QW_Orders_[0-9]{14}\\.zip").empty();
            if (!seen) usleep(2000);
        }
        // The 9 is the exit code: getting it back below shows that the child was stopped by this
        // call and had not finished on its own.
        TerminateProcess(child, 9);
        EXPECT_TRUE(seen);
        EXPECT_EQ(FinishChild(child), 9u) << "the run ended before it was killed";
        ResetDatabaseModeFlags();
        EXPECT_EQ(Count("SELECT count(*) FROM TOrder"), orders);
        EXPECT_EQ(Count("SELECT count(*) FROM TOrderLine"), orders);
        CString reason;
        EXPECT_TRUE(CheckSiteDatabaseFile(SiteFile(), "VN_PROD_VER", &reason)) << reason;
    }
    // And the next run ends as an uninterrupted one.
    CRepairOptions options;
    // Starts with whatever the second kill left in the folder, since files are removed only at the
    // start of a round.
    CDatabaseRepair run(options, true);
    EXPECT_TRUE(run.Run()) << Joined(run.GetLines());
    EXPECT_EQ(Count("SELECT count(*) FROM TOrder"), orders);
}

// Only SQLite: these tests look at the site file and the backups beside it, which a server site
// does not have.
INSTANTIATE_TEST_SUITE_P(Engines, DatabaseRepairSqliteTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
