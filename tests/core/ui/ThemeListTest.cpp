// The theme list and the "Theme" sub-menu, driven offscreen in a dialog and pictured.
#include <string>
#include <vector>

#include "core/Themes.h"
#include "core/ui/ThemeList.h"
#include "core/ui/ThemesMenu.h"
#include "tests/core/ui/ThemeRows.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Tests the theme list and the theme menu against a theme file that each test writes afresh. List
// tests go through a dialog: the list is filled, changed as a user would change it, saved, and
// loaded again after the table is reset. Menu tests build the sub-menu from the same theme table
// and compare a text description of it. In both, a theme is known by its number in the file and
// not by its position on screen.
const UINT kListId = 2259;
const UINT kManageThemes = 32900;
// Theme n has the command kFirstTheme + n, so theme 7 is 33007; 33000 itself stands for no theme.
const UINT kFirstTheme = 33000;

const DialogControlData kControls[] = {
    {WC_LISTVIEW, "", kListId, 7, 7, 336, 140, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {WC_BUTTON, "OK", IDOK, 239, 153, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {WC_BUTTON, "Cancel", IDCANCEL, 293, 153, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplateData kTemplates[] = {
    {9310, "Themes", 350, 174, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kControls, std::size(kControls)},
};
// The first number is the depth: 0 starts a menu of the bar, 1 is an item in it. The item for
// managing themes matters most, as the theme sub-menu is put directly before it.
const MenuItemData kItems[] = {{0, 0, "&File"},          {1, 32001, "E&xit"}, {0, 0, "&View"},
                               {1, 32010, "&Refresh"},   {1, 0, ""},          {1, kManageThemes, "&Manage Themes"},
                               {1, 32011, "&Options..."}};
const MenuTemplateData kMenus[] = {{9311, kItems, std::size(kItems)}};

class CThemesTestDlg : public CDialog {
public:
    CThemesTestDlg() : CDialog(9310) {}
    CListCtrl m_list;
    // The theme commands received, as full ids and not as theme numbers.
    std::vector<UINT> m_chosen;
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kListId, m_list); }
    void OnTheme(UINT id) { m_chosen.push_back(id); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CThemesTestDlg, CDialog)
ON_COMMAND_RANGE(kFirstTheme, kFirstTheme + THEME_LAST, OnTheme)
END_MESSAGE_MAP()

class ThemeListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
        RegisterMenuTemplates(kMenus, std::size(kMenus));
        // The numbers have gaps, and theme 2 has no Enabled entry, which makes it a disabled one.
        // Theme 100 tests the far end of the table, and the name of theme 5 has an ampersand and
        // accented letters.
        WriteWholeFile(Home() + "QW_Themes.ini",
                       "[Theme1]\r\nName=Blue\r\nStyleFile=Blue Sky.qss\r\nStyleFormat=NORMALBLUE.INI\r\nEnabled=1\r\n"
                       "[Theme2]\r\nName=Silver (off)\r\nStyleFile=silver.qss\r\nStyleFormat=METALLIC.INI\r\n"
                       "[Theme3]\r\nName=Windows\r\nStyleFile=System\r\nStyleFormat=\r\nEnabled=1\r\n"
                       "[Theme5]\r\nName=Crème & Brûlée\r\nStyleFile=creme.qss\r\nStyleFormat=\r\nEnabled=1\r\n"
                       "[Theme7]\r\nName=Dark\r\nStyleFile=dark.qss\r\nStyleFormat=NIGHT.INI\r\nEnabled=1\r\n"
                       "[Theme100]\r\nName=Hundredth\r\nStyleFile=h.qss\r\nStyleFormat=\r\nEnabled=1\r\n");
    }
    // Runs the dialog with the list filled, then step on it.
    void RunDialog(const std::function<void(CThemesTestDlg&)>& step) {
        CThemesTestDlg dlg;
        SetModalDialogHook([&](CDialog&) {
            // Filled inside the hook, because m_list is attached to its window only once the
            // dialog is open.
            FillThemeList(dlg.m_list);
            step(dlg);
        });
        dlg.DoModal();
    }
};

TEST_F(ThemeListTest, ListShowsEveryNamedThemeAndKeepsWhatIsSaved) {
    RunDialog([&](CThemesTestDlg& d) {
        CListCtrl& list = d.m_list;
        EXPECT_EQ(list.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES),
                  static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES));
        ASSERT_EQ(list.GetColumnCount(), 3);
        EXPECT_EQ(list.GetColumnWidth(0), 175);
        EXPECT_EQ(list.GetColumnWidth(1), 161);
        EXPECT_EQ(list.GetColumnWidth(2), 152);
        // Disabled themes and theme 100 are listed; the gaps of the file are not.
        EXPECT_EQ(ThemeRows(list), (std::vector<std::string>{"[x] Blue|Blue Sky.qss|NORMALBLUE.INI",
                                                             "[ ] Silver (off)|silver.qss|METALLIC.INI",
                                                             "[x] Windows|System|", "[x] Crème & Brûlée|creme.qss|",
                                                             "[x] Dark|dark.qss|NIGHT.INI", "[x] Hundredth|h.qss|"}));
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/ThemeList.png"));

        // As the Themes Manager leaves it: widths changed, one row edited, the last three deleted.
        list.SetColumnWidth(0, 220);
        list.SetColumnWidth(2, 90);
        // Rows count from 0 over the listed themes: row 1 is theme 2 and row 2 is theme 3.
        list.SetCheck(1, TRUE);
        list.SetItemText(2, 0, "Windows Classic");
        // The rows below move up after each deletion, so deleting index 3 three times removes rows
        // 3, 4 and 5.
        for (int i = 0; i < 3; ++i) list.DeleteItem(3);
        SaveThemeList(list);
    });
    const ThemeEntry* table = GetThemeTable();
    // The table is indexed by theme number, so the edits of rows 1 and 2 appear at 2 and 3. Theme
    // 5 was row 3 and has lost its name.
    EXPECT_TRUE(table[2].Enabled);
    EXPECT_STREQ(table[3].Name, "Windows Classic");
    EXPECT_TRUE(table[5].Name.IsEmpty());
    // Deleted themes must vanish from the file with their section headers, or they could come back
    // on the next load.
    const std::string file = ReadWholeFile(Home() + "QW_Themes.ini");
    for (const char* gone : {"[Theme5]", "[Theme7]", "[Theme100]", "Dark"})
        EXPECT_EQ(file.find(gone), std::string::npos) << gone;

    ResetThemeTable();  // as the next start of the program
    RunDialog([&](CThemesTestDlg& d) {
        // The changed widths come back from storage; the middle column was not touched and keeps
        // its 161.
        EXPECT_EQ(d.m_list.GetColumnWidth(0), 220);
        EXPECT_EQ(d.m_list.GetColumnWidth(1), 161);
        EXPECT_EQ(d.m_list.GetColumnWidth(2), 90);
        EXPECT_EQ(ThemeRows(d.m_list), (std::vector<std::string>{"[x] Blue|Blue Sky.qss|NORMALBLUE.INI",
                                                                 "[x] Silver (off)|silver.qss|METALLIC.INI",
                                                                 "[x] Windows Classic|System|"}));
    });
}

TEST_F(ThemeListTest, MenuOffersNoneAndTheEnabledThemesAndIsRebuiltInPlace) {
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(9311));
    BuildThemesMenu(&bar, kManageThemes, kFirstTheme, 7);  // a name's "&" is doubled so that it shows
    // Theme 2 is missing because it is disabled, and theme 100 is missing although it is enabled.
    // Only theme 7, passed as the current one, carries the mark.
    EXPECT_EQ(DescribeMenu(*bar.GetSubMenu(1)),
              "&Refresh(32010) - Theme(33000)[None(33000) Blue(33001) Windows(33003) Crème && Brûlée(33005) "
              "Dark(33007)*o] &Manage Themes(32900) &Options...(32011)");

    // Rebuilt after a change: still one sub-menu, in the same place; a current theme not in it checks nothing.
    GetThemeTable()[1].Enabled = false;
    // The change was made in the table and not in the file, so the menu is built from the table.
    // The current theme is now THEME_LAST, which has no item to mark.
    BuildThemesMenu(&bar, kManageThemes, kFirstTheme, THEME_LAST);
    EXPECT_EQ(DescribeMenu(*bar.GetSubMenu(1)),
              "&Refresh(32010) - Theme(33000)[None(33000) Windows(33003) Crème && Brûlée(33005) Dark(33007)] "
              "&Manage Themes(32900) &Options...(32011)");
    BuildThemesMenu(&bar, kManageThemes, kFirstTheme, THEME_NONE);
    // Position 2 follows the refresh item and the separator. It is still the sub-menu after three
    // builds, so each build replaced the one before.
    CMenu* themes = bar.GetSubMenu(1)->GetSubMenu(2);
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(DescribeMenu(*themes), "None(33000)*o Windows(33003) Crème && Brûlée(33005) Dark(33007)");
    EXPECT_TRUE(SaveMenuImage(*themes, CString(TVLO_TEST_OUTPUT_DIR) + "/ThemesMenu.png"));

    // Chosen from the menu shown over the dialog: the theme's command reaches the dialog.
    RunDialog([&](CThemesTestDlg& d) {
        // Blue is disabled by now, so the items are None, Windows, Crème and Dark; index 3 is Dark
        // with the id 33007.
        SetPopupMenuHook([](const CMenu& m) { return m.m_items[2].popup->m_items[3].id; });
        EXPECT_TRUE(bar.GetSubMenu(1)->TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &d));
        // Lets a posted command reach OnTheme before the list is checked.
        PumpMessages(10);
        EXPECT_EQ(d.m_chosen, (std::vector<UINT>{kFirstTheme + 7}));
    });
}

}  // namespace
