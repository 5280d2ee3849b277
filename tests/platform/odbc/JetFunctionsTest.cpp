// The Jet functions with arguments out of their range: an SQL error or a sound
// value, never a crash, both registered in-process and loaded as the extension.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/sqlite/JetFunctions.h"

namespace {

// Checks the Jet SQL functions and the LIKE operator through plain SELECT statements on an
// in-memory SQLite database. Each parameterised test runs twice: once with the functions
// registered by a direct call and once with them loaded from the extension file, so both ways must
// give the same answers. SetUp opens a fresh connection and makes the functions known to it, Run
// turns the first value of a statement or its failure into one string, and the tables of cases
// compare that string.
enum class Source { InProcess, Extension };

class JetFunctionsTest : public ::testing::TestWithParam<Source> {
protected:
    // The ASSERT macros end SetUp at the first failure, and gtest then skips the test body but
    // still calls TearDown.
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        if (GetParam() == Source::InProcess) {
            ASSERT_EQ(RegisterJetFunctions(m_db), SQLITE_OK);
            return;
        }
        CString path = GetJetExtensionPath();
        ASSERT_FALSE(path.IsEmpty());
        // SQLite refuses to load extensions until this switch is on for the connection, so it must
        // come before the load call. It opens the C function only, not the SQL function
        // load_extension().
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
        char* error = nullptr;
        // With a null entry point SQLite looks for the extension's init function by its standard
        // names.
        ASSERT_EQ(sqlite3_load_extension(m_db, path, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }
    // A null handle is accepted by sqlite3_close, so this also works if the open failed. A
    // statement that was not finalized would keep the connection from closing.
    void TearDown() override { sqlite3_close(m_db); }
    // The first column of the statement as text, "NULL", or "ERROR: message".
    std::string Run(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return "ERROR: prepare";
        std::string out;
        // A statement that yields no row also ends in the error branch, so callers pass a SELECT
        // that gives a row.
        if (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            // The length comes from sqlite3_column_bytes, asked after the text call so that it
            // counts the converted UTF-8 bytes. The copy is made before the finalize, which frees
            // the text.
            out = text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st, 0)) : "NULL";
        } else {
            out = std::string("ERROR: ") + sqlite3_errmsg(m_db);
        }
        sqlite3_finalize(st);
        return out;
    }
    sqlite3* m_db = nullptr;
};

TEST_P(JetFunctionsTest, OutOfRangeArgumentsGiveAnErrorOrASoundValue) {
    struct Case {
        const char* sql;
        const char* expected;  // "ERROR" matches any error
    };
    // Month steps stop at the end of a shorter month: January 31 plus one month is 2024-02-29. Fix
    // cuts towards zero and Int goes down, so -2.5 gives -2 and -3, while CLng takes 2.5 to the
    // even 2. Chr refuses 1114112, one past the last Unicode code point, and the surrogate 55296.
    const Case cases[] = {
        {"SELECT jet_space(100000000000)", "ERROR"},
        {"SELECT jet_string(100000000000, 'x')", "ERROR"},
        {"SELECT length(jet_space(3)) || length(jet_string(2, 'ab'))", "32"},
        {"SELECT jet_dateadd('yyyy', 1e18, '2024-01-01')", "ERROR"},
        {"SELECT jet_dateadd('yyyy', -3000, '2024-01-01')", "ERROR"},
        {"SELECT jet_dateadd('m', -1e15, '2024-01-01')", "ERROR"},
        {"SELECT jet_dateadd('d', 1e17, '2024-01-01')", "ERROR"},
        {"SELECT jet_dateadd('s', 9e18, '2024-01-01')", "ERROR"},
        {"SELECT jet_dateadd('m', 1, '2024-01-31')", "2024-02-29"},
        {"SELECT jet_dateadd('d', -1, '2024-03-01')", "2024-02-29"},
        {"SELECT jet_datediff('d', '99999999999-01-01', '2024-01-01')", "NULL"},
        {"SELECT jet_fix(1e300) = 1e300 AND jet_int(-1e300) = -1e300", "1"},
        {"SELECT jet_fix(-2.5) || ',' || jet_int(-2.5)", "-2,-3"},
        {"SELECT jet_clng(1e300)", "ERROR"},
        {"SELECT jet_clng(2.5)", "2"},
        {"SELECT jet_chr(-5)", "ERROR"},
        {"SELECT jet_chr(1114112)", "ERROR"},
        {"SELECT jet_chr(55296)", "ERROR"},
        {"SELECT jet_chr(233)", "\xC3\xA9"},
        {"SELECT length(jet_format(1e300, '0'))", "301"},
    };
    for (const Case& c : cases) {
        std::string got = Run(c.sql);
        // Only the start is compared, because the message after it differs from function to
        // function.
        if (std::string(c.expected) == "ERROR") {
            EXPECT_EQ(got.rfind("ERROR", 0), 0u) << c.sql << " gave " << got;
        } else EXPECT_EQ(got, c.expected) << c.sql;
    }
}

// A pattern of plain ASCII between "%" ends is matched on the text's bytes; it
// gives what the character walk gives, also for text that decodes oddly.
TEST_P(JetFunctionsTest, LikeGivesTheSameMatchesForPlainAndOtherPatterns) {
    struct Case {
        const char* value;  // an SQL expression
        const char* pattern;
        const char* escape;
        const char* expected;
    };
    // Some literals are split in two because a C++ hex escape takes in all hex digits after it:
    // "\x9F" followed by "e" would be read as one number. The escape character counts only where
    // it stands before something to escape: with "!" the final "!" of "%b!" is itself, and
    // "%!%!_[[]1]" asks for the plain text "%_[1]" at the end.
    const Case cases[] = {
        {"'Zo\xC3\xAB''s M\xC3\xBCsli \xE2\x80\x93 250 g'", "%5%", "!", "1"},
        {"'Stra\xC3\x9F"
         "e Mug 3'",
         "%5%", "!", "0"},
        {"'Stra\xC3\x9F"
         "e MUG'",
         "%mug", "!", "1"},
        {"'Stra\xC3\x9F"
         "e MUG'",
         "STRA%", "!", "1"},
        {"'Stra\xC3\x9F"
         "e MUG'",
         "stra\xC3\x9F"
         "e mug",
         "!", "1"},
        {"'\xC3\x89"
         "5'",
         "%\xC3\xA9"
         "5%",
         "!", "1"},
        {"'O''Neil \\ 50%_[1]'", "%50!%!_%", "!", "1"},
        {"'O''Neil \\ 50%_[1]'", "%50!_%", "!", "0"},
        {"'O''Neil \\ 50%_[1]'", "%!%!_[[]1]", "!", "1"},
        {"'a*b?c'", "%*b?%", "!", "1"},
        {"'axbyc'", "a*b?c", "!", "0"},
        {"'a*b'", "a*b", "*", "1"},
        {"'a%b'", "a%%b", "%", "1"},
        {"'axb'", "a%%b", "%", "0"},
        {"'ab!'", "%b!", "!", "1"},
        {"'ABC'", "abc", "!", "1"},
        {"'ABCD'", "abc", "!", "0"},
        {"'xabc'", "abc%", "!", "0"},
        {"''", "", "!", "1"},
        {"'x'", "", "!", "0"},
        {"''", "%", "!", "1"},
        {"'5'", "%%5%%", "!", "1"},
        // An overlong "5" and a cut sequence that reads as "@".
        {"CAST(X'41C0B542' AS TEXT)", "%5%", "!", "1"},
        {"CAST(X'E1805A' AS TEXT)", "%@z%", "!", "1"},
    };
    for (const Case& c : cases) {
        const std::string sql =
            std::string("SELECT ") + c.value + " LIKE '" + c.pattern + "' ESCAPE '" + c.escape + "'";
        EXPECT_EQ(Run(sql), c.expected) << sql;
    }
    // One pattern over rows of either kind.
    EXPECT_EQ(Run("SELECT group_concat(v LIKE '%5%', '') FROM (SELECT 'a5' AS v UNION ALL SELECT CAST(X'C0B5' AS "
                  "TEXT) UNION ALL SELECT 'b' UNION ALL SELECT 'Zo\xC3\xAB 5' UNION ALL SELECT NULL)"),
              "1101");
}

INSTANTIATE_TEST_SUITE_P(Sources, JetFunctionsTest, ::testing::Values(Source::InProcess, Source::Extension),
                         [](const ::testing::TestParamInfo<Source>& info) {
                             // The name becomes part of the test's name, where gtest takes only
                             // letters, digits and underscores.
                             return std::string(info.param == Source::InProcess ? "InProcess" : "Extension");
                         });

}  // namespace
