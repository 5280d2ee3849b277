// Tests of the log file, its header, the list-box lines and the error reports.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <cstdio>

#include <functional>
#include <map>
#include <regex>

#include "FakeDns.h"
#include "ProgramStateTest.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/SystemInfo.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Time.h"

namespace {

class LogTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        RecordMessageBoxes(boxes);
    }
    void TearDown() override {
        SetMessageBoxBackend(nullptr);
        ProgramStateTest::TearDown();
    }
    CString LogPath() { return GetProgramFilePath(TVLO_LOG_FILE_NAME); }
    std::string LogText() { return ReadWholeFile(LogPath()); }
    void SetLogToFileSetting(int value) {
        CRegistryKey reg;
        reg.WriteInt(REG_PRODUCT_TVLO, "\\Log", "Log to file", value);
    }
    std::vector<CString> boxes;
};

// Body of the file after its header block.
std::vector<std::string> FileLines(const std::string& text) {
    std::vector<std::string> lines;
    std::regex stamp(R"(^\d{4}/\d{2}/\d{2}-\d{2}:\d{2}\.\d{2} (.*)$)");
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) break;
        std::string line = text.substr(start, end - start);
        std::smatch m;
        if (std::regex_match(line, m, stamp)) lines.push_back(m[1]);
        start = end + 2;
    }
    return lines;
}

void ThrowAndReport(std::function<void()> thrower) {
    try {
        thrower();
    } catch (...) {
        ReportCurrentException();
    }
}

TEST_F(LogTest, FileOffWritesNothingAndOpensNothing) {
    SetLogToFileSetting(0);
    theLog.WriteToFile("hello", false);
    CMemoryListBox box;
    theLog.SetListBox(box.GetSafeHwnd());
    theLog.AppendLogLine("a line", false, false);
    EXPECT_FALSE(PathFileExists(LogPath()));
    EXPECT_FALSE(theLog.IsFileOpen());
    EXPECT_EQ(box.Lines().size(), 1u);
}

TEST_F(LogTest, ErrorReportInQuietRunWithoutWindowReachesTheFile) {
    SetLogToFileSetting(0);
    theLog.SetQuiet(true);
    g_nErrorCode = -3163;
    ThrowAndReport([] { throw new CDBException(-1, "Table TOrder is locked"); });
    EXPECT_EQ(g_bErrorFlag, 1);
    EXPECT_TRUE(boxes.empty());
    std::string text = LogText();
    EXPECT_NE(text.find(", Version: 2.0.0.53\r\n"), std::string::npos);
    EXPECT_NE(text.find("IPs : "), std::string::npos);
    EXPECT_NE(text.find("Build : 2334 Beta\r\n"), std::string::npos);
    EXPECT_NE(text.find("Last Compact and Repair:Never\n"), std::string::npos);
    EXPECT_NE(text.find("Windows Version : "), std::string::npos);
    auto lines = FileLines(text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Table TOrder is locked (Error code: -3163)"), std::string::npos);
    // The setting is back to off after the report.
    EXPECT_EQ(theLog.GetLogToFile(), 0);
}

TEST_F(LogTest, ErrorReportShowsBoxWithVersionCaptionWhenNotQuiet) {
    g_nErrorCode = -55;
    ThrowAndReport([] { throw std::runtime_error("x"); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "2.0.0.53|(Error code: -55)");
    auto lines = FileLines(LogText());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "(Error code: -55)");
}

TEST_F(LogTest, QuietErrorWithWindowIsATimeStampedLine) {
    CMemoryListBox box;
    theLog.SetListBox(box.GetSafeHwnd());
    theLog.SetQuiet(true);
    g_nErrorCode = -800091;
    ThrowAndReport([] { throw new CFileException(CFileException::fileNotFound); });
    ASSERT_EQ(box.Lines().size(), 1u);
    EXPECT_TRUE(std::regex_match(box.Lines()[0].str(), std::regex(R"(   \d\d:\d\d:\d\d \(Error code: -800091\))")));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(FileLines(LogText()).size(), 1u);
}

TEST_F(LogTest, HeaderWrittenOncePerProcessAndCompactDateRead) {
    CRegistryKey reg;
    SetCurrentSiteName("Website1");
    reg.WriteString(REG_PRODUCT_TVLO, "", "LastCompactDateWebsite1", "[2024][3][5][14][30][0]");
    theLog.WriteToFile("one", true);
    theLog.WriteToFile("two", true);
    std::string text = LogText();
    EXPECT_EQ(text.find("Build : "), text.rfind("Build : "));
    std::string expected =
        "Last Compact and Repair:" + std::string(CTime(2024, 3, 5, 14, 30, 0).Format("%c").GetString()) + "\n";
    EXPECT_NE(text.find(expected), std::string::npos);
    EXPECT_EQ(FileLines(text), (std::vector<std::string>{"one", "two"}));
}

TEST_F(LogTest, FileLineEnds) {
    SetLogToFileSetting(1);
    theLog.WriteToFile("a\r\nb", false);
    theLog.WriteToFile("c\n", false);
    std::string text = LogText();
    EXPECT_EQ(text.find("\r\r\n"), std::string::npos);
    EXPECT_NE(text.find(" a\r\nb\r\n"), std::string::npos);
    EXPECT_NE(text.find(" c\r\n"), std::string::npos);
}

TEST_F(LogTest, TextSplittingAndTheCut) {
    CMemoryListBox box;
    theLog.SetListBox(box.GetSafeHwnd());
    theLog.SetBufferOnly(true);  // lines without time prefix, easy to compare
    theLog.AppendLogLine("a\n\nb\n", false, false);
    EXPECT_EQ(theLog.GetBufferedLines().GetSize(), 2);
    EXPECT_EQ(theLog.GetBufferedLines()[0], "a");
    EXPECT_EQ(theLog.GetBufferedLines()[1], "b");

    theLog.ClearBufferedLines();
    CString longText('x', 2000);
    theLog.AppendLogLine(longText, false, false);
    theLog.AppendLogLine(longText + "\n", false, false);
    ASSERT_EQ(theLog.GetBufferedLines().GetSize(), 2);
    EXPECT_EQ(theLog.GetBufferedLines()[0].GetLength(), 999);
    EXPECT_EQ(theLog.GetBufferedLines()[1].GetLength(), 2000);

    // The cut counts characters and never splits one.
    theLog.ClearBufferedLines();
    CString pounds;
    for (int i = 0; i < 1200; ++i) pounds += "\xC2\xA3";
    theLog.AppendLogLine(pounds, false, false);
    EXPECT_EQ(theLog.GetBufferedLines()[0].GetLength(), 999 * 2);
}

TEST_F(LogTest, WindowLinesLoseTheirCarriageReturns) {
    CMemoryListBox box;
    theLog.SetListBox(box.GetSafeHwnd());
    theLog.SetBufferOnly(true);
    theLog.AppendLogLine("first\r\nsecond\r\n\r\nlast\r", false, false);
    ASSERT_EQ(theLog.GetBufferedLines().GetSize(), 3);
    EXPECT_EQ(theLog.GetBufferedLines()[0], "first");
    EXPECT_EQ(theLog.GetBufferedLines()[1], "second");
    EXPECT_EQ(theLog.GetBufferedLines()[2], "last");
    theLog.SetBufferOnly(false);
    theLog.AppendLogLine("shown\r\n", true, false);
    EXPECT_EQ(box.Lines().back(), "shown");
}

TEST_F(LogTest, IndentAndResetIndent) {
    CMemoryListBox box;
    theLog.SetListBox(box.GetSafeHwnd());
    theLog.Indent(-1);
    EXPECT_EQ(theLog.GetIndent(), 0);
    theLog.Indent(2);
    theLog.AppendLogLine("x", false, false);
    EXPECT_TRUE(std::regex_match(box.Lines()[0].str(), std::regex(R"(   \d\d:\d\d:\d\d           x)")));
    theLog.AppendLogLine("y", true, false);
    EXPECT_EQ(box.Lines()[1], "y");
    EXPECT_EQ(theLog.GetIndent(), 0);
    theLog.Indent(-100);
    EXPECT_EQ(theLog.GetIndent(), 0);
}

TEST_F(LogTest, LineLimitSelectionAndCapture) {
    CMemoryListBox box;
    theLog.SetListBox(box.GetSafeHwnd());
    for (int i = 1; i <= 490; ++i) theLog.AppendLogLine(CString("line ") + std::to_string(i), true, false);
    theLog.BeginCapture(true);
    for (int i = 491; i <= 501; ++i) theLog.AppendLogLine(CString("line ") + std::to_string(i), true, false);
    auto lines = box.Lines();
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines.front(), "line 2");
    EXPECT_EQ(box.GetCurSel(), 499);
    CStringArray* captured = theLog.GetCapturedLines();
    ASSERT_EQ(captured->GetSize(), 11);
    EXPECT_EQ((*captured)[0], "line 491");
    EXPECT_EQ((*captured)[10], "line 501");
    EXPECT_FALSE(theLog.IsCapturing());
}

// The lines the list's limit dropped stay in the capture.
TEST_F(LogTest, CaptureWhoseMarkWasDroppedReturnsEverything) {
    CMemoryListBox box;
    theLog.SetListBox(box.GetSafeHwnd());
    theLog.SetMaxLines(5);
    for (int i = 1; i <= 3; ++i) theLog.AppendLogLine(CString("old ") + std::to_string(i), true, false);
    theLog.BeginCapture(true);
    for (int i = 1; i <= 6; ++i) theLog.AppendLogLine(CString("new ") + std::to_string(i), true, false);
    CStringArray* captured = theLog.GetCapturedLines();
    ASSERT_EQ(captured->GetSize(), 6);
    EXPECT_EQ((*captured)[0], "new 1");
    EXPECT_EQ((*captured)[5], "new 6");
}

TEST_F(LogTest, BufferOnlyCaptureAndReset) {
    CMemoryListBox box;
    theLog.SetListBox(box.GetSafeHwnd());
    theLog.AppendLogLine("before", true, false);
    theLog.SetBufferOnly(true);
    theLog.BeginCapture(true);
    theLog.AppendLogLine("kept 1\nkept 2", false, false);
    CStringArray* captured = theLog.GetCapturedLines();
    ASSERT_EQ(captured->GetSize(), 2);
    EXPECT_EQ((*captured)[1], "kept 2");
    EXPECT_EQ(box.Lines().size(), 1u);
    theLog.SetBufferOnly(false);
    theLog.ResetCapture();
    EXPECT_EQ(theLog.GetCaptureStart(), 1);
    EXPECT_EQ(captured->GetSize(), 0);
    EXPECT_EQ(theLog.GetLine(0), "before");
    EXPECT_EQ(theLog.GetLine(7), "");
    theLog.Clear();
    EXPECT_TRUE(box.Lines().empty());
}

TEST_F(LogTest, SetLogToFileReturnsPreviousAndHorizontalExtentGrows) {
    SetLogToFileSetting(1);
    EXPECT_EQ(theLog.SetLogToFile(0), 1);
    EXPECT_EQ(theLog.SetLogToFile(1), 0);
    CMemoryListBox box;
    theLog.SetListBox(box.GetSafeHwnd());
    theLog.AppendLogLine("abcd", false, false);
    EXPECT_EQ(box.GetHorizontalExtent(), 4 * 7 * 3 / 2);
    theLog.AppendLogLine("ab", false, false);
    EXPECT_EQ(box.GetHorizontalExtent(), 4 * 7 * 3 / 2);
}

TEST(WindowsVersionName, Table) {
    struct Case {
        long major, minor;
        const char* name;
    } cases[] = {{5, 0, "Windows 2000 "},
                 {5, 1, "Windows XP "},
                 {5, 2, "Windows 2003 Server "},
                 {6, 0, "Windows Vista / Server 2008 "},
                 {6, 1, "Windows 7 / Server 2008 R2 "},
                 {6, 2, "Windows 8 "},
                 {6, 3, "Windows 8.1 "},
                 {10, 0, "Windows 10 "},
                 {10, 7, "Windows 10 "},
                 {6, 4, ""}};
    for (const auto& c : cases) EXPECT_EQ(WindowsVersionName(c.major, c.minor), c.name) << c.major << "." << c.minor;
    // The system version is the kernel's release numbers.
    struct utsname u;
    ASSERT_EQ(uname(&u), 0);
    long kernelMajor = -1, kernelMinor = -1;
    ASSERT_EQ(std::sscanf(u.release, "%ld.%ld", &kernelMajor, &kernelMinor), 2) << u.release;
    long major = -1, minor = -1;
    EXPECT_TRUE(GetWindowsVersion(major, minor));
    EXPECT_EQ(major, kernelMajor);
    EXPECT_EQ(minor, kernelMinor);
}

TEST_F(LogTest, IpAddressesNeverWait) {
    CString ips = GetIpAddresses("localhost");
    EXPECT_EQ(ips, "Local IP: [127.0.0.1]  ");
}

TEST_F(LogTest, HeaderCarriesTheInternetSideAddressWhenAResolverIsSetUp) {
    CFakeDns dns;
    const int port = dns.Start(300);  // answers a little after the header is written
    ASSERT_NE(port, 0) << dns.Log();
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\Log", "PublicAddressName", "myip.example");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Log", "PublicAddressServer", CFakeDns::Address(port));
    StartPublicAddressLookup();  // as the program start does
    theLog.WriteToFile("first", true);
    EXPECT_NE(LogText().find("ISP IP: [203.0.113.7]\r\n"), std::string::npos) << LogText();
}

TEST_F(LogTest, HeaderWaitsForTheAddressOnlyBriefly) {
    CFakeDns dns;
    const int port = dns.Start(10000);  // never in time
    ASSERT_NE(port, 0) << dns.Log();
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\Log", "PublicAddressName", "myip.example");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Log", "PublicAddressServer", CFakeDns::Address(port));
    const ULONGLONG start = GetTickCount64();
    theLog.WriteToFile("first", true);
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_GE(waited, 1500u);
    EXPECT_LT(waited, 3000u);
    EXPECT_EQ(LogText().find("ISP IP"), std::string::npos);
}

TEST_F(LogTest, LogFileIsOwnerOnly) {
    theLog.WriteToFile("first", true);
    struct stat st;
    ASSERT_EQ(::stat(LogPath(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LogTest, TwoProgramsAppendingKeepEveryLineWhole) {
    const int count = 300;
    const char* prefixes[2] = {"P", "Q"};
    PROCESS_INFORMATION pi[2];
    for (int i = 0; i < 2; ++i) {
        CStringArray argv;
        argv.Add(BuiltProgram("tvlo_log_writer"));
        argv.Add(prefixes[i]);
        argv.Add(CString(std::to_string(count)));
        ASSERT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi[i]));
    }
    for (auto& p : pi) {
        ASSERT_EQ(WaitForSingleObject(p.hProcess, 60000), WAIT_OBJECT_0);
        DWORD code = 99;
        GetExitCodeProcess(p.hProcess, &code);
        EXPECT_EQ(code, 0u);
        CloseHandle(p.hProcess);
        CloseHandle(p.hThread);
    }
    const std::string text = LogText();
    const std::string filler(1500, 'x');
    // The header's compact-date line ends with LF alone: split at every LF here.
    std::string lf = text;
    for (size_t p = lf.find("\r\n"); p != std::string::npos; p = lf.find("\r\n", p)) lf.erase(p, 1);
    for (size_t p = lf.find('\n'); p != std::string::npos; p = lf.find('\n', p + 2)) lf.replace(p, 1, "\r\n");
    std::map<std::string, int> seen;
    for (const std::string& line : FileLines(lf)) {
        const size_t blank = line.find(' ');
        ASSERT_NE(blank, std::string::npos) << line.substr(0, 80);
        EXPECT_EQ(line.substr(blank + 1), filler) << line.substr(0, 80);
        ++seen[line.substr(0, blank)];
    }
    EXPECT_EQ(seen.size(), 2u * count);
    for (const char* prefix : prefixes)
        for (int i = 0; i < count; ++i) EXPECT_EQ(seen[prefix + std::to_string(i)], 1) << prefix << i;
    // Each program wrote its own header.
    size_t headers = 0;
    for (size_t p = text.find("Build : "); p != std::string::npos; p = text.find("Build : ", p + 1)) ++headers;
    EXPECT_EQ(headers, 2u);
}

TEST_F(LogTest, RotationMovesALargeLogIntoBackup) {
    theLog.WriteToFile("first", true);
    {
        CFile f(LogPath(), CFile::modeWrite | CFile::modeNoTruncate | CFile::modeCreate);
        f.SeekToEnd();
        std::string filler(1100 * 1024, 'x');
        f.Write(filler.data(), static_cast<UINT>(filler.size()));
    }
    RotateLogFile();
    EXPECT_FALSE(PathFileExists(LogPath()));
    CStringArray backups;
    EXPECT_TRUE(ListFolder(GetProgramFilePath("LogsBackup"), backups, false, false, false));
    ASSERT_EQ(backups.GetSize(), 1);
    EXPECT_EQ(backups[0].Left(11), "VantorelLog");
    theLog.WriteToFile("second", true);
    EXPECT_NE(LogText().find("Build : "), std::string::npos);
}

TEST_F(LogTest, RotationNamesAreZeroPaddedAndNeverReplaceABackup) {
    // Backups already named for this second and the next two: none of them is replaced.
    CreateFolderPath(GetProgramFilePath("LogsBackup"), false);
    CTime now = CTime::GetCurrentTime();
    std::vector<CString> taken;
    for (int s = 0; s < 3; ++s) {
        CTime t = now + CTimeSpan(0, 0, 0, s);
        CString name;
        name.Format("%sLogsBackup/VantorelLog-%04d%02d%02d%02d%02d%02d.txt", GetProgramFilePath("").GetString(),
                    t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
        WriteWholeFile(name, "older backup");
        taken.push_back(name);
    }
    theLog.WriteToFile("first", true);
    {
        CFile f(LogPath(), CFile::modeWrite | CFile::modeNoTruncate | CFile::modeCreate);
        f.SeekToEnd();
        std::string filler(1100 * 1024, 'x');
        f.Write(filler.data(), static_cast<UINT>(filler.size()));
    }
    RotateLogFile();
    EXPECT_FALSE(PathFileExists(LogPath()));
    for (const CString& name : taken) EXPECT_EQ(ReadWholeFile(name), "older backup") << name.GetString();
    CStringArray backups;
    ASSERT_TRUE(ListFolder(GetProgramFilePath("LogsBackup"), backups, false, false, false));
    ASSERT_EQ(backups.GetSize(), 4);
    bool moved = false;
    for (int i = 0; i < backups.GetSize(); ++i) {
        EXPECT_TRUE(std::regex_match(backups[i].GetString(), std::regex(R"(VantorelLog-\d{14}(-\d+)?\.txt)")))
            << backups[i].GetString();
        moved =
            moved || ReadWholeFile(GetProgramFilePath("LogsBackup/" + backups[i])).find("first") != std::string::npos;
    }
    EXPECT_TRUE(moved);
}

}  // namespace
