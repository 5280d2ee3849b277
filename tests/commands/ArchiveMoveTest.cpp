// Moving orders into an archive site on both engines: all or listed orders,
// overwrite on and off (a skipped order stays where it was), exactly the
// copied orders removed, the current site back on every way out, and a move
// that fails or is killed part-way loses no order.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <utility>

#include "../support/ChildRole.h"
#include "../support/SiteEngines.h"
#include "commands/ArchiveMove.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/ProductGeneration.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SiteSchema.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"

namespace {

// Runs MoveOrdersToArchiveSite between a source site and an archive and compares both sides as
// text. A new CDatabaseConnection opens whichever site is current, so that global name decides
// where every statement goes: SetUp fills the source with four orders, and OnArchive switches to
// the archive for one piece of work and back again. Move runs one request and checks that site
// name and data source are restored, while SourceOrders and ArchiveOrders flatten each side into a
// string. The kill test starts this program again as a child that keeps moving orders, ends it
// abruptly and looks for every order on either side.
class ArchiveMoveTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        // A fatal assertion ends only the function it stands in, so SetUp has to ask for the
        // failure itself before it goes on with a site that may not be open.
        if (HasFatalFailure()) return;
        // A SQLite site goes by its folder name under websites, a server site by its schema name;
        // the rest of the fixture uses the name without asking which it is.
        source = GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema;
        SetUseLocalSites(true);
        SetLocalSiteName(source);
        if (GetParam() == Engine::Sqlite) {
            archive = "Archive";
            ASSERT_TRUE(MakeFolders(Home() + "websites/Archive"));
            // SQLite takes an empty file as a valid database without tables, which
            // CreateSiteSchema can then fill.
            WriteWholeFile(Home() + "websites/Archive/QW_Orders.mdb", "");
        } else {
            // m_archiveSchema is set for the server only. On SQLite it stays empty, and that is
            // how TearDown knows there is no schema to drop.
            archive = m_archiveSchema = MariaDbServer::FromEnvironment().CreateDatabase();
        }
        // Needs archive to be set already, because OnArchive makes that the current site.
        OnArchive([](CDatabaseConnection& db) { ASSERT_TRUE(CreateSiteSchema(db)); });
        // Opened after OnArchive has switched back, so the four orders land in the source and the
        // archive starts empty.
        CDatabaseConnection db;
        for (long seq = 1; seq <= 4; ++seq) AddOrder(db, seq, "S" + Text(seq));
    }
    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp; the name is then empty unless the
        // schema was really created.
        if (!m_archiveSchema.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_archiveSchema);
        SiteEngineTest::TearDown();
    }
    static CString Text(long n) {
        CString s;
        s.Format("%ld", n);
        return s;
    }
    // An order with its customer, two lines and custom values.
    static void AddOrder(CDatabaseConnection& db, long seq, const CString& salesNum, const CString& title = "Mug") {
        ASSERT_TRUE(ExecuteBound(db, "INSERT INTO TCustomer (nCustSeq, sName, nType) VALUES (?, ?, 0)",
                                 {BoundLong(seq * 10), BoundText("O'Brien " + salesNum)}));
        ASSERT_TRUE(ExecuteBound(db,
                                 "INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, dGrandTotal, "
                                 "sOrderDate, nState) VALUES (?, ?, ?, ?, 12.5, '2020/01/01 10:00', 0)",
                                 {BoundLong(seq), BoundText(salesNum), BoundLong(seq * 10), BoundLong(seq * 10)}));
        // Two lines for each order is a number the other checks rely on: Orders prints it as the
        // count, and the kill test treats any other number as a damaged order.
        for (long line = 1; line <= 2; ++line)
            ASSERT_TRUE(ExecuteBound(db,
                                     "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, "
                                     "dPrice, nLineType) VALUES (?, ?, ?, ?, ?, 5, 0)",
                                     {BoundLong(seq), BoundLong(seq * 100 + line), BoundText("SKU" + Text(line)),
                                      BoundText(title), BoundLong(line)}));
        // One row for each order. The semicolon and bracket in the value must come through the
        // copy unchanged, and they show up in the expected strings as "gift; ];", where the last
        // semicolon is the row end added by Rows.
        ASSERT_TRUE(ExecuteBound(db, "INSERT INTO TCustomValues (nOrderSeq, C1) VALUES (?, ?)",
                                 {BoundLong(seq), BoundText("gift; ]")}));
    }
    // Runs work on a connection to the archive site, the current site put back after.
    template <class Work>
    void OnArchive(const Work& work) {
        // The call returns the name it replaces, which is kept for the way back.
        const CString previous = SetCurrentSiteName(archive);
        ASSERT_TRUE(NameSiteDataSource());
        {
            // The inner block closes the archive connection before the site is switched back. A
            // fatal assertion inside work leaves only work, so the lines that restore the source
            // still run.
            CDatabaseConnection db;
            ASSERT_TRUE(db.IsOpen());
            work(db);
        }
        SetCurrentSiteName(previous);
        NameSiteDataSource();
    }
    // Cells are joined with "|" and each row ends in ";", so a query without rows gives "" while a
    // count of nothing gives "0;". A null cell appears as empty text. Values are not escaped.
    static CString Rows(CDatabaseConnection& db, const char* sql) {
        std::vector<CStringArray> rows;
        EXPECT_TRUE(QueryBoundRows(db, sql, {}, rows)) << sql;
        CString text;
        for (const CStringArray& row : rows) {
            for (int i = 0; i < row.GetSize(); ++i) text += (i ? "|" : "") + row[i];
            text += ";";
        }
        return text;
    }
    // The orders of a site by sales number with their line titles and custom value.
    static CString Orders(CDatabaseConnection& db) {
        // The left joins keep an order visible when its lines or custom values are missing: it
        // would read "S3|0||;" instead of vanishing. The count also shows duplicates, since a
        // second custom row, or a second order with the same sales number, would turn 2 into 4.
        return Rows(db,
                    "SELECT o.sSalesNum, count(l.nOrderLineSeq), min(l.sItemTitle), min(v.C1) FROM TOrder o LEFT JOIN "
                    "TOrderLine l ON l.nOrderSeq = o.nOrderSeq LEFT JOIN TCustomValues v ON v.nOrderSeq = o.nOrderSeq "
                    "GROUP BY o.sSalesNum ORDER BY o.sSalesNum");
    }
    CString SourceOrders() {
        CDatabaseConnection db;
        return Orders(db) + "lines " + Rows(db, "SELECT count(*) FROM TOrderLine") + "values " +
               Rows(db, "SELECT count(*) FROM TCustomValues");
    }
    CString ArchiveOrders() {
        CString text;
        OnArchive([&](CDatabaseConnection& db) { text = Orders(db); });
        return text;
    }
    // ids holds nOrderSeq keys separated by commas, and an empty string means every order. The
    // checks on site name and data source run after each call, whether or not the move succeeded.
    // They are EXPECTs because a fatal assertion cannot be used in a function that returns a
    // value.
    ArchiveMoveResult Move(const CString& ids, bool overwrite, bool printFields = false) {
        CDatabaseConnection db;
        EXPECT_TRUE(db.IsOpen());
        ArchiveMoveRequest request;
        request.strArchiveSite = archive;
        request.strOrderIds = ids;
        request.bOverwrite = overwrite;
        request.bCopyPrintFields = printFields;
        const CString dsnBefore = g_strSiteDsnName;
        ArchiveMoveResult result = MoveOrdersToArchiveSite(db, request);
        EXPECT_EQ(GetCurrentSiteName(), source);
        EXPECT_EQ(g_strSiteDsnName, dsnBefore) << "the current site's data source is back";
        return result;
    }
    CString source, archive, m_archiveSchema;
};

TEST_P(ArchiveMoveTest, ExactlyTheOrdersTheArchiveReceivedLeaveTheSite) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The archive has S2 already, with other lines.
    OnArchive([](CDatabaseConnection& db) { AddOrder(db, 7, "S2", "Old"); });
    // The cases build on each other and must stay in this order: the second starts with only S2
    // left in the source and the "Old" S2 still in the archive. The removed column lists order
    // keys, not sales numbers, so "1,3,4" stands for S1, S3 and S4.
    const struct {
        const char* name;
        const char* ids;
        bool overwrite;
        const char* removed;
        const char* sourceAfter;
        const char* archiveAfter;
    } cases[] = {
        // Overwrite off: S2 is skipped and stays; the others are copied whole and leave.
        {"all, overwrite off", "", false, "1,3,4", "S2|2|Mug|gift; ];lines 2;values 1;",
         "S1|2|Mug|gift; ];S2|2|Old|gift; ];S3|2|Mug|gift; ];S4|2|Mug|gift; ];"},
        // Overwrite on: S2 replaces the archive's and leaves too.
        {"selected, overwrite on", "2", true, "2", "lines 0;values 0;",
         "S1|2|Mug|gift; ];S2|2|Mug|gift; ];S3|2|Mug|gift; ];S4|2|Mug|gift; ];"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveMoveResult result = Move(c.ids, c.overwrite);
        EXPECT_EQ(result.strRemoved, c.removed);
        EXPECT_FALSE(result.bRemovalFailed);
        EXPECT_EQ(SourceOrders(), c.sourceAfter);
        EXPECT_EQ(ArchiveOrders(), c.archiveAfter);
    }
    // The customers stay in the site they came from.
    CDatabaseConnection db;
    // SetUp gave the source one customer for each of its four orders, and the count is still 4
    // after all four orders have left.
    EXPECT_EQ(Rows(db, "SELECT count(*) FROM TCustomer"), "4;");
}

TEST_P(ArchiveMoveTest, AFailedMoveLosesNoOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    RecordMessageBoxes(boxes);
    const CString before = SourceOrders();
    // An archive that is no site, and one that does not open: nothing copied, nothing removed.
    for (const char* name : {"../x", "No Such Site"}) {
        ArchiveMoveRequest request;
        request.strArchiveSite = name;
        CDatabaseConnection db;
        const ArchiveMoveResult result = MoveOrdersToArchiveSite(db, request);
        EXPECT_TRUE(result.bArchiveNotOpened) << name;
        EXPECT_EQ(GetCurrentSiteName(), source);
    }
    EXPECT_EQ(SourceOrders(), before);
    // The archive refuses the lines of S3's copy: S3 is not copied and stays whole; the others move.
    OnArchive([&](CDatabaseConnection& db) {
        // The trigger sits in the archive and fires when a line is inserted, so the copy of an
        // order fails part-way. SQLSTATE 45000 is the general state for errors raised by a user's
        // own SQL.
        ASSERT_TRUE(ExecuteBound(db,
                                 GetParam() == Engine::Sqlite
                                     ? "CREATE TRIGGER refuse BEFORE INSERT ON TOrderLine WHEN NEW.sItemTitle = "
                                       "'Refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"
                                     : "CREATE TRIGGER refuse BEFORE INSERT ON TOrderLine FOR EACH ROW BEGIN IF "
                                       "NEW.sItemTitle = 'Refused' THEN SIGNAL SQLSTATE '45000'; END IF; END",
                                 {}));
    });
    {
        CDatabaseConnection db;
        // Both lines of order 3 get the title, so neither can enter the archive.
        ASSERT_TRUE(ExecuteBound(db, "UPDATE TOrderLine SET sItemTitle = 'Refused' WHERE nOrderSeq = 3", {}));
    }
    // One refused order does not stop the request: S1 moves and only its key is returned.
    // ArchiveOrders must show no S3 at all, since an order row left behind without its lines would
    // still be listed with a count of 0.
    EXPECT_EQ(Move("1,3", false).strRemoved, "1");
    EXPECT_EQ(ArchiveOrders(), "S1|2|Mug|gift; ];");
    // The site refuses the removal: the copies stay in the archive and every original stays whole.
    {
        CDatabaseConnection db;
        // This trigger sits in the source, where no order can be deleted from now on. S1 has
        // already left by then.
        ASSERT_TRUE(ExecuteBound(db,
                                 GetParam() == Engine::Sqlite
                                     ? "CREATE TRIGGER keep BEFORE DELETE ON TOrder BEGIN SELECT RAISE(ABORT, "
                                       "'kept'); END"
                                     : "CREATE TRIGGER keep BEFORE DELETE ON TOrder FOR EACH ROW SIGNAL SQLSTATE "
                                       "'45000'",
                                 {}));
    }
    // Here the copying works and only the deletion fails, so nothing may be reported as removed.
    const ArchiveMoveResult kept = Move("2,4", false);
    EXPECT_TRUE(kept.bRemovalFailed);
    EXPECT_EQ(kept.strRemoved, "");
    // Orders 2, 3 and 4 remain, which makes 3 x 2 = 6 lines and 3 custom values. Lower numbers
    // would mean that an order's child rows were deleted and not restored when the deletion of the
    // order itself failed.
    EXPECT_EQ(SourceOrders(), "S2|2|Mug|gift; ];S3|2|Refused|gift; ];S4|2|Mug|gift; ];lines 6;values 3;");
    // S2 and S4 are now in both sites. After a failed removal the rule is to have an order twice
    // rather than not at all.
    EXPECT_EQ(ArchiveOrders(), "S1|2|Mug|gift; ];S2|2|Mug|gift; ];S4|2|Mug|gift; ];");
}

TEST_P(ArchiveMoveTest, PrintFieldsAndCompanyReplaceTheArchives) {
    SKIP_SITE_WITHOUT_MARIADB();
    {
        CDatabaseConnection db;
        // Both tables are emptied first, so the source holds exactly the one row of each that is
        // inserted next.
        ASSERT_TRUE(ExecuteBound(db, "DELETE FROM TText", {}));
        ASSERT_TRUE(ExecuteBound(db, "DELETE FROM TCompany", {}));
        ASSERT_TRUE(ExecuteBound(db, "INSERT INTO TText (sField, sValue, nType) VALUES ('Footer', 'Thanks; ]', 2)", {}));
        // The text holds a quote and a single backslash. MySQL by default reads a backslash in a
        // literal as an escape and SQLite does not, so only a bound value gives the same text on
        // both.
        ASSERT_TRUE(ExecuteBound(db, "INSERT INTO TCompany (sCompany, sPostcode) VALUES (?, 'AB1')",
                                 {BoundText("O'Neil \\ Co")}));
    }
    OnArchive([](CDatabaseConnection& db) {
        // Without a company record in the archive, the first copy has to insert one; the second
        // move below meets that record and has to update it. The "Old" print field must be gone
        // after the copy, as the fields are replaced and not merged.
        ASSERT_TRUE(ExecuteBound(db, "DELETE FROM TCompany", {}));
        ASSERT_TRUE(ExecuteBound(db, "INSERT INTO TText (sField, sValue) VALUES ('Old', 'x')", {}));
    });
    EXPECT_EQ(Move("1", false, true).strRemoved, "1");
    OnArchive([](CDatabaseConnection& db) {
        // nCheckOp was left out of the insert, and the copy has to keep it empty: the row ends in
        // "|;" and not in "|0;".
        EXPECT_EQ(Rows(db, "SELECT sField, sValue, nType, nCheckOp FROM TText"), "Footer|Thanks; ]|2|;");
        EXPECT_EQ(Rows(db, "SELECT sCompany, sPostcode FROM TCompany"), "O'Neil \\ Co|AB1;");
    });
    // A second copy updates the archive's record rather than adding one.
    {
        CDatabaseConnection db;
        ASSERT_TRUE(ExecuteBound(db, "UPDATE TCompany SET sCompany = 'New'", {}));
    }
    EXPECT_EQ(Move("2", false, true).strRemoved, "2");
    OnArchive([](CDatabaseConnection& db) {
        EXPECT_EQ(Rows(db, "SELECT sCompany FROM TCompany"), "New;");
    });
}

// The child: moves every order from one site to the other and back, over and over, until it is killed.
TEST(ArchiveMoveChild, MovesBackAndForthUntilKilled) {
    // The loop below ends only by a failed assertion or a kill, so an ordinary run of the tests
    // must not enter it.
    SKIP_UNLESS_CHILD();
    // The argument is engine letter, source and archive, as in "S|Test Site|Archive". The search
    // starts at index 2, past the first bar, and finds the second at 11, so from is the 9
    // characters "Test Site" and to is the rest, "Archive".
    const CString arg = std::getenv("TVLO_TEST_ARG");
    const int bar = arg.Find('|', 2);
    CString from = arg.Mid(2, bar - 2), to = arg.Mid(bar + 1);
    SetProductGeneration(30, true);
    if (arg[0] == 'M') UseMariaDbServer(MariaDbServer::FromEnvironment());
    SetUseLocalSites(true);
    WriteWholeFile(GetProgramFilePath("moving"), "");
    std::string moves;
    for (;;) {
        // The site has to be named before the connection is opened, since the connection goes to
        // the site that is current at that moment.
        SetLocalSiteName(from);
        ASSERT_TRUE(NameSiteDataSource());
        {
            CDatabaseConnection db;
            ArchiveMoveRequest request;
            request.strArchiveSite = to;
            const ArchiveMoveResult moved = MoveOrdersToArchiveSite(db, request);
            ASSERT_FALSE(moved.bArchiveNotOpened);
        }
        // No ids are set, so a finished move leaves the from site without orders, and the swap
        // sends them all back in the next round.
        std::swap(from, to);
        moves += "x";
        // Written only after a move has returned, so the file's existence tells the parent that at
        // least one move went all the way.
        WriteWholeFile(GetProgramFilePath("moves"), moves);
    }
}

TEST_P(ArchiveMoveTest, AMoveKilledPartWayLosesNoOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    {
        CDatabaseConnection db;
        // One transaction around the 300 orders avoids a commit for every insert. Keys 10 to 309
        // stay clear of the 1 to 4 used by SetUp.
        ASSERT_TRUE(db.m_database.BeginTrans());
        for (long seq = 10; seq < 310; ++seq) AddOrder(db, seq, "K" + Text(seq));
        ASSERT_TRUE(db.m_database.CommitTrans());
    }
    const CString arg = CString(GetParam() == Engine::Sqlite ? "S|" : "M|") + source + "|" + archive;
    HANDLE child = StartChild("ArchiveMoveChild.MovesBackAndForthUntilKilled", "mover", arg, "commands_tests");
    // Killed in a later move, once one has gone all the way.
    for (int i = 0; i < 6000 && !PathFileExists(GetProgramFilePath("moves")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above lasts at most 6000 x 10 ms, one minute. This is an EXPECT so that the child
    // is still terminated below when the file never appears.
    EXPECT_TRUE(PathFileExists(GetProgramFilePath("moves"))) << "the child moved the orders";
    // Gives the child time to get into later moves. The kill may land inside a move or between
    // two, and the checks below have to hold for both.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The child gets no chance to clean up or roll back, so what keeps the orders whole is what
    // the databases had committed by then.
    TerminateProcess(child, 9);
    FinishChild(child);
    SetLocalSiteName(source);
    ASSERT_TRUE(NameSiteDataSource());
    // Every order is somewhere, and every order anywhere is whole: its two lines and its custom value.
    std::set<CString> found;
    // Run on both sites. An order caught between copy and removal is in both, so the sales numbers
    // go into a set, which counts it once.
    auto check = [&](CDatabaseConnection& db) {
        EXPECT_EQ(Rows(db, "SELECT count(*) FROM TOrder o WHERE (SELECT count(*) FROM TOrderLine l WHERE l.nOrderSeq "
                           "= o.nOrderSeq) <> 2 OR (SELECT count(*) FROM TCustomValues v WHERE v.nOrderSeq = "
                           "o.nOrderSeq) <> 1"),
                  "0;");
        // The query before this one looks only at orders that exist; this one finds lines whose
        // order is gone, as a half-finished removal would leave them.
        EXPECT_EQ(Rows(db, "SELECT count(*) FROM TOrderLine WHERE nOrderSeq NOT IN (SELECT nOrderSeq FROM TOrder)"),
                  "0;");
        CStringArray numbers;
        db.QueryStringList("SELECT sSalesNum FROM TOrder", numbers);
        for (int i = 0; i < numbers.GetSize(); ++i) found.insert(numbers[i]);
    };
    {
        CDatabaseConnection db;
        check(db);
    }
    OnArchive([&](CDatabaseConnection& db) { check(db); });
    // 4 orders from SetUp and 300 added here.
    EXPECT_EQ(found.size(), 304u) << "no order lost";
}

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveMoveTest, ALL_ENGINES, EngineName);

}  // namespace
