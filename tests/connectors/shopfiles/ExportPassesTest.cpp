// Export passes on real files and the real registry: one file per order,
// counters, ticks, encodings, appending, the overwrite question and notes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FtpPeer.h"
#include "ProgramStateTest.h"
#include "SftpPeer.h"
#include "XlsSheetsText.h"
#include "connectors/shopfiles/ExportPasses.h"
#include "connectors/shopfiles/ExportRemoteTarget.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/WaitWindow.h"
#include "core/XlsWorkbookFile.h"
#include "core/ZipArchive.h"
#include "platform/File.h"
#include "platform/Types.h"

namespace {

// Runs export passes over small row lists and checks the files, registry counters, messages and
// log lines they leave. The fixture holds the columns, view values, options and callbacks; a test
// changes the few it needs, calls RunExportPasses and reads the results back, and since these
// settings carry over from one run to the next, the order of the steps within a test matters. The
// callbacks record what would be shown or asked. Later tests upload to FTP and SFTP peers, write
// worksheets, record the progress window's calls and take counters from two threads.
struct Row {
    long seq;
    CString order, item;
    bool ticked = true;
};

// Column 0 is the order and any other column the item, to match the two columns of the fixture.
// SetCheck really changes the row, so Ticks can be compared before and after a run.
class ListRows : public CExportRows {
public:
    explicit ListRows(std::vector<Row> rows) : m_rows(std::move(rows)) {}
    int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
    CString GetText(int row, int column) const override { return column == 0 ? m_rows[row].order : m_rows[row].item; }
    bool GetCheck(int row) const override { return m_rows[row].ticked; }
    void SetCheck(int row, bool on) override { m_rows[row].ticked = on; }
    long GetOrderSeq(int row) const override { return m_rows[row].seq; }
    double GetNumber(int, int) const override { return 0; }
    std::vector<bool> Ticks() const {
        std::vector<bool> t;
        for (const Row& r : m_rows) t.push_back(r.ticked);
        return t;
    }

private:
    std::vector<Row> m_rows;
};

class ExportPassesTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        // The blank in the name puts paths with spaces under test wherever this folder is used.
        m_folder = std::string(GetProgramFilePath("out dir"));
        m_columns = {CExportColumn{"Order", "Order", false, false, 1}, CExportColumn{"Item", "Item", false, false, 10}};
        m_calls.message = [this](const CString& t) { m_messages.push_back(t); };
        m_calls.log = [this](const CString& t) { m_log.push_back(t); };
        // Counts the questions and gives the answer that the test has chosen in m_answer, so a
        // test can tell "not asked" from "asked and agreed".
        m_calls.ask = [this](const CString&) {
            ++m_asked;
            return m_answer;
        };
        m_calls.orderNumber = [](long seq) {
            // Order 2 gets a number that contains a path, which would lead out of the folder if it
            // were put into a file name as it is.
            return seq == 2 ? CString("../x") : CString("N") + CString(std::to_string(seq).c_str());
        };
        m_values.Separator = ",";
        // A fixed time keeps date tokens predictable.
        m_options.now = CTime(2025, 3, 3, 14, 5, 9);
    }
    std::string m_folder;
    std::vector<CExportColumn> m_columns;
    CExportCallbacks m_calls;
    CExportView m_values;
    CExportRunOptions m_options;
    std::vector<CString> m_messages, m_log;
    int m_asked = 0;
    int m_answer = IDYES;
};

TEST_F(ExportPassesTest, OneFilePerOrderWithBatchNumbers) {
    // The stored value is the next number to give out. Three orders with ticked rows take 5, 6 and
    // 7, which leaves 8.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "ExportBatchOrderNumber", 5);
    ListRows rows({{1, "A", "a1"}, {2, "B", "b1"}, {2, "B", "b2"}, {3, "C", "c1", false}, {4, "D", "d1"}});
    const auto before = rows.Ticks();
    // The batch token becomes the number, while the single-order token asks for one file per order
    // and leaves no text of its own, so the first name is o_5.csv.
    m_values.ExportFile = CString(m_folder.c_str()) + "/o_[%BATCH_NUMBER%][%SINGLE_ORDER%].csv";
    // A run with one file per order returns an empty name even when it succeeds, so here an empty
    // result does not mean failure.
    EXPECT_EQ(RunExportPasses(m_values, m_columns, rows, m_options, m_calls), "");
    EXPECT_EQ(ReadWholeFile((m_folder + "/o_5.csv").c_str()), "A,a1\r\n");
    EXPECT_EQ(ReadWholeFile((m_folder + "/o_6.csv").c_str()), "B,b1\r\nB,b2\r\n");
    EXPECT_EQ(ReadWholeFile((m_folder + "/o_7.csv").c_str()), "D,d1\r\n");
    // Order 3 has no ticked row, so it gets no file and uses up no batch number.
    EXPECT_FALSE(PathFileExists((m_folder + "/o_8.csv").c_str()));
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "ExportBatchOrderNumber", 0), 8);
    // The run must leave the ticks as the user set them, however it picks out the rows of each
    // order.
    EXPECT_EQ(rows.Ticks(), before);
    ASSERT_EQ(m_messages.size(), 1u);
    // The order figure counts rows and not distinct orders: order 2 alone fills o_6.csv and is
    // reported as 2, because it has two rows.
    EXPECT_EQ(m_messages[0], "1 order(s) were processed, 1 line(s) were exported to " + CString(m_folder.c_str()) +
                                 "/o_5.csv\r\n2 order(s) were processed, 2 line(s) were exported to " +
                                 CString(m_folder.c_str()) +
                                 "/o_6.csv\r\n1 order(s) were processed, 1 line(s) "
                                 "were exported to " +
                                 CString(m_folder.c_str()) + "/o_7.csv\r\n");

    // Without a batch number or order number the token only drops out.
    m_values.ExportFile = CString(m_folder.c_str()) + "/all[%SINGLE_ORDER%].csv";
    m_options.noConfirmation = true;
    EXPECT_EQ(RunExportPasses(m_values, m_columns, rows, m_options, m_calls), CString(m_folder.c_str()) + "/all.csv");
    // The unticked row of order 3 is in this file, unlike in the run before: with a single file
    // and tickedOnly not set, every row is taken.
    EXPECT_EQ(ReadWholeFile((m_folder + "/all.csv").c_str()), "A,a1\r\nB,b1\r\nB,b2\r\nC,c1\r\nD,d1\r\n");
    EXPECT_EQ(m_messages.size(), 1u);  // logged instead
    // Five rows from four orders give a 5, so this figure counts rows as well.
    EXPECT_EQ(m_log.back().Left(5), "5 ord");
}

TEST_F(ExportPassesTest, OrderNumbersInNamesStayInTheFolder) {
    ListRows rows({{1, "A", "a1"}, {2, "B", "b1"}});
    m_values.ExportFile = CString(m_folder.c_str()) + "/[%ORD_NUM%][%SINGLE_ORDER%].csv";
    m_options.noConfirmation = true;
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    EXPECT_EQ(ReadWholeFile((m_folder + "/N1.csv").c_str()), "A,a1\r\n");
    // In the order number "../x" both dots and the slash each become an underscore, which gives
    // three underscores and the x.
    EXPECT_EQ(ReadWholeFile((m_folder + "/___x.csv").c_str()), "B,b1\r\n");
    // This is where "../x" would have put the file, one level above the export folder.
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("x.csv")));
    // One-file-per-order summaries are logged in no-confirmation mode.
    EXPECT_NE(m_log.back().Find("___x.csv"), -1);
}

TEST_F(ExportPassesTest, EncodingsAppendingAndTheOverwriteQuestion) {
    ListRows rows({{1, "Zoë Müller, Straße", "x"}});
    const std::string path = m_folder + "/enc.csv";
    m_values.ExportFile = path.c_str();
    // 2 puts a byte order mark in front of the UTF-8 text; 0, used further down, writes the same
    // text without one.
    m_values.UTF8 = 2;
    EXPECT_EQ(RunExportPasses(m_values, m_columns, rows, m_options, m_calls), path.c_str());
    EXPECT_EQ(ReadWholeFile(path.c_str()), "\xEF\xBB\xBFZoë Müller, Straße,x\r\n");
    // Appending adds the line but no second byte order mark, which would otherwise land in the
    // middle of the file. It also asks nothing, although the file exists.
    m_options.append = true;
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    EXPECT_EQ(ReadWholeFile(path.c_str()), "\xEF\xBB\xBFZoë Müller, Straße,x\r\nZoë Müller, Straße,x\r\n");
    EXPECT_EQ(m_asked, 0);

    m_options.append = false;
    m_values.UTF8 = 0;
    m_answer = IDNO;
    const size_t messages = m_messages.size();
    EXPECT_EQ(RunExportPasses(m_values, m_columns, rows, m_options, m_calls), "");
    EXPECT_EQ(m_asked, 1);
    EXPECT_EQ(m_messages.size(), messages);
    // The mark is still there, and a rewrite with UTF8 at 0 would have dropped it: after a No the
    // file is as it was, no message is shown and no name is returned.
    EXPECT_EQ(ReadWholeFile(path.c_str()).substr(0, 3), "\xEF\xBB\xBF");
    m_answer = IDYES;
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    // One line and no mark, so a Yes replaces the whole file and adds nothing to the old content.
    EXPECT_EQ(ReadWholeFile(path.c_str()), "Zoë Müller, Straße,x\r\n");
}

TEST_F(ExportPassesTest, FailuresNotesAndTheDespatchCounter) {
    ListRows rows({{1, "A", "a1"}, {1, "A", "a2"}, {2, "B", "b1"}});
    std::vector<std::pair<long, CString>> notes;
    m_calls.note = [&](long seq, const CString& memo) { notes.emplace_back(seq, memo); };
    m_values.IncMemo = true;
    m_values.ExportMemo = "Exported [%DATE%]";
    m_values.SpecialFormat = 1;
    m_values.ExportFile = CString(m_folder.c_str()) + "/d.txt";
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    // Order 1 has two rows but gets a single note: there is one per order, in row order, with the
    // date taken from the fixed time.
    EXPECT_EQ(notes, (std::vector<std::pair<long, CString>>{{1, "Exported 2025-03-03"}, {2, "Exported 2025-03-03"}}));
    // As with the batch number, the stored value is the next one to give out, so one run leaves 2.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "DespatchExpressBatch", 0), 2);
    EXPECT_EQ(ReadWholeFile((m_folder + "/d.txt").c_str()).substr(0, 6), "~0~1~0");

    // A folder in the file's place cannot be written: said, and nothing returned.
    ASSERT_TRUE(CreateDirectory((m_folder + "/taken").c_str(), nullptr));
    m_values.ExportFile = CString(m_folder.c_str()) + "/taken";
    m_values.IncMemo = false;
    // Without confirmation the failure goes to the log, which is where the check below looks for
    // it.
    m_options.noConfirmation = true;
    EXPECT_EQ(RunExportPasses(m_values, m_columns, rows, m_options, m_calls), "");
    EXPECT_EQ(m_log.back(), "Unable to open " + CString(m_folder.c_str()) + "/taken");
}

}  // namespace

namespace {

class ExportUploadTest : public ExportPassesTest {
protected:
    std::string LogText() { return ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME)); }
    // Builds the text that goes into ExportFile in place of a local path: server, port, user,
    // scrambled password and remote name in one string. The peer has to be started first, because
    // its port is part of the text. With encrypt set, the file is zipped under a password before
    // it is uploaded.
    CString Target(int port, bool encrypt, const char* password, const char* remote) {
        CExportRemoteTarget target;
        target.server = "127.0.0.1";
        target.passive = true;
        target.encrypt = encrypt;
        target.port = port;
        target.userName = "shop";
        // Scrambled before it is put into the target, so the password cannot be read from the
        // view's file name; the test below searches for it there.
        ScrambleTextReversed(password, target.scrambledPassword);
        target.fileName = remote;
        return FormatRemoteTarget(target);
    }
};

TEST_F(ExportUploadTest, PlainAndZippedUploadsAndAWrongPassword) {
    const CString root = Home() + "ftp root";
    CreateDirectory(root);
    CreateDirectory(root + "/in box");
    CFtpPeerOptions peerOptions;
    peerOptions.password = "Export-Secret-7531";
    CFtpPeer peer;
    const int port = peer.Start(root, peerOptions);
    // A port that is not above 0 means that the peer did not start; its log then goes into the
    // failure text.
    ASSERT_GT(port, 0) << peer.Log();
    ListRows rows({{1, "A", "a1"}, {2, "Zoë", "b1"}});

    m_values.ExportFile = Target(port, false, peerOptions.password, "/in box/o_[%BATCH_NUMBER%].csv");
    CExportRemoteTarget back;
    ASSERT_TRUE(ReadRemoteTarget(m_values.ExportFile, back));
    // The batch token has to survive formatting and reading back untouched, since its number is
    // only taken when the export runs.
    EXPECT_EQ(back.fileName, "/in box/o_[%BATCH_NUMBER%].csv");
    EXPECT_EQ(m_values.ExportFile.Find(peerOptions.password), -1);
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    EXPECT_EQ(ReadWholeFile(root + "/in box/o_1.csv"), "A,a1\r\nZoë,b1\r\n");
    // The export is first written to the program's folder under the remote name's last part, and
    // that copy is removed once the upload has succeeded.
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("o_1.csv")));
    ASSERT_FALSE(m_messages.empty());
    EXPECT_EQ(m_messages.back(), "File /in box/o_1.csv has successfully been uploaded");

    // Zipped with the protected import's entry and password: the program opens it again.
    m_values.ExportFile = Target(port, true, peerOptions.password, "/in box/z.csv");
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    const CString fetched = Home() + "fetched.csv";
    ASSERT_TRUE(CopyFile(root + "/in box/z.csv", fetched, FALSE));
    // A plain file would begin with "A,", so this shows that the upload really was wrapped before
    // the unpacking is tried.
    EXPECT_NE(ReadWholeFile(fetched).substr(0, 2), "A,");
    CString lines;
    // Unpacking replaces the file in place and returns its name, so the read that follows sees the
    // plain lines.
    EXPECT_EQ(UnpackProtectedImportFile(fetched, lines), fetched);
    EXPECT_EQ(ReadWholeFile(fetched), "A,a1\r\nZoë,b1\r\n");
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("z.csv")));

    // A wrong password: the local file stays and the message says where.
    m_values.ExportFile = Target(port, false, "wrong", "/in box/w.csv");
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    EXPECT_FALSE(PathFileExists(root + "/in box/w.csv"));
    // The kept file is complete, so a failed upload costs no exported rows.
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("w.csv")), "A,a1\r\nZoë,b1\r\n");
    EXPECT_EQ(m_messages.back(), "The export file was not uploaded and is kept at " + GetProgramFilePath("w.csv"));
    // Several runs above logged in with this password, so a log line that recorded it would be
    // found here.
    EXPECT_EQ(LogText().find(peerOptions.password), std::string::npos);

    // A server that never answers the upload: the time-out ends it and the file stays.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "FtpTimeoutSeconds", 2);
    m_values.ExportFile = Target(port, false, peerOptions.password, "/in box/STALL.csv");
    const CTime started = CTime::GetCurrentTime();
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    // A bound against hanging and not a measurement: 20 seconds leave ample room above the
    // time-out of 2 on a slow machine.
    EXPECT_LE(CTime::GetCurrentTime().GetTime() - started.GetTime(), 20);
    EXPECT_EQ(m_messages.back(), "The export file was not uploaded and is kept at " + GetProgramFilePath("STALL.csv"));
    EXPECT_TRUE(PathFileExists(GetProgramFilePath("STALL.csv")));
}

TEST_F(ExportUploadTest, SftpUploadsPlainZippedAndFailing) {
    CSftpPeer peer;
    peer.Start();
    // A fatal failure inside Start ends only Start, so the test has to look for it and stop here
    // itself.
    if (HasFatalFailure()) return;
    ListRows rows({{1, "A", "a1"}, {2, "Zo\xC3\xAB", "b1"}});
    const CString script = peer.WriteTemplate("up.txt", true);
    // Unlike with FTP, no password is set, and fileName carries two things: the path of the script
    // written above and the remote path, joined by SftpPath.
    auto target = [&](bool encrypt, const CString& remote) {
        CExportRemoteTarget t;
        t.server = "127.0.0.1";
        t.port = peer.Port();
        t.encrypt = encrypt;
        t.userName = peer.User();
        t.fileName = CSftpPeer::SftpPath("", script, remote);
        return FormatRemoteTarget(t);
    };
    CreateDirectory(peer.Remote() + "/in box");
    m_values.ExportFile = target(false, peer.Remote() + "/in box/s_[%BATCH_NUMBER%].csv");
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    EXPECT_EQ(ReadWholeFile(peer.Remote() + "/in box/s_1.csv"), "A,a1\r\nZo\xC3\xAB,b1\r\n");
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("s_1.csv")));
    ASSERT_FALSE(m_messages.empty());
    // Only the remote path is named, although the target's fileName holds the script's path as
    // well.
    EXPECT_EQ(m_messages.back(), "File " + peer.Remote() + "/in box/s_1.csv has successfully been uploaded");
    // Zipped: the protected import opens it again.
    m_values.ExportFile = target(true, peer.Remote() + "/in box/z.csv");
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    const CString fetched = Home() + "fetched.csv";
    ASSERT_TRUE(CopyFile(peer.Remote() + "/in box/z.csv", fetched, FALSE));
    CString lines;
    EXPECT_EQ(UnpackProtectedImportFile(fetched, lines), fetched);
    EXPECT_EQ(ReadWholeFile(fetched), "A,a1\r\nZo\xC3\xAB,b1\r\n");
    // A folder the server does not have, then a server that is gone: the local file stays and the message says where.
    m_values.ExportFile = target(false, peer.Remote() + "/no such folder/m.csv");
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    EXPECT_EQ(m_messages.back(), "The export file was not uploaded and is kept at " + GetProgramFilePath("m.csv"));
    EXPECT_TRUE(PathFileExists(GetProgramFilePath("m.csv")));
    // The first failure came from a running server. Stopping the peer now makes the connection
    // itself fail, and the outcome for the user has to be the same.
    peer.Stop();
    m_values.ExportFile = target(false, peer.Remote() + "/in box/g.csv");
    const CTime started = CTime::GetCurrentTime();
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    // Again only a bound against hanging, wide enough for a connection that is slow to give up.
    EXPECT_LE(CTime::GetCurrentTime().GetTime() - started.GetTime(), 60);
    EXPECT_EQ(m_messages.back(), "The export file was not uploaded and is kept at " + GetProgramFilePath("g.csv"));
    EXPECT_TRUE(PathFileExists(GetProgramFilePath("g.csv")));
}

}  // namespace

namespace {

class ExportCounterTest : public ProgramStateTest {};

// Two exports taking batch numbers at the same moment never get the same one.
TEST_F(ExportCounterTest, ConcurrentTakesGetDistinctNumbers) {
    // Each thread fills its own vector, so the stored counter is the only thing the two share.
    std::vector<long> first, second;
    auto take = [](std::vector<long>& into) {
        for (int i = 0; i < 40; ++i) into.push_back(TakeExportCounter("ExportBatchOrderNumber"));
    };
    std::thread a(take, std::ref(first)), b(take, std::ref(second));
    a.join();
    b.join();
    std::set<long> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    EXPECT_EQ(all.size(), 80u);
    // Nothing was stored before, so counting starts at 1.
    EXPECT_EQ(*all.begin(), 1);
    // 80 distinct numbers from 1 with 81 as the next mean that none was skipped either. Two
    // threads that read the same value before writing it back would lose takes and end lower.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "ExportBatchOrderNumber", 0), 81);
}

}  // namespace

namespace {
TEST_F(ExportPassesTest, WorksheetsTakeCaptionsOrTheHeaderTextAndReplaceTheFileWhole) {
    // The last word is split before its "e" because the hex escape would otherwise take that
    // letter as another digit.
    ListRows rows({{1, "A1",
                    "Zo\xC3\xAB M\xC3\xBCller, Stra\xC3\x9F"
                    "e"},
                   {2, "B.2", "say \"hi\" 'x'"},
                   {2, "B.2", "two"}});
    const CString path = CString(m_folder.c_str()) + "/orders out.xls";
    m_values.ExportFile = path;
    m_values.OutputFormat = 1;
    // Quoting is switched on to show that it does not apply to worksheet cells; the quotes that
    // are part of a value stay.
    m_values.IncQuotes = TRUE;
    m_values.QuoteChar = "\"";
    // The dot has to go from the column name, so the sheet shows OrderNo. Dots in values, such as
    // B.2, are kept.
    m_columns[0].caption = "Order.No";
    EXPECT_EQ(RunExportPasses(m_values, m_columns, rows, m_options, m_calls), path);
    // Captions without their dots; values unquoted and whole.
    EXPECT_STREQ(XlsSheetsText(path),
                 "Orders:OrderNo|Item;A1|Zo\xC3\xAB M\xC3\xBCller, Stra\xC3\x9F"
                 "e;B.2|say \"hi\" 'x';B.2|two;\n");
    // The header text names the columns and no caption row is written; one line per order pads its cells.
    m_values.IncHeader = TRUE;
    m_values.HeaderTxt = "Order,Item,Item 2";
    m_values.OrdersSameLine = TRUE;
    m_options.noConfirmation = true;
    EXPECT_EQ(RunExportPasses(m_values, m_columns, rows, m_options, m_calls), path);
    // Order 2's two items now share one row and fill all three columns. Order 1 has a single item,
    // so its third cell is written empty to keep the row as wide as the header.
    EXPECT_STREQ(XlsSheetsText(path),
                 "Orders:Order|Item|Item 2;A1|Zo\xC3\xAB M\xC3\xBCller, Stra\xC3\x9F"
                 "e|;B.2|say \"hi\" 'x'|two;\n");
    // Nothing with this second name may be left beside the finished workbook.
    EXPECT_FALSE(PathFileExists(CString(m_folder.c_str()) + "/orders out.new.xls"));
    // A header the worksheet cannot take keeps the old file and says why.
    const std::string before = ReadWholeFile(path);
    m_values.HeaderTxt = "Order,Order";
    EXPECT_EQ(RunExportPasses(m_values, m_columns, rows, m_options, m_calls), "");
    EXPECT_EQ(m_log.back(), "XLS Export:Duplicate header row field:Order");
    // Compared inside EXPECT_TRUE so that a failure does not print the workbook's bytes.
    EXPECT_TRUE(ReadWholeFile(path) == before);
}
}  // namespace

namespace {
// The progress window as the export drives it, recorded.
std::vector<std::string> g_waitSteps;
// Only a marker that is not null. No window stands behind it, so it must never be used as one; the
// functions below ignore it.
CWnd* g_waitWindow = reinterpret_cast<CWnd*>(0x1);
// The functions are matched by position: show, hide, destroy, set the range, set the position.
// They capture nothing and write to the global list instead.
const MessageWindowFunctions kRecordedWindow = {
    [](HWND, UINT templateId, const char* text, BOOL, const char* caption) {
        g_waitSteps.push_back("show " + std::to_string(templateId) + " " + text + " / " + caption);
        return g_waitWindow;
    },
    [](CWnd*) { g_waitSteps.push_back("hide"); },
    [](CWnd*) { g_waitSteps.push_back("destroy"); },
    [](CWnd*, int maximum, UINT id) {
        g_waitSteps.push_back("range " + std::to_string(maximum) + " " + std::to_string(id));
    },
    [](CWnd*, int position, UINT) { g_waitSteps.push_back("at " + std::to_string(position)); },
};

TEST_F(ExportPassesTest, TheProgressWindowCountsTheRowsTaken) {
    // The list is global, so steps recorded earlier have to go before the whole list is compared.
    g_waitSteps.clear();
    SetMessageWindowFunctions(&kRecordedWindow);
    ListRows rows({{1, "A", "a1"}, {2, "B", "b1", false}, {2, "B", "b2"}, {3, "C", "c1"}});
    m_values.ExportFile = CString(m_folder.c_str()) + "/progress.csv";
    m_options.tickedOnly = true;
    RunExportPasses(m_values, m_columns, rows, m_options, m_calls);
    // Taken out before the checks, so that later tests in the same process do not go on recording
    // here.
    SetMessageWindowFunctions(nullptr);
    // Four rows with one unticked give a range of 3 and the positions 1 to 3. Order 2 counts once,
    // for its ticked row, and the window is hidden before it is destroyed.
    const std::vector<std::string> expected = {
        "show 178 Please wait while the orders are exported / Tarvello Order Processing",
        "range 3 1302",
        "at 1",
        "at 2",
        "at 3",
        "hide",
        "destroy"};
    EXPECT_EQ(g_waitSteps, expected);
}
}  // namespace
