// The "Test Email Settings" dialog sending to a local SMTP server.
#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "email/Mailer.h"
#include "email/ui/TestEmailSettingsDlg.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/EmailTestResource.h"
#include "tests/support/SmtpPeer.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Sends real messages from the dialog to an SMTP server running inside the test, then looks at
// both ends: what the server received and what the dialog logged and stored. The clicks happen in
// the modal dialog hook while DoModal() runs; the server's messages and the registry are mostly
// checked once it has returned. Message box texts are collected in m_boxes.
class TestEmailSettingsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
    }
    void TearDown() override {
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    static CString StoredAddress() {
        // The default can't be mistaken for an address, so a value never written differs from an
        // empty one.
        return CRegistryKey().ReadString(REG_PRODUCT_UTILITIES, EMAIL_SERVER_SECTION, EMAIL_SERVER_TEST_SEND, "<none>");
    }
    CStringArray m_boxes;
};

TEST_F(TestEmailSettingsTest, SendsThePlainAndTheHtmlTestAndOffersTheAddressAgain) {
    CSmtpPeer peer;
    const int port = peer.Start();
    ASSERT_NE(port, 0);
    CTestEmailSettingsDlg dlg(1, "127.0.0.1", port, "Zoë's Shop", "shop@example.com", "", "", -1, 0);
    EXPECT_TRUE(dlg.m_strAddress.IsEmpty());
    // The state of the global log is noted before the dialog runs, as it has to be the same
    // afterwards.
    const bool quietBefore = theLog.IsQuiet();
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_TRUE(d.GetDlgItem(IDC_TEST_EMAIL_HTML)->IsWindowEnabled());
        ClickDlgButton(&d, IDOK);  // no address yet
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0].Find("You must enter an email address to send to. For example, "), 0);
        EXPECT_EQ(peer.MessageCount(), 0);
        TypeDlgItemText(&d, IDC_TEST_EMAIL_ADDRESS, "buyer@example.com");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());  // stays open
        // The address stays in its field, so ticking HTML and pressing OK again sends the second
        // message.
        ClickDlgButton(&d, IDC_TEST_EMAIL_HTML);
        ClickDlgButton(&d, IDOK);
        EXPECT_GT(dlg.m_log.GetCount(), 0);  // the mailer's lines
        SaveWindowImage(&d, TVLO_TEST_OUTPUT_DIR "/dialog-302.png");
        ExpectSoundLayout(d, "test email", "sent");
        ClickDlgButton(&d, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(theLog.IsQuiet(), quietBefore);
    // Three clicks on OK but two messages: the first click had no address and sent nothing.
    ASSERT_EQ(peer.MessageCount(), 2);
    EXPECT_NE(peer.Message(1).find("Subject: Test Message"), std::string::npos);
    EXPECT_NE(peer.Message(1).find("Test Message"), std::string::npos);
    // The HTML body itself declares its character set, not only the part's header.
    EXPECT_EQ(peer.Inspect(2, "print('charset=utf-8' in msg.get_content())"), "True\n");
    EXPECT_NE(peer.Message(2).find("text/html"), std::string::npos);
    // The dialog was given -1 and no user name; 0 is what the mailer settled on. The default -99
    // would show that nothing was written.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_UTILITIES, "", EMAIL_CONNECTION_TYPE, -99), 0);
    EXPECT_EQ(StoredAddress(), "buyer@example.com");
    // The stored address is already there after construction, before the dialog is shown.
    CTestEmailSettingsDlg again(1, "127.0.0.1", port, "", "", "", "", -1, 0);
    EXPECT_EQ(again.m_strAddress, "buyer@example.com");
}

TEST_F(TestEmailSettingsTest, AutomaticWithAUserNameLogsInAndMapiHasNoHtml) {
    CSmtpPeer peer;
    // This server wants a login, so a delivered message proves that the user name and password
    // were used.
    const int port = peer.Start({.auth = "LOGIN"});
    ASSERT_NE(port, 0);
    CTestEmailSettingsDlg dlg(1, "127.0.0.1", port, "Shop", "shop@example.com", "shop", "S3cret pw!", -1, 0);
    dlg.m_strAddress = "buyer@example.com";
    SetModalDialogHook([&](CDialog& d) {
        ClickDlgButton(&d, IDOK);
        ClickDlgButton(&d, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(peer.MessageCount(), 1);
    // 3 is asked for; the mailer keeps the method that worked (LOGIN).
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_UTILITIES, "", EMAIL_CONNECTION_TYPE, -99), 2);
    // The log is on view in the dialog, so none of its lines may contain the password.
    for (int i = 0; i < dlg.m_log.GetCount(); ++i) {
        CString line;
        dlg.m_log.GetText(i, line);
        EXPECT_EQ(line.Find("S3cret"), -1) << line.GetString();
    }

    // The first argument, 0 here and 1 above, selects the mail type.
    CTestEmailSettingsDlg mapi(0, "", 25, "", "", "", "", -1, 0);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(IDC_TEST_EMAIL_HTML)->IsWindowEnabled());
        ClickDlgButton(&d, IDCANCEL);
    });
    mapi.DoModal();
}

}  // namespace
