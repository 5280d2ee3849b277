// Tests of the eBay client's sign-in calls, its definition text and its
// settings, against a loopback peer over TLS.
#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbayDefinition.h"
#include "connectors/ebay/EbaySettings.h"
#include "connectors/ebay/EbaySignIn.h"

#include "TestSupport.h"
#include "WebPeer.h"
#include "core/Log.h"
#include "core/RegistryKey.h"

namespace {

using EbaySignInTest = WebServiceTest;

// Runs the sign-in calls against a TLS loopback peer that records each request and scripts its
// replies, so a test can check both what the client returns and what it sent. Credentials and host
// names go into the settings first and are then copied into a client; the session id from the
// first call feeds the sign-in address and the token polls. Other tests need no peer and check
// request text, host choice, stored credentials and the definition's text form. The certificate id
// is one shared value, so that stored settings and log files can be searched for it.
const CString kCertId = "cert-0000-1111-secret";

// A peer that gives a session id and, from the third FetchToken on, a token.
struct SignInPeer {
    // The reply is captured by value because the handler runs long after the constructor's
    // argument may be gone. The handler also captures this object's address, so the object must
    // stay where it was built while the peer is running.
    explicit SignInPeer(const std::string& sessionReply) : peer(true) {
        peer.Server().Post("/wsapi", [this, sessionReply](const httplib::Request& req, httplib::Response& res) {
            // The server answers on its own threads, so one lock covers the recorded calls, the
            // bodies and the poll count. The tests read these without the lock, after the client
            // call that filled them has returned.
            std::lock_guard<std::mutex> lock(mutex);
            // Joined with blanks so that a whole call compares as one string: call name, site id,
            // application id and the SOAPAction header, which is expected to be just two quote
            // characters.
            calls.push_back(req.get_param_value("callname") + " " + req.get_param_value("siteid") + " " +
                            req.get_param_value("appid") + " " + req.get_header_value("SOAPAction"));
            bodies.push_back(req.body);
            if (req.get_param_value("callname") == "GetSessionID") {
                res.set_content(sessionReply, "text/xml");
            } else if (++polls < 3) {
                // Poll 1 fails outright and poll 2 holds an empty token element, so the client has
                // to take both as not signed in yet.
                res.set_content(polls == 1 ? "<FetchTokenResponse><Ack>Failure</Ack></FetchTokenResponse>"
                                           : "<FetchTokenResponse><eBayAuthToken></eBayAuthToken></FetchTokenResponse>",
                                "text/xml");
            } else {
                res.set_content(
                    "<FetchTokenResponse><Ack>Success</Ack><eBayAuthToken>AgAAAA**tok3n**</eBayAuthToken>"
                    "<HardExpirationTime>2028-06-01T10:00:00.000Z</HardExpirationTime></FetchTokenResponse>",
                    "text/xml");
            }
        });
    }
    CWebPeer peer;
    std::mutex mutex;
    std::vector<std::string> calls, bodies;
    int polls = 0;
};

// Saves the production set, chosen by false, and points the API host at the given address. Call it
// before the client is built and connected: SetUpClient names no host, so the peer's address
// reaches the client only through ApiHost.
void SetUpCredentials(const CString& host) {
    SaveEbayCredentials(false, {"TarvelloO-prod-1234-5678-9abc-def012345678", "dev-guid", kCertId, "Tarvello-Ru-Name"});
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", host);
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "SignInHost", "signin.test");
}

// Reads the credentials back from the settings instead of taking them as arguments, which makes
// saving and loading part of the sign-in tests. The Ru-Name is not copied here; the tests hand it
// to the session request themselves.
void SetUpClient(CEbayApi& api, int siteId) {
    CEbayCredentials set = GetEbayCredentials(false);
    CEbaySite site;
    site.m_sAppId = set.m_sAppId;
    site.m_sDevId = set.m_sDevId;
    site.m_sCertId = set.m_sCertId;
    site.m_nSiteId = siteId;
    api.SetConnection(site);
}

}  // namespace

TEST_F(EbaySignInTest, TheSignInRequestsCarryNoTokenAndPlainBodies) {
    CEbayApi api;
    api.m_sAppId = "app";
    api.m_sDevId = "dev";
    api.m_sCertId = "cert";
    const std::string session = api.BuildGetSessionIDRequest("Ru-Name");
    EXPECT_EQ(std::string::npos, session.find("eBayAuthToken"));
    // The match runs from the body's opening tag to the end of the envelope, so an added, missing
    // or reordered element in between fails the test.
    EXPECT_NE(std::string::npos,
              session.find("<SOAP-ENV:Body>\n<GetSessionIDRequest xmlns=\"urn:ebay:apis:eBLBaseComponents\">\n"
                           "<ErrorLanguage>en_US</ErrorLanguage>\n<Version>1349</Version>\n<RuName>Ru-Name</RuName>\n"
                           "</GetSessionIDRequest>\n</SOAP-ENV:Body>\n</SOAP-ENV:Envelope>"));
    // The three application values still travel in the request, in this order, although no user
    // token does.
    EXPECT_NE(std::string::npos, session.find("<ns1:AppId>app</ns1:AppId>\n<ns1:DevId>dev</ns1:DevId>\n"
                                              "<ns1:AuthCert>cert</ns1:AuthCert>\n"));
    const std::string fetch = api.BuildFetchTokenRequest("S1");
    EXPECT_EQ(std::string::npos, fetch.find("eBayAuthToken"));
    EXPECT_NE(std::string::npos, fetch.find("<FetchTokenRequest xmlns=\"urn:ebay:apis:eBLBaseComponents\">\n"
                                            "<ErrorLanguage>en_US</ErrorLanguage>\n<Version>1349</Version>\n"
                                            "<SessionID>S1</SessionID>\n</FetchTokenRequest>\n"));
    // Other calls carry the user's token in the envelope.
    EXPECT_NE(std::string::npos,
              api.BuildEnvelope("<B/>\n", "T0k").find("<ns1:RequesterCredentials>\n<ns1:eBayAuthToken>T0k"));
}

TEST_F(EbaySignInTest, SandboxChoosesTheSandboxHostAndSettingUpEmptiesTheLogs) {
    WriteWholeFile(GetProgramFilePath("EbaySent.xml"), "old call");
    WriteWholeFile(GetProgramFilePath("EbayReceived.xml"), "old reply");
    CEbayApi api;
    CEbaySite site;
    site.m_bSandbox = true;
    api.SetConnection(site);
    EXPECT_EQ("api.sandbox.ebay.com", api.m_strHost);
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("EbaySent.xml")));
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("EbayReceived.xml")));
    // The fallback of -1 would come back if nothing were stored, so 100 shows that the default has
    // been written to the registry by now.
    EXPECT_EQ(100, CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayOrderBucketSize", -1));
    // The same client is connected a second time, to show that the host follows the latest
    // SetConnection and does not stick at the first choice.
    site.m_bSandbox = false;
    api.SetConnection(site);
    EXPECT_EQ("api.ebay.com", api.m_strHost);

    // The credentials are empty until set up, and the certificate id is never stored in the clear.
    EXPECT_FALSE(GetEbayCredentials(true).IsComplete());
    EXPECT_NE(-1, EbayCredentialsMissingText(true).Find("sandbox developer credentials"));
    SaveEbayCredentials(true, {"a", "d", kCertId, "r"});
    EXPECT_EQ(kCertId, GetEbayCredentials(true).m_sCertId);
    // Only the sandbox set was saved, yet the production set now reports "d" as well: the two sets
    // share this id.
    EXPECT_EQ("d", GetEbayCredentials(false).m_sDevId);
    CString stored = CRegistryKey().ReadString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "SandboxCertId", "");
    // Checked before the search, because an empty string would pass the search without proving
    // anything.
    EXPECT_FALSE(stored.IsEmpty());
    EXPECT_EQ(-1, stored.Find(kCertId));
}

TEST_F(EbaySignInTest, SessionAddressAndTokenAfterThreePolls) {
    // The session id holds characters that matter in an address, and a bare ampersand, which is
    // not well-formed XML but must come through unchanged. Of the two SessionID elements the first
    // one counts.
    SignInPeer fake(
        "<GetSessionIDResponse><Ack>Success</Ack><SessionID>ab+c/d=e&x y</SessionID>"
        "<SessionID>second</SessionID></GetSessionIDResponse>");
    SetUpCredentials(fake.peer.Start());
    CEbayApi api;
    SetUpClient(api, 3);
    CString session;
    ASSERT_EQ(0, RequestEbaySignInSession(api, "Tarvello-Ru-Name", session));
    EXPECT_EQ("ab+c/d=e&x y", session);
    // Nothing in the reply can add to or change the address that is opened.
    EXPECT_EQ("https://signin.test/ws/eBayISAPI.dll?SignIn&runame=Tarvello-Ru-Name&SessID=ab%2Bc%2Fd%3De%26x%20y",
              BuildEbaySignInAddress(false, "Tarvello-Ru-Name", session));
    // SignInHost was set to signin.test above, but the sandbox address does not take it and keeps
    // its own host.
    EXPECT_EQ("https://signin.sandbox.ebay.com/ws/eBayISAPI.dll?SignIn&runame=R&SessID=S",
              BuildEbaySignInAddress(true, "R", "S"));

    CString token, expiry;
    // The first two polls return false and leave the token empty, so a caller can tell that it has
    // to go on polling with the same session id.
    EXPECT_FALSE(PollEbaySignInToken(api, session, token, expiry));
    EXPECT_FALSE(PollEbaySignInToken(api, session, token, expiry));
    EXPECT_TRUE(token.IsEmpty());
    ASSERT_TRUE(PollEbaySignInToken(api, session, token, expiry));
    EXPECT_EQ("AgAAAA**tok3n**", token);
    EXPECT_EQ("2028-06-01T10:00:00.000Z", expiry);

    // One session request and three polls make four calls, so index 0 is the session request and
    // index 3 the last poll.
    ASSERT_EQ(4u, fake.calls.size());
    EXPECT_EQ("GetSessionID 3 TarvelloO-prod-1234-5678-9abc-def012345678 \"\"", fake.calls[0]);
    EXPECT_EQ("FetchToken 3 TarvelloO-prod-1234-5678-9abc-def012345678 \"\"", fake.calls[3]);
    EXPECT_NE(std::string::npos, fake.bodies[0].find("<RuName>Tarvello-Ru-Name</RuName>"));
    // The same id is written differently here than in the address: in XML only the ampersand is
    // escaped, while the plus, slash and equals signs stay as they are.
    EXPECT_NE(std::string::npos, fake.bodies[3].find("<SessionID>ab+c/d=e&amp;x y</SessionID>"));
    // The certificate id really went out with this request, which gives the search of the logs
    // below its meaning.
    EXPECT_NE(std::string::npos, fake.bodies[3].find(kCertId.str()));

    // The request and reply logs and the log file hold neither the token nor the certificate id.
    theLog.CloseFile();
    // The search uses the middle of the token without its asterisks, so a token that was only
    // partly masked is found too.
    for (const char* file : {"EbaySent.xml", "EbayReceived.xml", "VantorelLog.txt"}) {
        std::string text = ProgramFile(file);
        EXPECT_EQ(std::string::npos, text.find("tok3n")) << file;
        EXPECT_EQ(std::string::npos, text.find(kCertId.str())) << file;
    }
    // Proves that the reply was logged at all; an empty file would also pass the two searches
    // above.
    EXPECT_NE(std::string::npos, ProgramFile("EbayReceived.xml").find("HardExpirationTime"));
}

TEST_F(EbaySignInTest, NoSessionIdOrNoAnswerEndsTheSignInWithItsError) {
    SignInPeer fake("<GetSessionIDResponse><Ack>Failure</Ack><SessionID>  </SessionID></GetSessionIDResponse>");
    SetUpCredentials(fake.peer.Start());
    CEbayApi api;
    SetUpClient(api, 0);
    // Starts with old text to show that a failed request empties the caller's string, so no stale
    // session id is left to poll with.
    CString session = "old";
    // The peer did answer, but a session id made of blanks counts as none, which gives -2. A peer
    // that cannot be reached gives -3, and success is 0.
    EXPECT_EQ(-2, RequestEbaySignInSession(api, "Ru", session));
    EXPECT_TRUE(session.IsEmpty());
    fake.peer.Stop();
    EXPECT_EQ(-3, RequestEbaySignInSession(api, "Ru", session));
    theLog.CloseFile();
    const std::string log = ProgramFile("VantorelLog.txt");
    EXPECT_NE(std::string::npos, log.find("EbayAutoImport: Problems registering with Ebay. Error -2"));
    EXPECT_NE(std::string::npos, log.find("EbayAutoImport: Problems registering with Ebay. Error -3"));
}

// Each case holds a text, the fields expected after Read and the text that Write gives back, which
// carries the corrected values. Days of 0 or none become 5 and 95 is cut to 90; an empty expiry
// becomes the not-set-up text; a flag of 2 is written as 1. The third text stops after two fields,
// and the rest take their defaults.
TEST(EbayDefinitionTest, FieldsAreReadClampedAndWrittenBack) {
    const struct {
        const char* text;
        int siteId, index, days, sandbox;
        const char* expiry;
        const char* token;
        const char* written;
    } cases[] = {
        {"#[3][0][][][0][0][0][0][0]", 3, 0, 5, 0, TVLO_EBAY_NOT_SET_UP, "",
         "#[3][0][Not setup - Click on Setup button][][5][0][0][0][0]"},
        {"#[77][4][2027-01-01][Ag**][95][1][2][0][1]", 77, 4, 90, 1, "2027-01-01", "Ag**",
         "#[77][4][2027-01-01][Ag**][90][1][1][0][1]"},
        {"#[210][15]", 210, 15, 5, 0, TVLO_EBAY_NOT_SET_UP, "",
         "#[210][15][Not setup - Click on Setup button][][5][0][0][0][0]"},
    };
    for (const auto& c : cases) {
        // Adds the case's text to any failure below, since all cases fail at the same source
        // lines.
        SCOPED_TRACE(c.text);
        CEbayDefinition d;
        d.Read(c.text);
        EXPECT_EQ(c.siteId, d.m_nSiteId);
        EXPECT_EQ(c.index, d.m_nSiteIndex);
        EXPECT_EQ(c.days, d.m_nDays);
        EXPECT_EQ(c.sandbox, d.m_bSandbox);
        EXPECT_EQ(CString(c.expiry), d.m_strExpiry);
        EXPECT_EQ(CString(c.token), d.m_strToken);
        EXPECT_EQ(CString(c.written), d.Write());
    }
    // Index 15 gives site 210, as in the third case above; index 16 gives 3, the site that the
    // first case pairs with index 0.
    EXPECT_EQ(210, EbaySiteIdAt(15));
    EXPECT_EQ(3, EbaySiteIdAt(16));
}
