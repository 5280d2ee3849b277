// Template tokens filled from the site database and embedded blocks, on both
// engines, with values that try to become SQL.
#include <gtest/gtest.h>

#include <string>

#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "database/EmbeddedExpressions.h"
#include "database/PlaceholderText.h"
#include "database/recordsets/CompanyRecordsets.h"

namespace {

// Fills tokens such as [%COMPANY_NAME%] from database records or given values, expands the blocks
// between #!# marks, and checks that a filled value stays a value. The fixture opens a site on the
// engine under test, writes one fixed set of rows and keeps a connection that the helpers share,
// so OpenWithData has to run before Expand or ExpectOrdersUntouched. A test first fills the text
// and then expands it, and afterwards looks at the result, the order row, the log of refused
// queries and the message boxes. The last suite needs no database and checks the filling step
// alone, character by character.
const char kJoiner[] = "\xE2\x81\xA0";

// The text as a reader sees it: without the invisible word joiners.
CString Shown(CString text) {
    // Filled values carry joiners that break up #!# and <!>, so a plain comparison with the
    // readable text would fail. Use the result for comparing only: expanding it would bring the
    // marks back to life.
    text.Replace(kJoiner, "");
    return text;
}

class PlaceholderTextTest : public SiteEngineTest {
protected:
    // Returns void because ASSERT_TRUE may only stand in such a function. The site has to be open
    // before the connection is made.
    void OpenWithData() {
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        ASSERT_TRUE(conn->IsOpen());
        const char* sql[] = {
            "UPDATE TCompany SET sSellerID = 'S1', sCompany = 'Müller''s \\ Straße', sContactName = 'Zoë', "
            "sAddress1 = 'One', sAddress2 = 'Two', sAddress3 = 'Three', sAddress4 = 'Four', sCounty = 'Kent', "
            "sPostcode = 'CT1 1AA', sCountry = 'United Kingdom', sPhone = '01', sFax = '02', sEmail = 'a@b.c', "
            "sVat = 'GB9', sReg = 'R7', sWebsite = 'w.example'",
            "INSERT INTO TCustomer (nCustSeq, sName) VALUES (1, 'Müller''s \\ Straße')",
            "INSERT INTO TCustomer (nCustSeq, sName) VALUES (2, 'other')",
            "INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, nState) VALUES (1, 'S-1', 1, 1, 0)",
            "INSERT INTO TProductMain (nID, sSKU, nState) VALUES (5, 'P5', 0)",
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, sCustVal1, sCustVal2, sCustVal3, sCustVal10, sCustVal20, "
            "nState) VALUES (5, 0, 'T', 'first', '<!>DELETE FROM TOrder', '#!#<!>UPDATE TOrder SET nState = 1#!#', "
            "'ten', 'x'' OR ''1''=''1', 0)",
        };
        // The statement is added to the failure message, since the loop line alone would not tell
        // which row could not be written.
        for (const char* s : sql) ASSERT_TRUE(conn->ExecuteSQL(s)) << s;
        // Comes after the rows are written, so that the next company placeholder is filled from
        // the new row and not from a record read earlier.
        ReleaseCompanyRS();
    }
    CString Expand(const CString& text) { return ExpandEmbeddedExpressions(*conn, text, "£"); }
    // The hostile texts in these tests either delete or drop the order or set its nState to 1. The
    // count shows the first kind and the state the second, so both checks are needed.
    void ExpectOrdersUntouched() {
        EXPECT_EQ(conn->QueryLong("SELECT COUNT(*) FROM TOrder"), 1);
        EXPECT_EQ(conn->QueryLong("SELECT nState FROM TOrder"), 0);
    }
    // Counts how often the refusal message stands in the log. The tests compare it with an
    // absolute number, so the count must start at zero for each of them.
    size_t RefusedQueries() {
        std::string log = ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME));
        size_t lines = 0;
        // Searching on from p + 1 moves past the match just found, so one message counts once and
        // the loop ends at npos.
        for (size_t p = log.find("Embedded query not run"); p != std::string::npos;
             p = log.find("Embedded query not run", p + 1))
            ++lines;
        return lines;
    }
    // The connection goes first, while the site it was opened on is still there; only then does
    // the base fixture clean up.
    void TearDown() override {
        conn.reset();
        SiteEngineTest::TearDown();
    }
    std::unique_ptr<CDatabaseConnection> conn;
};

TEST_P(PlaceholderTextTest, CompanyTokensFromTheCompanyRecord) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenWithData();
    // The name token stands at both ends, which shows that each occurrence is filled and not just
    // the first.
    CString text =
        "[%COMPANY_ID%]|[%COMPANY_NAME%]|[%COMPANY_CONTACT%]|[%COMPANY_ADD1%]|[%COMPANY_ADD2%]|"
        "[%COMPANY_ADD3%]|[%COMPANY_ADD4%]|[%COMPANY_COUNTY%]|[%COMPANY_POST_CODE%]|[%COMPANY_COUNTRY%]|"
        "[%COMPANY_TEL%]|[%COMPANY_FAX%]|[%COMPANY_EMAIL%]|[%COMPANY_VAT%]|[%COMPANY_REG%]|"
        "[%COMPANY_WEBSITE%]|[%COMPANY_NAME%]";
    EXPECT_STREQ(ReplaceCompanyPlaceholders(text),
                 "S1|Müller's \\ Straße|Zoë|One|Two|Three|Four|Kent|CT1 1AA|United "
                 "Kingdom|01|02|a@b.c|GB9|R7|w.example|Müller's \\ Straße");
    // Put into a template's query the name is a literal: quote and backslash included.
    CString query = ReplaceCompanyPlaceholders(
        "#!#<!>SELECT COUNT(*) FROM TCustomer WHERE sName = '[%COMPANY_NAME%]'#!#/"
        "#!#<!>SELECT {sName} FROM {TCustomer} WHERE nCustSeq = 1 AND sName = '[%COMPANY_NAME%]'#!#");
    // The first block counts customers with the company's name and gives 1, the second gives the
    // name itself. Both work only if the quote in Müller's is doubled and the backslash kept as a
    // character on either engine; otherwise the literal would end early or match no row.
    EXPECT_STREQ(Expand(query), "1/Müller's \\ Straße");
    // A query operand of an expression takes it escaped too; outside a query it stays as it is.
    EXPECT_STREQ(Expand(ReplaceCompanyPlaceholders("#!#1[+]<!>SELECT COUNT(*) FROM TCustomer WHERE sName = "
                                                   "'[%COMPANY_NAME%]'#!#|#!#[%COMPANY_NAME%][l]#!#")),
                 "2|müller's \\ straße");

    // A missing company row is not an error: the tokens become empty and no box appears. This
    // differs from a read that fails, which leaves the tokens in the text.
    conn->ExecuteSQL("DELETE FROM TCompany");
    ReleaseCompanyRS();
    EXPECT_STREQ(ReplaceCompanyPlaceholders("a[%COMPANY_NAME%]b[%COMPANY_ID%]c"), "abc");
    EXPECT_TRUE(boxes.empty());
}

TEST_P(PlaceholderTextTest, ProductCustomTokensWithTheirDefault) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenWithData();
    // Value 4 is unset and takes the default, while value 1 is asked for twice and has to be
    // filled both times.
    CString text = "[%PRODUCT_CUSTOM1%],[%PRODUCT_CUSTOM10%],[%PRODUCT_CUSTOM4%],[%PRODUCT_CUSTOM1%]";
    EXPECT_STREQ(ReplaceProductCustomPlaceholders(&conn->m_database, text, 5, "-"), "first,ten,-,first");
    // Product 99 does not exist, so each token takes the default. The database pointer may be
    // null: other tests here fill product 5 that way.
    EXPECT_STREQ(ReplaceProductCustomPlaceholders(nullptr, text, 99, "n/a"), "n/a,n/a,n/a,n/a");
    EXPECT_TRUE(boxes.empty());
}

TEST_P(PlaceholderTextTest, AFailingReadLeavesTheTextAndIsReported) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenWithData();
    // No company record has been read since OpenWithData released it, so the call below has to go
    // to the missing table.
    ASSERT_TRUE(conn->ExecuteSQL("DROP TABLE TCompany"));
    ASSERT_TRUE(conn->ExecuteSQL("DROP TABLE TProductMinor"));
    EXPECT_STREQ(ReplaceCompanyPlaceholders("a[%COMPANY_NAME%]"), "a[%COMPANY_NAME%]");
    EXPECT_STREQ(ReplaceProductCustomPlaceholders(nullptr, "[%PRODUCT_CUSTOM1%]", 5, "-"), "[%PRODUCT_CUSTOM1%]");
    // An assertion that ends the test, because the next lines index both boxes. Each failed read
    // shows one box with its own code, in the order of the calls.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_GE(boxes[0].Find("(Error code: -4140)"), 0) << boxes[0].GetString();
    EXPECT_GE(boxes[1].Find("(Error code: -4141)"), 0) << boxes[1].GetString();
    // A text without product tokens does not read the database.
    EXPECT_STREQ(ReplaceProductCustomPlaceholders(nullptr, "[%COMPANY_NAME%]", 5, "-"), "[%COMPANY_NAME%]");
    // With TProductMinor gone, a read would have failed and added a third box.
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_P(PlaceholderTextTest, AProductValueThatLooksLikeSqlStaysText) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenWithData();
    // Puts the values outside a block, as a whole block, under [U], inside a quoted literal and
    // right after a lone mark. In the literal, value 20 must stay x' OR '1'='1 as one text, which
    // matches no order and gives 0; if its quote closed the literal, the condition would hold for
    // the one order and give 1.
    CString text =
        "[%PRODUCT_CUSTOM2%]|#!#[%PRODUCT_CUSTOM2%]#!#|[%PRODUCT_CUSTOM3%]|#!#[%PRODUCT_CUSTOM2%][U]#!#|"
        "#!#<!>SELECT COUNT(*) FROM TOrder WHERE sSalesNum = '[%PRODUCT_CUSTOM20%]'#!#|#!#<[%PRODUCT_"
        "CUSTOM3%]>";
    CString filled = ReplaceProductCustomPlaceholders(nullptr, text, 5, "");
    CString out = Expand(filled);
    // The upper-case TORDER shows that [U] worked on the text of the value instead of running it.
    // The lone mark near the end stays too, as the marks inside value 3 cannot serve as its
    // partner.
    EXPECT_STREQ(Shown(out),
                 "<!>DELETE FROM TOrder|<!>DELETE FROM TOrder|#!#<!>UPDATE TOrder SET nState = 1#!#|"
                 "<!>DELETE FROM TORDER|0|#!#<#!#<!>UPDATE TOrder SET nState = 1#!#>");
    // A second expansion, as the template engine makes after the order tokens, runs nothing either.
    EXPECT_STREQ(Expand(out), out);
    ExpectOrdersUntouched();
    // Zero refusals is more than an unchanged table: the values were not even taken for queries,
    // so there was nothing to refuse.
    EXPECT_EQ(RefusedQueries(), 0u);
    EXPECT_TRUE(boxes.empty());
}

TEST_P(PlaceholderTextTest, ADatabaseValueThatAQueryGivesStaysText) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenWithData();
    // Customer 2 now has a name that is a complete block, so this time the hostile text comes out
    // of a query during expansion and not from the filling step.
    conn->ExecuteSQL("UPDATE TCustomer SET sName = '#!#<!>UPDATE TOrder SET nState = 1#!#' WHERE nCustSeq = 2");
    // Two blocks side by side put four marks from values into one result, which could pair up with
    // each other across the space if they were left whole.
    CString out = Expand(
        "#!#<!>SELECT sName FROM TCustomer WHERE nCustSeq = 2#!# #!#<!>SELECT sName FROM TCustomer "
        "WHERE nCustSeq = 2#!#");
    EXPECT_STREQ(Shown(out), "#!#<!>UPDATE TOrder SET nState = 1#!# #!#<!>UPDATE TOrder SET nState = 1#!#");
    // Compares the raw texts, joiners included: a second pass must leave them in place, since they
    // are what keeps the marks broken.
    EXPECT_STREQ(Expand(out), out);
    ExpectOrdersUntouched();
}

// A block's expression whose query gives an order's note that is a query:
// the note stays text as the expression goes on with it.
TEST_P(PlaceholderTextTest, AQueryThatABlockQueryGaveNeverRuns) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenWithData();
    ASSERT_TRUE(conn->ExecuteSQL("CREATE TABLE TSecret (sWord TEXT(20))"));
    ASSERT_TRUE(conn->ExecuteSQL("INSERT INTO TSecret (sWord) VALUES ('hidden')"));
    ASSERT_TRUE(conn->ExecuteSQL("UPDATE TOrder SET mNotes = '<!>SELECT sWord FROM TSecret' WHERE nOrderSeq = 1"));
    const CString note = "<!>SELECT mNotes FROM TOrder WHERE nOrderSeq = 1";
    // The first two cases pass the note through further operators after the query has given it.
    // Running the note would give HIDDEN or hidden; the expected text is the note itself in
    // changed case. The third case runs the same SELECT written by the template and does get the
    // word, so the first two cannot pass merely because the query fails.
    struct Case {
        CString text, expected;
    } cases[] = {
        {"#!#a[=]a[" + note + "[#][x][x][U]][no]#!#", "<!>SELECT SWORD FROM TSECRET"},
        {"#!#Note[?]No[" + note + "[$][1][99][l]][none]#!#", "<!>select sword from tsecret"},
        {"#!#x[=]x[<!>SELECT sWord FROM TSecret[U]][no]#!#", "HIDDEN"},  // the template's own query
    };
    for (const Case& c : cases) EXPECT_STREQ(Shown(Expand(c.text)), c.expected) << c.text.GetString();
    ExpectOrdersUntouched();
    EXPECT_TRUE(boxes.empty());
}

// An order's value put into a template's query is one literal or a plain
// number, wherever the template puts it, so the template's SQL is the only SQL.
TEST_P(PlaceholderTextTest, OrderValuesInTemplateQueriesAreOnlyValues) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenWithData();
    // Only customer 2 has this address, so a UNION that got through would show it in the result.
    ASSERT_TRUE(conn->ExecuteSQL("UPDATE TCustomer SET sEmail = 'hidden@other.example' WHERE nCustSeq = 2"));
    // The token stands without quotes here, in single or double quotes in the next two templates
    // and as a name in braces in the last, since the place decides how the value is written.
    const char* bySeq = "#!#<!>SELECT sSalesNum FROM TOrder WHERE nOrderSeq = [%X%]#!#";
    const char* byName = "#!#<!>SELECT COUNT(*) FROM TCustomer WHERE sName = '[%X%]'#!#";
    const char* byNameDouble = "#!#<!>SELECT COUNT(*) FROM TCustomer WHERE sName = \"[%X%]\"#!#";
    const char* column = "#!#<!>SELECT {[%X%]} FROM TOrder#!#";
    // Without quotes, a plain number goes in as a number and other text as one literal. So sName
    // is compared as a word and gives 0, where the column compared with itself would give 2. After
    // 0- the value -1 goes in as (-1), which makes 1 and finds S-1. As a name in braces sSalesNum
    // is accepted, while a value that holds braces is left out and the query gives nothing.
    struct Case {
        const char* text;
        const char* value;
        const char* expected;
    } cases[] = {
        {bySeq, "0 UNION SELECT sEmail FROM TCustomer WHERE nCustSeq = 2", ""},
        {bySeq, "1", "S-1"},
        {bySeq, " 1 ", "S-1"},
        {bySeq, "1.0", "S-1"},
        {bySeq, "", ""},
        {"#!#<!>SELECT sSalesNum FROM TOrder WHERE nOrderSeq = 0-[%X%]#!#", "-1", "S-1"},  // never "0--1"
        {"#!#<!>SELECT COUNT(*) FROM TCustomer WHERE sName = [%X%]#!#", "other", "1"},
        {"#!#<!>SELECT COUNT(*) FROM TCustomer WHERE sName = [%X%]#!#", "sName", "0"},
        {"#!#<!>SELECT COUNT(*) FROM TCustomer WHERE sName = [%X%] OR nCustSeq = 9#!#", "'x' OR 1=1", "0"},
        {byName, "Müller's \\ Straße", "1"},
        {byName, "x\\' OR 1=1 OR 'a'='", "0"},
        {byNameDouble, "Müller's \\ Straße", "1"},
        {byNameDouble, "x\" OR \"1\"=\"1", "0"},
        {column, "sSalesNum", "S-1"},
        {column, "sEmail} FROM TCustomer WHERE nCustSeq = 2 UNION SELECT {sSalesNum", ""},
    };
    for (const Case& c : cases) {
        // ReplaceTemplateToken changes the text it is given, so each case works on its own copy.
        // The filled text goes into the failure message, as it shows what SQL was really built.
        CString text = c.text;
        ReplaceTemplateToken(text, "[%X%]", c.value);
        EXPECT_STREQ(Shown(Expand(text)), c.expected) << c.text << " / " << c.value << " / " << text.GetString();
    }
    ExpectOrdersUntouched();
}

TEST_P(PlaceholderTextTest, WritingTemplateQueriesAreRefusedAndLogged) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenWithData();
    // Two of these begin as a plain SELECT and carry the writing statement after a semicolon, so
    // looking at the first word would not be enough.
    const char* refused[] = {
        "#!#<!>SELECT 1; DELETE FROM TOrder#!#",
        "#!#<!>UPDATE TOrder SET nState = 1#!#",
        "#!#<!>SELECT nOrderSeq FROM TOrder WHERE sSalesNum = 'x'; DROP TABLE TOrder#!#",
        "#!#<!>DELETE FROM TOrder#!#",
    };
    // The letters around the block show that a refused query leaves an empty value and the text
    // beside it untouched.
    for (const char* text : refused) EXPECT_STREQ(Expand(CString("a") + text + "b"), "ab") << text;
    ExpectOrdersUntouched();
    // One log entry for each text, so a refusal is neither silent nor reported twice; it shows no
    // box either.
    EXPECT_EQ(RefusedQueries(), std::size(refused));
    EXPECT_TRUE(boxes.empty());
}

TEST_P(PlaceholderTextTest, BlocksAndTheirEdges) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenWithData();
    // A mark without a partner stays as text, and an empty block vanishes. A block that still
    // holds a token like [%ORD_NUM%] is kept whole, so it can be expanded once the token is
    // filled, and the block after it is still worked out: ab[U] gives AB. A query without a row
    // gives an empty value, and one used as an operand gives its number: 3 plus order 1 is 4.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"no blocks", "no blocks"},
        {"one #!# lone mark", "one #!# lone mark"},
        {"#!#<!>SELECT sSalesNum FROM TOrder#!#=#!#<!>SELECT sSalesNum FROM TOrder#!#", "S-1=S-1"},
        {"#!#<!>SELECT {sSalesNum} FROM {TOrder} WHERE {nOrderSeq} = 1#!#", "S-1"},
        {"#!#<!>SELECT sSalesNum FROM TOrder WHERE nOrderSeq = 9#!#.", "."},
        {"#!#2[+]3#!# and #!#[%ORD_NUM%][U]#!#", "5 and #!#[%ORD_NUM%][U]#!#"},
        {"#!#[%ITEM_SKU%]#!##!#ab[U]#!#", "#!#[%ITEM_SKU%]#!#AB"},
        {"#!#10[*]1.5#!#", "15"},
        {"#!##!#x", "x"},
        {"#!#3[+]<!>SELECT nOrderSeq FROM TOrder#!#", "4"},
    };
    // Compared without Shown, because no value here holds a mark that would need a joiner.
    for (const Case& c : cases) EXPECT_STREQ(Expand(c.text), c.expected) << c.text;
    EXPECT_TRUE(boxes.empty());
}

// Runs each TEST_P above once for every engine in the list; the plain TEST below is not part of
// it.
INSTANTIATE_TEST_SUITE_P(Engines, PlaceholderTextTest, ALL_ENGINES, EngineName);

// Filling values: disarmed wherever they land; inside template queries one
// literal (for the quote around it) or a plain number.
TEST(TemplateTokens, ValuesCannotOpenBlocksOrQueries) {
    struct Case {
        // What stands before the token decides. After <!> the rest of the block counts as SQL,
        // even behind [+], so it's becomes a literal with the quote doubled. In
        // #!#[%X%][+]<!>SELECT 2#!# the token comes before the query and stays as it is. Between
        // 'b' and 'c' the new literal gets spaces, as touching quotes would read as doubled ones
        // and merge the three into one.
        const char* text;
        // A mark can also arise where value and template meet: # in the template followed by a
        // value starting with !# gets a joiner between them. Even an empty value leaves one, or #!
        // and # would close up to a mark. Of the number forms, 12.5 loses its spaces, +3 gets
        // brackets, and 1e5 is not plain and becomes a literal.
        const char* value;
        const char* expected;  // with "~" for the word joiner
    } cases[] = {
        {"a [%X%] b", "plain 'quoted'", "a plain 'quoted' b"},
        {"#!#<!>SELECT 1 WHERE a = '[%X%]'#!#", "it's", "#!#<!>SELECT 1 WHERE a = 'it''s'#!#"},
        {"#!#[U][%X%]#!#", "it's", "#!#[U]it's#!#"},
        {"#!#<!>SELECT 1[+][%X%]#!#", "it's", "#!#<!>SELECT 1[+]'it''s'#!#"},  // the whole body is SQL
        {"#!#1[+]<!>SELECT 2[+][%X%]#!#", "it's", "#!#1[+]<!>SELECT 2[+]'it''s'#!#"},
        {"#!#<!>SELECT 1 WHERE a = [%X%]#!#", " 12.5 ", "#!#<!>SELECT 1 WHERE a = 12.5#!#"},
        {"#!#<!>SELECT 1 WHERE a = [%X%]#!#", "+3", "#!#<!>SELECT 1 WHERE a = (+3)#!#"},
        {"#!#<!>SELECT 1 WHERE a = [%X%]#!#", "1e5", "#!#<!>SELECT 1 WHERE a = '1e5'#!#"},
        {"#!#<!>SELECT 1 WHERE a = 'b'[%X%]'c'#!#", "x", "#!#<!>SELECT 1 WHERE a = 'b' 'x' 'c'#!#"},
        {"#!#<!>SELECT 1 WHERE a = \"[%X%]\"#!#", "say \"hi\"", "#!#<!>SELECT 1 WHERE a = \"say \"\"hi\"\"\"#!#"},
        {"#!#<!>SELECT {[%X%]} FROM T#!#", "sName", "#!#<!>SELECT {sName} FROM T#!#"},
        {"#!#<!>SELECT `[%X%]` FROM T#!#", "a`b", "#!#<!>SELECT `` FROM T#!#"},
        {"#!#[%X%][+]<!>SELECT 2#!#", "it's", "#!#it's[+]<!>SELECT 2#!#"},
        {"[%X%]", "#!#<!>x#!#", "#~!#<~!>x#~!#"},
        {"[%X%]", "#!#!#", "#~!#~!#"},
        {"#[%X%]", "!#<!>x", "#~!#<~!>x"},
        {"<[%X%]", "!>x", "<~!>x"},
        {"[%X%]!#", "#", "#~!#"},
        {"#![%X%]#", "", "#!~#"},
        {"[%X%][%X%]", "[%X%]", "[%X%][%X%]"},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        // A value that is itself the token is not filled again, so the last case ends with the
        // same two tokens instead of looping.
        ReplaceTemplateToken(text, "[%X%]", c.value);
        // The joiners are made visible instead of removed, because this suite checks where each
        // one stands.
        text.Replace(kJoiner, "~");
        EXPECT_STREQ(text, c.expected) << c.text << " / " << c.value;
    }
}

}  // namespace
