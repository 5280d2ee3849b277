// The expression language of view cells and templates, with its embedded
// read-only queries on both engines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgramStateTest.h"
#include "TestEngines.h"
#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DataCountryCode.h"
#include "database/DataView.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "platform/ProgramFolder.h"
#include "platform/Window.h"
#include "platform/odbc/DbConnection.h"

namespace {

// Holds one database and one connection to it. Neither exists until a test calls Open, and Eval
// dereferences conn, so Open has to come first; the tokeniser and operand tests need no database
// and skip it.
class DataViewTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetProductGeneration(30, true);
        RecordMessageBoxes(boxes);
        // Day-first dates, whatever the machine's locale.
        CRegistryKey().WriteDWord(REG_PRODUCT_UTILITIES, "", "DataCountryCode", 44);
        WriteWholeFile(Home() + "QW_Countries.ini", ReadWholeFile(GetResourceFolder() + "QW_Countries.ini"));
    }
    void TearDown() override {
        // The connection goes before the database it is open on, and the message box backend is
        // dropped because it writes to boxes, a member of this fixture.
        conn.reset();
        engine.reset();
        SetMessageBoxBackend(nullptr);
        ProgramStateTest::TearDown();
    }
    void Open(Engine kind) {
        engine = std::make_unique<EngineDatabase>();
        engine->Open(kind, Home());
        engine->db.Close();
        if (IsServer(kind)) SetMySqlSetting(TRUE);
        conn = std::make_unique<CDatabaseConnection>(FALSE, engine->connect);
        ASSERT_TRUE(conn->IsOpen());
    }
    // value is both input and output: what it holds beforehand can show in the result, so callers
    // that check it choose its start.
    CString Eval(const char* expression, double& value, const char* currency = "£", bool queries = true) {
        return CDataView::EvaluateTerm(*conn, expression, currency, 2, value, queries);
    }
    CString Eval(const char* expression) {
        double value = 0;
        return Eval(expression, value);
    }
    std::string LogText() { return ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME)); }

    std::unique_ptr<EngineDatabase> engine;
    std::unique_ptr<CDatabaseConnection> conn;
    std::vector<CString> boxes;
};

// A token is the operator's start position in the low bits plus one high bit for the operator. In
// ab[+]c the bracket is at 2 and [+] has bit 2048, giving 2050. [x] is no operator, so the search
// goes on to [?] at 5. Zero means no complete operator, and also one at position 2048, where the
// position would run into the bit of [+].
TEST_F(DataViewTest, TokenisePacksPositionAndOperatorBit) {
    EXPECT_EQ(CDataView::TokeniseExpression("ab[+]c"), 2 | 2048);
    EXPECT_EQ(CDataView::TokeniseExpression("[Z]"), 268435456);
    EXPECT_EQ(CDataView::TokeniseExpression("x[x]y[?]"), 5 | 16777216);
    EXPECT_EQ(CDataView::TokeniseExpression("[+"), 0);
    EXPECT_EQ(CDataView::TokeniseExpression("ab"), 0);
    EXPECT_EQ(CDataView::TokeniseExpression(CString(std::string(2048, 'a').c_str()) + "[U]"), 0);
}

// Without greedy the operand ends at the bracket that balances the first one, so [a[b]c] gives
// a[b]c; with greedy it runs to the last closing bracket, so [a]x[b]y gives a]x[b. Blanks in front
// are skipped, and the bracket placeholders turn into real brackets only in the result. When no
// operand can be taken the text stays untouched.
TEST_F(DataViewTest, TakeBracketedOperand) {
    const struct {
        const char* text;
        bool greedy;
        const char* operand;
        const char* after;
    } cases[] = {
        {"  [a[b]c]rest", false, "a[b]c", "rest"},
        {"[a]x[b]y", true, "a]x[b", "y"},
        {"[a]", false, "a", ""},
        {"[{{LEFT_SQR_BR}}x{{RIGHT_SQR_BR}}]z", false, "[x]", "z"},
        {"abc", false, "", "abc"},
        {"[abc", false, "", "[abc"},
        {"[abc", true, "", "[abc"},
        {"[a[b]", false, "", "[a[b]"},
    };
    for (const auto& c : cases) {
        CString text = c.text;
        EXPECT_STREQ(TakeBracketedOperand(text, c.greedy), c.operand) << c.text;
        EXPECT_STREQ(text, c.after) << c.text;
    }
}

// Operators work from left to right: 2[+]3[*]4 is (2+3)*4 = 20. [$] counts characters from 1, so
// abcdef[$][2][3] is bcd, and [!d] stops before the d. Dates can add days after the format number:
// 5 March plus 30 is 4 April, and 28 February 2024 plus 2 is 1 March because of the leap day.
// 2.675[r]2 must give 2.68 although the nearest double lies just under 2.675.
TEST_F(DataViewTest, Operators) {
    Open(Engine::Sqlite);
    const struct {
        const char* expression;
        const char* text;
        double value;
    } cases[] = {
        {"2[+]3[*]4", "20", 20},
        {"10[-]2.5", "7.500000", 7.5},
        {"£10[*]3", "£30.00", 30},
        {"7[/]2", "3.500000", 3.5},
        {"5[=]5[same][different]", "same", 0},
        {"5[=]5 [same][different]", "different", 0},
        {"10[>]9[big][small]", "big", 0},     // numeric
        {"10[>]9a[big][small]", "small", 0},  // as text
        {"2[<]10[1[+]1][x]", "2", 2},         // T is evaluated
        {"5[=]5", "", 0},                     // no operands
        {"Hello World[?]World[?][?]", "7", 7},
        {"Hello World[?]Moon[?][?]", "1", 1},
        {"Hello World[?]lo[yes][no]", "yes", 0},
        {"Hello World[?]xx[yes][no]", "no", 0},
        {"abcdef[$][2][3]", "bcd", 0},
        {"abcdef[$][9][3]", "", 0},
        {"abcdef[$][1][!d]", "abc", 0},
        {"Crème brûlée[$][3][4]", "ème ", 0},  // characters, not bytes
        {"Crème[$][1][!m]", "Crè", 0},
        {"2.68[r]1", "2.7", 2.7},
        {"2.675[r]2", "2.68", 2.68},
        {"12.3[.]3", "12.300", 12.3},
        {"12.9[.]0", "12", 12},
        {"£1,234.5x[.]2", "1234.50", 1234.5},
        {"abc[.]2", "0.00", 0},
        {"abc[#][b][XY]", "aXYc", 0},
        {"a-b-c[#][-][]", "abc", 0},
        {"éclair[U]", "ÉCLAIR", 0},
        {"ÀB Ç[l]", "àb ç", 0},
        {"uk[I]", "GB", 0},
        {"Atlantis[I]", "Atlantis", 0},
        {"Côte d'Ivoire[I]", "CI", 0},
        {"CÔTE D'IVOIRE[I]", "CI", 0},
        {"Crème Brûlée[A]", "Creme Brulee", 0},
        {"Cr\xE8me Br\xFBl\xE9"
         "e[A]",
         "Creme Brulee", 0},
        {"ze1 0aa[Z]", "9", 9},
        {"PO30 1AA[Z]", "10", 10},
        {"SW1A 1AA[Z]", "1", 1},
        {"5 Mar 2024[D]2", "5/03/2024", 5},
        {"5 Mar 2024[D]5+30", "20240404", 20240404},
        {"5 Mar 2024[D]1", "2024-03-5", 2024},
        {"05 12 2024 9:5:7[D]6", "2024/12/05 09:05", 2024},
        {"05 12 2024 9:5[D]7", "051224 09:05:00", 51224},
        {"28 Feb 2024[D]3+2", "010324", 10324},
        {"5 Mar 2024[D]4", "03/5/24", 3},
        // A replacement that brings a new operator token is worked in turn.
        {"Q][#][Q][x{{LEFT_SQR_BR}}U]tail", "X", 0},
        // A malformed operand is empty and the text stays as it is.
        {"abc[$][2", "[2", 0},
        {"Hello[U", "Hello[U", 0},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_STREQ(Eval(c.expression, value), c.text) << c.expression;
        // With an operator the value follows the number the result text starts with, so 5/03/2024
        // gives 5 and plain words give 0; without an operator it keeps the -1 it started with.
        if (CDataView::TokeniseExpression(c.expression)) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.expression;
        }
        else EXPECT_DOUBLE_EQ(value, -1) << c.expression;
    }
    EXPECT_TRUE(boxes.empty());
}

// The symbol is more than one byte in UTF-8 (two for £, three for €) and has to be cut off whole
// before the number is read. It goes by the currency passed in, not by any currency sign: with €
// set, £2 counts as 0.
TEST_F(DataViewTest, MoneyWithMultiByteSymbols) {
    Open(Engine::Sqlite);
    double value = 0;
    EXPECT_STREQ(Eval("€4[+]€1.5", value, "€"), "€5.50");
    EXPECT_DOUBLE_EQ(value, 5.5);
    EXPECT_STREQ(Eval("£2[*]3", value, "£"), "£6.00");
    EXPECT_STREQ(Eval("£2[*]3", value, "€"), "0");  // "£2" is no number
    EXPECT_STREQ(Eval("£2[U]", value, "£"), "2");
}

TEST_F(DataViewTest, DivisionByZeroLeavesTheNumber) {
    Open(Engine::Sqlite);
    double value = 99;
    // The 99 is what value held on entry: a zero divisor assigns nothing, so the caller's number
    // becomes the text, not the 7.
    EXPECT_STREQ(Eval("7[/]0", value), "99");
    EXPECT_DOUBLE_EQ(value, 99);
}

TEST_F(DataViewTest, OperatorCallAtAGivenPosition) {
    Open(Engine::Sqlite);
    double value = 0;
    CString text = "abc[U]";
    EXPECT_STREQ(CDataView::EvaluateOperatorCall(*conn, text, CDataView::TokeniseExpression(text), "£", 2, value),
                 "ABC");
    EXPECT_STREQ(CDataView::EvaluateOperator(*conn, text, 0, "£", 2, value), "abc[U]");
}

// [D] takes the order of day and month from the data country code: the
// utilities key's value, else the locale's country; a value under the
// product key counts for nothing.
TEST_F(DataViewTest, MonthFirstDatesFollowTheDataCountryCode) {
    Open(Engine::Sqlite);
    // LC_ALL and LC_TIME outrank LANG, so both are emptied to let each row's LANG decide.
    ScopedEnv all("LC_ALL", ""), time("LC_TIME", "");
    const struct {
        int utilities;  // 0: not set
        int product;
        const char* lang;
        bool monthFirst;
    } cases[] = {
        {1, 0, "en_GB.UTF-8", true},
        {44, 1, "en_GB.UTF-8", false},
        {0, 0, "en_US.UTF-8", true},
        {0, 1, "en_GB.UTF-8", false},
    };
    for (const auto& c : cases) {
        ScopedEnv lang("LANG", c.lang);
        CRegistryKey key;
        key.WriteDWord(REG_PRODUCT_UTILITIES, "", "DataCountryCode", c.utilities);
        key.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "DataCountryCode", c.product);
        ResetDataCountryCode();
        SCOPED_TRACE(::testing::Message() << c.utilities << " " << c.product << " " << c.lang);
        EXPECT_STREQ(Eval("Mar 5 2024[D]2"), c.monthFirst ? "5/03/2024" : "Mar/5/2024");
        // Month first, 31 December plus one day is 1 January 2025. Day first, 31 would be the
        // month, so no day is added and the parts are only put in order as year, 31, 12.
        EXPECT_STREQ(Eval("12 31 2024[D]5+1"), c.monthFirst ? "20250101" : "20243112");
    }
}

TEST_F(DataViewTest, ReEvaluationStopsAtTheDepthLimit) {
    Open(Engine::Sqlite);
    CString expression = "1", tail;
    for (int i = 0; i < 40; ++i) expression += "[+]1";
    // Of the 40 additions kMaxDepth + 1 are carried out. If the limit were 10, 11 additions would
    // give 12 and 29 copies of [+]1 would stay as text. The sum only holds for a limit below 40.
    for (int i = 0; i < 40 - CDataView::kMaxDepth - 1; ++i) tail += "[+]1";
    double value = 0;
    EXPECT_STREQ(Eval(expression, value), CString(std::to_string(CDataView::kMaxDepth + 2).c_str()) + tail);
    EXPECT_DOUBLE_EQ(value, CDataView::kMaxDepth + 2);
}

class DataViewQueryTest : public DataViewTest, public ::testing::WithParamInterface<Engine> {
protected:
    void SetUp() override {
        DataViewTest::SetUp();
        // Without a server the fixture stops here with conn still null, so each test has to start
        // with SKIP_WITHOUT_MARIADB before it uses the connection.
        if (IsServer(GetParam()) && !MariaDbServer::FromEnvironment().Available()) return;
        Open(GetParam());
        ASSERT_TRUE(conn->CreateTable("TQ", "CREATE TABLE %s (nA long, sName TEXT(20))", TRUE, FALSE));
        ASSERT_TRUE(conn->ExecuteSQL("INSERT INTO TQ (nA, sName) VALUES (1, 'one')"));
    }
    // TQ must still hold its single row with nA = 1, and the SELECT on TQ2 must fail, which shows
    // that no SELECT INTO made that table.
    void ExpectTableUnchanged() {
        EXPECT_EQ(conn->QueryLong("SELECT COUNT(*) FROM TQ"), 1);
        EXPECT_EQ(conn->QueryLong("SELECT nA FROM TQ"), 1);
        EXPECT_FALSE(conn->ExecuteSQL("SELECT * FROM TQ2", TRUE));
    }
};

// The mark <!> turns an operand into a query that ends where the next operator begins, so one
// expression can hold two: 1 plus (1 + 1) is 3. Names may stand in braces, and a query without
// rows gives an empty text.
TEST_P(DataViewQueryTest, SelectGivesItsFirstValue) {
    SKIP_WITHOUT_MARIADB(GetParam());
    EXPECT_STREQ(Eval("<!>SELECT sName FROM TQ WHERE nA = 1[U]"), "ONE");
    EXPECT_STREQ(Eval("<!>SELECT {sName} FROM {TQ}[$][2][2]"), "ne");
    EXPECT_STREQ(Eval("<!>SELECT nA FROM TQ[+]<!>SELECT nA + 1 FROM TQ"), "3");
    EXPECT_STREQ(Eval("<!>SELECT sName FROM TQ WHERE nA = 5[U]"), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_P(DataViewQueryTest, WritingStatementsAreRefusedAndLogged) {
    SKIP_WITHOUT_MARIADB(GetParam());
    const char* refused[] = {
        "<!>SELECT 1; DELETE FROM TQ[U]",
        "<!>UPDATE TQ SET nA = 2[U]",
        "<!>SELECT nA INTO TQ2 FROM TQ[U]",
        "<!>DELETE FROM TQ[U]",
        "<!>SELECT nA FROM TQ -- comment[U]",
        "<!>SELECT nA FROM TQ WHERE sName = 'x'; DROP TABLE TQ[U]",
        "<!>SELECT * FROM TQ2[U]",  // fails: no such table
    };
    for (const char* expression : refused) {
        EXPECT_STREQ(Eval(expression), "") << expression;
        ExpectTableUnchanged();
    }
    std::string log = LogText();
    size_t lines = 0;
    for (size_t p = log.find("Embedded query not run"); p != std::string::npos;
         p = log.find("Embedded query not run", p + 1))
        ++lines;
    // One log line for each expression, including the last, which only reads but fails because TQ2
    // does not exist.
    EXPECT_EQ(lines, std::size(refused)) << log;
    EXPECT_TRUE(boxes.empty());
    // Literals may hold any word.
    EXPECT_STREQ(Eval("<!>SELECT 'DELETE; INTO' FROM TQ[l]"), "delete; into");
}

TEST_P(DataViewQueryTest, EnginePathCannotWrite) {
    SKIP_WITHOUT_MARIADB(GetParam());
    // Goes straight to the connection, past the evaluation of expressions, so that the refusal has
    // to come from the read-only query itself.
    const auto& engineConnection = conn->m_database.GetConnection();
    for (const char* sql : {"DELETE FROM TQ", "UPDATE TQ SET nA = 2"}) {
        try {
            engineConnection->QueryReadOnly(sql, {}, 1)->SetReads({});
            ADD_FAILURE() << sql << " ran";
        } catch (CDBException* e) {
            e->Delete();
        }
        ExpectTableUnchanged();
    }
}

// Stored values that are queries: what a query, a replacement or another
// operator gives stays text, however the expression goes on with it.
TEST_P(DataViewQueryTest, AValueThatAQueryGaveNeverRunsAsAQuery) {
    SKIP_WITHOUT_MARIADB(GetParam());
    ASSERT_TRUE(conn->CreateTable("TSecret", "CREATE TABLE %s (sWord TEXT(20), nWord long)", TRUE, FALSE));
    ASSERT_TRUE(conn->ExecuteSQL("INSERT INTO TSecret (sWord, nWord) VALUES ('hidden', 42)"));
    ASSERT_TRUE(conn->CreateTable("TStore", "CREATE TABLE %s (nA long, sText TEXT(200))", TRUE, FALSE));
    ASSERT_TRUE(conn->ExecuteSQL("INSERT INTO TStore (nA, sText) VALUES (1, '<!>SELECT sWord FROM TSecret')"));
    ASSERT_TRUE(conn->ExecuteSQL("INSERT INTO TStore (nA, sText) VALUES (2, '1[+]<!>SELECT nWord FROM TSecret')"));
    const struct {
        const char* expression;
        const char* text;
    } cases[] = {
        // The stored query goes on as the left operand of the next operator.
        {"<!>SELECT sText FROM TStore WHERE nA = 1[#][x][x][U]", "<!>SELECT SWORD FROM TSECRET"},
        // The stored text brings its own operator and a query right of it.
        {"<!>SELECT sText FROM TStore WHERE nA = 2[#][x][x][U]", "1"},
        // Inside an operand that a comparison chose.
        {"a[=]a[<!>SELECT sText FROM TStore WHERE nA = 1[#][x][x][U]][no]", "<!>SELECT SWORD FROM TSECRET"},
        // What a replacement put in place is a made value too.
        {"q[#][q][<!>SELECT nWord FROM TSecret][U]", "<!>SELECT NWORD FROM TSECRET"},
        {"q[#][q][<!>SELECT nWord FROM TSecret][+]1", "1"},
        // The expression's own queries still run, also in the rest after a made value.
        {"uk[I][+]<!>SELECT nWord FROM TSecret", "42"},
        {"<!>SELECT nWord FROM TSecret[+]1", "43"},
    };
    // [#][x][x] swaps x for itself, which changes nothing but passes the stored text through one
    // more operator before [U]. Had the stored query run, row one would read HIDDEN; instead its
    // own text comes back in capitals. In row two 1[+] works but the query to its right counts as
    // 0, giving 1 and not 43. uk[I] gives GB, which adds 0, so that sum is 42.
    for (const auto& c : cases) EXPECT_STREQ(Eval(c.expression), c.text) << c.expression;
    EXPECT_TRUE(boxes.empty());
}

TEST_P(DataViewQueryTest, QueriesOffLeaveTheTextAsItIs) {
    SKIP_WITHOUT_MARIADB(GetParam());
    double value = 0;
    EXPECT_STREQ(Eval("<!>DELETE FROM TQ[A]", value, "£", false), "<!>DELETE FROM TQ");
    EXPECT_STREQ(Eval("<!>SELECT sName FROM TQ[U]", value, "£", false), "<!>SELECT SNAME FROM TQ");
    ExpectTableUnchanged();
    EXPECT_EQ(LogText().find("Embedded query"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, DataViewQueryTest, ALL_ENGINES, EngineName);

}  // namespace
