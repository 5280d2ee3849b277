// Tests of the command-line parser, its help dialog and the colour button.
#include "core/CommandLine.h"
#include "core/ui/ColourButton.h"
#include "core/ui/CommandLineHelpDlg.h"
#include "core/ui/CoreResources.h"
#include "platform/File.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

#include <QImage>

namespace {

// An empty set of known names puts no limit on which words count as switches; most cases below
// rely on that default.
CPellorisCommandLineInfo Parse(std::initializer_list<const char*> words, std::set<CString> known = {}) {
    CStringArray args;
    // The first word stands for the program's own name, as in argv[0]. Without it the first real
    // argument would take that place.
    args.Add("QW_TVLO");
    for (const char* w : words) args.Add(w);
    CPellorisCommandLineInfo info;
    ParseCommandLineArgs(args, info, known);
    return info;
}

// The marker keeps a missing option apart from one that is present, whose value is "TRUE" when no
// word followed it.
CString Option(const CPellorisCommandLineInfo& info, const char* name) {
    CString value;
    return info.GetOption(name, value) ? value : CString("<none>");
}

}  // namespace

TEST(CommandLine, SwitchesTakeTheWordThatFollows) {
    struct Case {
        std::initializer_list<const char*> words;
        const char* name;
        const char* expected;
    };
    // A switch takes at most one word: in "-T a b", T gets "a" and "b" is not stored as an option.
    // When a switch is repeated the last one wins, even if it has no value, so "-Q 1 -Q" gives
    // "TRUE". Names are case-sensitive, so "-B" does not answer to "b".
    const Case cases[] = {
        {{"-B", "-W", "1234", "-I", "2"}, "B", "TRUE"},
        {{"-B", "-W", "1234", "-I", "2"}, "W", "1234"},
        {{"-B", "-W", "1234", "-I", "2"}, "I", "2"},
        {{"-S", "My Shop"}, "S", "My Shop"},
        {{"-F", "-X"}, "F", "TRUE"},
        {{"-F", "-X"}, "X", "TRUE"},
        {{"-T", "a", "b"}, "T", "a"},
        {{"-T", "a", "b"}, "b", "<none>"},
        {{"-Q", "1", "-Q", "2"}, "Q", "2"},
        {{"-Q", "1", "-Q"}, "Q", "TRUE"},
        {{"-B"}, "b", "<none>"},
        {{"/B", "/home/me/orders.csv"}, "B", "/home/me/orders.csv"},
        {{"-Site", "x"}, "Site", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(Option(Parse(c.words), c.name), c.expected) << c.name;
    // With the program's own switch names, a path that starts with "/" is never a switch.
    CPellorisCommandLineInfo info = Parse({"/S", "/home", "-X"}, {"S", "X"});
    // "/S" is in the known set and acts as a switch, while "/home" is not and so becomes its
    // value.
    EXPECT_EQ(Option(info, "S"), "/home");
    EXPECT_EQ(Option(info, "home"), "<none>");
}

namespace {

// Control 1400 is an ordinary push button in the template. It becomes a colour button only when
// the dialog attaches m_colour to it.
const DialogControlData kControls[] = {
    {WC_BUTTON, "", 1400, 7, 7, 40, 14, BS_PUSHBUTTON},
    {WC_BUTTON, "OK", IDOK, 60, 7, 50, 14, BS_DEFPUSHBUTTON},
};
const DialogTemplateData kTemplates[] = {
    {9401, "Colours", 117, 28, WS_CAPTION, "MS Shell Dlg", 8, kControls, std::size(kControls)}};

class CColourDlg : public CDialog {
public:
    // The number has to match the template registered in SetUp.
    CColourDlg() : CDialog(9401) {}
    CColourButton m_colour;
    // Attaches m_colour to the button's window. Until this has run, m_colour has no window to
    // paint or to click.
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 1400, m_colour); }
};

class CommandLineDialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterCoreResources();
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
    }
};

}  // namespace

TEST_F(CommandLineDialogTest, HelpDialogShowsTheHelpPageOrAnErrorPage) {
    CCommandLineHelpDlg dlg;
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_NE(dlg.m_browser.GetLocationURL().Find("Help/TarvelloOrdersCL.html"), -1);
        EXPECT_NE(dlg.m_browser.GetPageText().Find("Batch mode"), -1);
        SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/CommandLineHelp.png");
    });
    dlg.DoModal();

    // Removes the page from the test's home folder, so the second dialog has to show its error
    // page. That page must not reveal the name of the file that was not found.
    DeleteFile(Home() + "Help/TarvelloOrdersCL.html");
    CCommandLineHelpDlg missing;
    SetModalDialogHook([&](CDialog&) {
        const CString page = missing.m_browser.GetPageText();
        EXPECT_NE(page.Find("There is no help page for this yet."), -1) << page.GetString();
        EXPECT_EQ(page.Find("TarvelloOrdersCL"), -1) << page.GetString();
    });
    missing.DoModal();
}

TEST_F(CommandLineDialogTest, ColourButtonPicksOnlyWhenAllowedAndChanged) {
    CColourDlg dlg;
    // The hook captures these by reference, so changing them between clicks changes how the next
    // colour dialog answers.
    int asked = 0;
    COLORREF answer = 0;
    int button = IDOK;
    SetColourDialogHook([&](COLORREF& colour) {
        ++asked;
        colour = answer;
        return button;
    });
    SetModalDialogHook([&](CDialog& d) {
        dlg.m_colour.SetColour(RGB(10, 20, 30));
        dlg.m_colour.EnablePicking(false);
        ClickDlgButton(&d, 1400);
        // With picking switched off, the click must not even open the colour dialog.
        EXPECT_EQ(asked, 0);
        dlg.m_colour.EnablePicking(true);
        answer = RGB(200, 0, 0);
        // The hook writes the new colour even when it answers Cancel, so the button has to go by
        // the result and ignore the colour it was handed.
        button = IDCANCEL;
        ClickDlgButton(&d, 1400);
        EXPECT_EQ(dlg.m_colour.GetColour(), RGB(10, 20, 30));
        button = IDOK;
        ClickDlgButton(&d, 1400);
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(dlg.m_colour.GetColour(), RGB(200, 0, 0));

        CString png = CString(TVLO_TEST_OUTPUT_DIR) + "/ColourButton.png";
        ASSERT_TRUE(SaveWindowImage(&d, png));
        QImage image(QString::fromUtf8(png.GetString()));
        CRect r;
        dlg.m_colour.GetWindowRect(&r);
        // The pixels are looked up in client coordinates, so the button's screen rectangle is
        // converted first.
        d.ScreenToClient(&r);
        QRgb centre = image.pixel(r.left + r.Width() / 2, r.top + r.Height() / 2);
        EXPECT_EQ(qRed(centre), 200);
        EXPECT_EQ(qGreen(centre), 0);
        // Around the colour a raised push-button face: light at the top left, dark at the bottom right.
        auto colour = [&](int x, int y) {
            QRgb p = image.pixel(x, y);
            return RGB(qRed(p), qGreen(p), qBlue(p));
        };
        // The right and bottom of a rectangle lie just outside it, so right - 4 is the fourth
        // pixel from the right, matching left + 3, the fourth from the left.
        EXPECT_EQ(colour(r.left + 3, r.top + 3), GetSysColor(COLOR_3DLIGHT));
        EXPECT_EQ(colour(r.right - 4, r.bottom - 4), GetSysColor(COLOR_3DDKSHADOW));
        EXPECT_EQ(colour(r.right - 5, r.bottom - 5), GetSysColor(COLOR_BTNSHADOW));
    });
    dlg.DoModal();
}
