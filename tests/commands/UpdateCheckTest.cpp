// The update check against a fake web site over TLS on 127.0.0.1: versions
// compared field by field, and every kind of bad reply (none, empty, cut,
// 500, 429, one that never ends, an untrusted certificate) gives no version
// within the time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "WebPeer.h"
#include "commands/UpdateCheck.h"
#include "core/RegistryKey.h"
#include "core/SystemInfo.h"

namespace {

TEST(UpdateCheckVersions, AreComparedFieldByField) {
    const struct {
        const char *a, *b;
        int sign;
    } cases[] = {{"2.0.0.53", "2.0.0.100", -1}, {"2.0.0.53", "2.1.0.0", -1}, {"2.0.0.53", "2.0.0.53", 0},
                 {"2.0.0.53", "2.0.0.9", 1},    {"2.0", "2.0.0.0", 0},          {"2.0.0.53", "10", -1}};
    for (const auto& c : cases) {
        const int r = CompareVersions(c.a, c.b);
        // Folds the result to -1, 0 or 1, so CompareVersions may return a number of any size as
        // long as its sign is right.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    }
    EXPECT_EQ(FindNewVersion("<v new-version=\"2.1.0.0\" />"), "2.1.0.0");
    EXPECT_EQ(FindNewVersion("<v new-version=\"2.1"), "") << "cut before the closing quote";
    EXPECT_EQ(FindNewVersion("<v version=\"2.1.0.0\" />"), "");
}

class UpdateCheckTest : public WebServiceTest {
protected:
    void SetUp() override {
        WebServiceTest::SetUp();
        // The handler looks up m_reply when a request arrives, so a test can change the reply
        // between checks without a new server or route.
        m_peer.Server().Get("/tvlo/setup.xml", [this](const httplib::Request&, httplib::Response& res) { m_reply(res); });
        const CString host = m_peer.Start();
        ASSERT_FALSE(host.IsEmpty());
        CRegistryKey reg;
        // The stored address has no extension while the route is setup.xml, so a reply arrives
        // only if the check adds ".xml" itself.
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "UpdateServiceAddress", "https://" + host + "/tvlo/setup");
        reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "UpdateCheckTimeoutSeconds", 3);
    }
    CWebPeer m_peer{true};
    // Has to be set before each check: calling an empty std::function throws instead of sending a
    // reply.
    std::function<void(httplib::Response&)> m_reply;
};

TEST_F(UpdateCheckTest, ANewerVersionIsFoundAndTheSameOneIsNot) {
    for (const auto& [version, newer] : {std::pair{"2.0.0.100", true}, {"2.1.0.0", true}, {"2.0.0.53", false}}) {
        m_reply = [v = std::string(version)](httplib::Response& res) {
            res.set_content("<?xml version=\"1.0\"?><tvlo new-version=\"" + v + "\" />", "text/xml");
        };
        const UpdateCheckResult r = CheckForNewerVersion(TVLO_VERSION_TEXT);
        EXPECT_TRUE(r.retrieved) << version;
        EXPECT_EQ(r.version, version);
        EXPECT_EQ(r.newer, newer) << version;
    }
}

TEST_F(UpdateCheckTest, EveryBadReplyGivesNoVersionWithinTheTimeOut) {
    // The 500 and 429 replies carry a complete, higher version, so nothing but their status can
    // make the check refuse them.
    const struct {
        const char* name;
        std::function<void(httplib::Response&)> reply;
    } cases[] = {
        {"no attribute", [](httplib::Response& res) { res.set_content("<tvlo version=\"9.0\" />", "text/xml"); }},
        {"empty", [](httplib::Response& res) { res.set_content("", "text/xml"); }},
        {"cut", [](httplib::Response& res) { res.set_content("<tvlo new-version=\"9.0", "text/xml"); }},
        {"500",
         [](httplib::Response& res) {
             res.status = 500;
             res.set_content("<tvlo new-version=\"9.0.0.0\" />", "text/xml");
         }},
        {"429",
         [](httplib::Response& res) {
             res.status = 429;
             res.set_content("<tvlo new-version=\"9.0.0.0\" />", "text/xml");
         }},
        {"never ending", [](httplib::Response& res) { TrickleReply(res, std::string(200, ' '), 200, 100); }},
    };
    for (const auto& c : cases) {
        m_reply = c.reply;
        const auto start = std::chrono::steady_clock::now();
        const UpdateCheckResult r = CheckForNewerVersion(TVLO_VERSION_TEXT);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_FALSE(r.retrieved) << c.name;
        // The time-out is set to 3 seconds; 8 leaves room for a slow machine and still catches a
        // check that waits for the whole endless reply.
        EXPECT_LT(seconds, 8) << c.name;
    }
    // The reply is well formed again, so a failure here has to come from the CA bundle and not
    // from the body. This step stays last, because the changed bundle would make the cases above
    // fail for the wrong reason.
    m_reply = [](httplib::Response& res) { res.set_content("<tvlo new-version=\"9.0.0.0\" />", "text/xml"); };
    NetSetCaBundle("");
    EXPECT_FALSE(CheckForNewerVersion(TVLO_VERSION_TEXT).retrieved) << "an untrusted certificate is refused";
}

}  // namespace
