// Creating an Access data source without a database file asks for one.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/Log.h"
#include "core/OpenFilePrompt.h"
#include "database/OdbcDataSources.h"

namespace {

// Drives CreateAccessDsn with a scripted file chooser and reads back the section it wrote to the
// odbc.ini in the test's home folder. Each case fixes the chooser's answer and the quiet state of
// the log, then checks whether the chooser was called and whether the database path reached the
// section. The chooser is global and its lambdas hold references to test locals, so TearDown
// removes it before the base class cleans up.
class AccessDsnPromptTest : public ProgramStateTest {
protected:
    void TearDown() override {
        SetOpenFileChooser(nullptr);
        ProgramStateTest::TearDown();
    }
    std::string Section(const char* dsn) {
        std::string ini = ReadWholeFile(Home() + "odbc.ini");
        size_t start = ini.find(std::string("[") + dsn + "]");
        if (start == std::string::npos) return "";
        // The search starts one past this section's own bracket. The last section has no following
        // "\n[" and runs to the end of the file.
        size_t end = ini.find("\n[", start + 1);
        return ini.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
};

}  // namespace

TEST_F(AccessDsnPromptTest, EmptyFileIsAskedForAndCancelStillCreatesTheDataSource) {
    TempFolder dir;
    const CString database = dir.File("QW_Orders.mdb");
    WriteWholeFile(database, "");
    struct Case {
        const char* dsn;
        bool quiet;
        int answer;
        CString chosen;
        bool asked;
        bool fileInSource;
    };
    const Case cases[] = {
        {"VN_Chosen", false, IDOK, database, true, true},
        {"VN_Cancelled", false, IDCANCEL, "", true, false},
        {"VN_Missing", false, IDOK, dir.File("Gone.mdb"), true, false},  // a file that does not exist is no answer
        {"VN_Quiet", true, IDOK, database, false, false},                // quiet: nobody is asked
    };
    for (const Case& c : cases) {
        bool asked = false;
        SetOpenFileChooser([&](const char* title, const char* defaultExt, const char*, CString& path) {
            asked = true;
            EXPECT_STREQ(title, "Please select the database");
            EXPECT_STREQ(defaultExt, "*.mdb");
            path = c.chosen;
            return c.answer;
        });
        theLog.SetQuiet(c.quiet);
        EXPECT_NE(CreateAccessDsn(c.dsn, "", "Orders"), 0) << c.dsn;
        EXPECT_EQ(asked, c.asked) << c.dsn;
        std::string section = Section(c.dsn);
        ASSERT_FALSE(section.empty()) << c.dsn;
        // Only the path of the existing file counts, so VN_Missing, answered with Gone.mdb and
        // IDOK, must still give a section without it.
        EXPECT_EQ(section.find(database.GetString()) != std::string::npos, c.fileInSource) << section;
    }

    bool asked = false;
    SetOpenFileChooser([&](const char*, const char*, const char*, CString&) { return asked = true, IDCANCEL; });
    // The last case left the log quiet, and a quiet log would keep the chooser from being called
    // whatever the database argument is.
    theLog.SetQuiet(false);
    EXPECT_NE(CreateAccessDsn("VN_Given", database, "Orders"), 0);
    EXPECT_FALSE(asked);
    EXPECT_NE(Section("VN_Given").find(database.GetString()), std::string::npos);
}
