// The Jet functions with arguments out of their range: an SQL error or a sound
// value, never a crash, both registered in-process and loaded as the extension.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/sqlite/JetFunctions.h"

namespace {

enum class Source { InProcess, Extension };

class JetFunctionsTest : public ::testing::TestWithParam<Source> {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        if (GetParam() == Source::InProcess) {
            ASSERT_EQ(RegisterJetFunctions(m_db), SQLITE_OK);
            return;
        }
        CString path = GetJetExtensionPath();
        ASSERT_FALSE(path.IsEmpty());
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
        char* error = nullptr;
        ASSERT_EQ(sqlite3_load_extension(m_db, path, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }
    void TearDown() override { sqlite3_close(m_db); }
    // The first column of the statement as text, "NULL", or "ERROR: message".
    std::string Run(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return "ERROR: prepare";
        std::string out;
        if (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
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
        if (std::string(c.expected) == "ERROR") {
            EXPECT_EQ(got.rfind("ERROR", 0), 0u) << c.sql << " gave " << got;
        }
        else EXPECT_EQ(got, c.expected) << c.sql;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, JetFunctionsTest, ::testing::Values(Source::InProcess, Source::Extension),
                         [](const ::testing::TestParamInfo<Source>& info) {
                             return std::string(info.param == Source::InProcess ? "InProcess" : "Extension");
                         });

}  // namespace
