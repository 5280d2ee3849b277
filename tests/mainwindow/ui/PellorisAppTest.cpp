// The start-up rules of QW_TVLO that need no window: the browser version and
// its style sheets, the stored filter of switch F.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "mainwindow/ui/PellorisApp.h"
#include "platform/File.h"
#include "programs/startup/ProgramStartup.h"

namespace {

class PellorisAppTest : public ProgramStateTest {};

TEST_F(PellorisAppTest, BrowserVersionElevenTakesTheNewerStyleSheets) {
    EXPECT_EQ(CPellorisApp::ReadBrowserMajorVersion(), 6) << "no browser answered yet";
    InstallBrowserVersion();
    EXPECT_EQ(CPellorisApp::ReadBrowserMajorVersion(), 11);
    WriteWholeFile(GetProgramFilePath("tarvelloprintIE7.css"), "new");
    WriteWholeFile(GetProgramFilePath("tarvelloprintIE.css"), "old");
    CPellorisApp::CopyPrintStyleSheets(11);
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("tarvelloprint.css")), "new");
    CPellorisApp::CopyPrintStyleSheets(6);
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("tarvelloprint.css")), "old");
}

TEST_F(PellorisAppTest, StoredFilterMatchesItsNameExactlyLowestIndexFirst) {
    CRegistryKey reg;
    auto put = [&](int i, const char* name, const char* sql) {
        CString n, s;
        n.Format("TVLOName%d", i);
        s.Format("TVLOSQL%d", i);
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", n, name);
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", s, sql);
    };
    put(2, "Weekly", "");  // no SQL: skipped
    put(3, "weekly", "SELECT * FROM TOrder WHERE nState = 3");
    put(7, "Weekly", "SELECT * FROM TOrder WHERE nState = 7");
    put(9, "Weekly", "SELECT * FROM TOrder WHERE nState = 9");
    put(24, "Plain", "nState = 24");
    CString condition;
    ASSERT_TRUE(CPellorisApp::FindStoredFilter("Weekly", condition));
    EXPECT_EQ(condition, "nState = 7");
    ASSERT_TRUE(CPellorisApp::FindStoredFilter("Plain", condition));
    EXPECT_EQ(condition, "nState = 24");
    EXPECT_FALSE(CPellorisApp::FindStoredFilter("WEEKLY", condition));
}

}  // namespace
