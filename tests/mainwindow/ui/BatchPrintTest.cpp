// "QW_TVLO -B -F <filter> -P -D -Q" prints the filter's invoices and packing
// lists with no window, through the converter and lp; without a printer the
// log says so and nothing is marked printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchProgramRun.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"

namespace {

// Runs QW_TVLO as a child process against a freshly made site and judges the print by what it
// leaves behind. SetUp stores the filter, the converter command and the templates before the child
// starts, since the child takes them from the registry and the program folder. Fake tools then
// write each print job as plain text to one file. Each test adds its own lpstat before RunBatch,
// because the printer list is what sets the two apart, and then reads the job file, the log or the
// status columns of TOrder.
class BatchPrintTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        EnableCrossProcessWindows();
        MakeSiteWithOrders(Home());
        CRegistryKey reg;
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL7",
                        "SELECT * FROM TOrder WHERE TOrder.nShippedStatus = 0");
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOName7", "Open");
        reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "fakepdf <FileName> <OutputFileName>");
        reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate", "Templates\\I.html");
        reg.WriteString(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportTemplate", "Templates\\P.html");
        // The {I: and {P: marks survive into the printed text, so a test can count the orders and
        // tell invoices from packing lists.
        WriteWholeFile(GetProgramFilePath("Templates/I.html"), "<p>{I:[%ORD_NUM%]}</p>");
        WriteWholeFile(GetProgramFilePath("Templates/P.html"), "<p>{P:[%ORD_NUM%]}</p>");
        m_jobs = m_tools.File("jobs.txt");
        // The converter is a plain copy of its first argument to its second, so the "PDF" stays
        // searchable text.
        m_tools.Add("fakepdf", "cp \"$1\" \"$2\"\n");
        // The printed file has to be the fourth argument of the lp call; each call ends with
        // <JOB>, which makes the number of jobs countable.
        m_tools.Add("lp",
                    "cat \"$4\" >> '" + std::string(m_jobs) + "'; echo '<JOB>' >> '" + std::string(m_jobs) + "'\n");
    }
    DWORD RunBatch(std::vector<const char*> switches) { return RunBatchProgram(m_box.GetSafeHwnd(), switches); }
    // Whether the run's log file holds the line (forced lines reach it whatever the log settings).
    static bool Logged(const char* text) {
        CString log = GetProgramFilePath(TVLO_LOG_FILE_NAME);
        // A log file that does not exist counts as the line not being there.
        return PathFileExists(log) && ReadWholeFile(log).find(text) != std::string::npos;
    }
    long Marked(const char* column) {
        // The column name is joined into the SQL unbound, so pass fixed names as the tests do.
        CDatabaseConnection conn;
        return QueryBoundLong(conn, CString("SELECT COUNT(*) FROM TOrder WHERE ") + column + " = 1", {});
    }
    CMemoryListBox m_box;
    CFakeTools m_tools;
    CString m_jobs;
};

TEST_F(BatchPrintTest, TheFiltersInvoicesAndPackingListsPrintWithNoWindow) {
    m_tools.Add("lpstat", "echo Office\n");
    EXPECT_EQ(RunBatch({"-F", "Open", "-P", "-D", "-Q"}), 0u);
    // lp creates the file, so a run that printed nothing gives an empty string here and fails at
    // the ASSERT below.
    std::string jobs = PathFileExists(m_jobs) ? ReadWholeFile(m_jobs) : std::string();
    // One job of invoices, then one of packing lists, five orders each.
    size_t split = jobs.find("<JOB>");
    ASSERT_NE(split, std::string::npos) << jobs;
    // The 5 skips the length of "<JOB>"; packing keeps everything after the first job, including
    // the second job's own mark.
    std::string invoices = jobs.substr(0, split), packing = jobs.substr(split + 5);
    auto count = [](const std::string& text, const char* part) {
        int n = 0;
        for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(invoices, "{I:"), 5) << jobs;
    EXPECT_EQ(count(packing, "{P:"), 5) << jobs;
    EXPECT_EQ(count(jobs, "<JOB>"), 2);
    EXPECT_EQ(Marked("nInvoiceStatus"), 5);
    EXPECT_EQ(Marked("nPackingListStatus"), 5);
}

TEST_F(BatchPrintTest, WithoutAPrinterTheLogSaysSoAndNothingIsMarked) {
    // lpstat succeeds but lists nothing, which stands for a computer without printers.
    m_tools.Add("lpstat", "exit 0\n");
    EXPECT_EQ(RunBatch({"-F", "Open", "-P", "-Q"}), 0u);
    EXPECT_FALSE(PathFileExists(m_jobs));
    EXPECT_TRUE(Logged("were not printed"));
    EXPECT_EQ(Marked("nInvoiceStatus"), 0);
}

}  // namespace
