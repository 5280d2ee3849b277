// Tests of the system facts: the numeric locale rule, the clipboard and the public address query.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "TestSupport.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/System.h"
#include "platform/Time.h"

namespace {

TEST(System, NumericLocaleRuleKeepsThePoint) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    EXPECT_STREQ(buf, "1,5");  // the user's locale is really in effect

    ApplyNumericLocaleRule();
    CString s;
    s.Format("%.1f", 1.5);
    EXPECT_EQ(s, "1.5");
    EXPECT_DOUBLE_EQ(std::atof("1.5"), 1.5);
    double d = 0;
    EXPECT_EQ(std::sscanf("2.25", "%lf", &d), 1);
    EXPECT_DOUBLE_EQ(d, 2.25);
    std::setlocale(LC_ALL, "C");
}

TEST(System, ClipboardKeepsTextWithoutABackend) {
    EXPECT_TRUE(SetClipboardText("order 1001"));
    EXPECT_EQ(GetClipboardText(), "order 1001");
    CString taken;
    SetClipboardBackend(
        [&](const CString& t) {
            taken = t;
            return true;
        },
        [] { return CString("from backend"); });
    EXPECT_TRUE(SetClipboardText("x"));
    EXPECT_EQ(taken, "x");
    EXPECT_EQ(GetClipboardText(), "from backend");
    SetClipboardBackend(nullptr, nullptr);
}

// A DNS server on a free port of 127.0.0.1 that answers every A question with
// 203.0.113.7; it writes its port to the file of its argument once it listens.
const char* kFakeDns = R"(
import os, socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 0))
with open(sys.argv[1] + ".part", "w") as f:
    f.write(str(s.getsockname()[1]))
os.rename(sys.argv[1] + ".part", sys.argv[1])
while True:
    q, peer = s.recvfrom(512)
    end = 12
    while q[end] != 0:
        end += q[end] + 1
    question = q[12:end + 5]
    answer = b"\xc0\x0c\x00\x01\x00\x01\x00\x00\x00\x3c\x00\x04" + bytes([203, 0, 113, 7])
    s.sendto(q[:2] + b"\x81\x80\x00\x01\x00\x01\x00\x00\x00\x00" + question + answer, peer)
)";

TEST(System, PublicAddressQueryReadsTheAnswer) {
    TempFolder dir;
    CStringArray argv;
    argv.Add("python3");
    argv.Add("-c");
    argv.Add(kFakeDns);
    argv.Add(dir.File("ready"));
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi, dir.File("dns.log")));
    for (int i = 0; i < 500 && !PathFileExists(dir.File("ready")); ++i) {
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(pi.hProcess, &code);
        if (code != STILL_ACTIVE) break;
        Sleep(10);
    }
    const int port = PathFileExists(dir.File("ready")) ? std::atoi(ReadWholeFile(dir.File("ready")).c_str()) : 0;
    if (port <= 0) {
        TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        FAIL() << "the DNS server did not start: " << ReadWholeFile(dir.File("dns.log"));
    }
    // Each query has a random id; every answer must be taken, whatever its id.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(QueryPublicAddress("myip.example", "127.0.0.1", 2000, port).str(), "203.0.113.7") << i;
    EXPECT_EQ(QueryPublicAddress("myip.example", "127.0.0.1", 2000, 0), "");
    EXPECT_EQ(QueryPublicAddress("myip.example", "127.0.0.1", 2000, 65536), "");
    TerminateProcess(pi.hProcess, 0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

}  // namespace
