// The "Track Online" options page (185) in an options sheet and the tracking
// HTML dialog (186) offscreen: the masked password kept or replaced, a plain
// or secure website address stored and another refused with nothing stored,
// the template choosers, the snippet copied, the purge against a local FTP
// peer; pictured and resized.
#include <gtest/gtest.h>

#include "FtpPeer.h"
#include "core/AssistantMessage.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/CoreWindows.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/ui/TrackOptions.h"
#include "couriers/framework/ui/TrackingHtmlDlg.h"
#include "platform/File.h"
#include "platform/System.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/TrackOrdersResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

void Picture(CWnd& window, const char* name) { PictureAndGrow(window, TVLO_TEST_OUTPUT_DIR, name, 160, 120); }

// Each test starts from the settings SetUp saves, opens a fresh page through Run, and then reads
// the stored values back. What a test expects after OK is therefore either a value from SetUp,
// kept, or one it typed itself.
class TrackOptionsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InstallCoreWindows();
        SetCurrentSiteName("Zoë's Shop");
        // The answer is read when a box appears, not when the recorder is installed, so a test can
        // change m_answer between two clicks, as the purge test does with No and then Yes.
        RecordMessageBoxTexts(m_boxes, [this](UINT) { return m_answer; });
        CTrackOrdersSettings s;
        s.strFtpServer = "127.0.0.1";
        s.strUserName = "shop";
        // Quotes and a backslash are in the password so that the later comparison also proves they
        // survive scrambling, storing and reading back.
        s.strPassword = "Old \"secret\" \\";
        s.strFtpDirectory = "web\\track";
        s.strWebsite = "http://shop.example/track";
        s.Save();
    }
    // The page in an options sheet, driven by drive; the sheet's answer.
    INT_PTR Run(CTrackOptions& page, const std::function<void(CDialog& sheet)>& drive) {
        CPropertySheet sheet("Options");
        sheet.AddPage(&page);
        // The hook sees the sheet and also the dialogs opened from it. Comparing addresses sends
        // the sheet to drive and the others to m_otherDialogs; without that test, drive would run
        // again for a nested dialog.
        SetModalDialogHook([&](CDialog& d) {
            if (&d == &sheet) drive(d);
            else if (m_otherDialogs) m_otherDialogs(d);
        });
        return sheet.DoModal();
    }
    CString Stored(const char* name) {
        return CRegistryKey().ReadString(REG_PRODUCT_TVLO, CTrackOrdersSettings::Section(), name, "<none>");
    }
    CString StoredPassword() {
        CString clear;
        UnscrambleTextReversed(Stored("Password"), clear);
        return clear;
    }
    CStringArray m_boxes;
    int m_answer = IDOK;
    // Left empty by tests that expect no nested dialog. Run checks it before calling, because
    // calling an empty std::function throws.
    std::function<void(CDialog&)> m_otherDialogs;
};

TEST_F(TrackOptionsTest, ThePasswordStaysMaskedAndIsKeptOrReplacedAtOk) {
    // The settings are kept per site. The name has a non-ASCII letter and an apostrophe, and both
    // must appear unchanged in the section.
    EXPECT_EQ(CTrackOrdersSettings::Section(), "\\TrackOrders\\Zoë's Shop");
    {
        CTrackOptions page;
        EXPECT_EQ(Run(page,
                      [&](CDialog& sheet) {
                          EXPECT_EQ(page.GetDlgItemTextString(IDC_TO_PASSWORD), TVLO_TRACK_PASSWORD_MASK);
                          EXPECT_EQ(page.GetDlgItemTextString(IDC_TO_FTP_DIRECTORY), "web\\track");
                          // SetUp does not set this option, so checked is its default. The click
                          // below turns it off, which is why 0 is expected in the registry after
                          // OK.
                          EXPECT_EQ(page.IsDlgButtonChecked(IDC_TO_CONFIRM_EACH), BST_CHECKED);
                          Picture(sheet, "TrackOptions");
                          TypeDlgItemText(&page, IDC_TO_FTP_SERVER, "ftp.shop.example");
                          ClickDlgButton(&page, IDC_TO_CONFIRM_EACH);
                          ClickDlgButton(&sheet, IDOK);
                      }),
                  IDOK);
        EXPECT_FALSE(page.m_bPasswordChanged);
    }
    EXPECT_EQ(StoredPassword(), "Old \"secret\" \\") << "untouched: the same password again";
    EXPECT_EQ(Stored("Ftp Server"), "ftp.shop.example");
    // The default of -9 is neither 0 nor 1, so a value that was not written cannot pass for an
    // unticked box.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, CTrackOrdersSettings::Section(), "ConfirmEachOrder", -9), 0);
    EXPECT_EQ(Stored("Password").Find("secret"), -1) << "stored scrambled";
    // The first text replaces the password and holds a semicolon, a space and a bracket. The
    // second empties the box, which must store an empty password and not keep the old one.
    for (const char* typed : {"New ; pass]word", ""}) {
        CTrackOptions page;
        Run(page, [&](CDialog& sheet) {
            TypeDlgItemText(&page, IDC_TO_PASSWORD, typed);
            ClickDlgButton(&sheet, IDOK);
        });
        EXPECT_EQ(StoredPassword(), typed);
    }
    EXPECT_TRUE(m_boxes.IsEmpty());
}

TEST_F(TrackOptionsTest, AnHttpsAddressIsStoredAndAnotherSchemeStoresNothing) {
    {
        CTrackOptions page;
        Run(page, [&](CDialog& sheet) {
            // The user name is changed along with the refused address. It must stay "shop" in the
            // registry, which shows that the address is checked before anything is written.
            TypeDlgItemText(&page, IDC_TO_WEBSITE, "ftp://shop.example/");
            TypeDlgItemText(&page, IDC_TO_USERNAME, "someone else");
            ClickDlgButton(&sheet, IDOK);
        });
    }
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_EQ(m_boxes[0], "The Website address for Order Tracking Details must start with 'http://' or 'https://'");
    EXPECT_EQ(Stored("Website"), "http://shop.example/track");
    EXPECT_EQ(Stored("Username"), "shop") << "nothing of the page is stored";
    {
        CTrackOptions page;
        Run(page, [&](CDialog& sheet) {
            TypeDlgItemText(&page, IDC_TO_WEBSITE, "https://shop.example/track/");
            ClickDlgButton(&sheet, IDOK);
        });
    }
    EXPECT_EQ(m_boxes.GetSize(), 1);
    EXPECT_EQ(Stored("Website"), "https://shop.example/track/");
}

TEST_F(TrackOptionsTest, TheChoosersTakeTemplatesAndTheLinkShowsTheSnippet) {
    // The name has apostrophes because it ends up inside a quoted script string, and the folder
    // has a space because the path must come back whole from the chooser.
    const CString chosen = Home() + "my pages/Track 'n' trace.html";
    ASSERT_TRUE(MakeFolders(Home() + "my pages"));
    WriteWholeFile(chosen, "x");
    CString started;
    // Stands in for the file dialog: it notes the path the page proposes, then puts the chosen
    // file in its place.
    SetFileDialogHook([&](bool open, bool, CString& path) {
        EXPECT_TRUE(open);
        started = path;
        path = chosen;
        return IDOK;
    });
    SetAssistantBatchMode(false);
    int snippets = 0, assistants = 0;
    m_otherDialogs = [&](CDialog& d) {
        if (auto* html = dynamic_cast<CTrackingHtmlDlg*>(&d)) {
            ++snippets;
            const CString text = html->GetDlgItemTextString(IDC_TH_HTML);
            // The website is stored without a final slash, so one is added. Of the template's path
            // just the file name is used, with its apostrophes escaped: Track 'n' trace.html
            // becomes Track \'n\' trace.html.
            EXPECT_NE(text.Find("'http://shop.example/track/' + 'Track \\'n\\' trace.html'"), -1) << text.GetString();
            Picture(d, "TrackingHtml");
            ClickDlgButton(&d, IDC_TH_COPY);
            EXPECT_EQ(GetClipboardText(), html->m_strHtml);
            ClickDlgButton(&d, IDOK);
        } else if (auto* hint = dynamic_cast<CAssistantMessage*>(&d)) {
            ++assistants;
            EXPECT_EQ(hint->m_strText,
                      "You can now paste the HTML into one of your existing HTML pages (or templates)");
            d.EndDialog(IDOK);
        }
    };
    CTrackOptions page;
    Run(page, [&](CDialog& sheet) {
        ClickDlgButton(&page, IDC_TO_BROWSE_TEMPLATE2);
        EXPECT_EQ(started, GetProgramFilePath("OrderTrackingFailed.html")) << "starts from the current page";
        EXPECT_EQ(page.GetDlgItemTextString(IDC_TO_TEMPLATE2), chosen);
        // Sent before OK, so the snippet must come from the template now shown on the page, which
        // is not stored yet.
        page.SendMessage(WM_COMMAND, IDC_TO_SHOW_HTML, 0);
        ClickDlgButton(&sheet, IDOK);
    });
    EXPECT_EQ(snippets, 1);
    EXPECT_EQ(assistants, 1);
    EXPECT_EQ(Stored("Template2"), chosen);
}

TEST_F(TrackOptionsTest, PurgeRemovesTheOrderPagesAfterYes) {
    TempFolder files;
    const CString root = files.Path() + "root";
    ASSERT_TRUE(MakeFolders(root + "/web/track"));
    // Two order pages and one template: the purge must take the pages named _VN_ and leave the
    // template, hence "2 files removed" below.
    for (const char* name : {"_VN_1.html", "_VN_2.html", "OrderTrackingFailed.html"})
        WriteWholeFile(root + "/web/track/" + name, "x");
    CFtpPeer peer;
    const int port = peer.Start(root);
    ASSERT_GT(port, 0) << peer.Log();
    CTrackOrdersSettings s;
    // Loading first keeps the server, user and directory from SetUp; a Save of a fresh object
    // would write its own values over them.
    s.Load();
    s.nFtpPort = port;
    s.strPassword = "pw";
    s.Save();
    CString results;
    m_otherDialogs = [&](CDialog& d) {
        if (auto* shown = dynamic_cast<CResultsDlg*>(&d)) {
            results = shown->m_strCaption + "\n" + shown->m_strCopyText;
            ClickDlgButton(&d, IDOK);
        }
    };
    CTrackOptions page;
    Run(page, [&](CDialog& sheet) {
        m_answer = IDNO;
        ClickDlgButton(&page, IDC_TO_PURGE);
        EXPECT_TRUE(results.IsEmpty()) << "No removes nothing";
        m_answer = IDYES;
        ClickDlgButton(&page, IDC_TO_PURGE);
        // The sheet is cancelled on purpose: the purge acts at once and does not wait for OK.
        ClickDlgButton(&sheet, IDCANCEL);
    });
    ASSERT_EQ(m_boxes.GetSize(), 2);
    EXPECT_EQ(m_boxes[1], "Are you sure that you want to remove all of the tracking files from your server?");
    EXPECT_EQ(results.Find("Order Details removal\n"), 0) << results.GetString();
    EXPECT_NE(results.Find("2 files removed with 0 files not removed"), -1) << results.GetString();
    EXPECT_FALSE(PathFileExists(root + "/web/track/_VN_1.html"));
    EXPECT_TRUE(PathFileExists(root + "/web/track/OrderTrackingFailed.html"));
}

}  // namespace
