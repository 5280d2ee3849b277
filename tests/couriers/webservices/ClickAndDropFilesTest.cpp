// The Click & Drop list files and result files: entries taken and removed with
// their backups kept, result files turned into list entries (broken ones record
// nothing), label names that stay in their folder, two processes taking entries
// at once, and the background thread posting and stopping.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>

#include <sys/stat.h>

#include "ChildRole.h"
#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "couriers/webservices/ClickAndDropFiles.h"
#include "couriers/webservices/ClickAndDropThread.h"
#include "platform/File.h"
#include "platform/Registry.h"

namespace {

// Runs the Click & Drop list and result file functions against real files and compares the raw
// text left on disk, so the stored format is checked along with the returned values. Result files
// put in the watch folder's Results folder become tracking and error entries, which the Take and
// Remove calls cut out again one at a time. The orders list is written through GetProgramFilePath
// and the other two through GetCADListFilePath, because those two can move to a central folder.
// The later tests repeat the taking from two child processes and run the thread that posts while
// an order waits.
class ClickAndDropFilesTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ResetProgramState();
        // The space in the folder name makes the tests cover such paths too; there is no separator
        // at the end, so what is appended starts with a slash.
        m_watch = Home() + "watch dir";
        MakeFolders(m_watch + "/Results");
        // The watch folder is read from the value named ClickAndDropUserID, so a path is stored
        // there.
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropUserID", m_watch);
    }
    CString List(const char* name) { return ReadWholeFile(GetCADListFilePath(name)).c_str(); }
    void Put(const char* name, const char* text) { WriteWholeFile(GetCADListFilePath(name), text); }
    CString m_watch;
};

TEST_F(ClickAndDropFilesTest, EntriesAreTakenAndRemovedWithTheirBackups) {
    Put(TVLO_CAD_TRACKING_FILE, "|A|T1||B|T2||C|x|");
    Put(TVLO_CAD_ERRORS_FILE, "|A|Bad address||XXX|Cannot read file|");
    WriteWholeFile(GetProgramFilePath(TVLO_CAD_ORDERS_FILE), "|A||B||C|");
    // Each entry is |number|value|, which is why neighbours meet in a double bar. Taking B cuts
    // out |B|T2| and leaves |A|T1||C|x|, while the backup keeps the text as it was before the cut.
    EXPECT_EQ(TakeCADTrackingEntry("B", nullptr), "T2");
    EXPECT_EQ(List(TVLO_CAD_TRACKING_FILE), "|A|T1||C|x|");
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("QW_CADTrackingbk.bkk")), "|A|T1||B|T2||C|x|");
    // A value is never taken for a number, nor a number in another entry's place.
    EXPECT_EQ(TakeCADTrackingEntry("T1", nullptr), "Pending");
    // |x| does stand in the file, but as C's value, so a plain text search would wrongly find it.
    // A number without a tracking entry answers "Pending"; one without an error entry answers an
    // empty text.
    EXPECT_EQ(TakeCADTrackingEntry("x", nullptr), "Pending");
    EXPECT_EQ(TakeCADErrorEntry("Z", nullptr), "");
    EXPECT_EQ(TakeCADErrorEntry("XXX", nullptr), "Cannot read file");
    EXPECT_TRUE(RemoveCADExportedOrder("B"));
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath(TVLO_CAD_ORDERS_FILE)), "|A||C|");
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("QW_CADOrdersbk.bkk")), "|A||B||C|");
    EXPECT_TRUE(RemoveCADErrorEntry("A"));
    // XXX was taken above and A removed here, so the last entry gone leaves an empty text.
    EXPECT_EQ(List(TVLO_CAD_ERRORS_FILE), "");
    // A value with the separator or a line break cannot break the file.
    EXPECT_TRUE(SetCADListEntry(TVLO_CAD_ERRORS_FILE, "D", "bad|value\nnext"));
    // The bar is stored as a slash and the line break as a space, so the entry still splits into
    // one number and one value.
    EXPECT_EQ(ReadCADListEntries(TVLO_CAD_ERRORS_FILE).at(0).second, "bad/value next");
    // Owner-only list files.
    struct stat st {};
    ASSERT_EQ(stat(GetCADListFilePath(TVLO_CAD_ERRORS_FILE), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(ClickAndDropFilesTest, CentralListFolderHoldsTrackingAndErrorsOnly) {
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "CAndDCentralTrack", true);
    EXPECT_EQ(GetCADListFilePath(TVLO_CAD_TRACKING_FILE), m_watch + "/Track/" TVLO_CAD_TRACKING_FILE);
    // SetUp made only Results, so asking for the list path is what creates Track.
    EXPECT_TRUE(PathIsDirectory(m_watch + "/Track"));
    EXPECT_TRUE(AddCADExportedOrder("A"));
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath(TVLO_CAD_ORDERS_FILE)), "|A|");
}

TEST_F(ClickAndDropFilesTest, ResultFilesBecomeEntriesAndBrokenOnesRecordNothing) {
    // Each broken file fails in its own way: no text, a last line cut short, a missing Error
    // column, two fields under three headings, a quote never closed. The good ones cover quoted
    // commas, doubled quotes and a leading byte order mark.
    const struct {
        const char* name;
        const char* text;
        bool read;
    } files[] = {
        {"good.csv", "Order ID,Tracking ID,Error\r\nA,TT1GB,\r\n\"B,1\",\"TT \"\"2\"\"\",\r\nC,,No such service\r\n",
         true},
        {"empty.csv", "", false},
        {"cut.csv", "Order ID,Tracking ID,Error\nD,TT4", false},
        {"header.csv", "Order,Tracking\nE,TT5,\n", false},
        {"fields.csv", "Order ID,Tracking ID,Error\nF,TT6\n", false},
        {"quote.csv", "Order ID,Tracking ID,Error\n\"G,TT7,\n", false},
        {"marked.csv", "\xEF\xBB\xBFOrder ID,Tracking ID,Error\r\nH,TT8,\r\n", true},
    };
    for (const auto& f : files) WriteWholeFile(m_watch + "/Results/" + f.name, f.text);
    // Counts entries, not files: A, "B,1" and C from good.csv and H from marked.csv make 4.
    EXPECT_EQ(ProcessClickAndDropResults(nullptr), 4);
    EXPECT_EQ(List(TVLO_CAD_TRACKING_FILE), "|A|TT1GB||B,1|TT \"2\"||H|TT8|");
    EXPECT_EQ(List(TVLO_CAD_ERRORS_FILE), "|C|No such service|");
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // A file that was read moves to Processed; a broken one stays in Results, where the next
        // run meets it again.
        EXPECT_EQ(PathFileExists(m_watch + "/Processed/" + f.name) != FALSE, f.read);
        EXPECT_EQ(PathFileExists(m_watch + "/Results/" + f.name) != FALSE, !f.read);
    }
    // Read again: the broken files still record nothing, and nothing is recorded twice.
    EXPECT_EQ(ProcessClickAndDropResults(nullptr), 0);
    EXPECT_EQ(List(TVLO_CAD_TRACKING_FILE), "|A|TT1GB||B,1|TT \"2\"||H|TT8|");
}

// Two result files for one order: read in the order they came, whatever their names, so the later number stands.
TEST_F(ClickAndDropFilesTest, ResultFilesAreReadInTheOrderTheyCame) {
    WriteWholeFile(m_watch + "/Results/z first.csv", "Order ID,Tracking ID,Error\nA,TT-OLD,\n");
    // More than a second apart, so the file times differ even where they are kept in whole
    // seconds. By name "a second" would sort before "z first", so reading in name order would
    // leave TT-OLD.
    Sleep(1100);
    WriteWholeFile(m_watch + "/Results/a second.csv", "Order ID,Tracking ID,Error\nA,TT-NEW,\nB,,Too heavy\n");
    // Both results for A count, with B's error making 3, though the list keeps a single entry for
    // A.
    EXPECT_EQ(ProcessClickAndDropResults(nullptr), 3);
    EXPECT_EQ(List(TVLO_CAD_TRACKING_FILE), "|A|TT-NEW|");
}

TEST_F(ClickAndDropFilesTest, LabelNamesStayInTheLabelsFolder) {
    EXPECT_EQ(ClickAndDropLabelName("12-34"), "12-34");
    EXPECT_EQ(ClickAndDropLabelName("#1*2@3"), "_1_2_3");
    for (const char* number : {"../../etc/x", "..\\..\\x", "a/../b", "...."}) {
        const CString name = ClickAndDropLabelName(number);
        EXPECT_EQ(name.Find('/'), -1) << number;
        EXPECT_EQ(name.Find('\\'), -1) << number;
        EXPECT_EQ(name.Find(".."), -1) << number;
    }
}

// The child: takes its half of the entries one at a time (arg "home|first").
TEST(ClickAndDropFilesChild, TakesEntries) {
    // In an ordinary run of the suite this test skips itself; it works only when StartChild
    // launches it.
    SKIP_UNLESS_CHILD();
    CString arg = std::getenv("TVLO_TEST_ARG");
    const int bar = arg.Find('|');
    setenv("TVLO_HOME", arg.Left(bar), 1);
    // The new home is set first; then the store is closed and the state reset, so that nothing
    // opened for the earlier folder is used for this one.
    CloseRegistryStore();
    ResetProgramState();
    const int first = atoi(arg.Mid(bar + 1));
    // Starting at 0 takes N0, N2 up to N198 and starting at 1 takes the odd ones, so each child
    // owns 100 entries and neither asks for the other's.
    for (int i = first; i < 200; i += 2) {
        CString number, value;
        number.Format("N%d", i);
        value.Format("T%d", i);
        ASSERT_EQ(TakeCADTrackingEntry(number, nullptr), value);
    }
}

TEST_F(ClickAndDropFilesTest, TwoProcessesTakingEntriesAtOnceLoseNone) {
    CString text;
    for (int i = 0; i < 200; ++i) {
        CString entry;
        entry.Format("|N%d|T%d|", i, i);
        text += entry;
    }
    // One more entry nobody takes: it must still be there at the end.
    Put(TVLO_CAD_TRACKING_FILE, text + "|KEEP|me|");
    CloseRegistryStore();
    // Both children are started before either is waited for, so their reads and writes of the one
    // file overlap.
    HANDLE even =
        StartChild("ClickAndDropFilesChild.TakesEntries", "take", Home() + "|0", "couriers_webservices_tests");
    HANDLE odd = StartChild("ClickAndDropFilesChild.TakesEntries", "take", Home() + "|1", "couriers_webservices_tests");
    EXPECT_EQ(FinishChild(even, 120000), 0u);
    EXPECT_EQ(FinishChild(odd, 120000), 0u);
    // If one process wrote back text it had read before the other's removal, a taken entry would
    // reappear here, and a careless rewrite could drop KEEP.
    EXPECT_EQ(List(TVLO_CAD_TRACKING_FILE), "|KEEP|me|");
}

TEST_F(ClickAndDropFilesTest, ThreadPostsWhileOrdersWaitAndStopsAtOnce) {
    WriteWholeFile(GetProgramFilePath(TVLO_CAD_ORDERS_FILE), "|A|");
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropMaxWaitBK", "1");
    // The stored "1" is below the floor, so the wait comes out as 10000 ms.
    EXPECT_EQ(CProcessClickAndDrop::ReadWaitMilliseconds(), 10000u) << "10 seconds at least";
    std::atomic<int> posted{0};
    HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(77));
    // The callback runs on the thread and uses posted and window by reference, so both must
    // outlive the thread object; posted is atomic because the test reads it meanwhile.
    auto thread = std::make_unique<CProcessClickAndDrop>(window, [&](HWND w, UINT message, WPARAM wParam, LPARAM) {
        EXPECT_EQ(w, window);
        EXPECT_EQ(message, 0x0111u);
        EXPECT_EQ(wParam, 32974u);
        ++posted;
    });
    // Allows 15 seconds, longer than one 10 second wait, and leaves within about 50 ms of the
    // first post, before a second is due.
    for (int waited = 0; posted == 0 && waited < 15000; waited += 50) Sleep(50);
    EXPECT_EQ(posted, 1);
    const auto start = std::chrono::steady_clock::now();
    // Destroying the object ends the thread. It must break off the 10 second wait, or the 2 second
    // limit below fails.
    thread.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
