// The exchange of an authorisation code for the access token against a fake
// shop, with the secret from the settings and nothing of it in the logs.
#include <json/json.h>

#include <sstream>

#include "ShopifyPeer.h"
#include "TestSupport.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"

namespace {

class ShopifyAccessTokenTest : public WebServiceTest {
protected:
    void SetUp() override {
        WebServiceTest::SetUp();
        theLog.SetLogToFile(1);
    }
    // The setting holds the secret scrambled, so it is stored the same way here; plain text would
    // not be read back as the secret the checks expect.
    static void StoreSecret(const char* secret) {
        CString scrambled;
        ScrambleTextReversed(secret, scrambled);
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Shopify", "ApplicationSecret", scrambled);
    }
    // Joins the log with the stored request and reply texts, so one search covers every place
    // where a secret could end up.
    std::string Logs() {
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME) + ProgramFile("ShopifySent.xml") +
               ProgramFile("ShopifyReceived.xml");
    }
};

TEST_F(ShopifyAccessTokenTest, TheCodeGoesOutAsJsonAndTheTokenComesBack) {
    CShopifyPeer peer;
    peer.accessToken = "shpat_S3cr3tT0ken";
    peer.Start();
    // The quotation mark in the secret shows that the body is built as proper JSON; pasted in
    // unescaped it would break the parse below.
    StoreSecret("app-s\"ecret");
    CShopifyApi client(CShopifySite("myshop", "client-key", "pass"), true);
    // The code arrives wrapped in quotation marks with a line end, and only the part between them
    // may be sent.
    EXPECT_EQ(client.GetAccessToken("\"abc123\"\r\n"), "shpat_S3cr3tT0ken");
    const auto posts = peer.Requests("POST", "oauth");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/admin/api/2019-10/oauth/access_token.json");
    Json::Value body;
    std::istringstream(posts[0].body) >> body;
    EXPECT_EQ(body["client_id"].asString(), "client-key");
    EXPECT_EQ(body["client_secret"].asString(), "app-s\"ecret");
    EXPECT_EQ(body["code"].asString(), "abc123");
    // A reply without a token, a refusal and a text too short for a code.
    peer.tokenReply = "{\"scope\":\"read_orders\"}";
    EXPECT_EQ(client.GetAccessToken("\"abc123\"\r\n"), "");
    // Without a fixed reply the peer answers with its token again.
    peer.tokenReply.clear();
    // Too short to hold a code between quotation marks: the request still goes out, with an empty
    // code.
    EXPECT_EQ(client.GetAccessToken("abc"), "shpat_S3cr3tT0ken");
    std::istringstream(peer.Requests("POST", "oauth").back().body) >> body;
    EXPECT_EQ(body["code"].asString(), "");
    peer.Answer("oauth", CShopifyPeer::Mode::Malformed);
    EXPECT_EQ(client.GetAccessToken("\"abc123\"\r\n"), "");
    const std::string logs = Logs();
    // Only the part of the secret before its quotation mark is searched for, so escaping cannot
    // hide a match. "Bad gateway" stands for the body of the malformed reply.
    for (const char* secret : {"shpat_S3cr3tT0ken", "app-s", "abc123", "Bad gateway"})
        EXPECT_EQ(logs.find(secret), std::string::npos) << secret << "\n" << logs;
    // The request itself is logged, which shows that the search above did not run over empty logs.
    EXPECT_NE(logs.find("oauth/access_token.json"), std::string::npos);
}

TEST_F(ShopifyAccessTokenTest, WithoutASecretNothingIsSent) {
    CShopifyPeer peer;
    peer.Start();
    CShopifyApi client(CShopifySite("myshop", "client-key", "pass"), false);
    // The missing secret is noticed before anything is sent, so the peer sees no request and the
    // log gives the reason.
    EXPECT_EQ(client.GetAccessToken("\"abc123\"\r\n"), "");
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_NE(Logs().find("Shopify: No application secret is set"), std::string::npos);
}

}  // namespace
