// The layer on both engines: Access statements, recordsets, parameters,
// transactions and errors.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "TestEngines.h"
#include "TestSupport.h"
#include "platform/odbc/Recordset.h"

namespace {

// The tests here run once per engine, each starting from the same three rows in TItem and one in
// TLink that SetUp writes through the layer under test. Statements go to the engine through
// ExecuteSQL, and most answers come back through Scalar, which reads the first field of the first
// row as text. ItemSet binds six columns of TItem for the tests that read, edit, add and delete
// through a recordset. When a server engine is not available, SetUp returns without opening a
// database, so every test has to call the skip macro before it touches Db().
class ItemSet : public CRecordset {
public:
    // The count has to match the number of RFX calls in DoFieldExchange; a column added there
    // needs a change here too.
    explicit ItemSet(CDatabase* db) : CRecordset(db) { m_nFields = 6; }
    CString GetDefaultSQL() override { return "[TItem]"; }
    void DoFieldExchange(CFieldExchange* fx) override {
        fx->SetFieldType(CFieldExchange::outputColumn);
        // The limit of 3 is shorter than the stored names on purpose: "jones" arrives as "jon",
        // which lets the recordset test check both the cut and that a cut value is not written
        // back.
        RFX_Text(fx, "[sName]", m_sName, 3);
        RFX_Text(fx, "[sSKU]", m_sSKU);
        RFX_Long(fx, "[nQty]", m_nQty);
        RFX_Double(fx, "[dPrice]", m_dPrice);
        RFX_Bool(fx, "[bOn]", m_bOn);
        RFX_Text(fx, "[mNotes]", m_mNotes, 20000);
    }
    CString m_sName, m_sSKU, m_mNotes;
    long m_nQty = 0;
    double m_dPrice = 0;
    BOOL m_bOn = FALSE;
};

class EngineTest : public ProgramFolderTest, public ::testing::WithParamInterface<Engine> {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Leaves m_engine unopened. The base SetUp has already run, so the test body can still
        // start and skip itself.
        if (IsServer(GetParam()) && !MariaDbServer::FromEnvironment().Available()) return;
        m_engine.Open(GetParam(), Home());
        CDatabase& db = m_engine.db;
        db.ExecuteSQL(
            "CREATE TABLE TItem (ID COUNTER, sName TEXT(50), sSKU varchar(50), nQty long, dPrice double, "
            "bOn YESNO, mNotes memo)");
        // Two columns in one ADD COLUMN is Access syntax. SQLite's own ALTER TABLE adds one column
        // at a time, so this passes there only if the layer rewrites the statement.
        db.ExecuteSQL("ALTER TABLE TItem ADD COLUMN sExtra1 varchar(50), sExtra2 TEXT(20)");
        db.ExecuteSQL("CREATE TABLE TLink (nQty long, sLabel TEXT(20))");
        db.ExecuteSQL(
            "INSERT INTO TItem (sName, sSKU, nQty, dPrice, bOn, mNotes) VALUES ('Smith', 'SKU-1', 3, 2.5, True, "
            "'note +44 20')");
        // mNotes is left out, so it stays Null; the IsNull, Nz and & queries depend on this row.
        // Its nQty of 0 also makes it the first row of any ascending sort on nQty.
        db.ExecuteSQL("INSERT INTO TItem (sName, sSKU, nQty, dPrice, bOn) VALUES ('jones', 'sku-2', 0, 10, False)");
        // The five values fill the question marks in order, with a literal True between them. The
        // row brings in what is easily mangled: letters outside ASCII, brackets, a quote and a
        // backslash. The name is split into two string literals because d is a hex digit, and
        // "\x96d" would be read as one escape.
        db.ExecuteSQL("INSERT INTO TItem (sName, sSKU, nQty, dPrice, bOn, mNotes) VALUES (?, ?, ?, ?, True, ?)",
                      {CDBValue::FromText("\xC3\x96"
                                          "d\xC3\xB6n"),
                       CDBValue::FromText("[x]"), CDBValue::FromLong(7), CDBValue::FromDouble(1.25),
                       CDBValue::FromText("it's a back\\slash")});
        db.ExecuteSQL("INSERT INTO TLink (nQty, sLabel) VALUES (3, 'three')");
    }
    CDatabase& Db() { return m_engine.db; }
    // A query without rows gives an empty text and no failure, so an expected value that is not
    // empty also proves that a row was found. A CDBException passes through to the caller, who has
    // to delete it.
    CString Scalar(const char* sql) {
        CRecordset rs(&Db());
        rs.Open(CRecordset::forwardOnly, sql);
        CString v;
        if (!rs.IsEOF()) rs.GetFieldValue(0, v);
        return v;
    }
    EngineDatabase m_engine;
};

TEST_P(EngineTest, RunsTheAccessStatementsOfTheSystem) {
    SKIP_WITHOUT_MARIADB(GetParam());
    // Only Smith's nQty of 3 has a partner in TLink, so only that row gets "three" in sExtra1,
    // which one of the queries below reads back.
    Db().ExecuteSQL("UPDATE TItem INNER JOIN TLink ON TItem.nQty = TLink.nQty SET TItem.sExtra1 = TLink.sLabel");
    struct Query {
        const char* sql;
        const char* expected;
    };
    // Some answers worked out: the prices 2.5 + 10 + 1.25 give 13.75. In '[[]x]' the class [[]
    // stands for one opening bracket, so the pattern matches the text [x]. Len gives 4 for a name
    // of four characters that takes six bytes in UTF-8. InStr finds 'IT' at 3 in Smith because
    // text compares without case.
    const Query queries[] = {
        {"SELECT COUNT(*) FROM TItem WHERE sName = 'SMITH'", "1"},
        {"SELECT TOP 1 sName FROM TItem ORDER BY nQty DESC",
         "\xC3\x96"
         "d\xC3\xB6n"},
        {"SELECT IIf(nQty > 2, 'many', 'few') FROM TItem WHERE sSKU = 'SKU-1'", "many"},
        {"SELECT COUNT(*) FROM TItem WHERE IsNull(mNotes)", "1"},
        {"SELECT Val('12abc') + 1 FROM TItem WHERE sSKU = 'SKU-1'", "13"},
        {"SELECT sName & '/' & sSKU FROM TItem WHERE nQty = 3", "Smith/SKU-1"},
        {"SELECT sName + '-' + sSKU FROM TItem WHERE nQty = 3", "Smith-SKU-1"},
        {"SELECT sName & '/' & mNotes FROM TItem WHERE sSKU = 'sku-2'", "jones/"},  // a Null part is empty text
        {"SELECT COUNT(*) FROM TItem WHERE bOn = True", "2"},
        {"SELECT COUNT(*) FROM TItem WHERE bOn <> False", "2"},
        {"SELECT COUNT(*) FROM TItem WHERE sSKU LIKE 'sku%'", "2"},
        {"SELECT COUNT(*) FROM TItem WHERE sSKU LIKE '[[]x]'", "1"},
        {"SELECT Len(sName) FROM TItem WHERE nQty = 7", "4"},
        {"SELECT Mid(sName, 2, 3) FROM TItem WHERE nQty = 3", "mit"},
        {"SELECT UCase(sName) FROM TItem WHERE nQty = 3", "SMITH"},
        {"SELECT Nz(mNotes, 'empty') FROM TItem WHERE sSKU = 'sku-2'", "empty"},
        {"SELECT InStr(sName, 'IT') FROM TItem WHERE nQty = 3", "3"},
        {"SELECT [sExtra1] FROM [TItem] WHERE [nQty] = 3", "three"},
        {"SELECT COUNT(*) FROM TItem WHERE mNotes = 'note +44 20'", "1"},
        {"SELECT mNotes FROM TItem WHERE nQty = 7", "it's a back\\slash"},
        {"SELECT SUM(dPrice) FROM TItem", "13.75"},
    };
    for (const Query& q : queries) {
        CString got;
        // Caught per query, so one failing statement is reported with its SQL and the rest still
        // run. The exception is thrown as a pointer, and the handler has to delete it.
        try {
            got = Scalar(q.sql);
        } catch (CDBException* e) {
            ADD_FAILURE() << q.sql << ": " << e->m_strError.GetString();
            e->Delete();
            continue;
        }
        char* end = nullptr;
        // An expected text that strtod consumes to its end is compared as a number, so "13.75"
        // would also match "13.750". "three" stops strtod at once and is compared as text. The
        // check of the first character keeps an empty expectation from counting as a number.
        double expected = strtod(q.expected, &end);
        if (*q.expected && end && *end == 0)
            EXPECT_DOUBLE_EQ(atof(got), expected) << q.sql << " gave " << got.GetString();
        else EXPECT_STREQ(got, q.expected) << q.sql;
    }
}

// Unlike the test above, each result is compared as exact text, because the number of decimals and
// the form of a date are part of what is tested.
TEST_P(EngineTest, JetFunctionsGiveJetsResults) {
    SKIP_WITHOUT_MARIADB(GetParam());
    struct Query {
        const char* expression;  // over the row with nQty = 3 (Smith, SKU-1, 2.5)
        const char* expected;
    };
    // CLng and CInt round a half to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2, while 2.6 gives 3. Val skips blanks, so '1 2 3' reads as 123. Adding a month to 31
    // January 2024 stops at 29 February, the last day of that month. Weekday's second argument 2
    // makes Monday day 1, so a Tuesday is 2.
    const Query queries[] = {
        {"Format(dPrice, '0.00')", "2.50"},
        {"Format(1234.5, '#,##0.00')", "1,234.50"},
        {"Format(0.125, 'Percent')", "12.50%"},
        {"Format('2024-03-05 14:07:09', 'dd/mm/yyyy hh:nn')", "05/03/2024 14:07"},
        {"Format('2024-03-05', 'd mmm yy')", "5 Mar 24"},
        {"Weekday('2024-03-05')", "3"},  // a Tuesday; Sunday is 1
        {"Weekday('2024-03-05', 2)", "2"},
        {"CLng(2.5)", "2"},
        {"CLng(3.5)", "4"},
        {"CLng(-2.5)", "-2"},
        {"CLng(2.6)", "3"},
        {"CInt(dPrice)", "2"},
        {"Val('1 2 3')", "123"},
        {"Val(' 12.5kg')", "12.5"},
        {"Val('abc')", "0"},
        {"Left(sName, 1) + Mid(sSKU, 2)", "SKU-1"},
        {"UCase(sName) + '/' + LCase(sSKU)", "SMITH/sku-1"},
        {"DateAdd('d', 1, '2024-01-31')", "2024-02-01"},
        {"DateAdd('m', 1, '2024-01-31')", "2024-02-29"},
        {"DateAdd('h', 2, '2024-01-31 23:30:00')", "2024-02-01 01:30:00"},
    };
    for (const Query& q : queries) {
        CString got;
        try {
            got = Scalar(CString("SELECT ") + q.expression + " FROM TItem WHERE nQty = 3");
        } catch (CDBException* e) {
            ADD_FAILURE() << q.expression << ": " << e->m_strError.GetString();
            e->Delete();
            continue;
        }
        EXPECT_STREQ(got, q.expected) << q.expression;
    }
    // Jet's CDate (embedded files only): a slash date that begins with the year reads year first, others day first.
    if (GetParam() == Engine::Sqlite) {
        EXPECT_STREQ(Scalar("SELECT CDate('2024/01/31 23:59') FROM TItem WHERE nQty = 3"), "2024-01-31 23:59:00");
        EXPECT_STREQ(Scalar("SELECT CDate('05/03/2024 10:00') FROM TItem WHERE nQty = 3"), "2024-03-05 10:00:00");
    }
    // Jet's LIKE: classes, ranges, "not" classes, and a backslash as itself.
    const Query likes[] = {
        {"sName LIKE '[a-k]%'", "1"},        {"sName LIKE '[!s]%'", "2"},   {"sSKU LIKE 'sku-[1-2]'", "2"},
        {"mNotes LIKE '%back\\slash'", "1"}, {"mNotes LIKE '%k\\s%'", "1"}, {"sSKU LIKE '[[]_]'", "1"},
        {"sSKU LIKE 'SKU_1'", "1"},          {"sSKU LIKE '%[%]%'", "0"},    {"sName LIKE '%D\xC3\x96N'", "1"},
        {"sName LIKE '%o%s'", "1"},          {"sName LIKE '%n%n'", "0"},    {"sSKU LIKE '%1'", "1"},
    };
    // Traced over Smith, jones and Ödön: '[a-k]%' fits none by S or Ö, and j counts as 1; '[!s]%'
    // takes jones and Ödön. In '%[%]%' the bracketed percent is a plain character that no SKU
    // holds, hence 0. '%n%n' needs two n's, and each name has at most one.
    for (const Query& q : likes)
        EXPECT_STREQ(Scalar(CString("SELECT COUNT(*) FROM TItem WHERE ") + q.expression), q.expected) << q.expression;
    // One statement run with one bound pattern after another, and a pattern that changes from row to row.
    const Query bound[] = {{"%KU-%", "2"}, {"%x%", "1"}, {"%!_%", "0"}, {"sku!-1", "1"}, {"%KU-%", "2"}};
    // With ! as the escape character, '%!_%' looks for a real underscore and finds none, while
    // 'sku!-1' is simply sku-1. The first pattern comes back at the end to show that nothing of
    // the patterns between is kept.
    for (const Query& q : bound) {
        CRecordset rs(&Db());
        // Parameters have to be in place before Open, which runs the query.
        rs.m_params = {CDBValue::FromText(q.expression)};
        rs.Open(CRecordset::forwardOnly, "SELECT COUNT(*) FROM TItem WHERE sSKU LIKE ? ESCAPE '!'");
        CString count;
        rs.GetFieldValue(0, count);
        EXPECT_STREQ(count, q.expected) << q.expression;
    }
    Db().ExecuteSQL("UPDATE TItem SET sExtra2 = 'S%' WHERE nQty = 3");
    Db().ExecuteSQL("UPDATE TItem SET sExtra2 = '%N_S' WHERE nQty = 0");
    Db().ExecuteSQL("UPDATE TItem SET sExtra2 = 'x%' WHERE nQty = 7");
    // Each row is matched against its own pattern: Smith fits 'S%', jones fits '%N_S' with e for
    // the underscore, and Ödön does not fit 'x%', so 2.
    EXPECT_STREQ(Scalar("SELECT COUNT(*) FROM TItem WHERE sName LIKE sExtra2"), "2");
    // SELECT TOP n ... INTO makes a table of the first n rows.
    Db().ExecuteSQL("SELECT TOP 2 sName, nQty INTO TTop FROM TItem ORDER BY nQty DESC");
    EXPECT_STREQ(Scalar("SELECT COUNT(*) FROM TTop"), "2");
    // The order 7, 3, 0 applies before the first two rows are taken, so the smallest kept is 3. A
    // 0 here would mean that the rows were limited before they were sorted.
    EXPECT_STREQ(Scalar("SELECT MIN(nQty) FROM TTop"), "3");
    // What the translation cannot carry out is a database error, never a wrong answer.
    for (const char* sql :
         {"SELECT Format(dPrice, sName) FROM TItem", "SELECT DateAdd(sName, 1, '2024-01-31') FROM TItem"}) {
        if (GetParam() == Engine::Sqlite) continue;  // SQLite's Jet functions take any argument
        // The inner handler deletes the exception object, which EXPECT_THROW would leave behind,
        // and throws an int in its place for the macro to see. A statement that succeeds throws
        // nothing and fails the check.
        EXPECT_THROW(
            {
                try {
                    Scalar(sql);
                } catch (CDBException* e) {
                    e->Delete();
                    throw 1;
                }
            },
            int)
            << sql;
    }
}

TEST_P(EngineTest, RecordsetReadsEditsAddsAndDeletes) {
    SKIP_WITHOUT_MARIADB(GetParam());
    {
        // The block closes this recordset before the stored rows are checked through Scalar.
        // Sorted by nQty, the rows come as jones (0), Smith (3) and Ödön (7), and the checks
        // follow that order.
        ItemSet rs(&Db());
        rs.m_strSort = "nQty";
        rs.Open();
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_STREQ(rs.m_sName, "jon");  // cut to the bound length
        EXPECT_TRUE(rs.IsFieldNull(&rs.m_mNotes));
        EXPECT_FALSE(rs.m_bOn);
        rs.MoveNext();
        EXPECT_EQ(rs.m_nQty, 3);
        EXPECT_DOUBLE_EQ(rs.m_dPrice, 2.5);
        EXPECT_TRUE(rs.m_bOn);
        rs.MoveNext();
        EXPECT_STREQ(rs.m_sName,
                     "\xC3\x96"
                     "d\xC3\xB6");  // three characters, never half of one
        // Edit comes before the fields are changed, so that Update can tell them from the
        // untouched ones. m_sName holds a shortened name at this point, and writing it as well
        // would damage the stored one.
        rs.Edit();
        rs.m_nQty = 8;
        rs.m_mNotes = "changed";
        EXPECT_TRUE(rs.Update());
        // Returns to jones, the row with nQty 0, so that Delete removes that one and not the row
        // just edited.
        rs.MoveFirst();
        EXPECT_EQ(rs.m_nQty, 0);
        rs.Delete();
        rs.AddNew();
        rs.m_sName = "New";
        rs.m_sSKU = "SKU-9";
        rs.m_bOn = TRUE;
        rs.Update();
    }
    // The cut name was not written back, the edit and the new row are there.
    EXPECT_STREQ(Scalar("SELECT sName FROM TItem WHERE nQty = 8"),
                 "\xC3\x96"
                 "d\xC3\xB6n");
    EXPECT_STREQ(Scalar("SELECT mNotes FROM TItem WHERE nQty = 8"), "changed");
    EXPECT_STREQ(Scalar("SELECT COUNT(*) FROM TItem WHERE sSKU = 'sku-2'"), "0");
    // The new row never had nQty assigned, yet it has to be stored as 0; a Null would not satisfy
    // nQty = 0 and the count would be 0.
    EXPECT_STREQ(Scalar("SELECT COUNT(*) FROM TItem WHERE sSKU = 'SKU-9' AND bOn = True AND nQty = 0"), "1");

    ItemSet filtered(&Db());
    filtered.m_strFilter = "sSKU = ?";
    // Pasted between quotes, this text would make the filter sSKU = 'sku-1' OR 'a'='a', which is
    // true for every row.
    filtered.m_params = {CDBValue::FromText("sku-1' OR 'a'='a")};
    filtered.Open();
    EXPECT_TRUE(filtered.IsEOF());  // the parameter is a value, not SQL
}

TEST_P(EngineTest, TransactionsCommitAndRollBack) {
    SKIP_WITHOUT_MARIADB(GetParam());
    ASSERT_TRUE(Db().BeginTrans());
    Db().ExecuteSQL("DELETE FROM TItem");
    ASSERT_TRUE(Db().Rollback());
    EXPECT_STREQ(Scalar("SELECT COUNT(*) FROM TItem"), "3");
    Db().BeginTrans();
    Db().ExecuteSQL("DELETE FROM TItem WHERE nQty = 0");
    EXPECT_EQ(Db().GetRowsAffected(), 1);
    Db().CommitTrans();
    EXPECT_STREQ(Scalar("SELECT COUNT(*) FROM TItem"), "2");
    // After a commit or a roll-back, a statement of its own is stored at once:
    // another connection sees it while this one stays open.
    CDatabase other;
    other.OpenEx(m_engine.connect);
    // Each call opens a new recordset and closes it on return, so it reads the current state and
    // leaves no cursor open on the second connection.
    auto count = [&other]() {
        CRecordset rs(&other);
        rs.Open(CRecordset::forwardOnly, "SELECT COUNT(*) FROM TItem");
        CString v;
        rs.GetFieldValue(0, v);
        return v;
    };
    // The commit left the rows with nQty 3 and 7, so one remains after this. The count is taken on
    // the other connection because this one would see its own change even if it were not yet
    // stored.
    Db().ExecuteSQL("DELETE FROM TItem WHERE nQty = ?", {CDBValue::FromLong(3)});
    EXPECT_STREQ(count(), "1");
    Db().BeginTrans();
    Db().ExecuteSQL("DELETE FROM TItem");
    ASSERT_TRUE(Db().Rollback());
    // Follows a roll-back directly: if the connection still held a transaction open, the other one
    // would count 1 link and not 2. The rolled-back DELETE must leave the single TItem row in
    // place.
    Db().ExecuteSQL("INSERT INTO TLink (nQty, sLabel) VALUES (?, 'four')", {CDBValue::FromLong(4)});
    CRecordset rs(&other);
    rs.Open(CRecordset::forwardOnly, "SELECT COUNT(*) FROM TLink");
    CString links;
    rs.GetFieldValue(0, links);
    EXPECT_STREQ(links, "2");
    EXPECT_STREQ(count(), "1");
}

// One query with parameters run again and again, while an earlier cursor of it
// is still open, after one left half-read, inside and after a transaction.
TEST_P(EngineTest, AQueryRunAgainReadsItsOwnRowsEachTime) {
    SKIP_WITHOUT_MARIADB(GetParam());
    const char* sql = "SELECT sName, nQty FROM TItem WHERE nQty >= ? ORDER BY nQty";
    auto open = [&](CRecordset& rs, long from) {
        rs.m_params = {CDBValue::FromLong(from)};
        rs.Open(CRecordset::forwardOnly, sql);
    };
    // Reads from the current row to the end and leaves the recordset there, so each recordset can
    // be listed once.
    auto names = [](CRecordset& rs) {
        CString all, v;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            rs.GetFieldValue(static_cast<short>(0), v);
            all += v + ";";
        }
        return all;
    };
    const CString odon =
        "\xC3\x96"
        "d\xC3\xB6n;";
    {
        CRecordset all(&Db()), some(&Db());
        // Both recordsets run the same SQL at once. If they shared one statement, opening the
        // second with 5 would rebind the first, and the full list read last would lose jones and
        // Smith.
        open(all, 0);
        open(some, 5);
        EXPECT_EQ(names(some), odon);
        EXPECT_EQ(names(all), "jones;Smith;" + odon);
    }
    // Each recordset is dropped on its first row with another still to come. The next opening has
    // to start from the beginning and not where the last one stopped.
    for (int round = 0; round < 3; ++round) {
        CRecordset half(&Db());
        open(half, 1);
        ASSERT_FALSE(half.IsEOF());
    }
    Db().BeginTrans();
    Db().ExecuteSQL("UPDATE TItem SET nQty = 9 WHERE sSKU = 'SKU-1'");
    {
        CRecordset rs(&Db());
        // Inside the transaction Smith has 9 and Ödön 7, so only Smith passes 8. After the
        // roll-back Smith is at 3 again and comes before Ödön; had the update stayed, the order at
        // the end would be reversed.
        open(rs, 8);
        EXPECT_EQ(names(rs), "Smith;");
    }
    Db().Rollback();
    CRecordset rs(&Db());
    open(rs, 3);
    EXPECT_EQ(names(rs), "Smith;" + odon);
}

// A taken value reads as GetFieldValue's, its buffer going back to the row for the next one.
TEST_P(EngineTest, TakenFieldValuesMatchTheReadOnesOnEveryRow) {
    SKIP_WITHOUT_MARIADB(GetParam());
    const char* sql = "SELECT mNotes, nQty, dPrice, sName FROM TItem ORDER BY nQty";
    for (UINT type : {CRecordset::forwardOnly, CRecordset::snapshot}) {
        CRecordset rs(&Db());
        rs.Open(type, sql);
        CString taken, read, v;
        // Held across rows: the buffer it gives up is the next value's.
        for (; !rs.IsEOF(); rs.MoveNext()) {
            for (short c = 0; c < 4; ++c) {
                // The field is read before it is taken, since taking swaps buffers with the row.
                // Both go through the same v, which makes the buffer travel from field to field
                // and row to row.
                rs.GetFieldValue(c, v);
                read += v + (c < 3 ? "|" : ";");
                rs.TakeFieldValue(c, v);
                taken += v + (c < 3 ? "|" : ";");
            }
        }
        EXPECT_EQ(taken, read) << type;
        // The first row is jones: the Null note reads as empty text, followed by nQty 0.
        EXPECT_EQ(read.Left(3), "|0|") << type;
        EXPECT_GE(read.Find(";it's a back\\slash|7|1.25|\xC3\x96"), 0) << read.GetString();
        if (type == CRecordset::snapshot) {
            // A snapshot's rows stay as they were.
            rs.MoveFirst();
            rs.TakeFieldValue(3, v);
            rs.GetFieldValue(3, read);
            EXPECT_EQ(v, "jones");
            EXPECT_EQ(read, "jones");
        }
    }
}

TEST_P(EngineTest, ErrorsAreDatabaseExceptions) {
    SKIP_WITHOUT_MARIADB(GetParam());
    try {
        Db().ExecuteSQL("SELECT nMissing FROM TItem");
        FAIL() << "no exception";
    } catch (CDBException* e) {
        // -1 is SQL_ERROR, the code ODBC gives for a failed call.
        EXPECT_EQ(e->m_nRetCode, -1);
        EXPECT_FALSE(e->m_strError.IsEmpty());
        EXPECT_EQ(e->m_strStateNativeOrigin.Find("State:"), 0);
        e->Delete();
    }
    ItemSet rs(&Db());
    rs.m_strFilter = "nQty = 99";
    rs.Open();
    // Both ends at once is how a recordset shows that it has no rows; a filter that matches
    // nothing is not an error.
    EXPECT_TRUE(rs.IsEOF() && rs.IsBOF());
}

TEST_P(EngineTest, QuotedTextStaysInsideItsLiteral) {
    SKIP_WITHOUT_MARIADB(GetParam());
    // A quote has to be doubled on either engine, but the backslash differs: SQLite takes it as a
    // plain character, while MariaDB by default reads it as an escape. Left alone there, the last
    // backslash would swallow the closing quote.
    const char* nasty = "O'Brien \\' OR 1=1 -- \\";
    Db().ExecuteSQL("INSERT INTO TItem (sName, nQty) VALUES (" + Db().QuoteText(nasty) + ", 42)");
    EXPECT_STREQ(Scalar("SELECT sName FROM TItem WHERE nQty = 42"), nasty);
}

// The text is ten characters longer than TEXT(50) allows. The engines may differ in refusing or
// keeping it, but a row holding the first 50 characters fails on both.
TEST_P(EngineTest, ATextTooLongForItsColumnIsNeverCut) {
    SKIP_WITHOUT_MARIADB(GetParam());
    const CString sixty(std::string(60, 'x').c_str());
    bool refused = false;
    try {
        Db().ExecuteSQL("INSERT INTO TItem (sName, nQty) VALUES (?, 61)", {CDBValue::FromText(sixty)});
    } catch (CDBException* e) {
        refused = true;
        e->Delete();
    }
    // MariaDB refuses it as the Access driver did; SQLite keeps the whole text.
    if (IsServer(GetParam())) {
        EXPECT_TRUE(refused);
        EXPECT_STREQ(Scalar("SELECT COUNT(*) FROM TItem WHERE nQty = 61"), "0");
    } else {
        EXPECT_FALSE(refused);
        EXPECT_STREQ(Scalar("SELECT sName FROM TItem WHERE nQty = 61"), sixty);
    }
}

TEST_P(EngineTest, TextThatIsNotUtf8OrHoldsANulIsRefusedOnEveryEngine) {
    SKIP_WITHOUT_MARIADB(GetParam());
    // Returns whether the statement threw, and deletes the exception, so the checks below can be
    // written as plain conditions.
    auto refused = [&](const char* sql, const CDBParams& params) {
        try {
            Db().ExecuteSQL(sql, params);
            return false;
        } catch (CDBException* e) {
            e->Delete();
            return true;
        }
    };
    const char* insert = "INSERT INTO TItem (sName, nQty) VALUES (?, 71)";
    EXPECT_TRUE(refused(insert, {CDBValue::FromText("\xE9t\xE9")}));  // Windows-1252, not UTF-8
    CDBValue withNul;
    // Built by hand with an explicit length of 3, because a plain C string would end at the NUL
    // and reach the layer as "a".
    withNul.kind = CDBValue::Text;
    withNul.s = std::string("a\0b", 3);
    EXPECT_TRUE(refused(insert, {withNul}));
    // The bad byte is in the SQL itself this time, so checking the parameters alone would not
    // catch it.
    EXPECT_TRUE(refused("INSERT INTO TItem (sName, nQty) VALUES ('caf\xE9', 71)", {}));
    EXPECT_STREQ(Scalar("SELECT COUNT(*) FROM TItem WHERE nQty = 71"), "0");
    // UTF-8 is kept byte for byte.
    EXPECT_FALSE(refused(insert, {CDBValue::FromText("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA6")}));
    // The text holds characters of two, three and four bytes; the four-byte one would not fit a
    // column limited to three bytes per character.
    EXPECT_STREQ(Scalar("SELECT sName FROM TItem WHERE nQty = 71"), "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA6");
}

TEST_P(EngineTest, ATextLongerThanAStoredTextMayBeIsRefusedAndTheConnectionStays) {
    SKIP_WITHOUT_MARIADB(GetParam());
    const char* insert = "INSERT INTO TItem (nQty, mNotes) VALUES (?, ?)";
    // Exactly at the limit, which has to be accepted; one more byte, below, has to be refused. The
    // letter is ASCII, so bytes and characters agree and LEN can confirm the full size.
    const std::string longest(kMaxStoredTextBytes, 'n');
    Db().ExecuteSQL(insert, {CDBValue::FromLong(81), CDBValue::FromText(longest)});
    // Stays empty if nothing is thrown, so the search for the message below then fails too.
    CString message;
    try {
        Db().ExecuteSQL(insert, {CDBValue::FromLong(82), CDBValue::FromText(longest + "n")});
    } catch (CDBException* e) {
        message = e->m_strError;
        e->Delete();
    }
    EXPECT_NE(message.Find("longer than the 4194304 bytes a stored text may hold"), -1) << message.GetString();
    // Nothing of it was sent: the server kept the connection.
    Db().ExecuteSQL(insert, {CDBValue::FromLong(83), CDBValue::FromText("after")});
    // Rows 81 and 83 are there and 82 is not, so 2.
    EXPECT_STREQ(Scalar("SELECT COUNT(*) FROM TItem WHERE nQty IN (81, 82, 83)"), "2");
    EXPECT_STREQ(Scalar("SELECT LEN(mNotes) FROM TItem WHERE nQty = 81"), "4194304");
}

TEST_P(EngineTest, NumbersUseThePointUnderACommaLocale) {
    SKIP_WITHOUT_MARIADB(GetParam());
    // In this locale the decimal sign is a comma, and C functions such as atof would read "2.5" as
    // 2. The filter keeps the prices 2.5 and 10, and the sort puts 2.5 first.
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not generated";
    ItemSet rs(&Db());
    rs.m_strFilter = "dPrice > 2.25";
    rs.m_strSort = "dPrice";
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_DOUBLE_EQ(rs.m_dPrice, 2.5);
    setlocale(LC_NUMERIC, "C");
}

// Supplies the engines the tests above run on, with EngineName naming each variant; a TEST_P
// without an instantiation does not run.
INSTANTIATE_TEST_SUITE_P(Engines, EngineTest, ALL_ENGINES, EngineName);

}  // namespace
