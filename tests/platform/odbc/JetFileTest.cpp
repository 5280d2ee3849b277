// Access files of other programs through the layer: every table reads as
// mdb-export gives it, every write and every other statement is refused, a
// damaged file is refused at the open, and the file is never changed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "JetSamples.h"
#include "TestSupport.h"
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
        std::vector<std::vector<std::string>> read;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            read.emplace_back();
            for (short c = 0; c < rs.GetODBCFieldCount(); ++c) {
                CString v;
                rs.GetFieldValue(c, v);
                read.back().push_back(v.GetString());
            }
        }
        EXPECT_EQ(read, expected);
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

// The driver's own conditions miss rows (WHERE [Fat] > 5 gives none in fruit.mdb): every
// statement but a plain read of a table is refused, never answered wrongly.
TEST_F(JetFileTest, OnlyPlainReadsOfOneTableRun) {
    struct Case {
        const char* sql;
        bool runs;
    };
    const Case cases[] = {
        {"SELECT * FROM [Fruit]", true},
        {"SELECT [Fruit], [Vit A] FROM [Fruit]", true},
        {"select Fruit,Fat from Fruit", true},
        {"SELECT COUNT(*) FROM [Muffin/Bread]", true},
        {"SELECT * FROM [Fruit] WHERE [Fat] > 5", false},
        {"SELECT * FROM [Fruit] ORDER BY [Fruit]", false},
        {"SELECT TOP 2 * FROM [Fruit]", false},
        {"SELECT DISTINCT Fruit FROM [Dried]", false},
        {"SELECT * FROM [Fruit], [Dried]", false},
        {"SELECT * FROM [Fruit] INNER JOIN [Dried] ON [Fruit].[Fruit] = [Dried].[Fruit]", false},
        {"SELECT Fruit FROM Fruit; DELETE FROM Fruit", false},
        {"SELECT Fat + 1 FROM [Fruit]", false},
        {"SELECT * FROM", false},
    };
    OpenSample("fruit.mdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        CString reason;
        EXPECT_EQ(IsSupportedJetFileRead(c.sql, reason), c.runs) << reason.GetString();
        CString error = ErrorOf([&] {
            CRecordset rs(&m_db);
            rs.Open(CRecordset::forwardOnly, c.sql);
        });
        if (c.runs) EXPECT_TRUE(error.IsEmpty()) << error.GetString();
        else EXPECT_NE(error.Find("cannot be run on an Access file from another program"), -1) << error.GetString();
    }
    CString missing = ErrorOf([&] {
        CRecordset rs(&m_db);
        rs.Open(CRecordset::forwardOnly, "SELECT * FROM [TOrder]");
    });
    EXPECT_NE(missing.Find("has no table TOrder"), -1) << missing.GetString();
    // A filter of a recordset is a condition too; so is a bound parameter.
    CString error = ErrorOf([&] {
        CRecordset rs(&m_db);
        rs.m_strFilter = "[Fat] = 0";
        rs.Open(CRecordset::forwardOnly, "SELECT * FROM [Fruit]");
    });
    EXPECT_NE(error.Find("cannot be run"), -1) << error.GetString();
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
