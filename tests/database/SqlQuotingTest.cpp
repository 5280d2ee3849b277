// Quoting of outside text for SQL literals, and its values on both engines.
#include <gtest/gtest.h>

#include <memory>

#include "ProgramStateTest.h"
#include "TestEngines.h"
#include "TestSupport.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "database/SqlQuoting.h"
#include "platform/odbc/Recordset.h"

namespace {
using SqlQuotingTest = ProgramStateTest;

// Values whose backslashes and quotes an engine could read as escapes.
const char* const kNastyValues[] = {
    "C:\\Labels\\", "O'Brien \\' OR 1=1 -- \\", "\\\\server\\share", "a\\'", "'\\", "\\", "it''s", "x\\nline",
};

// A recordset over the nID and sText columns of TNote, so that a value can also travel through
// AddNew, Edit and Update instead of statement text. The sOther column is not bound here.
class NoteSet : public CRecordset {
public:
    // m_nFields has to equal the number of RFX_ calls in DoFieldExchange, two here. Binding
    // another column means changing both.
    explicit NoteSet(CDatabase* db) : CRecordset(db) { m_nFields = 2; }
    CString GetDefaultSQL() override { return "[TNote]"; }
    void DoFieldExchange(CFieldExchange* fx) override {
        // The field type has to be set before the RFX_ calls, as it tells them that they deal with
        // result columns and not with parameters.
        fx->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(fx, "[nID]", m_nID);
        RFX_Text(fx, "[sText]", m_sText);
    }
    long m_nID = 0;
    CString m_sText;
};

class SqlQuotingEngineTest : public ProgramStateTest, public ::testing::WithParamInterface<Engine> {
protected:
    // For a server engine that is not available this returns early and m_conn stays null. A test
    // of this suite therefore has to start with SKIP_WITHOUT_MARIADB, before it touches m_conn.
    void SetUp() override {
        ProgramStateTest::SetUp();
        if (IsServer(GetParam()) && !MariaDbServer::FromEnvironment().Available()) return;
        m_engine.Open(GetParam(), Home());
        // The handle that Open made is closed again, and the tests work through a
        // CDatabaseConnection on the same connect string.
        m_engine.db.Close();
        if (IsServer(GetParam())) SetMySqlSetting(TRUE);
        m_conn = std::make_unique<CDatabaseConnection>(TRUE, m_engine.connect);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use m_conn without checking it again.
        ASSERT_TRUE(m_conn->IsOpen());
        ASSERT_TRUE(m_conn->ExecuteSQL("CREATE TABLE TNote (nID long, sText TEXT(100), sOther TEXT(100))"));
    }
    CString Stored(long id) {
        // Preset to a text that no test value equals, so a v left untouched by the query cannot
        // pass for a stored value.
        CString v = "<no row>";
        m_conn->QueryString(CStringF("SELECT sText FROM TNote WHERE nID = %ld", id), v);
        return v;
    }
    // The format must hold exactly one %ld. Values under test are joined on after the call, so a
    // percent sign in them would never be read as a format.
    static CString CStringF(const char* format, long n) {
        CString t;
        t.Format(format, n);
        return t;
    }
    // Declared before m_conn and so destroyed after it: the connection is gone before its engine
    // database is.
    EngineDatabase m_engine;
    std::unique_ptr<CDatabaseConnection> m_conn;
};

}  // namespace

// Only quotes are doubled. A backslash passes through as it is, with the MySQL setting off or on:
// a\'b becomes a\''b.
TEST_F(SqlQuotingTest, EscapeSqlQuotesDoublesQuotesAndMySqlBackslashes) {
    EXPECT_EQ(EscapeSqlQuotes("O'Neil's"), "O''Neil''s");
    EXPECT_EQ(EscapeSqlQuotes("a\\'b"), "a\\''b");
    // The same on a MySQL site: the connection writes the literal for its engine.
    SetMySqlSetting(TRUE);
    EXPECT_EQ(EscapeSqlQuotes("a\\' OR 1=1"), "a\\'' OR 1=1");
}

// Each value takes four new ids, one for each way of inserting it, and the fourth row is then
// edited. The first value uses ids 1 to 4, the second 5 to 8, and so on.
TEST_P(SqlQuotingEngineTest, EveryWayToSqlKeepsBackslashesAndQuotes) {
    SKIP_WITHOUT_MARIADB(GetParam());
    CDatabase& db = m_conn->m_database;
    long id = 0;
    for (const char* value : kNastyValues) {
        SCOPED_TRACE(value);
        // A bound parameter.
        db.ExecuteSQL("INSERT INTO TNote (nID, sText) VALUES (?, ?)",
                      {CDBValue::FromLong(++id), CDBValue::FromText(value)});
        EXPECT_STREQ(Stored(id), value);
        // QuoteText, through the connection's dialect.
        ASSERT_TRUE(m_conn->ExecuteSQL(CStringF("INSERT INTO TNote (nID, sText) VALUES (%ld, ", ++id) +
                                       db.QuoteText(value) + ")"));
        EXPECT_STREQ(Stored(id), value);
        // EscapeSqlQuotes, in a statement and in a condition.
        ASSERT_TRUE(m_conn->ExecuteSQL(CStringF("INSERT INTO TNote (nID, sText) VALUES (%ld, '", ++id) +
                                       EscapeSqlQuotes(value) + "')"));
        EXPECT_STREQ(Stored(id), value);
        // By now three rows hold this value, so the nID condition is what makes the expected count
        // 1. A literal read differently from the stored text would count 0.
        EXPECT_EQ(m_conn->QueryLong(CStringF("SELECT COUNT(*) FROM TNote WHERE nID = %ld AND sText = '", id) +
                                    EscapeSqlQuotes(value) + "'"),
                  1);
        // A recordset's AddNew and Edit.
        {
            // The block ends the recordset's life before Stored reads the row back over the same
            // connection.
            NoteSet rs(&db);
            rs.Open();
            rs.AddNew();
            rs.m_nID = ++id;
            rs.m_sText = value;
            ASSERT_TRUE(rs.Update());
        }
        EXPECT_STREQ(Stored(id), value);
        {
            NoteSet rs(&db);
            rs.m_strFilter = CStringF("nID = %ld", id);
            rs.Open();
            ASSERT_FALSE(rs.IsEOF());
            EXPECT_STREQ(rs.m_sText, value);
            rs.Edit();
            rs.m_sText = CString(value) + value;
            ASSERT_TRUE(rs.Update());
        }
        EXPECT_STREQ(Stored(id), CString(value) + value);
    }
}

TEST_P(SqlQuotingEngineTest, ABackslashNeverEndsALiteralWhateverTheMySqlFlag) {
    SKIP_WITHOUT_MARIADB(GetParam());
    // The first text ends in a backslash. An engine taking it as an escape would miss the closing
    // quote, end the literal at the opening quote of the second text, and run that second text as
    // SQL.
    const char* first = "x\\";
    const char* second = ", CHAR(73,78,74,69,67,84,69,68)) -- ";
    for (BOOL flag : {FALSE, TRUE}) {
        // The flag changes while the connection stays open, so on each engine one pass runs with a
        // flag that does not fit it. The stored texts must come out the same.
        SetMySqlSetting(flag);
        // Leaves one row with nID 1 in each pass, so the queries below cannot read the row of the
        // pass before.
        m_conn->ExecuteSQL("DELETE FROM TNote");
        m_conn->ExecuteSQL("INSERT INTO TNote (nID, sText, sOther) VALUES (1, '" + EscapeSqlQuotes(first) + "', '" +
                           EscapeSqlQuotes(second) + "')");
        CString text, other;
        EXPECT_TRUE(m_conn->QueryString("SELECT sText FROM TNote WHERE nID = 1", text));
        EXPECT_TRUE(m_conn->QueryString("SELECT sOther FROM TNote WHERE nID = 1", other));
        EXPECT_STREQ(text, first) << "flag " << flag;
        EXPECT_STREQ(other, second) << "flag " << flag;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SqlQuotingEngineTest, ALL_ENGINES, EngineName);
