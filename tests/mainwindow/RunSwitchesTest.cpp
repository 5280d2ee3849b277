// Tests of the main program's switches: RunOptions, their log lines in the
// caller's list box, and the stored filter of switch F.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramStateTest.h"
#include "core/CommandLine.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "mainwindow/RunSwitches.h"
#include "platform/Window.h"

namespace {

// Turns lists of command line words into RunOptions through the real parser and ReadRunSwitches,
// then checks the options, the result and the log lines. Switch W carries the handle of the
// fixture's list box, which stands in for the calling program's window and receives the log.
// Stored filters are put into the registry before the switches are read.
class RunSwitchesTest : public ProgramStateTest {
protected:
    void TearDown() override {
        // The log may still point at the caller member, so it is detached before that list box is
        // destroyed.
        theLog.SetListBox(nullptr);
        ProgramStateTest::TearDown();
    }
    RunSwitchResult Read(std::initializer_list<const char*> words, CString* filter = nullptr) {
        CStringArray args;
        // The first argument stands for the program's name, as in a real command line.
        args.Add("QW_TVLO");
        for (const char* w : words) args.Add(w);
        CPellorisCommandLineInfo info;
        ParseCommandLineArgs(args, info);
        return ReadRunSwitches(info, filter);
    }
    void PutFilter(int slot, const char* name, const char* sql) {
        CString n, s;
        n.Format("TVLOName%d", slot);
        s.Format("TVLOSQL%d", slot);
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", n, name);
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", s, sql);
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const CString& l : caller.Lines()) {
            std::string s = l.GetString();
            // With the first colon at index 2 the search starts at 9 and then passes over spaces.
            // A line with nothing after that point would make substr throw.
            lines.push_back(s.substr(s.find_first_not_of(' ', s.find(':') + 7)));  // without the time and the indent
        }
        return lines;
    }
    CRegistryKey reg;
    CMemoryListBox caller;
};

TEST_F(RunSwitchesTest, BatchLinesReachTheCallersListBoxInOrder) {
    // Differs from the requested name only in case and must not match. Of the exact matches, slot
    // 5 has no SQL, so slot 7 wins and slot 9 is not reached.
    PutFilter(3, "weekly", "SELECT * FROM TOrder WHERE nState = 3");
    PutFilter(5, "Weekly", "");  // no SQL: skipped
    PutFilter(7, "Weekly", "SELECT * FROM TOrder WHERE nState = 7");
    PutFilter(9, "Weekly", "SELECT * FROM TOrder WHERE nState = 9");
    CString w;
    w.Format("%lld", WindowHandleToNumber(caller.GetSafeHwnd()));
    EXPECT_EQ(Read({"-B", "-W", w, "-I", "1", "-F", "Weekly", "-X", "-P", "-Q", "-V", "Picking", "-T", "-Z"}),
              RunSwitchResult::Run);
    // Only the condition after WHERE is kept from the stored statement.
    EXPECT_EQ(RunOptions.strStoredFilterCondition, "nState = 7");
    EXPECT_TRUE(RunOptions.bBatch && RunOptions.bExport && RunOptions.bPrintInvoices && RunOptions.bQuit);
    EXPECT_TRUE(RunOptions.bFastPick);
    EXPECT_EQ(RunOptions.strEmailTemplate, "TRUE");  // a value switch alone takes "TRUE"
    EXPECT_EQ(RunOptions.strView, "Picking");
    EXPECT_TRUE(theLog.IsQuiet());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Order Processing run in batch mode",
                                                 "<---------------------------------->", "Weekly Filter is being used",
                                                 "Export Orders", "Email Template TRUE is being used", "Print Invoices",
                                                 "Quit when complete", "Order Processing exporting a view",
                                                 "FastPick Mode", "<------------------------------------------->"}));
    EXPECT_EQ(theLog.GetIndent(), 1);  // the caller's indent
}

TEST_F(RunSwitchesTest, FilterNotFoundAndOtherEnds) {
    CString w;
    w.Format("%lld", WindowHandleToNumber(caller.GetSafeHwnd()));
    CString name;
    EXPECT_EQ(Read({"-B", "-W", w, "-F", "Missing", "-P"}, &name), RunSwitchResult::FilterNotFound);
    EXPECT_EQ(name, "Missing");
    EXPECT_EQ(Lines().back(), "Filter Missing is not found");
    // The missing filter ends the reading, so P, which comes after it, has no effect.
    EXPECT_FALSE(RunOptions.bPrintInvoices);
    // The options and the log outlive a call, so they are reset before the second command line.
    ResetProgramState();
    EXPECT_EQ(Read({"-N", "-?"}), RunSwitchResult::ShowHelp);
    EXPECT_FALSE(RunOptions.bArchiveAllowed);
}

TEST_F(RunSwitchesTest, SwitchLForcesTheLogFileAndAppendsExports) {
    // An empty word after T gives an empty template, unlike T with no word, which gives "TRUE".
    EXPECT_EQ(Read({"-L", "-V", "Picking", "-T", "", "-S", "Shop 2"}), RunSwitchResult::Run);
    EXPECT_EQ(theLog.GetLogToFile(), 1);
    EXPECT_TRUE(RunOptions.bAppendExport);
    EXPECT_EQ(RunOptions.strView, "Picking");
    EXPECT_TRUE(RunOptions.strEmailTemplate.IsEmpty());
    EXPECT_EQ(RunOptions.strSite, "Shop 2");
    EXPECT_FALSE(RunOptions.bBatch);
}

}  // namespace
