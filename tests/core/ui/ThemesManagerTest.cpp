// The Themes Manager and the Theme Editor over the shipped themes, driven offscreen through their controls: a
// row's theme restyles the application at once, and the list is saved by OK only.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/FileHelpers.h"
#include "core/Themes.h"
#include "core/ui/ThemeEditorDlg.h"
#include "core/ui/ThemeProgramResources.h"
#include "core/ui/ThemesManagerDlg.h"
#include "platform/ui/SkinManager.h"
#include "tests/core/ui/ThemeRows.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

const std::vector<std::string> kShipped = {"[x] System|System|", "[x] Office Blue|Office.qss|NORMALBLUE.INI",
                                           "[x] Office Black|Office.qss|NORMALBLACK.INI",
                                           "[x] Office Silver|Office.qss|NORMALSILVER.INI", "[x] Night|Night.qss|"};

CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png"; }

bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsWindowEnabled(); }

class ThemesManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetMessageBoxHook([this](const CString& text, const CString&, UINT) {
            m_messages.push_back(text.str());
            return IDOK;
        });
    }
    // Runs the manager with the step; each Theme Editor that opens takes the next editor step.
    INT_PTR RunManager(const std::function<void(CThemesManagerDlg&)>& step) {
        CThemesManagerDlg dlg;
        SetModalDialogHook([&](CDialog& d) {
            if (d.GetTemplateId() == IDD_THEME_EDITOR) {
                ASSERT_FALSE(m_editorSteps.empty());
                auto editorStep = m_editorSteps.front();
                m_editorSteps.pop_front();
                editorStep(static_cast<CThemeEditorDlg&>(d));
                return;
            }
            step(dlg);
        });
        return dlg.DoModal();
    }
    std::deque<std::function<void(CThemeEditorDlg&)>> m_editorSteps;
    std::vector<std::string> m_messages;
};

TEST_F(ThemesManagerTest, ChoosingARowRestylesTheApplicationAtOnce) {
    const std::string savedFile = ReadWholeFile(GetProgramFilePath("QW_Themes.ini"));
    EXPECT_EQ(RunManager([&](CThemesManagerDlg& d) {
                  EXPECT_EQ(ThemeRows(d.m_list), kShipped);
                  EXPECT_FALSE(Enabled(d, IDC_THEME_DELETE));  // nothing selected
                  ClickDlgButton(&d, IDC_THEME_COPY);          // nor copied or edited: no editor opens
                  ClickDlgButton(&d, IDC_THEME_EDIT);
                  EXPECT_TRUE(GetLoadedSkinSheet().IsEmpty());
                  ASSERT_TRUE(SaveWindowImage(&d, Picture("ThemesManager-System")));

                  SelectListItem(&d, IDC_THEME_LIST, 1);
                  PumpMessages();
                  EXPECT_NE(GetLoadedSkinSheet().Find("#dbe7f5"), -1);  // Office Blue
                  EXPECT_EQ(GetLoadedSkinSheet().Find("#3b3b3b"), -1);
                  EXPECT_TRUE(Enabled(d, IDC_THEME_DELETE));
                  ASSERT_TRUE(SaveWindowImage(&d, Picture("ThemesManager-OfficeBlue")));
                  EXPECT_NE(ReadWholeFile(Picture("ThemesManager-System")),
                            ReadWholeFile(Picture("ThemesManager-OfficeBlue")));

                  // Unticking a row shows that row's theme too.
                  d.m_list.SetCheck(2, FALSE);
                  EXPECT_NE(GetLoadedSkinSheet().Find("#3b3b3b"), -1);  // Office Black
                  SelectListItem(&d, IDC_THEME_LIST, 4);
                  EXPECT_NE(GetLoadedSkinSheet().Find("#1d2330"), -1);  // Night, one sheet without a format

                  // The native look's row: shown, and it cannot be deleted.
                  SelectListItem(&d, IDC_THEME_LIST, 0);
                  EXPECT_TRUE(GetLoadedSkinSheet().IsEmpty());
                  EXPECT_FALSE(Enabled(d, IDC_THEME_DELETE));
                  d.OnDelete();
                  EXPECT_EQ(d.m_list.GetItemCount(), 5);
                  ClickDlgButton(&d, IDCANCEL);
              }),
              IDCANCEL);
    // Cancel keeps the file as it was.
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("QW_Themes.ini")), savedFile);
}

TEST_F(ThemesManagerTest, NewCopyEditAndDeleteAreKeptByOk) {
    // Copy of Office Blue: the editor proposes "_Copy" with the same file and format, listing the file's formats.
    m_editorSteps.push_back([&](CThemeEditorDlg& e) {
        EXPECT_EQ(e.GetDlgItemTextString(IDC_THEME_NAME), "Office Blue_Copy");
        EXPECT_EQ(e.GetDlgItemTextString(IDC_THEME_STYLE_FILE), "Office.qss");
        ASSERT_EQ(e.m_formats.GetCount(), 3);  // THEMES_INI is not a format
        EXPECT_EQ(e.m_formats.GetCurSel(), 0);
        EXPECT_TRUE(Enabled(e, IDC_THEME_FORMAT));
        EXPECT_TRUE(SaveWindowImage(&e, Picture("ThemeEditor")));
        ClickDlgButton(&e, IDOK);
    });
    // Edit of the copy: another row's name is refused, its own accepted; a format chosen shows at once.
    m_editorSteps.push_back([&](CThemeEditorDlg& e) {
        TypeDlgItemText(&e, IDC_THEME_NAME, "Office Black");
        ClickDlgButton(&e, IDOK);
        EXPECT_TRUE(e.IsRunningModal());
        SelectListItem(&e, IDC_THEME_FORMAT, 2);
        EXPECT_NE(GetLoadedSkinSheet().Find("#e9e9ef"), -1);  // Office Silver
        TypeDlgItemText(&e, IDC_THEME_NAME, "  Office Blue_Copy ");
        ClickDlgButton(&e, IDOK);
        EXPECT_FALSE(e.IsRunningModal());
    });
    // New: a name and a style file are needed; the file comes from the chooser, by its name.
    m_editorSteps.push_back([&](CThemeEditorDlg& e) {
        ClickDlgButton(&e, IDOK);
        TypeDlgItemText(&e, IDC_THEME_NAME, "Mine");
        ClickDlgButton(&e, IDOK);
        EXPECT_TRUE(e.IsRunningModal());
        // A style file typed in: its formats are listed once the box loses the focus.
        FocusDlgItem(&e, IDC_THEME_STYLE_FILE);
        TypeDlgItemText(&e, IDC_THEME_STYLE_FILE, "Office.qss");
        EXPECT_EQ(e.m_formats.GetCount(), 0);
        FocusDlgItem(&e, IDC_THEME_NAME);
        EXPECT_EQ(e.m_formats.GetCount(), 3);
        EXPECT_TRUE(Enabled(e, IDC_THEME_FORMAT));
        TypeDlgItemText(&e, IDC_THEME_STYLE_FILE, "");
        CString offered;
        SetFileDialogHook([&](bool open, bool, CString& path) {
            EXPECT_TRUE(open);
            offered = path;
            path = GetProgramFilePath("Themes/Night.qss");
            return IDOK;
        });
        ClickDlgButton(&e, IDC_THEME_BROWSE);
        SetFileDialogHook(nullptr);
        EXPECT_EQ(offered, GetProgramFilePath("Themes/*.qss"));
        EXPECT_EQ(e.GetDlgItemTextString(IDC_THEME_STYLE_FILE), "Night.qss");
        EXPECT_EQ(e.m_formats.GetCount(), 0);
        EXPECT_FALSE(Enabled(e, IDC_THEME_FORMAT));
        EXPECT_NE(GetLoadedSkinSheet().Find("#1d2330"), -1);
        // Closed while the style file box has the focus: the trimmed texts are kept.
        FocusDlgItem(&e, IDC_THEME_STYLE_FILE);
        TypeDlgItemText(&e, IDC_THEME_STYLE_FILE, " Night.qss ");
        ClickDlgButton(&e, IDOK);
    });
    // A second copy of the copy under a name in use, then cancelled: nothing is added.
    m_editorSteps.push_back([&](CThemeEditorDlg& e) {
        TypeDlgItemText(&e, IDC_THEME_NAME, "Night");
        ClickDlgButton(&e, IDOK);
        ClickDlgButton(&e, IDCANCEL);
    });
    EXPECT_EQ(RunManager([&](CThemesManagerDlg& d) {
                  SelectListItem(&d, IDC_THEME_LIST, 1);
                  ClickDlgButton(&d, IDC_THEME_COPY);
                  DoubleClickListItem(&d, IDC_THEME_LIST, 5);
                  ClickDlgButton(&d, IDC_THEME_NEW);
                  SelectListItem(&d, IDC_THEME_LIST, 6);
                  ClickDlgButton(&d, IDC_THEME_COPY);
                  SelectListItem(&d, IDC_THEME_LIST, 3);
                  ClickDlgButton(&d, IDC_THEME_DELETE);
                  EXPECT_TRUE(m_editorSteps.empty());
                  ClickDlgButton(&d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(m_messages, (std::vector<std::string>{
                              "That theme name has already been used, please enter a different name",
                              "Please enter a name for this theme", "Please specify the style file for this theme",
                              "That theme name has already been used, please enter a different name"}));
    ResetThemeTable();  // as the next start of the program
    RunManager([&](CThemesManagerDlg& d) {
        EXPECT_EQ(ThemeRows(d.m_list), (std::vector<std::string>{kShipped[0], kShipped[1], kShipped[2], kShipped[4],
                                                                 "[x] Office Blue_Copy|Office.qss|NORMALSILVER.INI",
                                                                 "[x] Mine|Night.qss|"}));
    });
}

}  // namespace
