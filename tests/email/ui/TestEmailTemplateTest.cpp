// "Test &Send" of the options page through the template test dialog to a local
// SMTP server, and the send confirmation dialog.
#include <gtest/gtest.h>

#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "email/EmailServerSettings.h"
#include "email/ui/EmailAddressDlg.h"
#include "email/ui/EmailCustomersPage.h"
#include "email/ui/EmailTemplateWindows.h"
#include "email/ui/TestEmailTemplateDlg.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/EmailEditorResource.h"
#include "resources/tvlo/EmailTemplateResource.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/SmtpPeer.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The sample order is filled by the document engine, which reads the current site.
class TestEmailTemplateTest : public UiTestOn<SiteEngineTest> {
protected:
    // The base fixture installs a message box recorder of its own, so it has to be set up before
    // this one takes its place.
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // Over the recorder of the site fixture.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_boxes.Add(text);
            return IDOK;
        });
    }
    void TearDown() override {
        // The hook refers to locals of the test, such as the page and the counter, and must not
        // outlive them.
        SetModalDialogHook(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // The site's saved server settings, pointing at the local server.
    static void SaveSiteSettings(int port) {
        CEmailServerSettings saved(GetCurrentSiteName(), false);
        saved.m_nMailType = EMAIL_TYPE_SMTP;
        saved.m_strHost = "127.0.0.1";
        saved.m_nPort = port;
        // The placeholder in front of the name is there on purpose: the From line checked below
        // must come out without it.
        saved.m_strSenderName = "[%ORD_NUM%]Zoë's Shop";
        saved.m_strReplyAddress = "shop@example.com";
        saved.Write();
    }
    CStringArray m_boxes;
};

// Opens the test dialog from the options page for two templates, one complete and one whose
// message file doesn't exist, and compares what reaches the server with the sample order's data.
TEST_P(TestEmailTemplateTest, TestSendFillsTheTemplateForTheSampleOrderAndSendsIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CSmtpPeer peer;
    const int port = peer.Start();
    ASSERT_NE(port, 0);
    // The port is known only after the server has started, so the settings are saved now, before a
    // dialog could read them.
    SaveSiteSettings(port);
    InstallEmailTemplateWindows();
    TempFolder files;
    const CString message = files.File("my note.txt");
    WriteFileText(message, "Dear [%INV_CUST_NAME%],\r\norder [%ORD_NUM%] goes to [%DEL_ADD_LINE3%].\r\n");

    CEmailCustomersPage page;
    page.m_nTemplateCount = 2;
    page.m_Templates[0].Name = "Dispatch";
    page.m_Templates[0].Subject = "Bestellung [%ORD_NUM%] für [%INV_CUST_NAME%]";
    page.m_Templates[0].MessageFile = message;
    page.m_Templates[0].IncludeFile = true;  // test e-mails carry no attachments
    page.m_Templates[0].FileName = message;
    page.m_Templates[1].Name = "No message";
    page.m_Templates[1].Subject = "Only a subject";
    // This file is never created. The template must still be sent, with its subject and an empty
    // message.
    page.m_Templates[1].MessageFile = files.File("gone.txt");
    CPropertySheet sheet("Options");
    sheet.AddPage(&page);
    int tests = 0;
    const bool quietBefore = theLog.IsQuiet();
    // Serves two kinds of dialog. It is first called for the sheet and runs the lower part; each
    // click on the test button there opens a test dialog, which enters the hook again and takes
    // the upper branch.
    SetModalDialogHook([&](CDialog& d) {
        if (auto* test = dynamic_cast<CTestEmailTemplateDlg*>(&d)) {
            if (++tests == 1) {
                EXPECT_TRUE(test->m_strAddress.IsEmpty());
                ClickDlgButton(&d, IDOK);
                // The recorder isn't emptied in this test, so the count also shows that no box
                // came up before this click.
                ASSERT_EQ(m_boxes.GetSize(), 1);
                EXPECT_EQ(m_boxes[0].Find("You must enter an email address to send to. For example, "), 0);
                TypeDlgItemText(&d, IDC_TEST_TEMPLATE_ADDRESS, "buyer@example.com");
                ClickDlgButton(&d, IDOK);
                EXPECT_TRUE(d.IsRunningModal());
                EXPECT_GT(test->m_log.GetCount(), 0);  // the mailer's lines
                SaveWindowImage(&d, TVLO_TEST_OUTPUT_DIR "/dialog-156.png");
                ExpectSoundLayout(d, "test email template", "sent");
            } else {
                EXPECT_EQ(test->m_strAddress, "buyer@example.com");  // offered again
                EXPECT_TRUE(test->m_strMessage.IsEmpty());
                ClickDlgButton(&d, IDOK);
            }
            ClickDlgButton(&d, IDCANCEL);
            return;
        }
        // Clears the selection, so the click has no template to work on.
        page.m_list.SetCurSel(-1);
        ClickDlgButton(&page, IDC_EMAIL_TEST_SEND);  // nothing selected: nothing opens
        EXPECT_EQ(tests, 0);
        SelectListItem(&page, IDC_EMAIL_TEMPLATE_LIST, 0);
        ClickDlgButton(&page, IDC_EMAIL_TEST_SEND);
        SelectListItem(&page, IDC_EMAIL_TEMPLATE_LIST, 1);
        ClickDlgButton(&page, IDC_EMAIL_TEST_SEND);
        // The sheet is left with Cancel, so the address found in the registry later was stored by
        // the test dialog, not by accepting the options.
        ClickDlgButton(&d, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(tests, 2);
    EXPECT_EQ(theLog.IsQuiet(), quietBefore);
    ASSERT_EQ(peer.MessageCount(), 2);
    // Order number and customer come from the sample order and replace both placeholders in the
    // subject; the umlauts must survive the encoding of the header.
    EXPECT_EQ(peer.Inspect(1, "print(msg['Subject'])"), "Bestellung TVL20417B für Zoë Müller\n");
    EXPECT_EQ(peer.Inspect(1, "print(msg['From'])"), "Zoë's Shop <shop@example.com>\n");
    // Carriage returns and outer blank lines are removed first, since only the text matters here;
    // the last line break is the one print() adds.
    EXPECT_EQ(peer.Inspect(1, "print(msg.get_body().get_content().replace('\\r', '').strip())"),
              "Dear Zoë Müller,\norder TVL20417B goes to Great Shelford.\n");
    // The first template names a file to attach, so zero attachments shows that the test e-mail
    // ignores it.
    EXPECT_EQ(peer.Inspect(1, "print(len(list(msg.iter_attachments())))"), "0\n");
    EXPECT_EQ(peer.Inspect(2, "print(msg['Subject'])"), "Only a subject\n");
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, EMAIL_TEMPLATE_TEST_SEND, ""),
              "buyer@example.com");
}

// Runs the test above once for each engine, with the engine's name as part of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, TestEmailTemplateTest, ALL_ENGINES,
                         EngineName);

// Needs no site or database: the dialog gets its texts through its members, so the plain UI
// fixture is enough.
class EmailAddressDlgTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
    }
    void TearDown() override {
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    // Reads the style bit of the edit control; a read-only field is still enabled, so
    // IsWindowEnabled() wouldn't tell the two apart.
    static bool ReadOnly(CWnd& d, int id) { return (d.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
    CStringArray m_boxes;
};

// Takes the dialog through three combinations of its two constructor flags, with the same steps
// each time: a refused OK, a recipient typed, an accepted OK.
TEST_F(EmailAddressDlgTest, ConfirmationShowsTheEmailAndNeedsARecipient) {
    struct Case {
        bool subjectEditable;
        bool messageShown;
        const char* picture;
    };
    // Whether the message is shown decides the template: the first case gives 166, the other two
    // 244. The third has no picture, since its template is already covered by the second.
    const Case cases[] = {{false, true, "/dialog-166.png"}, {true, false, "/dialog-244.png"}, {false, false, ""}};
    for (const Case& c : cases) {
        // The list belongs to the fixture and lasts over all cases, while the count below is meant
        // for one.
        m_boxes.RemoveAll();
        CEmailAddressDlg dlg(c.subjectEditable, c.messageShown);
        dlg.m_strCustomerName = "Zoë Müller";
        dlg.m_strOrderNumber = "TVL20417B";
        dlg.m_strSubject = "Bestellung für £12,50 – Straße";
        dlg.m_strMessage = "<HTML><body>Straße 5</body></HTML>";
        SetModalDialogHook([&](CDialog& d) {
            EXPECT_EQ(d.GetTemplateId(), c.messageShown ? 166u : 244u);
            EXPECT_EQ(d.GetDlgItem(IDC_CONFIRM_MESSAGE)->IsWindowVisible(), c.messageShown);
            EXPECT_EQ(ReadOnly(d, IDC_CONFIRM_SUBJECT), !c.subjectEditable);
            EXPECT_EQ(d.GetDlgItemTextString(IDC_CONFIRM_CUSTOMER_NAME), "Zoë Müller");
            // Without a recipient OK must not close the dialog; the same button does so at the
            // end.
            ClickDlgButton(&d, IDOK);
            ASSERT_EQ(m_boxes.GetSize(), 1);
            EXPECT_EQ(m_boxes[0], "You must enter an email address");
            EXPECT_TRUE(d.IsRunningModal());
            // Two addresses in one field are accepted and handed back exactly as typed, with the
            // separator.
            TypeDlgItemText(&d, IDC_CONFIRM_SEND_TO, "zoe@example.com; office@example.com");
            if (c.messageShown) TypeDlgItemText(&d, IDC_CONFIRM_MESSAGE, "Edited");
            // An empty name skips both the image and the layout checks.
            if (*c.picture) {
                CString name = TVLO_TEST_OUTPUT_DIR;
                SaveWindowImage(&d, name + c.picture);
                ExpectSoundLayout(d, "confirm email", c.picture);
                ResizeWindowClient(&d, 900, 700);
                ExpectSoundLayout(d, "confirm email resized", c.picture);
            }
            ClickDlgButton(&d, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strSendTo, "zoe@example.com; office@example.com");
        // With the message hidden there is nothing to edit, and the text set before must come
        // through OK unchanged.
        EXPECT_EQ(dlg.m_strMessage, c.messageShown ? "Edited" : "<HTML><body>Straße 5</body></HTML>");
    }
}

}  // namespace
