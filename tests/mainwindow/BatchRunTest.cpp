// Tests of the batch run's steps and log lines and of the command dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramStateTest.h"
#include "core/Log.h"
#include "core/RunOptions.h"
#include "mainwindow/BatchRun.h"
#include "mainwindow/CommandDispatcher.h"
#include "platform/Window.h"

namespace {

// Runs the batch steps against a window that records calls, and compares the buffered log lines
// with the expected sequence. Commands are noted and then passed to a real dispatcher, so a step
// without a handler leaves its "not available" line in the log as it would in the program. Options
// and log are global: the fixture puts them into batch state before each test, and RunBatch reads
// them from there. The dispatcher is also tested alone, for its return values and busy counter.
class FakeWindow : public CBatchRunWindow {
public:
    // The count stays 0 until this is called, so a log line with the right number shows that the
    // batch ticked the orders first.
    void TickAllOrders() override { ticked = orders; }
    int GetCheckedCount() override { return ticked; }
    BOOL RunCommand(UINT id) override {
        ran.push_back(id);
        return commands.RunCommand(id);
    }
    void EndDialog(int result) override { ended = result; }
    bool ExportOrders(bool append) override {
        // Three states in one number: 0 is never called, 1 a new file and 2 appended.
        exported = append ? 2 : 1;
        return true;
    }
    void GetEmailTemplateNames(CStringArray& names) override {
        names.RemoveAll();
        // The name appears twice on purpose, so that index 0 and index 2 can be told apart when a
        // template is chosen.
        for (const char* n : {"Thanks", "Shipped", "Thanks"}) names.Add(n);
    }
    void SelectEmailTemplate(int index) override { chosen = index; }
    // ended and chosen start at -1 because 0 is a real dialog result and a real index.
    int orders = 0, ticked = 0, ended = -1, exported = 0, chosen = -1;
    std::vector<UINT> ran;
    CMainWindowCommands commands;
};

class BatchRunTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        // The state in which a batch starts: quiet, writing to the caller's list and buffering
        // lines. The test without quit checks that RunBatch undoes the quiet flag and the list.
        RunOptions.bBatch = true;
        theLog.SetQuiet(true);
        theLog.SetListBox(caller.GetSafeHwnd());
        theLog.SetBufferOnly(true);
        RecordMessageBoxes(boxes);
    }
    void TearDown() override {
        // The recorder writes to the boxes member, so it is removed before the fixture is
        // destroyed.
        SetMessageBoxBackend(nullptr);
        theLog.SetListBox(nullptr);
        ProgramStateTest::TearDown();
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const CString& line : theLog.GetBufferedLines()) lines.emplace_back(line.GetString());
        return lines;
    }
    // caller is the list the log is attached to at the start, own the one handed to RunBatch for
    // the window.
    CMemoryListBox caller, own;
    FakeWindow window;
    std::vector<CString> boxes;
};

TEST_F(BatchRunTest, StepsRunInOrderAndQuitEndsTheDialog) {
    window.orders = 3;
    RunOptions.bExport = RunOptions.bPrintInvoices = RunOptions.bQuit = true;
    RunBatch(window, own.GetSafeHwnd());
    // Export leaves no "not available" line because the fake window carries it out, while printing
    // goes through the dispatcher, where no handler is installed.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Selecting all orders from given filter", "3 orders to process",
                                        "Exporting Orders", "Printing Invoices", TVLO_NOT_AVAILABLE_TEXT, "Exiting"}));
    EXPECT_EQ(window.exported, 1);
    EXPECT_EQ(window.ended, 0);
    // With quit the batch flag stays set; without it the flag is cleared, as the window goes on
    // interactively.
    EXPECT_TRUE(RunOptions.bBatch);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(BatchRunTest, EmailIfNoOrdersDecidesTheEmailStep) {
    // With 3 orders the email is withheld and printing runs. With 0 orders the email is the step
    // that runs, and the line "No orders found to process" doesn't appear.
    struct Case {
        int orders;
        bool print;
        std::vector<std::string> lines;
        std::vector<UINT> ran;
    } cases[] = {
        {3,
         true,
         {"Selecting all orders from given filter", "3 orders to process", "Email will not be sent as there are orders",
          "Printing Invoices", TVLO_NOT_AVAILABLE_TEXT, "Exiting"},
         {kCommandPrintInvoice}},
        {0,
         false,
         {"Selecting all orders from given filter", "0 orders to process", "Sending Emails", TVLO_NOT_AVAILABLE_TEXT,
          "Exiting"},
         {kCommandSendEmail}},
    };
    for (const auto& c : cases) {
        // Log and window carry over from one case to the next, so both records are emptied first.
        theLog.ClearBufferedLines();
        window.ran.clear();
        window.orders = c.orders;
        RunOptions.bEmail = RunOptions.bEmailIfNoOrders = RunOptions.bQuit = true;
        // Assigned in both cases, since the global option would otherwise stay true from the
        // first.
        RunOptions.bPrintInvoices = c.print;
        RunBatch(window, own.GetSafeHwnd());
        EXPECT_EQ(Lines(), c.lines) << c.orders;
        EXPECT_EQ(window.ran, c.ran) << c.orders;
    }
}

TEST_F(BatchRunTest, NoOrdersRunsNoStep) {
    RunOptions.bPrintInvoices = RunOptions.bQuit = true;
    RunBatch(window, own.GetSafeHwnd());
    // Having no orders skips the printing but not the quit: the dialog still ends with 0.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Selecting all orders from given filter", "0 orders to process",
                                                 "No orders found to process", "Exiting"}));
    EXPECT_TRUE(window.ran.empty());
    EXPECT_EQ(window.ended, 0);
}

TEST_F(BatchRunTest, WithoutQuitTheWindowStaysAndTheLogIsItsOwnAgain) {
    window.orders = 2;
    RunOptions.bEmail = true;
    RunOptions.strEmailTemplate = "Thanks";
    RunBatch(window, own.GetSafeHwnd());
    EXPECT_EQ(window.chosen, 2);  // the last of that name
    EXPECT_EQ(window.ended, -1);
    EXPECT_EQ(window.ticked, 2);
    EXPECT_FALSE(RunOptions.bBatch);
    EXPECT_FALSE(theLog.IsQuiet());
    EXPECT_EQ(theLog.GetListBox(), own.GetSafeHwnd());
    // The box count of 1 afterwards also shows that the email step during the batch reported to
    // the log and raised no box.
    window.commands.RunCommand(1021);  // an interactive command now says so in a box
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find(TVLO_NOT_AVAILABLE_TEXT), -1);
}

TEST(EmailTemplateChoice, ExactNameElseTheFirst) {
    CStringArray names;
    for (const char* n : {"A", "b", "B", "b"}) names.Add(n);
    // The comparison is by case and the last match wins: "b" is at 1 and 3, giving 3, while "B" is
    // at 2. An unknown name falls back to 0.
    EXPECT_EQ(FindEmailTemplate(names, "b"), 3);
    EXPECT_EQ(FindEmailTemplate(names, "B"), 2);
    EXPECT_EQ(FindEmailTemplate(names, "missing"), 0);
}

class CommandDispatcherTest : public ProgramStateTest {};

TEST_F(CommandDispatcherTest, KnownIdsRunTheirHandlerWithTheBusyCounterRaised) {
    CMainWindowCommands commands;
    int runs = 0, busy = 0;
    // Install accepts an id the dispatcher knows and returns false for 1017, which therefore can't
    // be run afterwards either.
    EXPECT_TRUE(commands.Install(1021, [&] {
        ++runs;
        // Read inside the handler, because the counter is back at 0 by the time RunCommand
        // returns.
        busy = g_nBusyCount;
    }));
    EXPECT_FALSE(commands.Install(1017, [] {}));
    EXPECT_TRUE(commands.RunCommand(1021));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(busy, 1);
    EXPECT_FALSE(commands.RunCommand(1017));
    EXPECT_EQ(g_nBusyCount, 0);
    commands.Install(1009, [] { throw 1; });  // a failing handler still lowers the counter
    std::vector<CString> boxes;
    RecordMessageBoxes(boxes);
    // The exception must not leave RunCommand, which still returns true because a handler was
    // found. The recorder is in place first, so a message box can't block here.
    EXPECT_TRUE(commands.RunCommand(1009));
    EXPECT_EQ(g_nBusyCount, 0);
    EXPECT_STREQ(CMainWindowCommands::GetHandlerName(35002), "OnRepeatOrder");
    EXPECT_STREQ(CMainWindowCommands::GetHandlerName(32780), "OnOpenOrder");
    // boxes is local, so the recorder must be gone before the test returns.
    SetMessageBoxBackend(nullptr);
}

}  // namespace
