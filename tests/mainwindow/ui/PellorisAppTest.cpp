// The start-up rules of QW_TVLO that need no window: the browser version and
// its style sheets.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "mainwindow/ui/PellorisApp.h"
#include "platform/File.h"
#include "programs/startup/ProgramStartup.h"

namespace {

class PellorisAppTest : public ProgramStateTest {};

TEST_F(PellorisAppTest, BrowserVersionElevenTakesTheNewerStyleSheets) {
    {
        // A machine whose browser key holds no version (the answer stays in place
        // once the start-up installed it, so this one answers ahead of it).
        ScopedMachineKeyProvider noVersion([](const CString& path, CStringArray&, std::vector<MachineValue>&) {
            return path.CompareNoCase("Software\\Microsoft\\Internet Explorer") == 0;
        });
        EXPECT_EQ(CPellorisApp::ReadBrowserMajorVersion(), 6) << "no browser version known";
    }
    InstallBrowserVersion();
    EXPECT_EQ(CPellorisApp::ReadBrowserMajorVersion(), 11);
    WriteWholeFile(GetProgramFilePath("tarvelloprintIE7.css"), "new");
    WriteWholeFile(GetProgramFilePath("tarvelloprintIE.css"), "old");
    CPellorisApp::CopyPrintStyleSheets(11);
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("tarvelloprint.css")), "new");
    CPellorisApp::CopyPrintStyleSheets(6);
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("tarvelloprint.css")), "old");
}

}  // namespace
