// Tests of every dialog with an anchored layout: resized larger and smaller, and
// opened again at the remembered size, no controls overlap or leave the dialog.
#include <functional>
#include <memory>

#include "core/ProductGeneration.h"
#include "core/ui/CommandLineHelpDlg.h"
#include "core/ui/LoggedOnDialogs.h"
#include "core/ui/MessageWindow.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "core/ui/ResultsDlg.h"
#include "core/ui/SaveSettingsDlg.h"
#include "core/ui/ThemeEditorDlg.h"
#include "core/ui/ThemesManagerDlg.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

struct Placed {
    int id;
    CRect rect;
    bool groupBox;
};

// The visible controls of a dialog, in its client coordinates.
std::vector<Placed> VisibleControls(CWnd& dialog) {
    std::vector<Placed> out;
    for (HWND h : GetChildWindows(dialog.m_hWnd)) {
        CWnd* control = CWnd::FromHandle(h);
        if (!control || !control->IsWindowVisible()) continue;
        CRect r;
        control->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        const bool group =
            control->GetControlClass() == WC_BUTTON && (control->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX;
        out.push_back({control->GetDlgCtrlID(), r, group});
    }
    return out;
}

bool Inside(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Every control inside the client area; two controls overlap only when one is a
// group box that holds the other whole.
void ExpectSoundLayout(CWnd& dialog, const char* name, const char* step) {
    CRect client;
    dialog.GetClientRect(&client);
    const std::vector<Placed> controls = VisibleControls(dialog);
    for (size_t i = 0; i < controls.size(); ++i) {
        const Placed& a = controls[i];
        EXPECT_TRUE(Inside(a.rect, client)) << name << " " << step << ": control " << a.id << " leaves the dialog";
        EXPECT_GT(a.rect.Width(), 0) << name << " " << step << ": control " << a.id;
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Placed& b = controls[j];
            const bool apart = a.rect.right <= b.rect.left || b.rect.right <= a.rect.left ||
                               a.rect.bottom <= b.rect.top || b.rect.bottom <= a.rect.top;
            if (apart) continue;
            const bool held = (a.groupBox && Inside(b.rect, a.rect)) || (b.groupBox && Inside(a.rect, b.rect));
            EXPECT_TRUE(held) << name << " " << step << ": controls " << a.id << " and " << b.id << " overlap";
        }
    }
}

// Resizes smaller and larger than designed, leaving the dialog larger.
void ResizeAndCheck(CWnd& dialog, const char* name) {
    CRect designed;
    dialog.GetClientRect(&designed);
    ExpectSoundLayout(dialog, name, "as designed");
    struct Step {
        int dw, dh;
        const char* text;
    };
    const Step steps[] = {
        {-50, -50, "50 smaller"}, {100, 0, "100 wider"}, {0, 100, "100 higher"}, {100, 100, "100 larger"}};
    for (const Step& s : steps) {
        ResizeWindowClient(&dialog, designed.Width() + s.dw, designed.Height() + s.dh);
        ExpectSoundLayout(dialog, name, s.text);
    }
    CString png = CString(TVLO_TEST_OUTPUT_DIR) + "/Grown-" + name + ".png";
    png.Replace(" ", "");
    SaveWindowImage(&dialog, png);
}

struct AnchoredDialog {
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
};

class AnchoredDialogsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetProductGeneration(30);
    }
    CStringArray m_lines, m_computers;
};

}  // namespace

TEST_F(AnchoredDialogsTest, ResizedDialogsKeepTheirControlsApartAndInside) {
    m_lines.Add("A line of results");
    m_computers.Add("SHOP-PC");
    m_computers.Add("OFFICE-PC");
    const AnchoredDialog dialogs[] = {
        {"Computers logged on",
         [this] { return std::make_unique<CLoggedOnDlg>("/tmp", nullptr, nullptr, m_computers, 1); }},
        {"Results", [this] { return std::make_unique<CResultsDlg>(&m_lines, "Results", nullptr); }},
        {"Show Message", [] { return std::make_unique<CShowMessageDlg>("A message"); }},
        {"Save Settings", [] { return std::make_unique<CSaveSettingsDlg>(true, nullptr); }},
        {"Command line help", [] { return std::make_unique<CCommandLineHelpDlg>(nullptr); }},
        {"Program to open a file",
         [] {
             return std::make_unique<CProgramsToRunDlg>("/tmp/orders.csv", "LogViewer", "Select program to view log");
         }},
    };
    for (const AnchoredDialog& d : dialogs) {
        CRect grown;
        std::unique_ptr<CDialog> first = d.make();
        SetModalDialogHook([&](CDialog& dlg) {
            ResizeAndCheck(dlg, d.name);
            dlg.GetClientRect(&grown);
        });
        first->DoModal();
        // The next time it opens at the remembered size, laid out the same way.
        std::unique_ptr<CDialog> again = d.make();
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
    ASSERT_TRUE(linked.Create(IDD_MESSAGE_WINDOW));
    ResizeAndCheck(linked, "Message window");
    linked.DestroyWindow();
}

TEST_F(AnchoredDialogsTest, FixedThemeDialogsKeepTheirControlsApartAndInside) {
    CThemesManagerDlg manager;
    int checked = 0;
    SetModalDialogHook([&](CDialog& dlg) {
        ExpectSoundLayout(dlg, "Themes Manager", "as designed");
        ++checked;
        CThemeEditorDlg editor(&manager.m_list, false, -1, &dlg);
        editor.m_strStyleFile = "Office.qss";
        SetModalDialogHook([&](CDialog& e) {
            ExpectSoundLayout(e, "Theme Editor", "as designed");
            ++checked;
        });
        editor.DoModal();
    });
    manager.DoModal();
    EXPECT_EQ(checked, 2);
}
