// Tests of menus edited by command: inserting sub-menus, removing items, radio checks, and the Qt menus shown.
#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <map>
#include <string>

#include "UiTestMain.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiInternal.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The first number is the depth: a depth 1 entry belongs to the nearest depth 0 entry above it. So
// the bar holds File at index 0 and View at index 1, and the entry with id 0 and no text is
// described as "-".
const MenuItemData kItems[] = {
    {0, 0, "&File"},        {1, 40001, "&Open"}, {1, 40002, "E&xit"},         {0, 0, "&View"},
    {1, 40010, "&Toolbar"}, {1, 0, ""},          {1, 40020, "&Manage Themes"}};
const MenuTemplateData kMenus[] = {{9060, kItems, std::size(kItems)}};

class MenuTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The template must be registered before LoadMenu asks for 9060.
        RegisterMenuTemplates(kMenus, std::size(kMenus));
        ASSERT_TRUE(bar.LoadMenu(9060));
    }
    // A sub-menu of id 500 with items 500 to 503.
    void InsertChoices(UINT before) {
        CMenu choices;
        choices.CreatePopupMenu();
        for (UINT id = 500; id <= 503; ++id) choices.AppendMenu(MF_STRING, id, ("C" + std::to_string(id)).c_str());
        // A failed ASSERT_ leaves only this helper; the calling test goes on. MF_BYCOMMAND makes
        // `before` a command id, so 40020 places the sub-menu inside View, just ahead of that
        // item, at index 2.
        ASSERT_TRUE(bar.InsertMenu(before, MF_BYCOMMAND | MF_POPUP, 500, "Choice", &choices));
        EXPECT_EQ(choices.GetMenuItemCount(), 0);  // its items moved into the bar's sub-menu
    }
    CMenu bar;
};

TEST_F(MenuTest, InsertAndRemoveFindTheCommandInSubMenus) {
    InsertChoices(40020);
    EXPECT_EQ(DescribeMenu(*bar.GetSubMenu(1)),
              "&Toolbar(40010) - Choice(500)[C500(500) C501(501) C502(502) C503(503)] "
              "&Manage Themes(40020)");
    EXPECT_FALSE(bar.InsertMenu(49999, MF_BYCOMMAND, 41000, "Nowhere"));
    ASSERT_TRUE(bar.InsertMenu(0, MF_BYPOSITION, 41001, "Top"));
    // Position 99 lies past the last entry and appends. The bar is now Top, File, View, End, which
    // is why View is read at index 2 from here on.
    ASSERT_TRUE(bar.InsertMenu(99, MF_BYPOSITION, 41002, "End"));
    EXPECT_STREQ(bar.GetMenuString(0), "Top");
    EXPECT_STREQ(bar.GetMenuString(bar.GetMenuItemCount() - 1), "End");

    // The sub-menu's own id is found before the item of the same id inside it: the whole sub-menu goes.
    ASSERT_TRUE(bar.RemoveMenu(500, MF_BYCOMMAND));
    EXPECT_EQ(DescribeMenu(*bar.GetSubMenu(2)), "&Toolbar(40010) - &Manage Themes(40020)");
    // The inner item 500 went with its sub-menu, so a second removal finds nothing.
    EXPECT_FALSE(bar.RemoveMenu(500, MF_BYCOMMAND));
    ASSERT_TRUE(bar.RemoveMenu(40002, MF_BYCOMMAND));
    EXPECT_EQ(DescribeMenu(*bar.GetSubMenu(1)), "&Open(40001)");
    // Takes Top away again and leaves File, View and End; the refused position 10 must not change
    // that count of 3.
    ASSERT_TRUE(bar.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(bar.RemoveMenu(10, MF_BYPOSITION));
    EXPECT_EQ(bar.GetMenuItemCount(), 3);
}

TEST_F(MenuTest, RadioCheckMovesWithinTheRangeOfTheMenuHoldingTheItem) {
    InsertChoices(40020);
    bar.GetSubMenu(1)->CheckMenuItem(40010, MF_CHECKED);  // outside the range: stays
    CMenu* choices = bar.GetSubMenu(1)->GetSubMenu(2);
    ASSERT_NE(choices, nullptr);
    // 500 names the sub-menu too, but only command items take the check.
    EXPECT_TRUE(bar.CheckMenuRadioItem(500, 600, 500, MF_BYCOMMAND));
    // In the description "*" marks a plain check and "*o" a radio check.
    EXPECT_EQ(DescribeMenu(*choices), "C500(500)*o C501(501) C502(502) C503(503)");
    EXPECT_TRUE(bar.CheckMenuRadioItem(500, 600, 502, MF_BYCOMMAND));
    EXPECT_EQ(DescribeMenu(*choices), "C500(500) C501(501) C502(502)*o C503(503)");
    // The narrower range still covers 502, the previous choice, so that one loses its check.
    EXPECT_TRUE(bar.CheckMenuRadioItem(501, 502, 501, MF_BYCOMMAND));
    EXPECT_EQ(DescribeMenu(*choices), "C500(500) C501(501)*o C502(502) C503(503)");
    // An item that is not there clears the range of the menu holding its first id.
    EXPECT_FALSE(bar.CheckMenuRadioItem(500, 600, 550, MF_BYCOMMAND));
    EXPECT_EQ(DescribeMenu(*choices), "C500(500) C501(501) C502(502) C503(503)");
    // By position the call works on this menu's own entries: 1 to 3 are C501 to C503.
    EXPECT_TRUE(choices->CheckMenuRadioItem(1, 3, 3, MF_BYPOSITION));
    EXPECT_EQ(DescribeMenu(*choices), "C500(500) C501(501) C502(502) C503(503)*o");
    // Item 3 lies outside the range 1 to 2, so the call is refused.
    EXPECT_FALSE(choices->CheckMenuRadioItem(1, 2, 3, MF_BYPOSITION));
    // The first 18 characters end at the separator, which leaves the sub-menu out of the
    // comparison.
    EXPECT_EQ(DescribeMenu(*bar.GetSubMenu(1)).substr(0, 18), "&Toolbar(40010)* -");
}

TEST_F(MenuTest, ShownMenuHasTheSubMenuAndTheRadioChoice) {
    InsertChoices(40020);
    bar.CheckMenuRadioItem(500, 600, 501, MF_BYCOMMAND);
    CMenu* view = bar.GetSubMenu(1);
    QMenu shown;
    std::map<QAction*, UINT> ids;
    FillQMenu(&shown, *view, ids);
    ASSERT_EQ(shown.actions().size(), 4);
    QMenu* sub = shown.actions()[2]->menu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->title(), "Choice");
    ASSERT_EQ(sub->actions().size(), 4);
    QAction* chosen = sub->actions()[1];
    EXPECT_TRUE(chosen->isChecked());
    ASSERT_NE(chosen->actionGroup(), nullptr);
    EXPECT_TRUE(chosen->actionGroup()->isExclusive());
    EXPECT_FALSE(sub->actions()[0]->isChecked());
    // A missing action would be added here with id 0, so the comparison fails instead of crashing.
    EXPECT_EQ(ids[chosen], 501u);

    // The hook stands in for the user's choice and must be set before the menu is tracked. Entry 2
    // of View is Choice and its entry 3 is C503, so TPM_RETURNCMD hands back 503.
    SetPopupMenuHook([](const CMenu& m) { return m.m_items[2].popup->m_items[3].id; });
    EXPECT_EQ(view->TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 503);
    EXPECT_TRUE(SaveMenuImage(*view->GetSubMenu(2), CString(TVLO_TEST_OUTPUT_DIR) + "/RadioMenu.png"));
}

}  // namespace
