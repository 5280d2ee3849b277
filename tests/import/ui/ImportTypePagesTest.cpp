// The plain file page (190) and the remote-file page (272) offscreen: the order
// types and help pages, the name check and format result, the remote settings
// with their bounds, and a test download from a local FTP server.
#include <memory>

#include "FtpPeer.h"
#include "SitePageFixture.h"
#include "core/AppBase.h"
#include "core/Scrambler.h"
#include "import/ui/ImportTypePagesResources.h"
#include "import/ui/RemoteFileSitePage.h"
#include "platform/ui/HtmlBrowser.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/Resource.h"
#include "tests/support/ui/DialogLayoutCheck.h"

namespace {

// The seeded names of all order types 0 to 28.
class ImportTypePagesTest : public SitePageTest {
protected:
    // The seed list is copied into Home() before ClearImportTypes() runs, so names loaded from an
    // earlier file do not outlive the change. The base SetUp() goes first because the rest builds
    // on the environment it prepares.
    void SetUp() override {
        SitePageTest::SetUp();
        WriteWholeFile(Home() + "QW_Types.ini", ReadWholeFile(TVLO_SEED_DIR "/QW_Types.ini"));
        ClearImportTypes();
    }
};

// Saves the dialog as opened, then checks its layout at the designed client size, 40 pixels
// smaller and 120 pixels larger in both directions.
void Picture(CDialog& d, const char* name) {
    CString png;
    png.Format("%s/%s.png", TVLO_TEST_OUTPUT_DIR, name);
    EXPECT_TRUE(SaveWindowImage(&d, png));
    CRect designed;
    d.GetClientRect(&designed);
    ExpectSoundLayout(d, name, "as designed");
    // Both sizes are worked out from the designed rectangle, not from the previous step: a client
    // 400 wide becomes 360 and then 520, not 480.
    for (int grow : {-40, 120}) {
        ResizeWindowClient(&d, designed.Width() + grow, designed.Height() + grow);
        CString step;
        step.Format("grown by %d", grow);
        ExpectSoundLayout(d, name, step);
    }
    // Back to the designed size, so the caller goes on with the dialog as it was before the
    // picture.
    ResizeWindowClient(&d, designed.Width(), designed.Height());
}

// Looks for the whole text from the start of the list and gives its index, or a negative value
// when it is absent. The index must not be taken for the order type number, since the list has no
// entry for type 12.
int ItemOf(CDialog& d, const CString& text) {
    return static_cast<CComboBox*>(d.GetDlgItem(IDC_SITE_ORDER_TYPE))->FindStringExact(-1, text);
}

// Opens the page on type 5 and moves to type 22, so the preselected help page and the one that
// follows a new choice are both checked. A used name is refused first, then a free one is
// accepted, in a single run of the dialog.
TEST_P(ImportTypePagesTest, TheFilePageListsTheOrderTypesShowsTheirHelpAndChecksTheName) {
    CStringArray others;
    others.Add("Shop A");
    others.Add("Tom's \"B\"");
    others.Add("Shop#Two");
    CSitePageBase page(ReadImportTypes(5), "/data/roman.zip", TRUE, "Roman", IDD_SITE_PAGE, 0, nullptr);
    // The names in use have to be handed over before the dialog runs, because the check on OK
    // compares against them. "Shop#Two" is there for the later entry "Two": a "#" inside a used
    // name must not split it into two names.
    page.SetExistingNames(others);
    ASSERT_EQ(IDOK, Run(page, [&](CDialog& d) {
                  auto* types = static_cast<CComboBox*>(d.GetDlgItem(IDC_SITE_ORDER_TYPE));
                  EXPECT_EQ(types->GetCount(), 27) << "order types 1 to 28 without 12";
                  EXPECT_EQ(Text(d, IDC_SITE_ORDER_TYPE), ReadImportTypes(5));
                  EXPECT_EQ(Text(d, IDC_SITE_FILE), "/data/roman.zip");
                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_SITE_PROMPT), BST_CHECKED);
                  EXPECT_EQ(page.m_browser.GetLocationURL().Find("RomanCartOrders.html") >= 0, true);
                  Picture(d, "dialog-190");
                  // The chooser of type 22 offers spreadsheets too.
                  SelectListItem(&d, IDC_SITE_ORDER_TYPE, ItemOf(d, ReadImportTypes(22)));
                  EXPECT_NE(page.m_browser.GetLocationURL().Find("WooCommerce.html"), -1);
                  TypeDlgItemText(&d, IDC_SITE_NAME, "Tom's \"B\"");
                  ClickDlgButton(&d, IDOK);
                  // The refusal leaves the dialog open, which is why the next step can type
                  // another name and press OK again.
                  EXPECT_EQ(Said("The name 'Tom's \"B\"' has already been used. Please use a different name."), 1);
                  TypeDlgItemText(&d, IDC_SITE_NAME, "Two");  // a part of a name is no name, with a "#" either
                  // Emptied so that the count after the second OK covers that click alone; the
                  // refusal above would otherwise still be in the list.
                  m_texts.RemoveAll();
                  ClickDlgButton(&d, IDOK);
                  EXPECT_EQ(m_texts.GetSize(), 0);
              }));
    // The results are read from the page object after the dialog has closed, when OK has moved the
    // control values into its fields.
    EXPECT_EQ(page.m_strName, "Two");
    EXPECT_EQ(page.m_nFormat, 6) << "types 16 to 22 are own-format types";
    EXPECT_EQ(page.m_strOrderType, ReadImportTypes(22));
    EXPECT_EQ(page.m_bPrompt, 1);
}

TEST_P(ImportTypePagesTest, FormatResultsOfThePage) {
    // The rows sit at the edges of the ranges: 1 and 13 give their own number, 16 and 22 both give
    // 6, and 23 and 28 both give 0.
    const struct {
        int chosen;  // order type chosen in the list
        int format;
    } cases[] = {{1, 1}, {13, 13}, {16, 6}, {22, 6}, {23, 0}, {28, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // A new page for each row, starting at type 1, so no result is carried over from the row
        // before.
        CSitePageBase page(ReadImportTypes(1), "", FALSE, "Name", IDD_SITE_PAGE, -1, nullptr);
        ASSERT_EQ(IDOK, Run(page, [&](CDialog& d) {
                      SelectListItem(&d, IDC_SITE_ORDER_TYPE, ItemOf(d, ReadImportTypes(c.chosen)));
                      ClickDlgButton(&d, IDOK);
                  }));
        EXPECT_EQ(page.m_nFormat, c.format);
    }
}

TEST_P(ImportTypePagesTest, APlainFileKeepsItsNameAndTheRemoteControlsWaitForTheirBox) {
    // The path contains "[1]", which looks like a field of a remote definition, but it does not
    // begin with "#[". It must therefore open as a plain file with the remote box clear.
    CRemoteFileSitePage page(ReadImportTypes(6), "C:\\Orders\\in [1].csv", FALSE, "Local", 0);
    ASSERT_EQ(IDOK, Run(page, [&](CDialog& d) {
                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_RF_REMOTE), BST_UNCHECKED);
                  for (int id : {IDC_RF_SERVER, IDC_RF_USER, IDC_RF_PASSWORD, IDC_RF_PORT, IDC_RF_TEST})
                      EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
                  EXPECT_EQ(Text(d, IDC_RF_PORT), "21");
                  EXPECT_EQ(Text(d, IDC_RF_TIMEOUT), "30");
                  // Tests the style bit itself: with ES_PASSWORD set the edit control masks what
                  // is typed.
                  EXPECT_TRUE(d.GetDlgItem(IDC_RF_PASSWORD)->GetStyle() & ES_PASSWORD);
                  ClickDlgButton(&d, IDC_RF_REMOTE);
                  EXPECT_TRUE(d.GetDlgItem(IDC_RF_SERVER)->IsWindowEnabled());
                  Picture(d, "dialog-272-remote");
                  // The box is cleared again before OK, because a page accepted with it checked
                  // returns a bracketed definition in m_strFile instead of the path.
                  ClickDlgButton(&d, IDC_RF_REMOTE);
                  ClickDlgButton(&d, IDOK);
              }));
    EXPECT_EQ(page.m_strFile, "C:\\Orders\\in [1].csv");
}

TEST_P(ImportTypePagesTest, RemoteSettingsAreBoundedAndWrittenAsTheDefinition) {
    // The stored text is a list of bracketed fields. Server, passive switch, user, password,
    // time-out, port and remote file follow the leading [1], so the two zeros before the file are
    // the time-out and the port.
    CRemoteFileSitePage page(ReadImportTypes(6), "#[1][ftp.example][0][shop][][0][0][/out/orders.csv]", FALSE, "Remote",
                             0);
    ASSERT_EQ(IDOK, Run(page, [&](CDialog& d) {
                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_RF_REMOTE), BST_CHECKED);
                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_RF_REMOVE), BST_CHECKED);
                  // Stored values below the range are replaced when the page opens: port 0 shows
                  // as the default 21, time-out 0 as the lower bound 1.
                  EXPECT_EQ(Text(d, IDC_RF_PORT), "21") << "a stored port of 0";
                  EXPECT_EQ(Text(d, IDC_RF_TIMEOUT), "1") << "a stored time-out of 0";
                  EXPECT_EQ(Text(d, IDC_SITE_FILE), "/out/orders.csv");
                  // Values just outside the bounds: 0 and 65536 around the port range 1 to 65535,
                  // and 10000 above the longest time-out of 9999.
                  const struct {
                      int id;
                      const char* value;
                      const char* refusal;
                  } refused[] = {{IDC_RF_PORT, "0", "Enter an integer between 1 and 65535."},
                                 {IDC_RF_PORT, "65536", "Enter an integer between 1 and 65535."},
                                 {IDC_RF_TIMEOUT, "10000", "Enter an integer between 1 and 9999."}};
                  for (const auto& r : refused) {
                      // The valid text is kept and put back after the refusal, so one field at a
                      // time is out of range. A port left at 65536 would still be refused in the
                      // time-out row.
                      const CString before = Text(d, r.id);
                      m_texts.RemoveAll();
                      TypeDlgItemText(&d, r.id, r.value);
                      ClickDlgButton(&d, IDOK);
                      EXPECT_EQ(Said(r.refusal), 1) << r.value;
                      TypeDlgItemText(&d, r.id, before);
                  }
                  // The highest permitted values are accepted, which shows that the bounds are
                  // inclusive.
                  TypeDlgItemText(&d, IDC_RF_PORT, "65535");
                  TypeDlgItemText(&d, IDC_RF_TIMEOUT, "9999");
                  // The password holds a "]", the character that ends a field in the definition,
                  // besides a space, a backslash and quotes.
                  TypeDlgItemText(&d, IDC_RF_PASSWORD, "p]w \\ 'x'");
                  ClickDlgButton(&d, IDC_RF_PASSIVE);
                  ClickDlgButton(&d, IDOK);
              }));
    CString scrambled;
    // The expected password field comes from the same scrambling function, so the comparison
    // covers its place in the definition and not the scrambling itself.
    ScrambleTextReversed("p]w \\ 'x'", scrambled);
    // Against the text passed in, the passive field went from 0 to 1 through the click, and
    // password, time-out and port took the typed values. Server, user and file are unchanged.
    EXPECT_EQ(page.m_strFile, "#[1][ftp.example][1][shop][" + scrambled + "][9999][65535][/out/orders.csv]");
}

// Runs the same download with the right and with a wrong password against a local server, and
// compares the page's result code with the message shown.
TEST_P(ImportTypePagesTest, TheTestDownloadFetchesTheFileOrShowsWhyNot) {
    TempFolder served;
    WriteWholeFile(served.File("orders.csv"), "Order,1\r\n");
    CFtpPeer peer;
    const int port = peer.Start(served.Path());
    // Port 0 means that the server did not start. The skip returns from the test here, so nothing
    // below runs without a server.
    if (port == 0) GTEST_SKIP() << "no FTP server (python3-pyftpdlib): " << peer.Log();
    // Both lists live outside the loop and gather the outcome of the two runs.
    std::vector<CString> captions;
    std::vector<int> results;
    for (const char* password : {"pw", "wrong"}) {
        SCOPED_TRACE(password);
        CString definition;
        CRemoteFileDefinition remote;
        remote.strServer = "127.0.0.1";
        remote.strUserName = "shop";
        remote.strPassword = password;
        remote.nTimeout = 10;
        remote.nPort = port;
        remote.strRemoteFile = "/orders.csv";
        // The settings reach the page as definition text from Write(), so the page has to parse
        // them as it would stored ones.
        CRemoteFileSitePage page(ReadImportTypes(6), remote.Write(), FALSE, "Remote", 0);
        m_texts.RemoveAll();
        Run(
            page,
            [&](CDialog& d) {
                ClickDlgButton(&d, IDC_RF_TEST);
                results.push_back(page.m_nLastTestResult);
                ClickDlgButton(&d, IDCANCEL);
            },
            [&](CDialog& other) {
                // This callback gets the dialogs that open on top of the page; the captions are
                // collected for the check after the loop.
                captions.push_back(other.GetWindowTextString());
                if (other.GetTemplateId() == IDD_RESULTS) {
                    Picture(other, "dialog-6155-remote-retrieval");
                }
            });
        // The conversion to CString makes this a comparison of text; two plain char pointers would
        // be compared by address.
        if (CString(password) == "pw") {
            EXPECT_EQ(results.back(), 0);
            ASSERT_EQ(Said("has successfully been downloaded"), 1) << (m_texts.GetSize() ? m_texts[0].GetString() : "");
        } else {
            EXPECT_NE(results.back(), 0);
            EXPECT_EQ(Said("has successfully been downloaded"), 0);
        }
    }
    // Exactly one further dialog may open over the two runs together. The assertion stops the test
    // before captions[0] is read from an empty list.
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Remote file retrieval results");
}

// TEST_P bodies run through an instantiation; with Sqlite as the single value each of them runs
// once.
INSTANTIATE_TEST_SUITE_P(Sqlite, ImportTypePagesTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
