// The embedded site database through SQLite's own C API: errors in the shape
// the SQLite3 ODBC driver gives them, texts kept byte-exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngines.h"
#include "TestSupport.h"
#include "platform/odbc/OdbcApi.h"
#include "platform/odbc/Recordset.h"

namespace {

// The error of one statement run through the SQLite3 ODBC driver itself on the
// same file, in the layer's form: "message\nState:..,Native:..,Origin:[SQLite]\n".
std::string DriverError(const CString& file, const char* sql) {
    SQLHENV env;
    SQLHDBC dbc;
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::string connect =
        "DRIVER={SQLite3};Database=" + file.str() + ";Timeout=100;LoadExt=" + GetJetExtensionPath().str() + ";";
    std::string out = "no error";
    SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connect.data()), SQL_NTS, nullptr, 0,
                                    nullptr, SQL_DRIVER_NOPROMPT);
    if (SQL_SUCCEEDED(rc)) {
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        if (!SQL_SUCCEEDED(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS))) {
            SQLCHAR state[6] = {0}, message[1024] = {0};
            SQLINTEGER native = 0;
            SQLSMALLINT len = 0;
            SQLGetDiagRec(SQL_HANDLE_STMT, st, 1, state, &native, message, sizeof message, &len);
            std::string text = reinterpret_cast<const char*>(message);
            if (text.rfind("[SQLite]", 0) == 0) text = text.substr(8);
            out = text + "\nState:" + reinterpret_cast<const char*>(state) + ",Native:" + std::to_string(native) +
                  ",Origin:[SQLite]\n";
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        SQLDisconnect(dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return out;
}

std::string LayerError(CDatabase& db, const char* sql) {
    try {
        db.ExecuteSQL(sql);
    } catch (CDBException* e) {
        std::string out = e->m_strError.str() + e->m_strStateNativeOrigin.str();
        EXPECT_EQ(e->m_nRetCode, -1);
        e->Delete();
        return out;
    }
    return "no error";
}

class SqliteSiteTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        file = Home() + "site.mdb";
        ASSERT_TRUE(ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, "DSN=site;DBQ=" + file + ";"));
        db.OpenEx("ODBC;DSN=site");
        db.ExecuteSQL("CREATE TABLE T (n long PRIMARY KEY, s TEXT(5) NOT NULL)");
        db.ExecuteSQL("INSERT INTO T VALUES (1, 'a')");
    }
    CString file;
    CDatabase db;
};

TEST_F(SqliteSiteTest, ErrorsHaveTheShapeTheDriverGivesThem) {
    // The statements are plain SQLite, so that both sides run the same text.
    const char* statements[] = {
        "INSERT INTO T VALUES (1, 'b')",  // constraint
        "INSERT INTO T (n) VALUES (2)",   // NOT NULL
        "SELECT * FROM TNone",            // missing table
        "SELECT nNone FROM T",            // missing column
        "SELEC * FROM T",                 // syntax
        "SELECT jet_mid('abc', 0)",       // a Jet function's own error
        "SELECT 1; SELECT 2",             // two statements
    };
    for (const char* sql : statements) {
        std::string driver = DriverError(file, sql);
        EXPECT_NE(driver, "no error") << sql;
        EXPECT_EQ(LayerError(db, sql), driver) << sql;
    }
    // A site another program holds for writing: busy after the time-out.
    CDatabase other;
    other.OpenEx("ODBC;DSN=site;Timeout=100");
    ASSERT_TRUE(db.BeginTrans());
    db.ExecuteSQL("INSERT INTO T VALUES (5, 'x')");
    EXPECT_EQ(LayerError(other, "INSERT INTO T VALUES (6, 'y')"), DriverError(file, "INSERT INTO T VALUES (6, 'y')"));
    db.Rollback();

    CDatabase missing;
    try {
        missing.OpenEx("DRIVER={SQLite3};Database=" + Home() + "no/such/folder/site.mdb;");
        ADD_FAILURE() << "opened a file in a missing folder";
    } catch (CDBException* e) {
        EXPECT_STREQ(e->m_strError, "connect failed\n");
        EXPECT_STREQ(e->m_strStateNativeOrigin, "State:HY000,Native:14,Origin:[SQLite]\n");
        e->Delete();
    }
}

TEST_F(SqliteSiteTest, TextsAreStoredByteExactWithTheirLength) {
    // Long UTF-8 text comes back whole, byte for byte.
    const std::string text = std::string(70000, 'x') + "\xE2\x82\xAC" + std::string(3, 'y');
    db.ExecuteSQL("INSERT INTO T (n, s) VALUES (?, ?)", {CDBValue::FromLong(10), CDBValue::FromText(text)});
    CRecordset rs(&db);
    rs.m_strFilter = "n = ?";
    rs.m_params = {CDBValue::FromLong(10)};
    rs.Open(CRecordset::forwardOnly, "SELECT s, length(CAST(s AS BLOB)) FROM T");
    ASSERT_FALSE(rs.IsEOF());
    CString value, bytes;
    rs.GetFieldValue(0, value);
    rs.GetFieldValue(1, bytes);
    EXPECT_TRUE(value.str() == text);
    EXPECT_EQ(atol(bytes), static_cast<long>(text.size()));
    rs.Close();

    // A NUL or bytes that are not UTF-8 are refused, never cut or changed (as on MariaDB).
    for (const std::string& bad : {std::string("a\0b", 3), std::string("\xFF\xFE not UTF-8")}) {
        bool refused = false;
        try {
            db.ExecuteSQL("INSERT INTO T (n, s) VALUES (?, ?)", {CDBValue::FromLong(11), CDBValue::FromText(bad)});
        } catch (CDBException* e) {
            refused = true;
            e->Delete();
        }
        EXPECT_TRUE(refused);
    }
}

// Whole numbers read as text have the digits SQLite's own conversion gives them.
TEST_F(SqliteSiteTest, WholeNumbersReadAsTextAreSqlitesOwnText) {
    db.ExecuteSQL("CREATE TABLE N (v INTEGER)");
    for (long long v : std::initializer_list<long long>{0, 7, -1, -1234567890123LL, INT64_MAX, INT64_MIN})
        db.ExecuteSQL("INSERT INTO N VALUES (?)", {CDBValue::FromLong(v)});
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, "SELECT v, CAST(v AS TEXT), v / 2, CAST(v / 2 AS TEXT) FROM N ORDER BY v");
    std::vector<std::string> read;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CString values[4];
        for (short c = 0; c < 4; ++c) rs.GetFieldValue(c, values[c]);
        EXPECT_EQ(values[0], values[1]);
        EXPECT_EQ(values[2], values[3]);
        read.push_back(values[0].str());
    }
    EXPECT_EQ(read, (std::vector<std::string>{"-9223372036854775808", "-1234567890123", "-1", "0", "7",
                                              "9223372036854775807"}));
}

// A program still reading a forward-only set writes after another program has
// written: its read is kept whole and its write waits its turn.
TEST_F(SqliteSiteTest, AWriteDuringAForwardOnlyReadWaitsForItsTurn) {
    for (int i = 2; i <= 5; ++i) db.ExecuteSQL("INSERT INTO T VALUES (?, 'r')", {CDBValue::FromLong(i)});
    CDatabase other;
    other.OpenEx("ODBC;DSN=site");
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, "SELECT n FROM T ORDER BY n");
    ASSERT_FALSE(rs.IsEOF());
    other.ExecuteSQL("INSERT INTO T VALUES (100, 'other')");
    db.ExecuteSQL("INSERT INTO T VALUES (101, 'mine')");
    CRecordset second(&db);
    second.Open(CRecordset::forwardOnly, "SELECT n FROM T ORDER BY n");
    other.ExecuteSQL("DELETE FROM T WHERE n = 100");
    ASSERT_TRUE(db.BeginTrans());
    db.ExecuteSQL("INSERT INTO T VALUES (102, 'mine')");
    ASSERT_TRUE(db.CommitTrans());
    // Each read gives the rows as they were when it began.
    for (auto [set, expected] : {std::pair<CRecordset*, const char*>{&rs, "1 2 3 4 5 "},
                                 std::pair<CRecordset*, const char*>{&second, "1 2 3 4 5 100 101 "}}) {
        CString seen;
        for (; !set->IsEOF(); set->MoveNext()) {
            CString n;
            set->GetFieldValue(0, n);
            seen += n + " ";
        }
        EXPECT_STREQ(seen, expected);
    }
    CString seen;
    CRecordset count(&db);
    count.Open(CRecordset::forwardOnly, "SELECT COUNT(*) FROM T");
    count.GetFieldValue(0, seen);
    EXPECT_STREQ(seen, "7");
}

TEST_F(SqliteSiteTest, WritesAfterTheDatabaseRolledTheTransactionBackAreRefused) {
    // SQLite ends the transaction itself on RAISE(ROLLBACK) (as on a full disk).
    db.ExecuteSQL(
        "CREATE TRIGGER refuse BEFORE INSERT ON T WHEN NEW.s = 'gone' BEGIN SELECT RAISE(ROLLBACK, 'gone'); END");
    ASSERT_TRUE(db.BeginTrans());
    db.ExecuteSQL("INSERT INTO T VALUES (2, 'kept')");
    EXPECT_NE(LayerError(db, "INSERT INTO T VALUES (3, 'gone')"), "no error");
    // The rest of the transaction's writes would be stored on their own: refused.
    EXPECT_EQ(LayerError(db, "INSERT INTO T VALUES (4, 'after')"),
              "the transaction was rolled back by the database; the statement was not run (4)\n"
              "State:HY000,Native:4,Origin:[SQLite]\n");
    try {
        db.CommitTrans();
        ADD_FAILURE() << "committed a transaction the database had ended";
    } catch (CDBException* e) {
        e->Delete();
    }
    db.Rollback();
    CString count;
    ASSERT_TRUE(db.QueryReadOnly("SELECT COUNT(*) FROM T", count));
    EXPECT_STREQ(count, "1");
    // A new transaction writes again.
    ASSERT_TRUE(db.BeginTrans());
    db.ExecuteSQL("INSERT INTO T VALUES (5, 'next')");
    ASSERT_TRUE(db.CommitTrans());
    ASSERT_TRUE(db.QueryReadOnly("SELECT COUNT(*) FROM T", count));
    EXPECT_STREQ(count, "2");
}

}  // namespace
