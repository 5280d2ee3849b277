// Tests of every dialog with an anchored layout: resized larger and smaller, and
// opened again at the remembered size, no controls overlap or leave the dialog.
#include <functional>
#include <memory>

#include "core/ProductGeneration.h"
#include "core/ui/CommandLineHelpDlg.h"
#include "core/ui/LoggedOnDialogs.h"
#include "core/ui/MessageWindow.h"
#include "core/ui/PrintApplicationDlg.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "core/ui/ResultsDlg.h"
#include "core/ui/SaveSettingsDlg.h"
#include "core/ui/ThemeEditorDlg.h"
#include "core/ui/ThemesManagerDlg.h"
#include "platform/ui/PrintDialog.h"
#include "tests/support/FakeTools.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Resizes smaller and larger than designed, leaving the dialog larger.
void ResizeAndCheck(CWnd& dialog, const char* name) {
    // The designed size is taken before the first resize, because every step below is worked out
    // from it.
    CRect designed;
    dialog.GetClientRect(&designed);
    ExpectSoundLayout(dialog, name, "as designed");
    struct Step {
        int dw, dh;
        const char* text;
    };
    // Each step is an offset from the designed size and not from the step before. A client area of
    // 400 by 300 therefore goes to 350 by 250, 500 by 300, 400 by 400 and 500 by 400. The last
    // step must stay the largest, since the caller reads the size left behind as the one to be
    // remembered.
    const Step steps[] = {
        {-50, -50, "50 smaller"}, {100, 0, "100 wider"}, {0, 100, "100 higher"}, {100, 100, "100 larger"}};
    for (const Step& s : steps) {
        ResizeWindowClient(&dialog, designed.Width() + s.dw, designed.Height() + s.dh);
        ExpectSoundLayout(dialog, name, s.text);
    }
    // The dialog's name becomes part of the file name without its spaces, so "Show Message" is
    // saved as Grown-ShowMessage.png.
    CString png = CString(TVLO_TEST_OUTPUT_DIR) + "/Grown-" + name + ".png";
    png.Replace(" ", "");
    SaveWindowImage(&dialog, png);
}

struct AnchoredDialog {
    const char* name;
    // A factory and not a finished dialog, because the test needs two separate objects of the same
    // kind: one to resize and one to reopen.
    std::function<std::unique_ptr<CDialog>()> make;
};

class AnchoredDialogsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetProductGeneration(30);
    }
    // The fixture owns these lists so that they outlive the dialogs. The results dialog is given a
    // pointer to m_lines.
    CStringArray m_lines, m_computers;
};

}  // namespace

TEST_F(AnchoredDialogsTest, ResizedDialogsKeepTheirControlsApartAndInside) {
    m_lines.Add("A line of results");
    m_computers.Add("SHOP-PC");
    m_computers.Add("OFFICE-PC");
    CFakeTools printers;  // one printer for the print-setup dialog (fixed size: checked as designed)
    // The canned replies have to be in place before the print-setup dialog is made in the loop,
    // and the object stays in scope until the last dialog has closed.
    printers.Add("lpstat", "echo Office_Laser\n");
    printers.Add("lpoptions", "echo \"device-uri=ipp://printhost/printers/Office_Laser media=A4\"\n");
    const AnchoredDialog dialogs[] = {
        {"Computers logged on",
         [this] { return std::make_unique<CLoggedOnDlg>("/tmp", nullptr, nullptr, m_computers, 1); }},
        {"Results", [this] { return std::make_unique<CResultsDlg>(&m_lines, "Results", nullptr); }},
        {"Show Message", [] { return std::make_unique<CShowMessageDlg>("A message"); }},
        {"Save Settings", [] { return std::make_unique<CSaveSettingsDlg>(true, nullptr); }},
        {"Command line help", [] { return std::make_unique<CCommandLineHelpDlg>(nullptr); }},
        {"Application to use for printing", [] { return std::make_unique<CPrintApplicationDlg>(nullptr); }},
        {"Print Setup", [] { return std::make_unique<CPrintDialog>(TRUE); }},
        {"Program to open a file",
         [] {
             return std::make_unique<CProgramsToRunDlg>("/tmp/orders.csv", "LogViewer", "Select program to view log");
         }},
    };
    for (const AnchoredDialog& d : dialogs) {
        // Declared outside both hooks, because it carries the final size of the first dialog over
        // to the check on the second.
        CRect grown;
        std::unique_ptr<CDialog> first = d.make();
        // The hook is set before DoModal, which does not return until the dialog has ended. The
        // size is read after ResizeAndCheck, so it is that of the "100 larger" step.
        SetModalDialogHook([&](CDialog& dlg) {
            ResizeAndCheck(dlg, d.name);
            dlg.GetClientRect(&grown);
        });
        first->DoModal();
        // The next time it opens at the remembered size, laid out the same way.
        std::unique_ptr<CDialog> again = d.make();
        // This replaces the first hook before the second dialog runs. With the old hook still set,
        // the reopened dialog would be resized again and nothing would be compared.
        SetModalDialogHook([&](CDialog& dlg) {
            CRect client;
            dlg.GetClientRect(&client);
            EXPECT_EQ(client.Width(), grown.Width()) << d.name;
            EXPECT_EQ(client.Height(), grown.Height()) << d.name;
            ExpectSoundLayout(dlg, d.name, "reopened");
        });
        again->DoModal();
    }
}

TEST_F(AnchoredDialogsTest, MessageWindowWithALinkKeepsItsControlsApart) {
    CMessageWindow linked("Saved the export file", "Caption", "Open folder", "/tmp/exports", nullptr);
    // This window is created without a modal loop, so no hook is needed, but the test has to
    // destroy it itself. The assertion ends the test on failure, because the resizing below needs
    // a real window.
    ASSERT_TRUE(linked.Create(IDD_MESSAGE_WINDOW));
    ResizeAndCheck(linked, "Message window");
    linked.DestroyWindow();
}

TEST_F(AnchoredDialogsTest, FixedThemeDialogsKeepTheirControlsApartAndInside) {
    CThemesManagerDlg manager;
    // Counts the hooks that really ran. Without it, a dialog that never opened would skip its
    // checks and the test would still pass.
    int checked = 0;
    SetModalDialogHook([&](CDialog& dlg) {
        ExpectSoundLayout(dlg, "Themes Manager", "as designed");
        ++checked;
        // The editor works on the manager's own list and has the manager as its parent, so it is
        // opened from inside the manager's hook, while that dialog still exists.
        CThemeEditorDlg editor(&manager.m_list, false, -1, &dlg);
        editor.m_strStyleFile = "Office.qss";
        // The hook is replaced before the editor opens, so that the editor gets its own check and
        // does not run the manager's hook again.
        SetModalDialogHook([&](CDialog& e) {
            ExpectSoundLayout(e, "Theme Editor", "as designed");
            ++checked;
        });
        editor.DoModal();
    });
    manager.DoModal();
    EXPECT_EQ(checked, 2);
}
