// Batch starts of QW_TVLO as the automation program makes them: no window, the
// log lines in the caller's list box, and the three ends (Q, a missing filter,
// a site that cannot be opened) with their exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BatchProgramRun.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/MutexLock.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "mainwindow/ui/CurrentSiteOpening.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"

namespace {

// Starts QW_TVLO as a child process with a list box of the test as its log window, and checks the
// exit code, the logged lines and what is left in the database and the sites folder. Settings go
// to the registry before RunBatch, which closes the store so that the child can read them. Lines
// then gives the box's text for comparison. Two tests differ: one opens sites within the test's
// own process, and one also starts the program without switches.
class BatchRunTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The child is given the list box as a bare window number, so windows must be reachable
        // from another process before a run.
        EnableCrossProcessWindows();
    }
    // Runs QW_TVLO with the switches after -B -W <list box> -I 1; its exit code (STILL_ACTIVE when it hung).
    DWORD RunBatch(std::vector<const char*> switches) { return RunBatchProgram(m_box.GetSafeHwnd(), switches); }
    // The list box's lines without their indent.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        // The loop variable is a copy, so trimming leaves the box's own lines as they were.
        for (CString line : m_box.Lines()) {
            line.Trim();
            out.push_back(line.GetString());
        }
        return out;
    }
    CMemoryListBox m_box;
};

TEST_F(BatchRunTest, StepsOfTheStoredFilterRunInOrderAndQuit) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    // The names of slots 3 and 7 differ only in case and their filters select different orders.
    // The expected "Open Filter" and "5 orders to process" hold for slot 7, so they show that the
    // name is matched with its case.
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL3",
                    "SELECT * FROM TOrder WHERE TOrder.nShippedStatus = 4");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOName3", "open");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL7",
                    "SELECT * FROM TOrder WHERE TOrder.nShippedStatus = 0");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOName7", "Open");
    EXPECT_EQ(RunBatch({"-F", "Open", "-X", "-P", "-Q"}), 0u);
    const std::vector<std::string> expected = {"Order Processing run in batch mode",
                                               "<---------------------------------->",
                                               "Open Filter is being used",
                                               "Export Orders",
                                               "Print Invoices",
                                               "Quit when complete",
                                               "<------------------------------------------->",
                                               "Selecting all orders from given filter",
                                               "5 orders to process",
                                               "Exporting Orders",
                                               "You must enter a filename",  // the view names no export file
                                               "Printing Invoices",
                                               "Processing 1 of 5",
                                               "Exiting"};
    std::vector<std::string> lines = Lines();
    // Counts the expected steps found so far, in order. Other lines may stand between them, but
    // each line can satisfy one step at most. If "Exporting Orders" came before "5 orders to
    // process", it would be passed over while at is 8, and at would then stop at 9 of 14.
    size_t at = 0;
    for (const std::string& line : lines)
        if (at < expected.size() && line.find(expected[at]) != std::string::npos) ++at;
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    EXPECT_EQ(at, expected.size()) << "missing from the list box: " << (at < expected.size() ? expected[at] : "") << "\n" << all;
}

TEST_F(BatchRunTest, StoredFilterThatWritesIsRefusedAndEveryRowSurvives) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    // Two shapes of write are tried: here a second statement after a semicolon, and in slot 1 an
    // UPDATE nested inside the condition with no semicolon at all.
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL0",
                    "SELECT * FROM TOrder WHERE 1 = 1; DELETE FROM TOrder");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOName0", "Delete");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL1",
                    "SELECT * FROM TOrder WHERE nOrderSeq IN (SELECT 1) OR 1 = (UPDATE TOrder SET nState = 9)");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOName1", "Update");
    for (const char* filter : {"Delete", "Update"}) {
        // A refused filter still ends with exit code 0; the refusal shows as an empty selection,
        // not as a failed run.
        EXPECT_EQ(RunBatch({"-F", filter, "-Q"}), 0u) << filter;
        std::vector<std::string> lines = Lines();
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.find("0 orders to process") != std::string::npos; }),
                  lines.end())
            << filter;
    }
    CDatabaseConnection conn;
    // The row count would reveal the DELETE and the nState count the UPDATE; the latter relies on
    // the made site having no order in state 9.
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TOrder"), 8);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TOrder WHERE nState = 9"), 0);
}

TEST_F(BatchRunTest, MissingFilterIsALogLineAndExitCodeZero) {
    MakeSiteWithOrders(Home());
    EXPECT_EQ(RunBatch({"-F", "Weekly", "-P", "-Q"}), 0u);
    std::vector<std::string> lines = Lines();
    // back() on an empty vector is undefined, so the test has to stop here if no line arrived.
    ASSERT_FALSE(lines.empty());
    // The message must be the last line: the run ends there and does not go on to print with some
    // other selection.
    EXPECT_NE(lines.back().find("Filter Weekly is not found"), std::string::npos) << lines.back();
}

TEST_F(BatchRunTest, SiteWithoutItsDatabaseEndsWithMinusOneAndALine) {
    ASSERT_TRUE(MakeFolders(Home() + "websites/Website1"));  // the folder, not the database
    // An exit status keeps the low eight bits, so -1 arrives as 255.
    EXPECT_EQ(RunBatch({"-P", "-Q"}), static_cast<DWORD>(255));
    EXPECT_NE(ReadWholeFile(Home() + "VantorelLog.txt").find("The site Website1 can't be opened"), std::string::npos);
    // The failed open must not leave a new, empty database in the existing folder.
    EXPECT_FALSE(PathFileExists(Home() + "websites/Website1/QW_Orders.mdb"));
}

TEST_F(BatchRunTest, ASiteNameThatLeavesTheSitesFolderIsRefused) {
    MakeSiteWithOrders(Home());
    // Taken from the websites folder, this name would lead to Escaped directly under the home
    // folder.
    EXPECT_EQ(RunBatch({"-S", "../Escaped", "-P", "-Q"}), static_cast<DWORD>(255));
    EXPECT_FALSE(PathFileExists(Home() + "Escaped"));
    // The same name behind a .new- prefix is looked for too, so a refusal that came after a folder
    // had been made would fail.
    EXPECT_FALSE(PathFileExists(Home() + "websites/.new-../Escaped"));
    const std::string log = ReadWholeFile(Home() + "VantorelLog.txt");
    EXPECT_NE(log.find("The site name is refused"), std::string::npos) << log;
}

// The Change Site dialog's choice and the last site of the registry open the same way.
TEST_F(BatchRunTest, EveryChosenSiteNameIsCheckedBeforeItsSiteIsMade) {
    // No child runs here, so the product generation and the site locations must be set in this
    // process before a site is opened.
    SetProductGeneration(30, true);
    SetSiteLocations(GetProgramFilePath(""), "");
    theLog.SetBufferOnly(true);
    // Covers parent paths with either slash, a subfolder, a leading dot, and a semicolon, which in
    // an ODBC connection string would begin another attribute.
    for (const char* name : {"../Escaped", "..\\Escaped", "a/b", ".hidden", "x;DRIVER=y", ""}) {
        SetCurrentSiteName(name);
        EXPECT_FALSE(OpenCurrentSiteDataSource()) << name;
    }
    EXPECT_FALSE(PathFileExists(Home() + "Escaped"));
    EXPECT_FALSE(PathFileExists(Home() + "websites/a"));
    EXPECT_FALSE(PathFileExists(Home() + "websites/.hidden"));
    // The counter-case: with the same setup an ordinary name, space included, opens and gets its
    // database, so the refusals above come from the names.
    SetCurrentSiteName("Fine Site");
    EXPECT_TRUE(OpenCurrentSiteDataSource());
    EXPECT_TRUE(PathFileExists(Home() + "websites/Fine Site/QW_Orders.mdb"));
}

TEST_F(BatchRunTest, SecondInteractiveStartEndsWhileBatchStartsRun) {
    MakeSiteWithOrders(Home());
    // The lock of a running interactive QW_TVLO.
    CMutexLock running("TVLOTVLOMUTEX", 0);
    // This start does not go through RunBatchProgram, so the registry store is closed here.
    CloseRegistryStore();
    CStringArray argv;
    argv.Add(BuiltProgram("QW_TVLO"));
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi, nullptr));
    CloseHandle(pi.hThread);
    // Waiting without pumping messages is enough, as this child was given no list box to write to.
    const bool ended = WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0;
    // A child still running after 30 seconds is ended so that it does not outlive the test.
    if (!ended) TerminateProcess(pi.hProcess, STILL_ACTIVE);
    CloseHandle(pi.hProcess);
    EXPECT_TRUE(ended) << "a second interactive start says it is already running and ends";
    // The lock is still held at this point, as running lives until the end of the test.
    EXPECT_EQ(RunBatch({"-Q"}), 0u) << "a batch start runs beside it";
    std::vector<std::string> lines = Lines();
    // The empty check comes first so that back() is not reached without lines.
    EXPECT_FALSE(lines.empty() || lines.back().find("Exiting") == std::string::npos);
}

}  // namespace
