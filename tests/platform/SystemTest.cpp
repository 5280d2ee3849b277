// Tests of the system facts: the numeric locale rule, the clipboard and the public address query.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "FakeDns.h"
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

TEST(System, PublicAddressQueryReadsTheAnswer) {
    CFakeDns dns;
    const int port = dns.Start();
    ASSERT_NE(port, 0) << dns.Log();
    // Each query has a random id; every answer must be taken, whatever its id.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(QueryPublicAddress("myip.example", CFakeDns::Address(port), 2000).str(), CFakeDns::kAnswer) << i;
    EXPECT_EQ(QueryPublicAddress("myip.example", "127.0.0.1:0", 500), "");
}

}  // namespace
