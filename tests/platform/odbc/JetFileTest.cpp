// Access files of other programs through the layer: every table reads as
// mdb-export gives it, filtered, joined and ordered reads run on a private copy
// of the tables, every write is refused, a damaged file is refused at the
// open, and the file is never changed.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "JetSamples.h"
#include "TestSupport.h"
#include "platform/ProgramFolder.h"
#include "platform/odbc/JetFile.h"
#include "platform/odbc/JetFileConnection.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/Recordset.h"

namespace {

struct SampleTable {
    const char* file;
    const char* table;
    int yesNoColumn;  // -1 when none
};
const SampleTable kTables[] = {
    {"node-adodb.mdb", "Users", 4},    {"fruit.mdb", "Fruit", -1},        {"fruit.mdb", "Fruit Salad", -1},
    {"fruit.mdb", "Veggie Salad", -1}, {"fruit.mdb", "Muffin/Bread", -1}, {"fruit.mdb", "Dried", -1},
};

class JetFileTest : public ProgramFolderTest {
protected:
    // Opens a copy of the sample through an Access data source, as the programs do.
    void OpenSample(const char* name) {
        m_file = CopyJetSample(name, m_folder, "sample copy.mdb");
        m_bytes = ReadWholeFile(m_file);
        ASSERT_TRUE(ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, "DSN=jet;DBQ=" + m_file + ";"));
        m_db.OpenEx("ODBC;DSN=jet");
    }
    void TearDown() override {
        m_db.Close();
        if (!m_file.IsEmpty()) {
            EXPECT_TRUE(ReadWholeFile(m_file) == m_bytes) << "the Access file was changed";
        }
        ProgramFolderTest::TearDown();
    }
    // The message of the CDBException that run throws; empty when none.
    template <class Run>
    static CString ErrorOf(Run&& run) {
        try {
            run();
        } catch (CDBException* e) {
            CString text = e->m_strError;
            e->Delete();
            return text;
        }
        return CString();
    }

    // The folders of the tables' copies in the runtime folder.
    static std::vector<CString> CopyFolders() {
        const CString runtime = GetRuntimeFolder();
        std::vector<CString> found;
        if (DIR* dir = opendir(runtime)) {
            while (dirent* e = readdir(dir))
                if (std::string(e->d_name).rfind("jet-copy", 0) == 0) found.push_back(runtime + e->d_name + "/");
            closedir(dir);
        }
        return found;
    }

    TempFolder m_folder;
    CString m_file;
    std::string m_bytes;
    CDatabase m_db;
};

TEST_F(JetFileTest, EveryTableReadsAsMdbExportGivesIt) {
    for (const SampleTable& t : kTables) {
        SCOPED_TRACE(t.table);
        m_db.Close();
        OpenSample(t.file);
        EXPECT_STREQ(m_db.GetDbmsName(), "ACCESS");
        auto expected = MdbExportRows(m_file, t.table, m_folder);
        ASSERT_FALSE(expected.empty());
        // Access keeps True as -1; mdb-export writes 1.
        if (t.yesNoColumn >= 0)
            for (auto& row : expected) row[t.yesNoColumn] = row[t.yesNoColumn] == "1" ? "-1" : "0";
        CRecordset rs(&m_db);
        rs.Open(CRecordset::forwardOnly, "SELECT * FROM [" + CString(t.table) + "]");
        EXPECT_EQ(RecordsetRows(rs), expected);
        CString count;
        ASSERT_TRUE(m_db.QueryReadOnly("SELECT count(*) FROM [" + CString(t.table) + "]", count));
        EXPECT_EQ(atol(count), static_cast<long>(expected.size()));
    }
}

// A recordset of its own binds the columns: numbers, Yes/No, dates and the Chinese names.
TEST_F(JetFileTest, BoundFieldsReadJetValues) {
    class UserSet : public CRecordset {
    public:
        explicit UserSet(CDatabase* db) : CRecordset(db) { m_nFields = 4; }
        CString GetDefaultSQL() override { return "[Users]"; }
        void DoFieldExchange(CFieldExchange* fx) override {
            fx->SetFieldType(CFieldExchange::outputColumn);
            RFX_Long(fx, "[UserId]", m_id);
            RFX_Text(fx, "[UserName]", m_name, 1);
            RFX_Bool(fx, "[UserMarried]", m_married);
            RFX_Date(fx, "[UserBirthday]", m_birthday);
        }
        long m_id = 0;
        CString m_name;
        BOOL m_married = FALSE;
        CTime m_birthday;
    };
    OpenSample("node-adodb.mdb");
    UserSet rs(&m_db);
    rs.Open(CRecordset::snapshot);
    std::vector<CString> seen;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CString line;
        line.Format("%ld|%s|%d|%s", rs.m_id, rs.m_name, rs.m_married ? 1 : 0, rs.m_birthday.Format("%Y-%m-%d"));
        seen.push_back(line);
    }
    // The name is cut to one character, never inside a UTF-8 sequence.
    EXPECT_EQ(seen, (std::vector<CString>{"1|N|1|1989-01-25", "2|A|0|1988-12-18", "3|\xE5\xBC\xA0|1|1986-12-18"}));
    // Edit and Update would write: refused, the file unchanged (checked at the end).
    rs.MoveFirst();
    CString error = ErrorOf([&] {
        rs.Edit();
        rs.m_id = 7;
        rs.Update();
    });
    EXPECT_NE(error.Find(JET_FILE_READ_ONLY_TEXT), -1) << error.GetString();
}

TEST_F(JetFileTest, WritesAreRefusedWithTheClearMessage) {
    OpenSample("node-adodb.mdb");
    for (const char* sql : {"UPDATE [Users] SET UserSex = 'x'", "DELETE FROM [Users]",
                            "INSERT INTO [Users] (UserId, UserName, UserMarried) VALUES (9, 'x', 0)",
                            "CREATE TABLE T (a long)", "DROP TABLE [Users]"}) {
        SCOPED_TRACE(sql);
        CString error = ErrorOf([&] { m_db.ExecuteSQL(sql); });
        EXPECT_NE(error.Find(JET_FILE_READ_ONLY_TEXT), -1) << error.GetString();
    }
    // A transaction has nothing to keep: begun and committed without a word.
    EXPECT_TRUE(m_db.BeginTrans());
    EXPECT_TRUE(m_db.CommitTrans());
}

// Compact and repair would write: refused before anything is done, no backup beside it.
TEST_F(JetFileTest, CompactAndRepairAreRefused) {
    OpenSample("fruit.mdb");
    m_db.Close();
    for (const char* request : {"REPAIR_DB=\"", "COMPACT_DB=\""}) {
        SCOPED_TRACE(request);
        EXPECT_FALSE(ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, request + m_file + "\""));
        DWORD code = 0;
        char message[512] = {0};
        WORD length = 0;
        GetInstallerError(1, &code, message, sizeof message, &length);
        EXPECT_STREQ(message, JET_FILE_READ_ONLY_TEXT);
        EXPECT_FALSE(PathFileExists(m_file + ".bak"));
    }
}

using Rows = std::vector<std::vector<std::string>>;

long Number(const std::string& s) { return std::atol(s.c_str()); }

// Statements of every kind run on the copy of the tables they name: the driver's own
// conditions miss rows (WHERE [Fat] > 5 gives none in fruit.mdb), the copy's never.
// Each answer is worked out here from mdb-export's rows.
TEST_F(JetFileTest, FilteredJoinedAndOrderedReadsGiveMdbExportsRows) {
    TempFolder exports;
    const CString fruitFile = JetSample("fruit.mdb"), usersFile = JetSample("node-adodb.mdb");
    const Rows fruit = MdbExportRows(fruitFile, "Fruit", exports), dried = MdbExportRows(fruitFile, "Dried", exports),
               salad = MdbExportRows(fruitFile, "Fruit Salad", exports),
               users = MdbExportRows(usersFile, "Users", exports);
    ASSERT_FALSE(fruit.empty());
    ASSERT_FALSE(dried.empty());
    ASSERT_EQ(users.size(), 3u);
    auto inTable = [](const Rows& table, const std::string& name) {
        for (const auto& r : table)
            if (CString(r[0].c_str()).CompareNoCase(name.c_str()) == 0) return true;
        return false;
    };
    auto sorted = [](Rows rows) {
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    struct Case {
        const char* file;
        const char* sql;
        CDBParams params;
        Rows expected;
        bool ordered;  // false: compared as sets
    };
    Rows fat, fatPlus, sweetest, joined, dryNotSalad, bFruits, driedOnce;
    for (const auto& r : fruit) {
        if (Number(r[2]) > 5) fat.push_back({r[0]});
        if (Number(r[2]) > 5) fatPlus.push_back({r[0] + "!", std::to_string(Number(r[2]) + 1)});
        if (inTable(dried, r[0])) joined.push_back({r[0], r[1]});
        if (!r[0].empty() && (r[0][0] == 'b' || r[0][0] == 'B')) bFruits.push_back({r[0]});
    }
    for (const auto& r : dried) {
        if (!inTable(salad, r[0])) dryNotSalad.push_back({r[0]});
        if (!inTable(driedOnce, r[0])) driedOnce.push_back({r[0]});
    }
    Rows bySugar = fruit;
    std::stable_sort(bySugar.begin(), bySugar.end(), [](const auto& a, const auto& b) {
        return Number(a[4]) != Number(b[4]) ? Number(a[4]) > Number(b[4]) : a[0] < b[0];
    });
    for (size_t i = 0; i < 3 && i < bySugar.size(); ++i) sweetest.push_back({bySugar[i][0], bySugar[i][4]});
    std::sort(joined.begin(), joined.end());
    ASSERT_FALSE(fat.empty()) << "the sample has fruits with more than 5 of fat";
    ASSERT_FALSE(joined.empty());
    std::string bCount = std::to_string(bFruits.size());
    const Case cases[] = {
        {"fruit.mdb", "SELECT [Fruit] FROM [Fruit] WHERE [Fat] > 5", {}, fat, false},
        {"fruit.mdb", "SELECT TOP 3 [Fruit], Sugar FROM Fruit ORDER BY [Sugar] DESC, [Fruit]", {}, sweetest, true},
        {"fruit.mdb",
         "SELECT f.[Fruit], f.[Fiber] FROM [Fruit] AS f INNER JOIN [Dried] d ON f.[Fruit] = d.[Fruit] ORDER BY "
         "f.[Fruit]",
         {},
         joined,
         true},
        {"fruit.mdb",
         "SELECT [Dried].[Fruit] FROM [Dried] LEFT JOIN [Fruit Salad] ON [Dried].[Fruit] = [Fruit Salad].[Fruit] "
         "WHERE [Fruit Salad].[Fruit] IS NULL",
         {},
         dryNotSalad,
         false},
        {"fruit.mdb", "SELECT [Fruit] & '!', Fat + 1 FROM [Fruit] WHERE Fat > 5", {}, fatPlus, false},
        {"fruit.mdb", "SELECT DISTINCT Fruit FROM [Dried]", {}, driedOnce, false},
        // Text compares without case, as Jet does; the table named in another case is the same copy.
        {"fruit.mdb", "SELECT count(*) FROM [fruit] WHERE Fruit LIKE 'B%'", {}, {{bCount}}, true},
        {"fruit.mdb",
         "SELECT count(*) FROM fruit, dried WHERE fruit.Fruit = dried.Fruit",
         {},
         {{std::to_string(joined.size())}},
         true},
        // Dates compare with #date# literals; Yes/No is True as -1.
        {"node-adodb.mdb",
         "SELECT [UserName] FROM [Users] WHERE [UserBirthday] < #1988-12-19# ORDER BY UserBirthday",
         {},
         {{users[2][1]}, {users[1][1]}},
         true},
        {"node-adodb.mdb",
         "SELECT UserId FROM Users WHERE UserBirthday >= #12/18/1988# AND UserMarried = True",
         {},
         {{"1"}},
         true},
        {"node-adodb.mdb",
         "SELECT UserId, UserMarried FROM Users WHERE (UserMarried = TRUE OR UserSex = 'x') ORDER BY UserId",
         {},
         {{"1", "-1"}, {"3", "-1"}},
         true},
        {"node-adodb.mdb",
         "SELECT [UserSex] FROM [Users] WHERE [UserName] = ?",
         {CDBValue::FromText(users[2][1])},
         {{users[2][2]}},
         true},
        {"node-adodb.mdb",
         "SELECT UserId FROM Users WHERE UserId IN (SELECT UserId FROM Users WHERE UserSex = 'female')",
         {},
         {{"2"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        m_db.Close();
        OpenSample(c.file);
        // Twice on one connection: the table is copied once and read twice alike.
        for (int round = 0; round < 2; ++round) {
            CRecordset rs(&m_db);
            rs.m_params = c.params;
            CString error = ErrorOf([&] { rs.Open(CRecordset::forwardOnly, c.sql); });
            ASSERT_TRUE(error.IsEmpty()) << error.GetString();
            Rows read = RecordsetRows(rs);
            if (c.ordered) {
                EXPECT_EQ(read, c.expected);
            }
            else EXPECT_EQ(sorted(read), sorted(c.expected));
        }
    }
    // A recordset's filter and sort run too.
    m_db.Close();
    OpenSample("fruit.mdb");
    CRecordset rs(&m_db);
    rs.m_strFilter = "[Fat] > 5";
    rs.m_strSort = "[Fruit]";
    rs.Open(CRecordset::snapshot, "SELECT [Fruit] FROM [Fruit]");
    EXPECT_EQ(RecordsetRows(rs), sorted(fat));
    CString count;
    ASSERT_TRUE(m_db.QueryReadOnly("SELECT count(*) FROM [Fruit] WHERE [Fat] > 5", count));
    EXPECT_EQ(atol(count), static_cast<long>(fat.size()));
}

// A table the file lacks is named; a statement that would write gets the read-only message.
TEST_F(JetFileTest, MissingTablesAreNamedAndWritingReadsAreRefused) {
    OpenSample("fruit.mdb");
    struct Case {
        const char* sql;
        const char* error;
    };
    const Case cases[] = {
        {"SELECT * FROM [TOrder]", "has no table TOrder"},
        {"SELECT * FROM [Fruit] INNER JOIN [Nope] ON [Fruit].[Fruit] = [Nope].[Fruit]", "has no table Nope"},
        {"SELECT * FROM Fruit, [Muffin/Bread], Missing", "has no table Missing"},
        {"SELECT * INTO [Copy] FROM [Fruit]", JET_FILE_READ_ONLY_TEXT},
        {"SELECT Fruit FROM Fruit; DELETE FROM Fruit", JET_FILE_READ_ONLY_TEXT},
        {"DELETE FROM [Fruit]", JET_FILE_READ_ONLY_TEXT},
        {"SELECT * FROM", "incomplete input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        CString error = ErrorOf([&] {
            CRecordset rs(&m_db);
            rs.Open(CRecordset::forwardOnly, c.sql);
        });
        EXPECT_NE(error.Find(c.error), -1) << error.GetString();
        EXPECT_TRUE(CopyFolders().empty()) << "the copy is removed after a failure";
        // The one-value reads refuse a writing statement before it reaches the file.
        CString value;
        error = ErrorOf([&] { m_db.QueryReadOnly(c.sql, value); });
        if (c.error == std::string(JET_FILE_READ_ONLY_TEXT)) {
            EXPECT_FALSE(error.IsEmpty());
        }
        else EXPECT_NE(error.Find(c.error), -1) << error.GetString();
    }
    // The connection reads on after its errors.
    CString count;
    ASSERT_TRUE(m_db.QueryReadOnly("SELECT count(*) FROM [Muffin/Bread]", count));
    EXPECT_EQ(atol(count), static_cast<long>(MdbExportRows(m_file, "Muffin/Bread", m_folder).size()));
}

TEST(JetStatementTables, TheTablesAfterFromAndJoin) {
    const struct {
        const char* sql;
        std::vector<CString> tables;
    } cases[] = {
        {"SELECT * FROM [Fruit]", {"Fruit"}},
        {"SELECT a.x FROM Fruit AS a, [Fruit Salad] b, Dried WHERE a.x = b.x", {"Fruit", "Fruit Salad", "Dried"}},
        {"SELECT * FROM ([A] INNER JOIN [B] ON A.x = B.x) LEFT JOIN C ON B.y = C.y", {"A", "B", "C"}},
        {"SELECT x FROM T WHERE x IN (SELECT x FROM [U] WHERE y = 'FROM V') ORDER BY x", {"T", "U"}},
        {"SELECT count(*) FROM [Muffin/Bread] UNION SELECT count(*) FROM fruit JOIN FRUIT ON 1=1",
         {"Muffin/Bread", "fruit"}},
        {"SELECT 'a FROM b' AS [FROM x]", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(GetStatementTables(c.sql), c.tables) << c.sql;
}

// The copy lives in a private folder of the runtime folder, holds the tables as mdb-export
// gives them (numbers as numbers, dates as the site keeps them), and is gone after the
// connection closes and after a copy that failed.
TEST_F(JetFileTest, TheCopyIsPrivateAndGoneAfterCloseAndAfterAFailure) {
    // A runtime folder whose path holds a blank.
    TempFolder runtimeParent;
    ASSERT_EQ(::mkdir(runtimeParent.File("run time"), 0700), 0);
    ScopedEnv runtime("XDG_RUNTIME_DIR", runtimeParent.File("run time"));
    ASSERT_NE(GetRuntimeFolder().Find("run time/"), -1);
    auto copies = [&] { return CopyFolders(); };
    for (const char* name : {"node-adodb.mdb", "fruit.mdb"}) {
        SCOPED_TRACE(name);
        m_db.Close();
        OpenSample(name);
        EXPECT_TRUE(copies().empty()) << "nothing is copied before a statement";
        std::vector<const SampleTable*> tables;
        for (const SampleTable& t : kTables)
            if (std::string(t.file) == name) tables.push_back(&t);
        for (const SampleTable* t : tables) {
            CString count;
            ASSERT_TRUE(m_db.QueryReadOnly("SELECT count(*) FROM [" + CString(t->table) + "] WHERE 1 = 1", count));
        }
        const std::vector<CString> found = copies();
        ASSERT_EQ(found.size(), 1u);
        struct stat st {};
        ASSERT_EQ(stat(found[0], &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        const CString file = found[0] + "tables.db";
        ASSERT_EQ(stat(file, &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // The copy's own rows, read with SQLite itself.
        sqlite3* copy = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file, &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        for (const SampleTable* t : tables) {
            SCOPED_TRACE(t->table);
            Rows expected = MdbExportRows(m_file, t->table, m_folder);
            if (t->yesNoColumn >= 0)
                for (auto& row : expected) row[t->yesNoColumn] = row[t->yesNoColumn] == "1" ? "-1" : "0";
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(
                sqlite3_prepare_v2(copy, ("SELECT * FROM \"" + std::string(t->table) + "\" ORDER BY rowid").c_str(), -1,
                                   &st, nullptr),
                SQLITE_OK);
            Rows read;
            while (sqlite3_step(st) == SQLITE_ROW) {
                read.emplace_back();
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const unsigned char* v = sqlite3_column_text(st, c);
                    read.back().push_back(v ? reinterpret_cast<const char*>(v) : "");
                    // A number column holds numbers: compared as numbers, not as texts.
                    if (std::string(sqlite3_column_decltype(st, c)) == "INTEGER" && v && *v) {
                        EXPECT_EQ(sqlite3_column_type(st, c), SQLITE_INTEGER) << v;
                    }
                }
            }
            sqlite3_finalize(st);
            EXPECT_EQ(read, expected);
        }
        sqlite3_close(copy);
        m_db.Close();
        EXPECT_TRUE(copies().empty()) << "the copy is removed when the connection closes";
    }

    // A copy that fails half-way (the file may grow no further) is removed whole; the
    // next statement makes a new one.
    OpenSample("fruit.mdb");
    CString count;
    ASSERT_TRUE(m_db.QueryReadOnly("SELECT count(*) FROM [Dried]", count));
    ASSERT_EQ(copies().size(), 1u);
    const LONGLONG size = GetFileSizeByName(copies()[0] + "tables.db");
    ASSERT_GT(size, 0);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    limited.rlim_cur = static_cast<rlim_t>(size);
    auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    CString error = ErrorOf([&] {
        CRecordset rs(&m_db);
        rs.Open(CRecordset::forwardOnly, "SELECT * FROM [Fruit] ORDER BY [Fruit]");
    });
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, oldSignal);
    EXPECT_NE(error.Find("could not be copied"), -1) << error.GetString();
    EXPECT_TRUE(copies().empty()) << "a failed copy is removed";
    ASSERT_TRUE(
        m_db.QueryReadOnly("SELECT count(*) FROM [Fruit] INNER JOIN [Dried] ON [Fruit].Fruit = [Dried].Fruit", count));
    EXPECT_GT(atol(count), 0);
    EXPECT_EQ(copies().size(), 1u);
    m_db.Close();
    EXPECT_TRUE(copies().empty());
}

TEST_F(JetFileTest, AFileCutShortIsRefusedAtTheOpen) {
    for (const char* name : {"node-adodb.mdb", "fruit.mdb"}) {
        SCOPED_TRACE(name);
        std::string whole = ReadWholeFile(JetSample(name));
        for (size_t cut : {whole.size() / 2, whole.size() / 2 / 4096 * 4096, size_t(5000)}) {
            CString file = m_folder.File("cut.mdb");
            WriteWholeFile(file, whole.substr(0, cut));
            EXPECT_TRUE(IsJetDatabaseFile(file));
            CDatabase db;
            CString error = ErrorOf([&] { db.OpenEx("DRIVER={" ACCESS_DRIVER_NAME "};DBQ=" + file + ";"); });
            EXPECT_NE(error.Find("is damaged or incomplete"), -1) << cut << ": " << error.GetString();
            EXPECT_FALSE(db.IsOpen());
        }
    }
    // The whole files pass.
    CString reason;
    EXPECT_TRUE(CheckJetFilePages(JetSample("fruit.mdb"), {}, reason)) << reason.GetString();
}

TEST_F(JetFileTest, TheHeaderTellsJetFromSqlite) {
    CString sqlite = m_folder.File("site.mdb");
    {
        CDatabase db;
        db.OpenEx("DRIVER={" ACCESS_DRIVER_NAME "};DBQ=" + sqlite + ";");
        EXPECT_EQ(db.GetSqlTarget(), SqlTarget::Sqlite);
    }
    EXPECT_FALSE(IsJetDatabaseFile(sqlite));
    EXPECT_FALSE(IsJetDatabaseFile(m_folder.File("missing.mdb")));
    EXPECT_TRUE(IsJetDatabaseFile(JetSample("fruit.mdb")));
    std::string ace = ReadWholeFile(JetSample("fruit.mdb"));
    ace.replace(4, 15, "Standard ACE DB");
    WriteWholeFile(m_folder.File("ace.accdb"), ace);
    EXPECT_TRUE(IsJetDatabaseFile(m_folder.File("ace.accdb")));
}

// SQLite's locks are POSIX locks of the process: closing any other handle of
// the file would drop them. Looking at the header keeps them.
TEST_F(JetFileTest, LookingAtTheHeaderKeepsTheLocksOfOpenConnections) {
    CString path = m_folder.File("locked site.mdb");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path, &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE T (x); BEGIN IMMEDIATE; INSERT INTO T VALUES (1);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(IsJetDatabaseFile(path));
    // Another process cannot start writing while the first holds its lock.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A program of its own: a forked copy of this process would trust the copied lock table.
        const char* script =
            "import sqlite3, sys\n"
            "c = sqlite3.connect(sys.argv[1], timeout=0, isolation_level=None)\n"
            "try:\n"
            "    c.execute('BEGIN IMMEDIATE')\n"
            "except sqlite3.OperationalError:\n"
            "    sys.exit(0)\n"
            "sys.exit(1)\n";
        execlp("python3", "python3", "-c", script, path.GetString(), static_cast<char*>(nullptr));
        _exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the lock was lost";
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

}  // namespace
