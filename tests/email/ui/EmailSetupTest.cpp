// Tests of the e-mail server settings and the Email setup dialog.
#include <functional>

#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/ProductGeneration.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "core/ui/SendLogsDlg.h"
#include "core/ui/ServiceResources.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "email/SenderPlaceholders.h"
#include "email/ui/EmailSetupDlg.h"
#include "email/ui/TestEmailSettingsDlg.h"
#include "platform/File.h"
#include "platform/Time.h"
#include "platform/odbc/Database.h"
#include "resources/tvlo/EmailResource.h"
#include "resources/tvlo/EmailTestResource.h"
#include "tests/support/JetSamples.h"
#include "tests/support/SmtpPeer.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {
// Checks the mail server settings from the registry through the setup dialog to a message received
// by a local SMTP peer. The settings tests store values, let a CEmailServerSettings read them, and
// confirm a Write through a second object or the raw registry values. The dialog tests install a
// modal dialog hook that works the controls while DoModal runs, then look at what was stored.
// Sender name, reply address and SSL are kept either under shared names or under names ending in
// the site name, and many of the checks are about which of the two is used.
constexpr int kUtil = REG_PRODUCT_UTILITIES;

class EmailSetupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
    }
    void TearDown() override {
        SetEmailSetupRunner(nullptr);
        UiTest::TearDown();
    }
    CString Stored(const char* name) { return m_reg.ReadString(kUtil, EMAIL_SERVER_SECTION, name, "<none>"); }
    int StoredInt(const char* name) { return m_reg.ReadInt(kUtil, EMAIL_SERVER_SECTION, name, -99); }
    void Store(const char* name, const char* value) { m_reg.WriteString(kUtil, EMAIL_SERVER_SECTION, name, value); }
    void Store(const char* name, int value) { m_reg.WriteInt(kUtil, EMAIL_SERVER_SECTION, name, value); }
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    static bool Visible(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowVisible(); }
    // A valid SMTP setup, as the record holds it.
    static void FillSmtp(CEmailServerSettings& s) {
        s.m_nMailType = EMAIL_TYPE_SMTP;
        s.m_strHost = "127.0.0.1";
        s.m_strSenderName = "Shop";
        s.m_strReplyAddress = "shop@example.com";
    }

    CRegistryKey m_reg;
    CStringArray m_boxes;
};

TEST_F(EmailSetupTest, DefaultsWhenNothingIsStored) {
    CEmailServerSettings s("Main");
    EXPECT_EQ(s.m_nMailType, EMAIL_TYPE_MAPI);
    EXPECT_EQ(s.GetPort(), 25);
    // The method is one less than the stored choice, as the tests below show with 3 and 4, and -1
    // is the result when no choice has been stored.
    EXPECT_EQ(s.GetAuthenticationMethod(), -1);
    EXPECT_TRUE(s.m_bLogEmails);
    EXPECT_TRUE(s.m_bNewLogEachDay);
    EXPECT_EQ(s.m_strLogFile, Home() + "EmailLog.txt");
    // With per-site senders off the value name carries no site, even though the settings were made
    // for "Main".
    EXPECT_EQ(s.GetSiteValueName(EMAIL_SMTP_NAME), "SMTPName");
    // An empty stored log file reads as the default; no site given takes the shop's current one.
    Store(EMAIL_LOG_FILE, "");
    m_reg.WriteString(REG_PRODUCT_SELLERDECK, "", "Site", "Corner");
    CEmailServerSettings fromShop("");
    EXPECT_EQ(fromShop.m_strLogFile, Home() + "EmailLog.txt");
    EXPECT_EQ(fromShop.m_strSiteName, "Corner");
    m_reg.WriteString(REG_PRODUCT_SELLERDECK, "", "Site", "");
    // With no site passed in and an empty current site in the shop's settings, the name falls back
    // to "Site1".
    EXPECT_EQ(CEmailServerSettings("").m_strSiteName, "Site1");
}

TEST_F(EmailSetupTest, WrittenSettingsReadBackWithThePasswordScrambled) {
    CEmailServerSettings s("Main");
    FillSmtp(s);
    s.m_nPort = 587;
    s.m_bUserNameRequired = TRUE;
    s.m_strUserName = "mailer";
    s.m_strPassword = "s3cret pass";
    // This is the stored choice, not the method number: 3 reads back as method 2 below, and the
    // dialog test stores 4 and reads back 3.
    s.m_nAuthentication = 3;
    s.m_bSSL = TRUE;
    // With daily logs off, GetLogFileName gives the path without a date, so it can be compared as
    // it stands further down.
    s.m_bNewLogEachDay = FALSE;
    // Neither folder of this path is made by the test; Write has to create both levels.
    s.m_strLogFile = Home() + "logs/mail/EmailLog.txt";
    s.Write();

    EXPECT_EQ(StoredInt(EMAIL_TYPE), 1);
    EXPECT_EQ(StoredInt(EMAIL_SMTP_PORT), 587);
    EXPECT_EQ(Stored(EMAIL_SMTP_NAME), "Shop");
    const CString stored = Stored(EMAIL_PASSWORD);
    EXPECT_NE(stored, "s3cret pass");
    // The first check would also pass for a password stored readable but with something added or
    // cut off. Looking for its first word catches that.
    EXPECT_EQ(stored.Find("s3cret"), -1);
    EXPECT_TRUE(PathIsDirectory(Home() + "logs/mail")) << "log file folders are created";

    CEmailServerSettings r("Main");
    EXPECT_EQ(r.GetServerName(), "127.0.0.1");
    EXPECT_EQ(r.GetPort(), 587);
    EXPECT_EQ(r.GetUserName(), "mailer");
    EXPECT_EQ(r.GetPassword(), "s3cret pass");
    EXPECT_EQ(r.GetAuthenticationMethod(), 2);  // LOGIN
    EXPECT_TRUE(r.GetSSL());
    EXPECT_EQ(r.GetLogFileName(), Home() + "logs/mail/EmailLog.txt");
    // Without "NeedUName" the mailer gets no credentials.
    Store(EMAIL_NEED_USER_NAME, 0);
    CEmailServerSettings off("Main");
    EXPECT_EQ(off.GetUserName(), "");
    EXPECT_EQ(off.GetPassword(), "");
}

TEST_F(EmailSetupTest, ValidationOfSmtpSettingsInOrder) {
    struct Case {
        std::function<void(CEmailServerSettings&)> change;
        int port;
        const char* start;  // empty: valid
    };
    // Cases with two faults fix the order of the checks: a missing sender name or reply address is
    // reported before a missing host, and a missing host before port -1. The valid ports lie on
    // both sides of 32767, the signed 16-bit limit, and go up to 65535; 0, -1 and 65536 are
    // refused. MAPI passes even with port -5 and no names at all. The last two cases each give
    // only one half of the credentials.
    const Case cases[] = {
        {[](CEmailServerSettings& s) {
             s.m_nMailType = EMAIL_TYPE_MAPI;
             s.m_strHost = s.m_strSenderName = s.m_strReplyAddress = "";
         },
         -5, ""},
        {[](CEmailServerSettings&) {}, 1, ""},
        {[](CEmailServerSettings&) {}, 32767, ""},
        {[](CEmailServerSettings&) {}, 32768, ""},
        {[](CEmailServerSettings&) {}, 65535, ""},
        {[](CEmailServerSettings&) {}, 0, "Invalid port number"},
        {[](CEmailServerSettings&) {}, 65536, "Invalid port number"},
        {[](CEmailServerSettings&) {}, -1, "Invalid port number"},
        {[](CEmailServerSettings& s) {
             s.m_strSenderName = "";
             s.m_strHost = "";
         },
         25, "You must enter a name of the sender"},
        {[](CEmailServerSettings& s) {
             s.m_strReplyAddress = "";
             s.m_strHost = "";
         },
         25, "You must enter a reply address"},
        {[](CEmailServerSettings& s) { s.m_strHost = ""; }, -1, "You must enter a host name"},
        {[](CEmailServerSettings& s) {
             s.m_bUserNameRequired = TRUE;
             s.m_strUserName = "u";
         },
         25, "You must enter a user name and password"},
        {[](CEmailServerSettings& s) {
             s.m_bUserNameRequired = TRUE;
             s.m_strPassword = "p";
         },
         25, "You must enter a user name and password"},
    };
    for (const Case& c : cases) {
        CEmailServerSettings s("Main", false);
        FillSmtp(s);
        c.change(s);
        const CString problem = s.Validate(c.port);
        // A valid case must give exactly an empty text. For the others only the start of the
        // message is compared, so the rest of its wording may change.
        if (*c.start == '\0') {
            EXPECT_EQ(problem, "") << c.port;
        }
        else EXPECT_EQ(problem.Find(c.start), 0) << problem;
    }
    // A stored port above 32767 is held whole.
    Store(EMAIL_SMTP_PORT, 40000);
    CEmailServerSettings big("Main");
    FillSmtp(big);
    EXPECT_EQ(big.GetPort(), 40000);
    EXPECT_EQ(big.Validate(), "");
}

TEST_F(EmailSetupTest, PerSiteSenderValuesUseTheSiteName) {
    Store(EMAIL_SMTP_NAME, "Everyone");
    // From here the site name is added to the value names, so "SMTPName" becomes "SMTPNameNorth".
    // The shared "Everyone" is not used as a fallback for a site without its own value.
    Store(EMAIL_USE_DIFFERENT_SENDER, 1);
    CEmailServerSettings north("North");
    EXPECT_EQ(north.GetSenderName(), "") << "a site without its own values reads empty";
    north.m_strSenderName = "North Shop";
    north.m_strReplyAddress = "north@example.com";
    north.m_bSSL = TRUE;
    north.Write();
    EXPECT_EQ(Stored("SMTPNameNorth"), "North Shop");
    EXPECT_EQ(Stored("SMTPReplyNorth"), "north@example.com");
    EXPECT_EQ(StoredInt("SSLNorth"), 1);
    EXPECT_EQ(Stored(EMAIL_SMTP_NAME), "Everyone");
    EXPECT_EQ(CEmailServerSettings("South").GetSenderName(), "");
    EXPECT_FALSE(CEmailServerSettings("South").GetSSL());

    // Off and on again: only the names used change, no value is lost.
    north.m_bDifferentSender = FALSE;
    north.m_strSenderName = "All Shops";
    north.Write();
    EXPECT_EQ(Stored(EMAIL_SMTP_NAME), "All Shops");
    EXPECT_EQ(CEmailServerSettings("North").GetSenderName(), "All Shops");
    EXPECT_EQ(Stored("SMTPNameNorth"), "North Shop");
    Store(EMAIL_SAME_SETTINGS, 1);  // the shop-site choice turns them on as well
    // The per-site name comes back from the value written before the switch, not from the shared
    // "All Shops".
    EXPECT_EQ(CEmailServerSettings("North").GetSenderName(), "North Shop");
}

TEST_F(EmailSetupTest, DailyLogFileNameCarriesTheDate) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"EmailLog.txt", "EmailLog20260307.txt"},
        {"/var/log/shop/mail.log.txt", "/var/log/shop/mail.log20260307.txt"},
        {"/var/log/shop/EmailLog", "/var/log/shop/EmailLog20260307"},
        {"/home/me/.local/share/tarvello/EmailLog", "/home/me/.local/share/tarvello/EmailLog20260307"},
        {"C:\\Logs.old\\EmailLog", "C:\\Logs.old\\EmailLog20260307"},
    };
    // The date goes in front of the last dot of the file name, with month and day padded to two
    // digits: "mail.log.txt" gives "mail.log20260307.txt". A dot in a folder name, as in ".local"
    // or "Logs.old", is no extension, so there the date goes at the end, for both kinds of slash.
    for (const auto& c : cases) EXPECT_EQ(InsertLogFileDate(c.path, 2026, 3, 7), c.expected) << c.path;

    CEmailServerSettings s("Main", false);
    s.m_strLogFile = "/tmp/EmailLog.txt";
    const CTime now = CTime::GetCurrentTime();
    CString today;
    today.Format("/tmp/EmailLog%04d%02d%02d.txt", now.GetYear(), now.GetMonth(), now.GetDay());
    EXPECT_EQ(s.GetLogFileName(), today);
    s.m_bNewLogEachDay = FALSE;
    EXPECT_EQ(s.GetLogFileName(), "/tmp/EmailLog.txt");
}

TEST_F(EmailSetupTest, SendLogsSetupEmailEditsTheCurrentSitesSettings) {
    InstallEmailSetupDialog();
    SetCurrentSiteName("Harbour");
    Store(EMAIL_USE_DIFFERENT_SENDER, 1);
    Store(EMAIL_PASSWORD, "");
    // The checks on the setup dialog sit inside the hook. If the button opened nothing they would
    // be skipped silently, so this flag is asserted once the logs dialog has closed.
    bool opened = false;
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_SEND_LOGS) {
            // The click returns only after the setup dialog has run modally through a nested call
            // of this same hook. The logs dialog is ended after that.
            ClickDlgButton(&d, IDC_SETUP_EMAIL);
            d.EndDialog(IDCANCEL);
            return;
        }
        ASSERT_EQ(d.GetTemplateId(), static_cast<UINT>(IDD_EMAIL_SETUP));
        opened = true;
        // The cast is valid because the template id was asserted just above.
        auto& dlg = static_cast<CEmailSetupDlg&>(d);
        EXPECT_EQ(dlg.m_nOwnerCode, REG_PRODUCT_TVLO);
        EXPECT_EQ(dlg.m_settings.m_strSiteName, "Harbour");
        // Program-site mode: the per-site check box, no shop-site choice.
        EXPECT_TRUE(Visible(d, IDC_EMAIL_DIFFERENT_SENDER));
        EXPECT_FALSE(Visible(d, IDC_EMAIL_SAME_SETTINGS));
        EXPECT_FALSE(Visible(d, IDC_EMAIL_GET_SETTINGS));
        EXPECT_FALSE(Enabled(d, IDC_EMAIL_HOST)) << "MAPI leaves the SMTP fields off";
        EXPECT_TRUE(Enabled(d, IDC_EMAIL_LOG_FILE));

        ClickDlgButton(&d, IDC_EMAIL_SMTP);
        EXPECT_TRUE(Enabled(d, IDC_EMAIL_HOST));
        EXPECT_FALSE(Enabled(d, IDC_EMAIL_USER_NAME));
        // The user name and password fields need both SMTP and this box. Ticking it also makes the
        // credentials required, which the second refused OK below relies on.
        ClickDlgButton(&d, IDC_EMAIL_NEED_USER);
        EXPECT_TRUE(Enabled(d, IDC_EMAIL_PASSWORD));
        // Logging is on by default, so this click turns it off. The daily log choice has no
        // meaning then and is disabled.
        ClickDlgButton(&d, IDC_EMAIL_LOG_INFO);
        EXPECT_FALSE(Enabled(d, IDC_EMAIL_LOG_PER_DAY));

        // Refused values keep the dialog open with their message.
        TypeDlgItemText(&d, IDC_EMAIL_SENDER_NAME, "Harbour Shop");
        TypeDlgItemText(&d, IDC_EMAIL_REPLY_ADDRESS, "harbour@example.com");
        TypeDlgItemText(&d, IDC_EMAIL_HOST, "mail.example.com");
        // The credentials are missing too, but the port is checked before them. The first OK
        // therefore reports 70000, and the second, with port 465, reports the credentials.
        TypeDlgItemText(&d, IDC_EMAIL_PORT, "70000");
        ClickDlgButton(&d, IDOK);
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0], "Invalid port number. The default value is 25");
        EXPECT_TRUE(dlg.IsRunningModal());
        TypeDlgItemText(&d, IDC_EMAIL_PORT, "465");
        ClickDlgButton(&d, IDOK);
        ASSERT_EQ(m_boxes.GetSize(), 2);
        EXPECT_EQ(m_boxes[1], "You must enter a user name and password");
        EXPECT_EQ(Stored(EMAIL_SMTP_HOST), "<none>") << "nothing stored before the values are valid";

        TypeDlgItemText(&d, IDC_EMAIL_USER_NAME, "harbour");
        TypeDlgItemText(&d, IDC_EMAIL_PASSWORD, "pa55");
        EXPECT_NE(d.GetDlgItem(IDC_EMAIL_PASSWORD)->GetStyle() & ES_PASSWORD, 0u) << "the password is never shown";
        SelectListItem(&d, IDC_EMAIL_AUTHENTICATION, 4);
        ClickDlgButton(&d, IDC_EMAIL_SSL);
        SaveWindowImage(&d, TVLO_TEST_OUTPUT_DIR "/dialog-301.png");
        ExpectSoundLayout(d, "email setup", "smtp");
        ClickDlgButton(&d, IDOK);
        // The count is still 2, so the last OK was accepted without a further message.
        EXPECT_EQ(m_boxes.GetSize(), 2);
        EXPECT_EQ(dlg.GetModalResult(), IDOK);
    });
    CSendLogsDlg sendLogs;
    sendLogs.DoModal();
    ASSERT_TRUE(opened);
    EXPECT_EQ(StoredInt(EMAIL_TYPE), 1);
    EXPECT_EQ(Stored(EMAIL_SMTP_HOST), "mail.example.com");
    EXPECT_EQ(StoredInt(EMAIL_SMTP_PORT), 465);
    // Sender name and SSL are stored under the Harbour names because per-site senders were turned
    // on at the start. Host, port and mail type stay shared by all sites.
    EXPECT_EQ(Stored("SMTPNameHarbour"), "Harbour Shop");
    EXPECT_EQ(StoredInt("SSLHarbour"), 1);
    EXPECT_EQ(StoredInt(EMAIL_LOG_INFO), 0);
    EXPECT_EQ(StoredInt(EMAIL_AUTHENTICATION_TYPE), 4);
    EXPECT_NE(Stored(EMAIL_PASSWORD), "pa55");
    CEmailServerSettings r("Harbour");
    EXPECT_EQ(r.GetPassword(), "pa55");
    EXPECT_EQ(r.GetAuthenticationMethod(), 3);  // PLAIN
}

TEST_F(EmailSetupTest, MapiSavesWithoutCheckingAndCancelStoresNothing) {
    // Nothing is stored yet, so the dialog opens with MAPI selected. OK then skips the checks, and
    // port 99999 brings up no message.
    SetModalDialogHook([](CDialog& d) {
        TypeDlgItemText(&d, IDC_EMAIL_PORT, "99999");
        ClickDlgButton(&d, IDOK);
    });
    CEmailSetupDlg mapi(REG_PRODUCT_UTILITIES, "Main", false);
    EXPECT_EQ(mapi.DoModal(), IDOK);
    EXPECT_EQ(m_boxes.GetSize(), 0);
    EXPECT_EQ(StoredInt(EMAIL_TYPE), 0);
    EXPECT_EQ(StoredInt(EMAIL_SMTP_PORT), 25) << "a port out of range is not stored";

    SetModalDialogHook([](CDialog& d) {
        TypeDlgItemText(&d, IDC_EMAIL_LOG_FILE, "/elsewhere.txt");
        ClickDlgButton(&d, IDCANCEL);
    });
    CEmailSetupDlg cancelled(REG_PRODUCT_UTILITIES, "Main", false);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // The default path is in the registry because OK in the first dialog wrote it. The text typed
    // before Cancel has left no trace.
    EXPECT_EQ(Stored(EMAIL_LOG_FILE), Home() + "EmailLog.txt");
}

TEST_F(EmailSetupTest, ShopSiteModeSwitchesSenderValuesWithTheSite) {
    // Each key under \Sites becomes a row in the dialog's site list, so these two give Alpha as
    // row 0 and Beta as row 1.
    m_reg.WriteString(REG_PRODUCT_SELLERDECK, "\\Sites\\Alpha", "Folder", "/a");
    m_reg.WriteString(REG_PRODUCT_SELLERDECK, "\\Sites\\Beta", "Folder", "/b");
    Store(EMAIL_TYPE, 1);
    // The value 1 makes the dialog show the site list and keep a sender for each site.
    Store(EMAIL_SAME_SETTINGS, 1);
    Store("SMTPNameBeta", "Beta Shop");
    Store("SMTPReplyBeta", "beta@example.com");
    SetModalDialogHook([&](CDialog& d) {
        auto& dlg = static_cast<CEmailSetupDlg&>(d);
        EXPECT_TRUE(Visible(d, IDC_EMAIL_SITE_LIST));
        EXPECT_TRUE(Enabled(d, IDC_EMAIL_GET_SETTINGS));
        EXPECT_FALSE(Visible(d, IDC_EMAIL_DIFFERENT_SENDER));
        ASSERT_EQ(dlg.m_siteList.GetCount(), 2);
        EXPECT_EQ(dlg.m_settings.m_strSiteName, "Alpha");
        TypeDlgItemText(&d, IDC_EMAIL_SENDER_NAME, "Alpha Shop");
        TypeDlgItemText(&d, IDC_EMAIL_REPLY_ADDRESS, "alpha@example.com");
        // Changing the row does two things in order: the typed values are stored under Alpha's
        // names, then Beta's are read into the same fields. Reading first would lose what was
        // typed.
        SelectListItem(&d, IDC_EMAIL_SITE_LIST, 1);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EMAIL_SENDER_NAME), "Beta Shop");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EMAIL_REPLY_ADDRESS), "beta@example.com");
        // One sender for all sites hides the site list again.
        ClickDlgButton(&d, IDC_EMAIL_SAME_SETTINGS);
        EXPECT_FALSE(Visible(d, IDC_EMAIL_SITE_LIST));
        ClickDlgButton(&d, IDCANCEL);
    });
    CEmailSetupDlg dlg(REG_PRODUCT_UTILITIES, "", false);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The site change wrote at once; Cancel does not take it back.
    EXPECT_EQ(Stored("SMTPNameAlpha"), "Alpha Shop");
    EXPECT_EQ(Stored("SMTPReplyAlpha"), "alpha@example.com");
    // The click on the check box changed only the dialog. Cancel dropped it, so the stored choice
    // is still 1.
    EXPECT_EQ(StoredInt(EMAIL_SAME_SETTINGS), 1);
}

TEST_F(EmailSetupTest, ViewLogOffersTheProgramChooserForTheLog) {
    CEmailSetupDlg dlg(REG_PRODUCT_TVLO, "Main", true);
    // A daily log would put the date into the file name, and the file written below would then not
    // be the one the button looks for.
    dlg.m_settings.m_bNewLogEachDay = FALSE;
    dlg.m_settings.m_strLogFile = Home() + "/log folder/Email Log.txt";
    CString caption;
    SetModalDialogHook([&](CDialog& d) {
        if (dynamic_cast<CProgramsToRunDlg*>(&d)) {
            caption = d.GetWindowTextString();
            ClickDlgButton(&d, IDCANCEL);
            return;
        }
        ClickDlgButton(&d, IDC_EMAIL_VIEW_LOG);  // no log yet: said so
        ASSERT_EQ(m_boxes.GetSize(), 1);
        // The caption is filled only when the program chooser opens, so an empty one shows that a
        // missing log ends with the message alone.
        EXPECT_TRUE(caption.IsEmpty());
        MakeFolders(Home() + "/log folder");
        WriteWholeFile(Home() + "/log folder/Email Log.txt", "line\n");
        // The file now exists, so the same button opens the chooser. The nested hook call keeps
        // its caption and cancels it, so no program is started.
        ClickDlgButton(&d, IDC_EMAIL_VIEW_LOG);
        ClickDlgButton(&d, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(caption, "Select program to view log");
}

TEST_F(EmailSetupTest, TestButtonSavesFirstAndSendsWithTheEnteredSettings) {
    CSmtpPeer peer;
    // The peer picks the port and gives 0 when it could not start. The number is typed into the
    // dialog later, so the message goes to this peer.
    const int port = peer.Start();
    ASSERT_NE(port, 0);
    int tests = 0;
    SetModalDialogHook([&](CDialog& d) {
        if (auto* test = dynamic_cast<CTestEmailSettingsDlg*>(&d)) {
            ++tests;
            EXPECT_EQ(test->m_strHost, "127.0.0.1");
            EXPECT_EQ(test->m_nPort, port);
            EXPECT_EQ(test->m_strSenderName, "Shop");
            EXPECT_EQ(test->m_nConnectionType, -1);  // automatic
            TypeDlgItemText(&d, IDC_TEST_EMAIL_ADDRESS, "buyer@example.com");
            // OK sends the message but leaves the test dialog open, so a second click is needed to
            // close it.
            ClickDlgButton(&d, IDOK);
            ClickDlgButton(&d, IDCANCEL);
            return;
        }
        ClickDlgButton(&d, IDC_EMAIL_SMTP);
        // The sender fields are still empty, so the first try must stop at validation: one message
        // box and no test dialog.
        ClickDlgButton(&d, IDC_EMAIL_TEST);
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0].Find("You must enter a name of the sender"), 0);
        EXPECT_EQ(tests, 0);
        TypeDlgItemText(&d, IDC_EMAIL_SENDER_NAME, "Shop");
        TypeDlgItemText(&d, IDC_EMAIL_REPLY_ADDRESS, "shop@example.com");
        TypeDlgItemText(&d, IDC_EMAIL_HOST, "127.0.0.1");
        CString portText;
        portText.Format("%d", port);
        TypeDlgItemText(&d, IDC_EMAIL_PORT, portText);
        ClickDlgButton(&d, IDC_EMAIL_TEST);
        EXPECT_EQ(tests, 1);
        // The setup dialog is cancelled, so the host and sender name found in the registry
        // afterwards can only have been written by the Test button.
        ClickDlgButton(&d, IDCANCEL);
    });
    CEmailSetupDlg dlg(REG_PRODUCT_TVLO, "Main", true);
    dlg.DoModal();
    EXPECT_EQ(Stored(EMAIL_SMTP_HOST), "127.0.0.1");
    EXPECT_EQ(Stored(EMAIL_SMTP_NAME), "Shop");
    ASSERT_EQ(peer.MessageCount(), 1);
    EXPECT_NE(peer.Message(1).find("shop@example.com"), std::string::npos);
}

// The test dialog gets the sender name and reply address filled by the template engine in the main program
// and as entered in the automation.
TEST_F(EmailSetupTest, TheAutomationsTestTakesTheSenderTextsAsEntered) {
    int fills = 0;
    // Stands in for the template engine and counts its calls, so a test can tell text that was
    // never passed to it from text that came back unchanged.
    SetOrderDocumentFiller([&](const CString& text) {
        ++fills;
        CString filled(text);
        filled.Replace("[%COMPANY_NAME%]", "My Shop");
        filled.Replace("[%COMPANY_EMAIL%]", "shop@example.com");
        return filled;
    });
    struct Case {
        const char* sender;
        const char* reply;
        const char* mainSender;
        const char* mainReply;
    } cases[] = {
        {"[%COMPANY_NAME%]", "orders@example.com", "My Shop", "orders@example.com"},
        {"Shop", "[%COMPANY_EMAIL%]", "Shop", "shop@example.com"},
        {"Shop", "orders@example.com", "Shop", "orders@example.com"},
    };
    for (const Case& c : cases) {
        for (ProgramProfile p : {ProgramProfile::MainProgram, ProgramProfile::Automation}) {
            // The object lasts for one pass of the loop, so each dialog is built and run under the
            // profile being tested.
            CScopedProgramProfile profile(p);
            const bool automation = p == ProgramProfile::Automation;
            CString sender, reply;
            // The counter is shared by all passes and has to start at 0 for each dialog.
            fills = 0;
            SetModalDialogHook([&](CDialog& d) {
                if (auto* test = dynamic_cast<CTestEmailSettingsDlg*>(&d)) {
                    sender = test->m_strSenderName;
                    reply = test->m_strSenderAddress;
                    // The test dialog is closed without sending, so nothing needs to listen on
                    // port 2525.
                    ClickDlgButton(&d, IDCANCEL);
                    return;
                }
                ClickDlgButton(&d, IDC_EMAIL_SMTP);
                TypeDlgItemText(&d, IDC_EMAIL_SENDER_NAME, c.sender);
                TypeDlgItemText(&d, IDC_EMAIL_REPLY_ADDRESS, c.reply);
                TypeDlgItemText(&d, IDC_EMAIL_HOST, "127.0.0.1");
                TypeDlgItemText(&d, IDC_EMAIL_PORT, "2525");
                ClickDlgButton(&d, IDC_EMAIL_TEST);
                ClickDlgButton(&d, IDCANCEL);
            });
            CEmailSetupDlg dlg(REG_PRODUCT_TVLO, "Main", true);
            dlg.DoModal();
            EXPECT_EQ(sender, automation ? c.sender : c.mainSender) << c.sender;
            EXPECT_EQ(reply, automation ? c.reply : c.mainReply) << c.reply;
            // In the last case the texts are the same in both programs, so comparing them could
            // not show a needless call of the filler. The count does.
            if (automation) {
                EXPECT_EQ(fills, 0);
            }
        }
    }
}
}  // namespace

namespace {
TEST_F(EmailSetupTest, GetSettingsTakesTheSenderFromTheShopDatabase) {
    // The site's own data source and the shop's catalog of site Alpha, in the
    // sites folder of an older shop program.
    SetProductGeneration(12, true);
    CString dsn;
    dsn.Format("%s%d", GetDsnBaseName(), GetProductGeneration());
    ASSERT_TRUE(CreateAccessDsn(dsn, Home() + "QW_Orders.mdb", "site"));
    const CString shop = Home() + "shop";
    // SQLite creates a missing database file but not the folders above it, so they are made first.
    CreateFolderPath(shop + "/Sites/Alpha/", true);
    {
        // The inner block closes this connection before the dialog opens the same file. In spite
        // of its .mdb name the catalog is an SQLite database here.
        CDatabase catalog;
        catalog.OpenEx("DRIVER={SQLite3};Database=" + shop + "/Sites/Alpha/ActinicCatalog.mdb;");
        catalog.ExecuteSQL("CREATE TABLE [Setup] ([Company Name] TEXT, [Email Address] TEXT)");
        catalog.ExecuteSQL("INSERT INTO [Setup] VALUES ('Alpha Traders', 'orders@alpha.example.com')");
    }
    // The folder "x" is only a filler that makes the site appear in the list. The catalog is
    // looked for below m_strSiteDatabaseLocation, set at the end of the test.
    m_reg.WriteString(REG_PRODUCT_SELLERDECK, "\\Sites\\Alpha", "Folder", "x");
    m_reg.WriteString(REG_PRODUCT_SELLERDECK, "\\Sites\\Beta", "Folder", "x");
    Store(EMAIL_TYPE, 1);
    Store(EMAIL_SAME_SETTINGS, 1);
    SetModalDialogHook([&](CDialog& d) {
        ClickDlgButton(&d, IDC_EMAIL_GET_SETTINGS);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EMAIL_SENDER_NAME), "Alpha Traders");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EMAIL_REPLY_ADDRESS), "orders@alpha.example.com");
        EXPECT_EQ(m_boxes.GetSize(), 0) << (m_boxes.GetSize() ? m_boxes[0] : CString());
        // A site without a shop database says so and leaves the values alone.
        SelectListItem(&d, IDC_EMAIL_SITE_LIST, 1);
        ClickDlgButton(&d, IDC_EMAIL_GET_SETTINGS);
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_NE(m_boxes[0].Find("was not found"), -1);
        // Opening a missing file through SQLite can create an empty one. The failed lookup must
        // not leave such a file in Beta's folder.
        EXPECT_FALSE(PathFileExists(shop + "/Sites/Beta/ActinicCatalog.mdb"));
        ClickDlgButton(&d, IDCANCEL);
    });
    CEmailSetupDlg dlg(REG_PRODUCT_UTILITIES, "", false);
    dlg.m_strSiteDatabaseLocation = shop;
    dlg.DoModal();
    EXPECT_EQ(Stored("SMTPNameAlpha"), "Alpha Traders") << "written when the site changed";
    EXPECT_EQ(Stored(EMAIL_SMTP_NAME), "<none>");
}
}  // namespace

namespace {
// The shop's catalog as the Access file its Windows program keeps: read through
// the Access files' driver. No sample Access file has the catalog's [Setup]
// table, so the read is refused by the driver and the values stay as they were.
TEST_F(EmailSetupTest, GetSettingsReadsAnAccessCatalogWithoutChangingIt) {
    SetProductGeneration(12, true);
    CString dsn;
    dsn.Format("%s%d", GetDsnBaseName(), GetProductGeneration());
    ASSERT_TRUE(CreateAccessDsn(dsn, Home() + "QW_Orders.mdb", "site"));
    const CString shop = Home() + "shop";
    CreateFolderPath(shop + "/Sites/Alpha/", true);
    const CString catalog = shop + "/Sites/Alpha/ActinicCatalog.mdb";
    WriteWholeFile(catalog, ReadWholeFile(JetSample("node-adodb.mdb")));
    // The bytes are kept to show later that the dialog's read did not write to the Access file.
    const std::string before = ReadWholeFile(catalog);
    m_reg.WriteString(REG_PRODUCT_SELLERDECK, "\\Sites\\Alpha", "Folder", "x");
    Store(EMAIL_TYPE, 1);
    Store(EMAIL_SAME_SETTINGS, 1);
    SetModalDialogHook([&](CDialog& d) {
        // The typed text marks the field: a failed read must neither clear nor replace it.
        TypeDlgItemText(&d, IDC_EMAIL_SENDER_NAME, "Kept");
        ClickDlgButton(&d, IDC_EMAIL_GET_SETTINGS);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_EMAIL_SENDER_NAME), "Kept");
        ASSERT_GE(m_boxes.GetSize(), 1);
        EXPECT_NE(m_boxes[0].Find("[Setup]"), -1) << m_boxes[0];
        // SQLite answers with "not a database" when given a file of another format. Its absence,
        // with [Setup] named in the message, shows that the file was opened as Access and only the
        // table was missing.
        EXPECT_EQ(m_boxes[0].Find("not a database"), -1) << m_boxes[0];
        ClickDlgButton(&d, IDCANCEL);
    });
    CEmailSetupDlg dlg(REG_PRODUCT_UTILITIES, "", false);
    dlg.m_strSiteDatabaseLocation = shop;
    dlg.DoModal();
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole binary file. It is
    // done before the connection below opens the catalog again.
    EXPECT_TRUE(ReadWholeFile(catalog) == before);
    // The same connection reads the sample's own table.
    CDatabaseConnection connection(FALSE, GetDefaultConnectString() + ";DBQ=" + catalog);
    CString value;
    EXPECT_TRUE(connection.QueryString("SELECT [UserName] FROM [Users]", value));
    EXPECT_EQ(value, "Nuintun");
}
}  // namespace
