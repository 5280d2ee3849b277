// The user's data source file rewritten whole: other sections and comments
// stay, a section's changed keys are replaced, old passwords go.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "TestSupport.h"
#include "platform/File.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/UserDsnFile.h"

namespace {

class UserDsnFileTest : public ProgramFolderTest {};

TEST_F(UserDsnFileTest, SectionIsReplacedAndTheRestStays) {
    const CString ini = Home() + "my odbc.ini";
    WriteWholeFile(ini,
                   "; mine\n[Other]\nDriver=X\nDatabase=/a\n\n[site]\nDriver=Old\nDatabase=/old\nPWD=secret\n"
                   "Extra=kept\n");
    ASSERT_TRUE(WriteDsnSection(ini, "SITE", "SQLite3", {{"Database", "/new path/b.mdb"}}, {"PWD"}));
    EXPECT_EQ(ReadWholeFile(ini),
              "; mine\n[Other]\nDriver=X\nDatabase=/a\n\n[site]\nDriver=SQLite3\nDatabase=/new path/b.mdb\n"
              "Extra=kept\n");
    // A missing file and a new section; without a driver the section keeps its own.
    const CString fresh = Home() + "fresh.ini";
    ASSERT_TRUE(WriteDsnSection(fresh, "a", "D", {{"K", "1"}}, {}));
    ASSERT_TRUE(WriteDsnSection(fresh, "b", "", {{"K", "2"}}, {}));
    ASSERT_TRUE(WriteDsnSection(fresh, "a", "", {{"K", "3"}}, {}));
    EXPECT_EQ(ReadWholeFile(fresh), "[a]\nK=3\nDriver=D\n\n[b]\nK=2\n");
    EXPECT_FALSE(PathFileExists(fresh + ".new-" + CString(std::to_string(getpid()).c_str())));
}

TEST_F(UserDsnFileTest, AddedDataSourceIsFoundByItsReader) {
    const CString file = Home() + "site one.mdb";
    ASSERT_TRUE(ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, "DSN=one;DBQ=" + file + ";"));
    ASSERT_TRUE(ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, "DSN=two;DBQ=" + file + "2;"));
    EXPECT_EQ(GetDataSourceAttribute("one", "Database"), file);
    EXPECT_EQ(GetDataSourceAttribute("two", "Database"), file + "2");
    EXPECT_FALSE(GetDataSourceDriver("one").IsEmpty());
}

}  // namespace
