// The log's scope objects: the forced file write, the indent, the list box of
// one step and the results run of one command.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/ResultsRunScope.h"
#include "platform/Window.h"

namespace {

class LogScopeTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        theLog.Reset();
    }
    void TearDown() override {
        theLog.Reset();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(LogScopeTest, ToFileScopeWritesTheFileAndNestedScopesGiveBackTheirValue) {
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "\\Log", "Log to file", 0);
    {
        CLogToFileScope outer(theLog);
        {
            CLogToFileScope inner(theLog);
            theLog.WriteToFile("inner", false);
        }
        EXPECT_EQ(theLog.GetLogToFile(), 1);
        theLog.WriteToFile("outer", false);
    }
    EXPECT_EQ(theLog.GetLogToFile(), 0);
    theLog.WriteToFile("after", false);
    const std::string text = ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME));
    EXPECT_NE(text.find(" inner\r\n"), std::string::npos);
    EXPECT_NE(text.find(" outer\r\n"), std::string::npos);
    EXPECT_EQ(text.find("after"), std::string::npos);
}

TEST_F(LogScopeTest, IndentScopeEndsAtTheIndentItStartedWith) {
    theLog.Indent(1);
    {
        CLogIndentScope indent(theLog, 2);
        EXPECT_EQ(theLog.GetIndent(), 3);
        theLog.Indent(1);
        {
            CLogIndentScope keep(theLog, 0);
            theLog.AppendLogLine("a line that resets the indent", true, false);
            EXPECT_EQ(theLog.GetIndent(), 0);
        }
        EXPECT_EQ(theLog.GetIndent(), 4);
    }
    EXPECT_EQ(theLog.GetIndent(), 1);
}

TEST_F(LogScopeTest, ListBoxScopeCapturesItsLinesThereAndGivesTheWindowBack) {
    CMemoryListBox main, dialog;
    theLog.SetListBox(main.GetSafeHwnd());
    theLog.AppendLogLine("main before", true, false);
    theLog.BeginCapture(true);
    {
        CLogListBoxScope scope(theLog, dialog.GetSafeHwnd());
        EXPECT_EQ(theLog.GetListBox(), dialog.GetSafeHwnd());
        theLog.AppendLogLine("step 1", true, false);
        theLog.AppendLogLine("step 2", true, false);
        CStringArray* captured = theLog.GetCapturedLines();
        ASSERT_EQ(captured->GetSize(), 2);
        EXPECT_EQ((*captured)[0], "step 1");
        EXPECT_EQ((*captured)[1], "step 2");
        EXPECT_FALSE(theLog.IsCapturing());
    }
    EXPECT_EQ(theLog.GetListBox(), main.GetSafeHwnd());
    EXPECT_TRUE(theLog.IsCapturing());
    EXPECT_EQ(theLog.GetCaptureStart(), 1);
    theLog.AppendLogLine("main after", true, false);
    EXPECT_EQ(main.Lines().size(), 2u);
    EXPECT_EQ(dialog.Lines().size(), 2u);
}

// A results run collects its lines for the results dialog, quiet and without listing them; at its end, also when
// left by an exception, the log list is empty and the log's list box, collecting mode, quiet flag and capture are
// back. Without a list box the lines are captured all the same.
TEST_F(LogScopeTest, ResultsRunCollectsItsLinesAndGivesEveryStateBack) {
    CMemoryListBox main, other;
    for (HWND list : {main.GetSafeHwnd(), static_cast<HWND>(nullptr)}) {
        theLog.SetListBox(other.GetSafeHwnd());
        theLog.SetQuiet(false);
        theLog.BeginCapture(true);
        try {
            CResultsRunScope run(theLog, list);
            EXPECT_TRUE(theLog.IsQuiet());
            theLog.ShowAndLog("Tick the products", "Caption", MB_OK);
            theLog.AppendLogLine("line 2", false, false);
            const CStringArray lines = run.TakeLines();
            ASSERT_EQ(lines.GetSize(), 2) << (list ? "list" : "none");
            EXPECT_GE(lines[0].Find("Tick the products"), 0);
            if (list) {
                EXPECT_EQ(lines[1], "line 2") << "collected lines carry no time";
            }
            EXPECT_EQ(lines[1].Right(6), "line 2");
            EXPECT_TRUE(main.Lines().empty()) << "collected, not listed";
            throw 1;
        } catch (int) {
        }
        EXPECT_EQ(theLog.GetListBox(), other.GetSafeHwnd());
        EXPECT_FALSE(theLog.IsQuiet());
        EXPECT_FALSE(theLog.IsBufferOnly());
        EXPECT_TRUE(theLog.IsCapturing());
        EXPECT_TRUE(theLog.GetBufferedLines().IsEmpty());
        EXPECT_TRUE(other.Lines().empty());
        theLog.ResetCapture();
    }
}

}  // namespace
