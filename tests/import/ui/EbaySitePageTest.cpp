// The eBay order-source page on a real site: the sign-in against a loopback
// eBay over TLS, the definition it writes and the products it moves to a new
// connection id.
#include <atomic>
#include <mutex>

#include "SitePageFixture.h"
#include "WebPeer.h"
#include "connectors/ebay/EbaySettings.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/ui/CoreResources.h"
#include "core/ui/SetupWaitDlg.h"
#include "database/ConnectionIds.h"
#include "import/ui/EbaySitePage.h"
#include "import/ui/ImportResources.h"
#include "platform/System.h"
#include "platform/net/NetTransfer.h"
#include "tests/support/ui/DialogLayoutCheck.h"

namespace {

const char kToken[] = "AgAAAA**s3cr3t-t0ken**";
const char kCertId[] = "cert-guid-not-for-logs";

class EbaySitePageTest : public SitePageTest {
protected:
    void SetUp() override {
        SitePageTest::SetUp();
        NetSetCaBundle(CWebPeer::CertificateFile());
        m_peer.Server().Post("/wsapi", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(m_mutex);
            const std::string call = req.get_param_value("callname");
            m_calls.push_back(call + " " + req.get_param_value("siteid"));
            if (call == "GetSessionID") {
                res.set_content(
                    "<GetSessionIDResponse><SessionID>Sess/1&runame=evil</SessionID></GetSessionIDResponse>",
                    "text/xml");
            } else if (++m_polls >= 3 && m_giveToken) {
                res.set_content(std::string("<FetchTokenResponse><eBayAuthToken>") + kToken +
                                    "</eBayAuthToken><HardExpirationTime>2028-06-01T10:00:00.000Z"
                                    "</HardExpirationTime></FetchTokenResponse>",
                                "text/xml");
            } else {
                res.set_content("<FetchTokenResponse><Ack>Failure</Ack></FetchTokenResponse>", "text/xml");
            }
        });
        m_host = m_peer.Start();
        CRegistryKey key;
        key.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", m_host);
        key.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "SignInHost", "signin.test");
    }
    void TearDown() override {
        m_peer.Stop();
        NetSetCaBundle("");
        SitePageTest::TearDown();
    }
    static void SetUpCredentials() {
        SaveEbayCredentials(false, {"TarvelloO-prod-app", "dev-guid", kCertId, "Tarvello-RuName"});
    }
    // Products A and B on connection id, C on another one.
    static void MapProducts(long id) {
        CDatabaseConnection c;
        CString sql;
        sql.Format("INSERT INTO TProductMap (nProductID, nID, sSKU, nConnectID) VALUES (1, 1, 'A', %ld)", id);
        ASSERT_TRUE(c.ExecuteSQL(sql));
        sql.Format("INSERT INTO TProductMap (nProductID, nID, sSKU, nConnectID) VALUES (2, 2, 'B', %ld)", id);
        ASSERT_TRUE(c.ExecuteSQL(sql));
        ASSERT_TRUE(c.ExecuteSQL("INSERT INTO TProductMap (nProductID, nID, sSKU, nConnectID) VALUES (3, 3, 'C', 77)"));
    }
    static long MappedTo(long id) {
        CDatabaseConnection c;
        CString sql;
        sql.Format("SELECT Count(*) FROM TProductMap WHERE nConnectID = %ld", id);
        return c.QueryLong(sql);
    }
    static long ConnectionId(const CString& definition) {
        CDatabaseConnection c;
        return GetConnectionId(&c, definition);
    }
    // Answers the "Setup" wait: three polls, then the page's own timer closes it.
    void PollThreeTimes(CEbaySitePage& page, CDialog& wait) {
        ASSERT_EQ(IDD_SETUP_WAIT, wait.GetTemplateId());
        ExpectSoundLayout(wait, "dialog 278", "during the sign-in");
        SaveWindowImage(&wait, TVLO_TEST_OUTPUT_DIR "/dialog-278-sign-in.png");
        for (int i = 0; i < 3; ++i) page.SendMessage(WM_TIMER, 1);
        for (int i = 0; i < 300 && wait.IsRunningModal(); ++i) PumpMessages(10);
        m_waitClosedByPage = !wait.IsRunningModal();
    }

    CWebPeer m_peer{true};
    CString m_host;
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::atomic<int> m_polls{0};
    std::atomic<bool> m_giveToken{true};
    bool m_waitClosedByPage = false;
};

TEST_P(EbaySitePageTest, SignInStoresTheTokenAndMovesTheProductsOnce) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    SetUpCredentials();
    const CString old = "#[3][0][2026-01-01T00:00:00.000Z][OldToken][10][0][0][1][0]";
    const long oldId = ConnectionId(old);
    ASSERT_GT(oldId, 0);
    MapProducts(oldId);

    CEbaySitePage page("Ebay", old, FALSE, "My eBay");
    ASSERT_EQ(IDOK, Run(
                        page,
                        [&](CDialog& d) {
                            EXPECT_EQ("UK", Text(d, IDC_EBAY_SITE));
                            EXPECT_EQ("10", Text(d, IDC_SITE_DAYS));
                            EXPECT_EQ("2026-01-01T00:00:00.000Z", Text(d, IDC_EBAY_EXPIRY));
                            EXPECT_EQ(1, d.IsDlgButtonChecked(IDC_EBAY_OVERWRITE));
                            ClickDlgButton(&d, IDC_EBAY_SETUP);
                            EXPECT_EQ("2028-06-01T10:00:00.000Z", Text(d, IDC_EBAY_EXPIRY));
                            ClickDlgButton(&d, IDOK);
                        },
                        [&](CDialog& wait) { PollThreeTimes(page, wait); }));
    EXPECT_TRUE(m_waitClosedByPage);
    const CString stored = CString("#[3][0][2028-06-01T10:00:00.000Z][") + kToken + "][10][0][0][1][0]";
    EXPECT_EQ(stored, page.m_strFile);
    EXPECT_EQ("My eBay", page.m_strName);

    // The sign-in page of the session, the session id percent-encoded.
    ASSERT_EQ(1, m_opened.GetSize());
    EXPECT_EQ("https://signin.test/ws/eBayISAPI.dll?SignIn&runame=Tarvello-RuName&SessID=Sess%2F1%26runame%3Devil",
              m_opened[0]);
    EXPECT_EQ("GetSessionID 3", m_calls.at(0));
    EXPECT_EQ("FetchToken 3", m_calls.at(3));
    EXPECT_EQ(1, Said("Your Ebay account has been linked to Tarvello Order Processing."));

    const long newId = ConnectionId(stored);
    EXPECT_NE(oldId, newId);
    EXPECT_EQ(0, MappedTo(oldId));
    EXPECT_EQ(2, MappedTo(newId));
    EXPECT_EQ(1, MappedTo(77));
    EXPECT_EQ(1, Said("Your Products have been updated to use the new Ebay Authentication Token"));

    // Confirming the page again without a change moves nothing more.
    CEbaySitePage again("Ebay", stored, FALSE, "My eBay");
    ASSERT_EQ(IDOK, Run(again, [&](CDialog& d) { ClickDlgButton(&d, IDOK); }));
    EXPECT_EQ(stored, again.m_strFile);
    EXPECT_EQ(2, MappedTo(newId));
    EXPECT_EQ(1, Said("Your Products have been updated"));

    // The token is stored scrambled and reaches no log.
    CDatabaseConnection c;
    CStringArray texts;
    ASSERT_TRUE(c.QueryStringList("SELECT sConnect FROM TConnect", texts));
    ASSERT_EQ(2, texts.GetSize());
    for (int i = 0; i < texts.GetSize(); ++i) EXPECT_EQ(-1, texts[i].Find("t0ken"));
    theLog.CloseFile();
    for (const char* file : {"VantorelLog.txt", "EbaySent.xml", "EbayReceived.xml"}) {
        const std::string text = ReadWholeFile(GetProgramFilePath(file));
        EXPECT_EQ(std::string::npos, text.find("t0ken")) << file;
        EXPECT_EQ(std::string::npos, text.find(kCertId)) << file;
    }
}

TEST_P(EbaySitePageTest, CancelKeepsTheTokenEmptyAndSaysNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    SetUpCredentials();
    m_giveToken = false;
    CEbaySitePage page("Ebay", "#[3][0][][][0][0][0][0][0]", FALSE, "My eBay");
    bool waited = false;
    ASSERT_EQ(IDCANCEL, Run(
                            page,
                            [&](CDialog& d) {
                                EXPECT_EQ("Not setup - Click on Setup button", Text(d, IDC_EBAY_EXPIRY));
                                EXPECT_EQ("5", Text(d, IDC_SITE_DAYS));
                                ClickDlgButton(&d, IDC_EBAY_SETUP);
                                ClickDlgButton(&d, IDCANCEL);
                            },
                            [&](CDialog& wait) {
                                waited = true;
                                page.SendMessage(WM_TIMER, 1);
                                ClickDlgButton(&wait, IDCANCEL);
                            }));
    EXPECT_TRUE(waited);
    EXPECT_TRUE(page.m_definition.m_strToken.IsEmpty());
    EXPECT_EQ(0, Said("linked"));
    EXPECT_EQ(1, m_polls.load());
    EXPECT_EQ(nullptr, GetSetupCancelEvent());
}

TEST_P(EbaySitePageTest, UnsetCredentialsOrNoAnswerOpenNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CEbaySitePage page("Ebay", "#[3][0][][][0][0][0][0][0]", FALSE, "My eBay");
    bool waited = false;
    Run(
        page,
        [&](CDialog& d) {
            ClickDlgButton(&d, IDC_EBAY_SETUP);
            EXPECT_EQ(1, Said("developer credentials of Tarvello Order Processing are not set up"));
            EXPECT_TRUE(m_calls.empty());
            SetUpCredentials();
            m_peer.Stop();
            ClickDlgButton(&d, IDC_EBAY_SETUP);
        },
        [&](CDialog&) { waited = true; });
    EXPECT_FALSE(waited);
    EXPECT_EQ(0, m_opened.GetSize());
    theLog.CloseFile();
    EXPECT_NE(std::string::npos, ReadWholeFile(GetProgramFilePath("VantorelLog.txt"))
                                     .find("EbayAutoImport: Problems registering with Ebay. Error -3"));
}

TEST_P(EbaySitePageTest, ABrowserThatCannotStartLeavesTheAddressOnTheClipboard) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    SetUpCredentials();
    SetShellOpenHook([](const CString&) { return FALSE; });
    CEbaySitePage page("Ebay", "#[3][0][][][0][0][0][0][0]", FALSE, "My eBay");
    bool waited = false;
    Run(
        page, [&](CDialog& d) { ClickDlgButton(&d, IDC_EBAY_SETUP); },
        [&](CDialog& wait) {
            waited = true;
            ClickDlgButton(&wait, IDCANCEL);
        });
    // The wait still runs, so the address can be pasted into a browser.
    EXPECT_TRUE(waited);
    const CString address =
        "https://signin.test/ws/eBayISAPI.dll?SignIn&runame=Tarvello-RuName&SessID=Sess%2F1%26runame%3Devil";
    EXPECT_EQ(address, GetClipboardText());
    EXPECT_EQ(1, Said("Failed to run Ebay registration. select paste in a web browser's address bar\n\n" + address));
}

TEST_P(EbaySitePageTest, SiteDaysAndSourceKindEdgeCases) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    // Days above the limit show as 90 and are refused until 30 or less.
    const CString stored = "#[3][0][2027-01-01][Tok][95][0][0][0][0]";
    const long storedId = ConnectionId(stored);
    MapProducts(storedId);
    CEbaySitePage days("Ebay", stored, FALSE, "E1");
    ASSERT_EQ(IDOK, Run(days, [&](CDialog& d) {
                  EXPECT_EQ("90", Text(d, IDC_SITE_DAYS));
                  ClickDlgButton(&d, IDOK);
                  EXPECT_EQ(1, Said("Enter an integer between 1 and 30."));
                  EXPECT_TRUE(d.IsRunningModal());
                  TypeDlgItemText(&d, IDC_SITE_DAYS, "30");
                  ClickDlgButton(&d, IDC_EBAY_SAVE_DATA);
                  ClickDlgButton(&d, IDOK);
              }));
    // Only days and options changed: the connection id stays, no product moves.
    EXPECT_EQ("#[3][0][2027-01-01][Tok][30][1][0][0][0]", days.m_strFile);
    EXPECT_EQ(storedId, ConnectionId(days.m_strFile));
    EXPECT_EQ(2, MappedTo(storedId));
    EXPECT_EQ(0, Said("Your Products"));

    // Another site gives another connection id and the products follow.
    CEbaySitePage site("Ebay", days.m_strFile, FALSE, "E1");
    ASSERT_EQ(IDOK, Run(site, [&](CDialog& d) {
                  SelectListItem(&d, IDC_EBAY_SITE, 15);
                  ClickDlgButton(&d, IDOK);
              }));
    EXPECT_EQ("#[210][15][2027-01-01][Tok][30][1][0][0][0]", site.m_strFile);
    EXPECT_EQ(2, MappedTo(ConnectionId(site.m_strFile)));
    EXPECT_EQ(1, Said("Your Products have been updated to use the new Ebay Authentication Token"));

    // A file import switched to the download writes a whole definition and moves nothing.
    CEbaySitePage file("Ebay", "/data/ebay orders.csv", TRUE, "E2");
    ASSERT_EQ(IDOK, Run(file, [&](CDialog& d) {
                  EXPECT_EQ("/data/ebay orders.csv", Text(d, IDC_SITE_FILE));
                  EXPECT_TRUE(Shown(d, IDC_SITE_FILE));
                  ClickDlgButton(&d, IDC_SITE_FROM_WEBSITE);
                  EXPECT_TRUE(Shown(d, IDC_EBAY_SETUP));
                  ClickDlgButton(&d, IDOK);
              }));
    EXPECT_EQ(-1, file.m_nPreviousConnectionId);
    EXPECT_EQ("#[3][0][Not setup - Click on Setup button][][5][0][0][0][0]", file.m_strFile);
    EXPECT_EQ(1, Said("Your Products"));
    EXPECT_EQ(1, MappedTo(77));
}

TEST_P(EbaySitePageTest, TheSandboxUsesItsOwnCredentialsAndHosts) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    SaveEbayCredentials(true, {"TarvelloO-sandbox-app", "dev-guid", kCertId, "Sandbox-RuName"});
    CRegistryKey key;
    key.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "ApiHost", "127.0.0.1:1");
    key.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "SandboxApiHost", m_host);
    key.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "SandboxSignInHost", "signin.sandbox.test");
    CEbaySitePage page("Ebay", "#[3][0][][][0][0][0][0][0]", FALSE, "My eBay");
    Run(
        page,
        [&](CDialog& d) {
            ClickDlgButton(&d, IDC_EBAY_SANDBOX);
            SelectListItem(&d, IDC_EBAY_SITE, 1);
            ClickDlgButton(&d, IDC_EBAY_SETUP);
            ClickDlgButton(&d, IDOK);
        },
        [&](CDialog& wait) { PollThreeTimes(page, wait); });
    ASSERT_EQ(1, m_opened.GetSize());
    EXPECT_EQ(
        "https://signin.sandbox.test/ws/eBayISAPI.dll?SignIn&runame=Sandbox-RuName&SessID=Sess%2F1%26runame%3Devil",
        m_opened[0]);
    EXPECT_EQ("GetSessionID 0", m_calls.at(0));
    EXPECT_EQ(CString("#[0][1][2028-06-01T10:00:00.000Z][") + kToken + "][5][0][1][0][0]", page.m_strFile);
}

TEST_P(EbaySitePageTest, ConnectionIdsOfLongTokensAndQuotesAreFoundAgain) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection c;
    const CString longToken = "#[3][0][2028-01-01][" + CString('A', 2000) + "**]";
    const CString quoted = "#[3][0][it's \\ \"odd\"][T]";
    const long first = GetConnectionId(&c, longToken);
    const long second = GetConnectionId(&c, quoted);
    EXPECT_EQ(1, first);
    EXPECT_EQ(2, second);
    // Only the first four fields make the connection: days and options do not count.
    EXPECT_EQ(first, GetConnectionId(&c, longToken + "[30][1][0][1][1]"));
    EXPECT_EQ(second, GetConnectionId(&c, quoted + "[5]"));
    EXPECT_EQ(-1, GetConnectionId(&c, "/data/orders.csv"));
    EXPECT_EQ(2, c.QueryLong("SELECT Count(*) FROM TConnect"));
}

INSTANTIATE_TEST_SUITE_P(Engines, EbaySitePageTest, ALL_ENGINES, EngineName);

}  // namespace
