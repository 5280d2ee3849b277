// The site copy from a local site into the current site, SQLite and MariaDB.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ChildRole.h"
#include "SiteAtVersion.h"
#include "SiteEngines.h"
#include "SiteRows.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "database/SiteCopy.h"
#include "platform/Process.h"

namespace {

// Runs CopySiteFrom against a real destination and checks the outcome in three places: table
// dumps, the buffered log lines and the message boxes. A test opens the destination as the current
// site, builds a local source beside it, copies, then compares the dumps of both databases. The
// site globals and theLog are shared by the whole process, so the fixture snapshots the globals
// around a copy and points the log at its own list box for the length of a test. One suite runs on
// the engines in ALL_ENGINES and a second one on SQLite alone. The last test runs the copy in a
// child process, so that it can be killed part-way.
class SiteCopyTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        theLog.SetListBox(m_list.GetSafeHwnd());
        // Logged and LogText read the buffered lines, so buffering must be on before a test copies
        // anything.
        theLog.SetBufferOnly(true);
    }
    void TearDown() override {
        // theLog outlives the fixture, so it has to let go of the window of m_list before that
        // member is destroyed.
        theLog.SetListBox(nullptr);
        theLog.SetBufferOnly(false);
        SiteEngineTest::TearDown();
    }
    // The destination is the current site, holding rows of its own.
    void OpenDestination() {
        // The site must be current before the connection is made, because the connection takes no
        // name and opens whichever site is current.
        OpenSite();
        m_destination = std::make_unique<CDatabaseConnection>();
        // Four rows a table numbered from 9000, while the sources number theirs from 100: a
        // destination row that survives a copy can't pass for a copied one.
        FillSite(m_destination->m_database, 4, 9000);
    }
    CDatabase& Destination() { return m_destination->m_database; }
    // Compares the whole line after trimming, so "1 lines copied" is not found inside "1 lines
    // copied (1 % complete)". Use LogText().Find for part of a line.
    bool Logged(const char* line) const {
        const CStringArray& lines = theLog.GetBufferedLines();
        for (int i = 0; i < lines.GetSize(); ++i) {
            CString l = lines[i];
            l.Trim();
            if (l == line) return true;
        }
        return false;
    }
    CString LogText() const {
        CString all;
        const CStringArray& lines = theLog.GetBufferedLines();
        for (int i = 0; i < lines.GetSize(); ++i) all += lines[i] + "\n";
        return all;
    }
    // The globals that say which site is current. The defaulted comparison covers each field, so
    // another global that a copy must restore has to be added both here and in State().
    struct SiteState {
        CString dsnBase, local, remote;
        bool useLocal;
        BOOL mySql;
        BYTE remoteDb;
        CString user;
        bool operator==(const SiteState&) const = default;
    };
    static SiteState State() {
        // Filled by position: the values must stay in the order in which SiteState declares its
        // fields.
        return {g_strDsnBaseName, GetLocalSiteName(), GetRemoteSiteName(), GetUseLocalSites(),
                IsMySqlMode(),    g_bRemoteDatabase,  g_strDbUser};
    }
    CMemoryListBox m_list;
    std::unique_ptr<CDatabaseConnection> m_destination;
};

// Reads the first field of the first row as text and converts it, so it serves for one numeric
// value of any kind, such as a length or a version, and not just for counts.
long Count(CDatabase& db, const char* sql) {
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, sql);
    CString v;
    rs.GetFieldValue(0, v);
    return atol(v);
}

TEST_P(SiteCopyTest, ReplacesEveryTableWithTheSourceRowsAndPutsTheSiteBack) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDestination();
    CDatabase source;
    MakeLocalSite(Home(), "Source Site", source);
    FillSite(source, 30, 100);
    source.ExecuteSQL("INSERT INTO TOrder (ID, sPaymentDate, nColourSeq) VALUES (1, NULL, 0)");
    source.ExecuteSQL("INSERT INTO TOrder (ID, sPaymentDate, nColourSeq) VALUES (2, '', 0)");
    // Taken after the source is made, so a difference later can only come from the copy.
    SiteState before = State();

    CopySiteFrom("Source Site");

    EXPECT_TRUE(State() == before);
    // The text after << is evaluated only when the check fails, so boxes[0] is never read from an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(DumpSite(Destination()), DumpSite(source));
    // Both the NULL and the empty payment date must arrive as NULL, while the colour number 0 must
    // stay 0 and not become NULL.
    EXPECT_EQ(Count(Destination(),
                    "SELECT count(*) FROM TOrder WHERE ID IN (1, 2) AND sPaymentDate IS NULL AND "
                    "nColourSeq = 0"),
              2);
    EXPECT_EQ(Count(Destination(), "SELECT Len(sValue) FROM TText WHERE ID = 100"), 25000);
    // The doubled quote is a single quote in the value; together with the backslash and the
    // non-ASCII letters it shows that the text is neither cut nor altered on its way through SQL.
    EXPECT_EQ(Count(Destination(), "SELECT count(*) FROM TCustomer WHERE sName = '\xC3\xA9\xC3\x9F\xC2\xA3''\\2'"), 1);
    EXPECT_EQ(Count(Destination(), "SELECT VNVersion FROM VN_PROD_VER WHERE VNProduct = 'TVLO'"), CURRENT_SCHEMA_VERSION);
    // Orders are the 30 filled rows and the 2 added above. The total is 12 tables of 30 rows,
    // those 2, the version row and the company row: 360 + 2 + 1 + 1 = 364. Progress shows at every
    // third row (364 / 100 = 3), so the last such line is at 363, and 363 * 100 / 364 rounds down
    // to 99.
    for (const char* line :
         {"Copying site details to new site", "Validating existing site", "Setting up new site",
          "Finding number of lines to copy", "Orders found : 32", "Total lines to copy : 364", "Copying lines",
          "Removing existing lines (in destination) from Orders", "Copying Orders", "Copied Orders",
          "363 lines copied (99 % complete)", "Copied site details to new site Complete"})
        EXPECT_TRUE(Logged(line)) << line << "\n" << LogText();
}

TEST_P(SiteCopyTest, ARowThatCannotBeSavedIsSkippedAndATableThatCannotBeReadIsKept) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDestination();
    // Only the destination has this index, so the source can hold equal SKUs that the destination
    // then rejects.
    Destination().ExecuteSQL("CREATE UNIQUE INDEX IDXTestMapSku ON TProductMap (sSKU)");
    CDatabase source;
    MakeLocalSite(Home(), "Source Site", source);
    FillSite(source, 3, 100);
    // A comparison with NULL is not true, so rows without a product number need the second
    // condition.
    source.ExecuteSQL("UPDATE TProductMap SET sSKU = 'same' WHERE nProductID <> 0 OR nProductID IS NULL");
    source.ExecuteSQL("DROP TABLE TColour");
    source.ExecuteSQL("ALTER TABLE TCustomValues DROP COLUMN C7");
    // Dumped before the copy, since these two tables are expected to come through it unchanged.
    std::vector<std::string> colours = DumpTable(Destination(), "TColour");
    std::vector<std::string> values = DumpTable(Destination(), "TCustomValues");

    CopySiteFrom("Source Site");

    // The first row with the shared SKU is saved and the others are skipped; the destination's
    // four old rows are gone.
    EXPECT_EQ(Count(Destination(), "SELECT count(*) FROM TProductMap"), 1);
    EXPECT_NE(LogText().Find("Problems copying record"), -1) << LogText();
    EXPECT_EQ(DumpTable(Destination(), "TColour"), colours);
    EXPECT_NE(LogText().Find("Problems copying table TColour"), -1) << LogText();
    EXPECT_TRUE(Logged("Unable to copy Colours, the destination keeps its lines")) << LogText();
    // SQLite would read the missing column's name as its text.
    EXPECT_EQ(DumpTable(Destination(), "TCustomValues"), values);
    EXPECT_TRUE(Logged("Problems copying table TCustomValues: the source has no column C7")) << LogText();
    // A table that fails does not stop the others from being copied.
    EXPECT_EQ(DumpTable(Destination(), "TCustomer"), DumpTable(source, "TCustomer"));
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

TEST_P(SiteCopyTest, ColumnsLandByNameWhereTheDestinationListsThemInAnotherOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDestination();
    Destination().ExecuteSQL("DROP TABLE TColour");
    // The same columns in a different order: values copied by position would end up in the wrong
    // columns.
    Destination().ExecuteSQL("CREATE TABLE TColour (sName TEXT(255), nRGB LONG, ID COUNTER, nColourSeq LONG)");
    CDatabase source;
    MakeLocalSite(Home(), "Source Site", source);
    FillSite(source, 5, 100);

    CopySiteFrom("Source Site");

    EXPECT_EQ(DumpTable(Destination(), "TColour"), DumpTable(source, "TColour"));
    EXPECT_EQ(DumpTable(Destination(), "TOrder"), DumpTable(source, "TOrder"));
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

TEST_P(SiteCopyTest, AfterAnExceptionTheSiteIsTheDestinationAgainAndItsRowsAreKept) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDestination();
    CDatabase source;
    // A long site name asks its warning while the copy sets up the source:
    // the box throws.
    MakeLocalSite(Home(), "AVeryLongSourceSiteNameIndeed", source);
    FillSite(source, 3, 100);
    auto before = DumpSite(Destination());
    SiteState state = State();
    int calls = 0;
    SetMessageBoxBackend([&](HWND, const char* text, const char*, UINT) -> int {
        // Only the first box throws. Later ones are recorded, so the report of the error itself
        // can be checked below.
        if (calls++ == 0) throw std::runtime_error("box");
        boxes.push_back(text);
        return IDOK;
    });

    CopySiteFrom("AVeryLongSourceSiteNameIndeed");

    EXPECT_TRUE(State() == state);
    EXPECT_EQ(g_bErrorFlag, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("(Error code: "), -1) << boxes[0];
    EXPECT_EQ(DumpSite(Destination()), before);
    // This line is logged after a failure too: it marks the end of the copy, not its success.
    EXPECT_TRUE(Logged("Copied site details to new site Complete"));
}

// Tests are matched to this by suite name when the program starts, so the SiteCopyTest case
// further down runs on these engines as well.
INSTANTIATE_TEST_SUITE_P(Engines, SiteCopyTest, ALL_ENGINES, EngineName);

using SiteCopySqliteTest = SiteCopyTest;

TEST_P(SiteCopySqliteTest, RefusesAnyNameButAnotherSiteFolderWithItsDatabase) {
    OpenDestination();
    CDatabase source, collides;
    MakeLocalSite(Home(), "Source Site", source);
    FillSite(source, 3, 100);
    // "TestSite" names the destination's data source, not its own file.
    MakeLocalSite(Home(), "TestSite", collides);
    FillSite(collides, 3, 100);
    ASSERT_TRUE(MakeFolders(Home() + "websites/Empty"));
    auto before = DumpSite(Destination());
    // Several of these paths lead to the real source folder, so they must be refused for their
    // form and not because nothing is there. "Empty" is a folder without a database, and "Test
    // Site" is the destination itself.
    for (const char* name : {"Nope", "../websites/Source Site", "Source Site/.", "websites\\Source Site", "", "Empty",
                             "Test Site", "TestSite"}) {
        SCOPED_TRACE(name);
        // The buffer keeps the lines of earlier rounds, which would otherwise answer for this
        // name.
        theLog.ClearBufferedLines();
        CopySiteFrom(name);
        EXPECT_EQ(DumpSite(Destination()), before);
        EXPECT_FALSE(Logged("Copying lines")) << LogText();
        EXPECT_TRUE(Logged("Copied site details to new site Complete")) << LogText();
    }
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

// Total rows and the progress lines that must and must not be there.
struct ProgressCase {
    int stockRows;     // the source also holds its version row and company row
    bool otherTables;  // without them (but the version table) their counts fail: the total is below 0
    const char* present[3];
    const char* absent;
};

// With 248 stock rows the total is 250, so a line comes every 250 / 100 = 2 rows: row 2 is 0 %,
// row 4 is 1 %, and row 1 has none. With 97 the total is 99 and each row has its line.
TEST_P(SiteCopySqliteTest, OneProgressLineEachHundredthOfTheTotalEveryRowBelowAHundredNoPercentageBelowOne) {
    const ProgressCase cases[] = {
        {248,
         true,
         {"2 lines copied (0 % complete)", "4 lines copied (1 % complete)", "250 lines copied (100 % complete)"},
         "1 lines copied (0 % complete)"},
        {97,
         true,
         {"1 lines copied (1 % complete)", "2 lines copied (2 % complete)", "99 lines copied (100 % complete)"},
         "100 lines copied (101 % complete)"},
        {3, false, {"Total lines to copy : -7", "1 lines copied", "4 lines copied"}, "5 lines copied"},
    };
    OpenDestination();
    int n = 0;
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.stockRows);
        CString site;
        site.Format("Source%d", n++);
        CDatabase source;
        MakeLocalSite(Home(), site, source);
        FillTable(source, Table("TStockLog"), c.stockRows, 100);
        // Eleven tables go, the company table among them. Each failed count adds -1 to the 3 stock
        // rows and the version row: 4 - 11 = -7, though 4 rows are still copied.
        if (!c.otherTables)
            for (const SiteTable& t : GetSiteTables())
                if (CString(t.name) != "TStockLog" && CString(t.name) != "VN_PROD_VER")
                    source.ExecuteSQL(CString("DROP TABLE ") + t.name);
        theLog.ClearBufferedLines();
        CopySiteFrom(site);
        for (const char* line : c.present) EXPECT_TRUE(Logged(line)) << line << "\n" << LogText();
        EXPECT_FALSE(Logged(c.absent));
        if (!c.otherTables) {
            EXPECT_EQ(LogText().Find("% complete"), -1) << LogText();
        }
    }
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

TEST_P(SiteCopySqliteTest, ACountThatFailsAddsMinusOneQuietly) {
    OpenDestination();
    CStringArray tables, captions;
    for (const char* t : {"TColour", "TNoSuchTable", "TCompany"}) tables.Add(t);
    for (const char* c : {"Colours", "Nothing", "Companies"}) captions.Add(c);
    // Four filled colours, -1 for the table that does not exist, and four filled companies plus
    // the one a new site has: 8. Captions pair with tables by index and are what the log shows.
    EXPECT_EQ(CountRowsToCopy(*m_destination, tables, captions), 4 - 1 + 5);
    EXPECT_TRUE(Logged("Nothing found : -1")) << LogText();
    EXPECT_TRUE(Logged("Total lines to copy : 8")) << LogText();
    EXPECT_TRUE(boxes.empty());
}

// The alias shares the fixture class but is a suite of its own, which keeps its tests to SQLite;
// hence they have no MariaDB skip.
INSTANTIATE_TEST_SUITE_P(Engines, SiteCopySqliteTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace

namespace {

// The child of the killed copy: the destination site of the parent (its data
// source made already), copied into from "Source Site" until it is killed.
TEST(SiteCopyChild, Copy) {
    SKIP_UNLESS_CHILD();
    SetProductGeneration(30, true);
    // The parent follows the copy through this file, as it can't see the child's buffer.
    theLog.SetLogToFile(1);
    CString schema = getenv("TVLO_TEST_ARG");
    SiteOnEngine site;
    // The parent passes its schema name as the argument; an empty one means SQLite. The site is
    // attached, not made anew, so the parent's rows are still there.
    if (schema.IsEmpty()) site.Attach(Engine::Sqlite, "Test Site");
    else site.Attach(Engine::MariaDb, schema);
    CopySiteFrom("Source Site");
}

TEST_P(SiteCopyTest, AKilledCopyLeavesEveryTableAllOldOrAllNew) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDestination();
    CDatabase source;
    MakeLocalSite(Home(), "Source Site", source);
    FillSite(source, 30, 100);
    // Makes these two tables long enough for the kill to land while their rows are being copied.
    FillTable(source, Table("TStockLog"), 20000, 1000);
    FillTable(source, Table("TOrder"), 5000, 1000);
    const auto sourceRows = DumpSite(source);
    const char* marks[] = {"Copying Stock Log lines", "Copying Orders"};
    for (const char* mark : marks) {
        SCOPED_TRACE(mark);
        // Taken anew for each mark, since the first killed copy may already have replaced some
        // tables.
        const auto before = DumpSite(Destination());
        CString log = GetProgramFilePath("VantorelLog.txt");
        // A mark left in the log by an earlier run would be seen at once, before the child had
        // copied anything.
        DeleteFile(log);
        HANDLE child = StartChild("SiteCopyChild.Copy", "copy", m_schema, "database_tests");
        ASSERT_NE(child, nullptr);
        bool seen = false;
        // Waits at least 30 seconds in all (3000 pauses of 10 ms) before giving up on the mark.
        for (int i = 0; i < 3000 && !seen; ++i) {
            seen = ReadFileText(log).Find(mark) >= 0;
            if (!seen) Sleep(10);
        }
        EXPECT_TRUE(seen);
        Sleep(5);
        TerminateProcess(child, 9);
        FinishChild(child);
        // If the copy had finished before the kill, every table would be new and the check below
        // would prove nothing.
        EXPECT_EQ(ReadFileText(log).Find("Copied site details to new site Complete"), -1) << "the copy ended first";
        auto after = DumpSite(Destination());
        for (size_t t = 0; t < after.size(); ++t) {
            SCOPED_TRACE(t);
            // Each table is compared whole, so a mix of old and new rows, or only part of the new
            // ones, matches neither side.
            EXPECT_TRUE(after[t] == before[t] || after[t] == sourceRows[t]) << after[t].size() << " rows";
        }
    }
}

}  // namespace
