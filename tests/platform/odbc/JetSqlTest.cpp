// Tests of the Jet SQL translator.
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/odbc/JetSql.h"

namespace {

// Pins down the text that the Jet translator produces for SQLite and for MySQL, without running it
// on either. TranslateJetSql returns a list, since one Jet statement can become several or none;
// this helper is for the cases that must give exactly one, and it returns an empty text after a
// failed count so that the caller can go on. The tests go from whole statements to malformed ones,
// then to the helpers that walk a statement outside its quotes, the cache of translations and the
// check that lets only reading SELECT statements through.
std::string One(const std::string& sql, SqlTarget target) {
    auto out = TranslateJetSql(sql, target);
    EXPECT_EQ(out.size(), 1u) << sql;
    return out.empty() ? "" : out[0];
}

// One Jet statement with the exact text expected for the two targets. Blanks count, as the texts
// are compared as a whole.
struct Case {
    const char* jet;
    const char* sqlite;
    const char* mysql;
};

TEST(JetSqlTest, TranslatesTheAccessDialect) {
    // TOP moves to a LIMIT at the end of its own SELECT, inside the bracket for a subquery. A
    // chain of & becomes one call, which keeps the bracketed (nQty + 1) as a single argument. For
    // Val on MySQL, '12 3abc' loses its blank, the pattern takes '123', and a text without a
    // number falls back to '0'. A LIKE with a character class becomes a REGEXP with anchors at
    // both ends, because REGEXP would otherwise match anywhere in the text.
    const Case cases[] = {
        {"SELECT TOP 1 nOrderSeq FROM TOrder ORDER BY nOrderSeq DESC",
         "SELECT nOrderSeq FROM TOrder ORDER BY nOrderSeq DESC LIMIT 1",
         "SELECT nOrderSeq FROM TOrder ORDER BY nOrderSeq DESC LIMIT 1"},
        {"SELECT [sSKU] FROM [TOrderLine] WHERE [sSKU] = 'SKU-1 [x] -1 True'",
         "SELECT \"sSKU\" FROM \"TOrderLine\" WHERE \"sSKU\" = 'SKU-1 [x] -1 True'",
         "SELECT `sSKU` FROM `TOrderLine` WHERE `sSKU` = 'SKU-1 [x] -1 True'"},
        {"SELECT sName & ' ' & sTel FROM TCustomer", "SELECT jet_cat(sName, ' ', sTel) FROM TCustomer",
         "SELECT CONCAT_WS('', sName, ' ', sTel) FROM TCustomer"},
        {"SELECT TOP 2 T.sName & (nQty + 1) & Left(sTel, 2) AS x FROM T WHERE sA & sB = 'x'",
         "SELECT jet_cat(T.sName, (nQty + 1), jet_left(sTel, 2)) AS x FROM T WHERE jet_cat(sA, sB) = 'x' LIMIT 2",
         "SELECT CONCAT_WS('', T.sName, (nQty + 1), Left(sTel, 2)) AS x FROM T WHERE CONCAT_WS('', sA, sB) = 'x' LIMIT "
         "2"},
        {"SELECT sAddress1 + sAddress2, nQty + 1 FROM T", "SELECT sAddress1 || sAddress2, nQty + 1 FROM T",
         "SELECT sAddress1 || sAddress2, nQty + 1 FROM T"},
        {"UPDATE TOrder SET bEmailSent = True WHERE bPII = False", "UPDATE TOrder SET bEmailSent = -1 WHERE bPII = 0",
         "UPDATE TOrder SET bEmailSent = True WHERE bPII = False"},
        {"SELECT IIf(IsNull(sName), 'none', Left(sName, 2)) FROM T",
         "SELECT jet_iif(jet_isnull(sName), 'none', jet_left(sName, 2)) FROM T",
         "SELECT IF(IsNull(sName), 'none', Left(sName, 2)) FROM T"},
        {"SELECT Val(sSalesNum), Len(sName), Nz(sName) FROM T",
         "SELECT jet_val(sSalesNum), jet_len(sName), jet_nz(sName) FROM T",
         "SELECT (0+COALESCE(NULLIF(REGEXP_SUBSTR(REPLACE(REPLACE(REPLACE(REPLACE(sSalesNum, ' ', ''), CHAR(9), ''), "
         "CHAR(10), ''), CHAR(13), ''), '^[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?'), ''), '0')), "
         "CHAR_LENGTH(sName), IFNULL(sName, '') FROM T"},
        {"SELECT * FROM T WHERE sOrderDate >= #1/31/2024#", "SELECT * FROM T WHERE sOrderDate >= '2024-01-31'",
         "SELECT * FROM T WHERE sOrderDate >= '2024-01-31'"},
        {"SELECT * FROM T WHERE sName LIKE '[[]A%'", "SELECT * FROM T WHERE sName LIKE '[[]A%'",
         "SELECT * FROM T WHERE sName LIKE '[A%'"},
        {"SELECT * FROM T WHERE sName = \"it's\"", "SELECT * FROM T WHERE sName = 'it''s'",
         "SELECT * FROM T WHERE sName = \"it's\""},
        {"SELECT nID FROM T WHERE nID IN (SELECT TOP 5 nID FROM U ORDER BY nID)",
         "SELECT nID FROM T WHERE nID IN (SELECT nID FROM U ORDER BY nID LIMIT 5)",
         "SELECT nID FROM T WHERE nID IN (SELECT nID FROM U ORDER BY nID LIMIT 5)"},
        {"SELECT nQty Mod 2 FROM T", "SELECT nQty % 2 FROM T", "SELECT nQty % 2 FROM T"},
        // A backslash is a character in Jet; MySQL reads it as an escape in literals and in LIKE patterns.
        {"UPDATE T SET s = 'C:\\Labels\\' WHERE s LIKE 'a\\%' AND t LIKE '[!a-c]_'",
         "UPDATE T SET s = 'C:\\Labels\\' WHERE s LIKE 'a\\%' AND t LIKE '[!a-c]_'",
         "UPDATE T SET s = 'C:\\\\Labels\\\\' WHERE s LIKE 'a\\\\\\\\%' AND t REGEXP '(?is)^[^a-c].\\\\z'"},
        {"SELECT a.x FROM T AS a WHERE a.True = 1", "SELECT a.x FROM T AS a WHERE a.True = 1",
         "SELECT a.x FROM T AS a WHERE a.True = 1"},
        {"CREATE TABLE TStockLog (sSKU varchar(255), nID long, nChangeCode short, mNote memo, bOn YESNO, "
         "dtDateTime DATETIME, nAutoID AUTOINCREMENT)",
         "CREATE TABLE TStockLog (sSKU TEXT COLLATE NOCASE, nID INTEGER, nChangeCode INTEGER, mNote TEXT COLLATE "
         "NOCASE, "
         "bOn INTEGER, dtDateTime DATETIME, nAutoID INTEGER PRIMARY KEY AUTOINCREMENT)",
         "CREATE TABLE TStockLog (sSKU VARCHAR(255), nID INT, nChangeCode SMALLINT, mNote LONGTEXT, bOn TINYINT, "
         "dtDateTime DATETIME, nAutoID INT NOT NULL AUTO_INCREMENT UNIQUE)"},
        {"SELECT nOrderSeq INTO TCopy FROM TOrder", "CREATE TABLE TCopy AS SELECT nOrderSeq FROM TOrder",
         "CREATE TABLE TCopy AS SELECT nOrderSeq FROM TOrder"},
        {"CREATE VIEW VN_ML_X AS (SELECT nID FROM T)", "CREATE VIEW VN_ML_X AS SELECT nID FROM T",
         "CREATE VIEW VN_ML_X AS SELECT nID FROM T"},
    };
    for (const Case& c : cases) {
        // The same Jet text goes through both targets, so a rule meant for one of them shows up
        // here if it leaks into the other.
        EXPECT_EQ(One(c.jet, SqlTarget::Sqlite), c.sqlite) << c.jet;
        EXPECT_EQ(One(c.jet, SqlTarget::MySql), c.mysql) << c.jet;
    }
}

// The translation of a statement: its text, or "error" for a database error.
std::string TranslatedOrError(const std::string& sql, SqlTarget target) {
    // The statements are joined with ";", so an empty translation gives an empty text and is not
    // mistaken for "error".
    try {
        std::string joined;
        for (const std::string& s : TranslateJetSql(sql, target)) joined += s + ";";
        return joined;
    } catch (CDBException* e) {
        // A refusal has to carry a message.
        EXPECT_FALSE(e->m_strError.IsEmpty()) << sql;
        // The exception is thrown as a pointer, so the handler that ends its journey has to delete
        // it.
        e->Delete();
        return "error";
    } catch (...) {
        // The failure is recorded here and not left to the caller, because the loop over cut
        // statements drops the returned text.
        ADD_FAILURE() << "not a database error: " << sql;
        return "other";
    }
}

TEST(JetSqlTest, AMalformedStatementIsADatabaseErrorNeverACrash) {
    // Refused on SQLite, on MySQL or on both (MySQL runs an UPDATE with a join
    // as it is written, and its server refuses the statement).
    struct Malformed {
        const char* sql;
        // A false flag means that the target is not checked for this statement, not that its
        // translation has to succeed.
        bool sqlite, mysql;
    };
    // The cases are brackets that are not closed or closed once too often, an assignment that ends
    // right after "TOrder.", and a literal whose last quote is missing: in 'it''s the doubled
    // quote stands for one character and does not end the text.
    const Malformed malformed[] = {
        {"SELECT a & (b", true, true},
        {"SELECT 'x' & (1 + (2)", true, true},
        {"UPDATE TOrderLine INNER JOIN TOrder ON TOrderLine.nOrderSeq = TOrder.nOrderSeq SET TOrder.", true, false},
        {"SELECT (a))", true, true},
        {"SELECT sName FROM T WHERE sName = 'it''s", false, true},
    };
    for (const Malformed& m : malformed) {
        if (m.sqlite) {
            EXPECT_EQ(TranslatedOrError(m.sql, SqlTarget::Sqlite), "error") << m.sql;
        }
        if (m.mysql) {
            EXPECT_EQ(TranslatedOrError(m.sql, SqlTarget::MySql), "error") << m.sql;
        }
    }
    // Every beginning of a statement of the system translates or is refused.
    const char* statements[] = {
        "UPDATE TOrderLine INNER JOIN TOrder ON TOrderLine.nOrderSeq = TOrder.nOrderSeq SET TOrderLine.sTransID = "
        "TOrder.sTransactionID, [TOrder].[nState] = 1 WHERE TOrder.nState = 0",
        "SELECT TOP 2 T.sName & (nQty + 1) & Left(sTel, 2) AS x FROM T WHERE sA & sB LIKE '[!a-c]%' ORDER BY 1",
        "SELECT IIf(IsNull(sName), 'none', Left(sName, 2) + Mid(sTel, 2)) INTO TCopy FROM T WHERE d > #1/31/2024#",
        "CREATE TABLE TStockLog (sSKU varchar(255), nID long, dtDateTime DATETIME, nAutoID AUTOINCREMENT)",
        "ALTER TABLE TOrderLine ADD COLUMN sItemField1 varchar(50), sMessage TEXT(255)",
        "CREATE VIEW VN_ML_X AS (SELECT nID FROM T WHERE sName & 'x' = Format(dDate, 'yyyy'))",
    };
    for (const char* sql : statements) {
        std::string text = sql;
        // The loop includes 0 and the full length, so the empty text and the whole statement are
        // tried too. The cuts fall inside words, names, literals, dates and brackets. What is
        // checked is only that a cut ends in a translation or a database error; TranslatedOrError
        // reports anything else.
        for (size_t n = 0; n <= text.size(); ++n)
            for (SqlTarget target : {SqlTarget::Sqlite, SqlTarget::MySql}) TranslatedOrError(text.substr(0, n), target);
    }
}

// SQLite adds one column per ALTER TABLE, so three columns need three statements, while MySQL
// takes them in one with ADD COLUMN repeated.
TEST(JetSqlTest, SplitsAnAddOfSeveralColumnsOnSqlite) {
    const char* jet = "ALTER TABLE TOrderLine ADD COLUMN sItemField1 varchar(50), sMessage TEXT(255), nOrigQty long";
    auto sqlite = TranslateJetSql(jet, SqlTarget::Sqlite);
    // This has to be an ASSERT, as the lines below index into the list.
    ASSERT_EQ(sqlite.size(), 3u);
    // NOCASE makes SQLite compare ASCII letters without regard to case, and the length of the
    // varchar is dropped. The number column of the last statement gets no collation.
    EXPECT_EQ(sqlite[0], "ALTER TABLE TOrderLine ADD COLUMN sItemField1 TEXT COLLATE NOCASE");
    EXPECT_EQ(sqlite[2], "ALTER TABLE TOrderLine ADD COLUMN nOrigQty INTEGER");
    EXPECT_EQ(One(jet, SqlTarget::MySql),
              "ALTER TABLE TOrderLine ADD COLUMN sItemField1 VARCHAR(50), ADD COLUMN sMessage VARCHAR(255), ADD COLUMN "
              "nOrigQty INT");
    // SQLite columns take any value, so a type change is nothing to do there.
    EXPECT_TRUE(
        TranslateJetSql("ALTER TABLE TOrder ALTER COLUMN sShippingInstructions TEXT(255)", SqlTarget::Sqlite).empty());
}

TEST(JetSqlTest, RewritesAnUpdateWithAJoinForSqlite) {
    // SQLite knows no JOIN right after UPDATE, so the second table moves to a FROM and the ON
    // condition into the WHERE. Both conditions get their own brackets, which keeps an OR in one
    // of them from reaching into the other. The assigned column loses its table name, which SQLite
    // does not accept there, but the value on the right keeps it.
    EXPECT_EQ(One("UPDATE TOrderLine INNER JOIN TOrder ON TOrderLine.nOrderSeq = TOrder.nOrderSeq "
                  "SET TOrderLine.sTransID = TOrder.sTransactionID WHERE TOrder.nState = 0",
                  SqlTarget::Sqlite),
              "UPDATE TOrderLine SET sTransID = TOrder.sTransactionID FROM TOrder "
              "WHERE (TOrderLine.nOrderSeq = TOrder.nOrderSeq) AND (TOrder.nState = 0)");
    // The brackets around the join go away, and without a WHERE in the Jet text the join condition
    // stands alone.
    EXPECT_EQ(One("UPDATE (TOrder INNER JOIN TOrderLine ON TOrder.nOrderSeq = TOrderLine.nOrderSeq) SET "
                  "TOrder.nTotalLines = 1",
                  SqlTarget::Sqlite),
              "UPDATE TOrder SET nTotalLines = 1 FROM TOrderLine WHERE (TOrder.nOrderSeq = TOrderLine.nOrderSeq)");
    // One table: the assigned columns lose their table name, the rest stays.
    EXPECT_EQ(One("UPDATE TOrder SET TOrder.nPaymentStatus = 10, sNote = 'TOrder.x', [TOrder].[dTotalPaid] = "
                  "TOrder.dGrandTotal "
                  "WHERE TOrder.nOrderSeq = 5",
                  SqlTarget::Sqlite),
              "UPDATE TOrder SET nPaymentStatus = 10, sNote = 'TOrder.x', \"dTotalPaid\" = TOrder.dGrandTotal WHERE "
              "TOrder.nOrderSeq = 5");
    // A statement that needs no change comes back as it was.
    EXPECT_EQ(One("UPDATE TOrder SET nState = 1 WHERE nOrderSeq = 5", SqlTarget::Sqlite),
              "UPDATE TOrder SET nState = 1 WHERE nOrderSeq = 5");
}

TEST(JetSqlTest, ReplacesOnlyOutsideLiterals) {
    // The plus signs inside the quotes and inside the brackets stay; only the one between them is
    // replaced.
    EXPECT_EQ(ReplaceOutsideLiterals("SELECT sTel + 'a+b' FROM [x+y]", "+", ","), "SELECT sTel , 'a+b' FROM [x+y]");
    // The last argument asks for whole words, which keeps bTrueName as it is. The blank of the
    // replacement is added to the one already in the text, hence the two blanks after "=".
    EXPECT_EQ(ReplaceOutsideLiterals("WHERE b = True AND s = 'Truelove' AND bTrueName = 1", "True", " 1", true),
              "WHERE b =  1 AND s = 'Truelove' AND bTrueName = 1");
    // The result is a position counted from 0 and the case of the letters does not matter: the
    // word inside the literal starts at 8 and is passed over, the keyword starts at 14.
    EXPECT_EQ(FindWordOutsideLiterals("SELECT 'from' FROM T", "from"), 14);
}

TEST(JetSqlTest, PartsOfAStatementFollowItsQuotes) {
    // The statement mixes the quote forms on purpose: a doubled quote and a bracket inside a
    // literal, and single quotes inside a double-quoted one. None of these may end the part or
    // start a new one.
    const char* sql = "SELECT [a b], `c` FROM T WHERE s = 'it''s [x]' AND d = \"say 'hi'\" AND e = #1/2/2024#";
    std::vector<std::pair<SqlPart, std::string>> parts;
    ForEachSqlPart(sql, [&](SqlPart part, const std::string& text) { parts.push_back({part, text}); });
    // Parts come in order and keep their quotes, so joined together they give the statement back.
    // A date between "#" signs arrives as Text and not as Literal, so a callback that looks for
    // dates must search the Text parts.
    const std::vector<std::pair<SqlPart, std::string>> expected = {
        {SqlPart::Text, "SELECT "},
        {SqlPart::Name, "[a b]"},
        {SqlPart::Text, ", "},
        {SqlPart::Name, "`c`"},
        {SqlPart::Text, " FROM T WHERE s = "},
        {SqlPart::Literal, "'it''s [x]'"},
        {SqlPart::Text, " AND d = "},
        {SqlPart::Literal, "\"say 'hi'\""},
        {SqlPart::Text, " AND e = #1/2/2024#"},
    };
    EXPECT_EQ(parts, expected);
}

TEST(JetSqlTest, CachedTranslationIsStable) {
    const std::string sql = "SELECT TOP 3 [nID] FROM [T]";
    const auto& a = TranslateJetSqlCached(sql, SqlTarget::Sqlite);
    const auto& b = TranslateJetSqlCached(sql, SqlTarget::Sqlite);
    // The addresses are compared, not the texts: the second call has to return the stored entry,
    // and the reference from the first call has to remain valid after it.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.front(), "SELECT \"nID\" FROM \"T\" LIMIT 3");
}

// A view into a longer text is looked up by its own characters only.
TEST(JetSqlTest, CachedTranslationTakesAView) {
    // The view ends before the ";" and has no terminating zero there, so a lookup that read on to
    // the end of the string would take in "; and more". The table name differs from the one in the
    // test above, so this text is not yet stored by it.
    const std::string text = "SELECT TOP 3 [nID] FROM [T2]; and more";
    const std::string_view sql(text.data(), text.find(';'));
    const auto& a = TranslateJetSqlCached(sql, SqlTarget::Sqlite);
    // The temporary string is gone after this line, so the entry has to be found by equal
    // characters and not by where they are stored.
    EXPECT_EQ(&a, &TranslateJetSqlCached(std::string(sql), SqlTarget::Sqlite));
    EXPECT_EQ(a.front(), "SELECT \"nID\" FROM \"T2\" LIMIT 3");
}

TEST(JetSqlTest, ReadOnlySelectCheck) {
    // Words count by their place: [Update] or 'DROP TABLE x' in quotes is harmless, but a quoted
    // name before a bracket, as in [randomblob](3), is still a call. One ";" may end the
    // statement, with blanks after it but nothing else. A WITH whose query reads from its own name
    // is refused even without the word RECURSIVE, because SQLite runs it as recursive all the
    // same. A "#" is accepted as part of a date and refused as the start of a comment.
    const struct {
        const char* sql;
        bool allowed;
    } cases[] = {
        {"SELECT sName FROM TOrder WHERE nID = 1", true},
        {"  select [Into], [Update] FROM [Delete]", true},
        {"SELECT 'DROP TABLE x; DELETE' FROM TOrder;", true},
        {"SELECT `set` FROM t ; ", true},
        {"SELECT 1; DELETE FROM TOrder", false},
        {"SELECT 1;SELECT 2", false},
        {"SELECT 1; 'x'", false},
        {"SELECT nID INTO TCopy FROM TOrder", false},
        {"SELECT * FROM t INTO OUTFILE '/tmp/x'", false},
        {"UPDATE TOrder SET nID = 2", false},
        {"DELETE FROM TOrder", false},
        {"PRAGMA query_only = 0", false},
        {"ATTACH DATABASE 'x' AS y", false},
        {"WITH a AS (SELECT 1) DELETE FROM t", false},
        {"SELECT 1 FROM t FOR UPDATE", false},
        {"SELECT 1 /* */", false},
        {"SELECT 1 -- x", false},
        {"", false},
        {"'SELECT'", false},
        // Only plain functions, by whole name, however written.
        {"SELECT IIf(IsNull(sName), '', UCase(sName)), Count(*), Sum(dTotal), Nz(nA, 0), Format(dtA, 'yyyy') "
         "FROM t WHERE nA IN (1, 2) AND NOT (nB = 1) AND EXISTS (SELECT 1 FROM u) GROUP BY sName",
         true},
        {"SELECT Val(IIF(isnull(a), '',a)), Mid(s, 2), InStr(s, 'x'), Left(s, 1), LCase(Trim(s)) FROM t", true},
        {"SELECT CONVERT((a) USING utf8mb4) COLLATE utf8mb4_uca1400_as_ci FROM t", true},
        {"SELECT sleep, 'sleep(1)', [sleep] FROM t", true},
        {"SELECT SLEEP(5)", false},
        {"SELECT sleep (5)", false},
        {"SELECT 1 FROM t WHERE BENCHMARK(1000000, 1) = 0", false},
        {"SELECT LOAD_FILE('/etc/hostname')", false},
        {"SELECT GET_LOCK('x', 10)", false},
        {"SELECT randomblob(300000000)", false},
        {"SELECT [randomblob](3)", false},
        {"SELECT \"randomblob\"(3)", false},
        {"SELECT `sleep`(3)", false},
        {"SELECT site.IIf(1, 2, 3)", false},
        {"SELECT Space(300000000)", false},
        {"SELECT String(300000000, 'x')", false},
        // No recursive query, and no "#" comment.
        {"SELECT (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT Max(x) FROM c)", false},
        {"SELECT (WITH c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT Max(x) FROM c)", false},
        {"SELECT (WITH a AS (SELECT 1 AS x), b AS (SELECT x FROM a, b) SELECT x FROM b)", false},
        {"SELECT (WITH c(x) AS (SELECT 1) SELECT x FROM c)", true},
        {"SELECT 1 # comment", false},
        {"SELECT 1 FROM t WHERE d = #1/31/2024#", true},
    };
    for (const auto& c : cases) {
        CString reason;
        EXPECT_EQ(IsReadOnlySelect(c.sql, reason), c.allowed) << c.sql;
        // The reason is filled exactly when the statement is refused, so a caller can show it to
        // the user.
        EXPECT_EQ(reason.IsEmpty(), c.allowed) << c.sql << ": " << reason.GetString();
    }
}

}  // namespace
