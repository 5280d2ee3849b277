// Quoting of outside text for SQL literals.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "database/SqlDialect.h"
#include "database/SqlQuoting.h"

namespace {
using SqlQuotingTest = ProgramStateTest;
}  // namespace

TEST_F(SqlQuotingTest, EscapeSqlQuotesDoublesQuotesAndMySqlBackslashes) {
    EXPECT_EQ(EscapeSqlQuotes("O'Neil's"), "O''Neil''s");
    EXPECT_EQ(EscapeSqlQuotes("a\\'b"), "a\\''b");
    SetMySqlSetting(TRUE);
    EXPECT_EQ(EscapeSqlQuotes("a\\' OR 1=1"), "a\\\\'' OR 1=1");
}
