// One SQLite site shared: two programs writing at once lose nothing, and an
// outside ODBC client (unixODBC's isql) sees the rows the programs wrote.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ChildRole.h"
#include "TestEngines.h"
#include "TestSupport.h"
#include "platform/odbc/Recordset.h"

// Two child processes insert rows through one data source at the same time, and the parent then
// counts rows, distinct keys and texts in a single query. The fixture creates the data source and
// the table before a test body runs, so a child only has to open "DSN=shared". The writer's part
// is itself a test here, skipped unless the process was started as a child. The last test commits
// three rows, then runs isql with its input and output redirected to files and compares what it
// printed.
extern char** environ;

namespace {

// Keep this at 100000 or less: the check folds both columns into nWriter * 100000 + nRow. With
// 3000 rows writer 1 ends at 102999 and writer 2 starts at 200000, so the keys can't meet.
const int kRowsPerWriter = 3000;

class WriteSet : public CRecordset {
public:
    // The field count must match the number of RFX calls in DoFieldExchange.
    explicit WriteSet(CDatabase* db) : CRecordset(db) { m_nFields = 3; }
    CString GetDefaultSQL() override { return "[TShared]"; }
    void DoFieldExchange(CFieldExchange* fx) override {
        fx->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(fx, "[nWriter]", m_nWriter);
        RFX_Long(fx, "[nRow]", m_nRow);
        RFX_Text(fx, "[sText]", m_sText);
    }
    long m_nWriter = 0, m_nRow = 0;
    CString m_sText;
};

class SharedSiteTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        file = Home() + "shared.mdb";
        ASSERT_TRUE(ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, "DSN=shared;DBQ=" + file + ";"));
        CDatabase db;
        db.OpenEx("ODBC;DSN=shared");
        db.ExecuteSQL("CREATE TABLE TShared (nWriter long, nRow long, sText TEXT(50))");
    }
    CString file;
};

// A writer: single statements, transactions and recordset inserts in turn,
// each reading the table between its writes.
TEST(SharedSiteChild, Writer) {
    SKIP_UNLESS_CHILD();
    // Read only after the skip check: outside a child the variable may be unset, and atol must not
    // get a null pointer.
    long writer = atol(getenv("TVLO_TEST_ARG"));
    CDatabase db;
    db.OpenEx("ODBC;DSN=shared");
    for (long i = 0; i < kRowsPerWriter; ++i) {
        CDBParams row = {CDBValue::FromLong(writer), CDBValue::FromLong(i), CDBValue::FromText("caf\xC3\xA9")};
        if (i % 3 == 0) {
            db.ExecuteSQL("INSERT INTO TShared (nWriter, nRow, sText) VALUES (?, ?, ?)", row);
        } else if (i % 3 == 1) {
            ASSERT_TRUE(db.BeginTrans());
            // Counting first makes the transaction a reader before it becomes a writer. SQLite can
            // refuse that step when another connection has written in between, so this order is
            // the hard case for two writers.
            CRecordset count(&db);
            count.Open(CRecordset::forwardOnly, "SELECT COUNT(*) FROM TShared");
            count.Close();
            db.ExecuteSQL("INSERT INTO TShared (nWriter, nRow, sText) VALUES (?, ?, ?)", row);
            ASSERT_TRUE(db.CommitTrans());
        } else {
            WriteSet rs(&db);
            rs.m_strFilter = "1 = 0";
            rs.Open();
            // AddNew comes before the fields are set, because it clears them for the new row.
            rs.AddNew();
            rs.m_nWriter = writer;
            rs.m_nRow = i;
            rs.m_sText = "caf\xC3\xA9";
            ASSERT_TRUE(rs.Update());
        }
    }
}

TEST_F(SharedSiteTest, TwoProgramsWritingOneSiteLoseNothing) {
    // Both children are started before either is waited for; otherwise their writes would never
    // overlap.
    HANDLE a = StartChild("SharedSiteChild.Writer", "writer", "1", "platform_odbc_tests");
    HANDLE b = StartChild("SharedSiteChild.Writer", "writer", "2", "platform_odbc_tests");
    EXPECT_EQ(FinishChild(a, 120000), 0u);
    EXPECT_EQ(FinishChild(b, 120000), 0u);
    CDatabase db;
    db.OpenEx("ODBC;DSN=shared");
    CRecordset rs(&db);
    // A lost row lowers the first count, a doubled one makes the first two differ. The third adds
    // 1 for each matching text; the rows hold lower-case "caf", so it reaches 6000 only if the
    // comparison ignores case.
    rs.Open(CRecordset::forwardOnly,
            "SELECT COUNT(*), COUNT(DISTINCT nWriter * 100000 + nRow), SUM(sText = 'CAF\xC3\xA9') FROM TShared");
    CString rows, distinct, texts;
    rs.GetFieldValue(0, rows);
    rs.GetFieldValue(1, distinct);
    rs.GetFieldValue(2, texts);
    EXPECT_EQ(atol(rows), 2 * kRowsPerWriter);
    EXPECT_EQ(atol(distinct), 2 * kRowsPerWriter);
    EXPECT_EQ(atol(texts), 2 * kRowsPerWriter);
}

// Runs a program by argument vector with standard input from one file and
// standard output to another; its exit status.
// In a sanitizer build the Jet extension carries the sanitizer runtime, which an
// outside program can load only when it comes first: the child preloads the
// runtime this test binary runs with.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
#if defined(__SANITIZE_ADDRESS__)
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t at = line.find('/');
        if (at != std::string::npos && line.find("/libasan.so") != std::string::npos) {
            std::string options = "ASAN_OPTIONS=detect_leaks=0";
            // Existing options are kept with the leak setting appended, and the old entries are
            // erased so that each name occurs once in the child's environment.
            for (auto it = env.begin(); it != env.end();) {
                if (it->rfind("ASAN_OPTIONS=", 0) == 0) options = *it + ":detect_leaks=0";
                if (it->rfind("ASAN_OPTIONS=", 0) == 0 || it->rfind("LD_PRELOAD=", 0) == 0) it = env.erase(it);
                else ++it;
            }
            env.push_back("LD_PRELOAD=" + line.substr(at));
            env.push_back(options);
            // The library is mapped in several pieces, so later lines would match again.
            break;
        }
    }
#endif
    return env;
}

// Gives the exit status, or -1 when the program could not be started or was ended by a signal.
int RunWithInput(const std::vector<std::string>& args, const std::string& input, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in order: standard error must be duplicated after descriptor 1 has been
    // opened on the output file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = ChildEnvironment();
    // These pointers borrow the strings in env, which must stay unchanged until the spawn call
    // returns.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SharedSiteTest, AnOutsideOdbcClientSeesTheRowsTheProgramsWrote) {
    {
        CDatabase db;
        db.OpenEx("ODBC;DSN=shared");
        db.BeginTrans();
        for (long i = 1; i <= 3; ++i)
            db.ExecuteSQL("INSERT INTO TShared (nWriter, nRow, sText) VALUES (?, ?, ?)",
                          {CDBValue::FromLong(7), CDBValue::FromLong(i), CDBValue::FromText("Row's text")});
        db.CommitTrans();
    }
    // The data source loads the Jet functions for the outside client too.
    std::string input = (Home() + "query.sql").str(), output = (Home() + "isql.out").str();
    WriteWholeFile(input.c_str(),
                   "SELECT nRow, jet_ucase(sText) FROM TShared WHERE nWriter = 7 AND sText = 'ROW''S TEXT' "
                   "ORDER BY nRow\n");
    ASSERT_EQ(RunWithInput({"isql", "shared", "-b", "-d|"}, input, output), 0) << ReadWholeFile(output.c_str());
    EXPECT_EQ(ReadWholeFile(output.c_str()), "1|ROW'S TEXT\n2|ROW'S TEXT\n3|ROW'S TEXT\n");
}

}  // namespace
