// The main window's filter combos, column header menu and look, driven in a
// child process on a site with orders: colours with their order counts, the
// date, shop (a name with a quote) and e-mail template choices, the header's
// filter and colour commands, the list font and button tips, and the choices
// kept when the window closes.
#include <gtest/gtest.h>

#include <string>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/ImportTypes.h"
#include "core/IniFile.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/ViewField.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/Time.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/QuickFilterDlg.h"
#include "views/ui/SelectCriteriaDlg.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {

// Each scenario is a pair of tests. The parent prepares a database, a registry and a views file
// under its home folder, starts this test program again as a child, and afterwards reads back what
// the child left there. The child points its environment at that home and runs the real
// application start. A modal dialog hook then clicks through the main window and closes it. The
// two halves share only the home folder and the exit code, so values written in one must match the
// numbers expected in the other.
class PellorisCombosTest : public UiTest {
protected:
    static CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name; }
    // Each entry is followed by a bar, the last one too, so one string comparison checks texts,
    // order and count together. A combo with the entries All and O'Neil's gives "All|O'Neil's|".
    static CString Items(CComboBox& combo) {
        CString all;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            all += text + "|";
        }
        return all;
    }
    // The text of column 0 of each row in list order, each followed by a space. Expected strings
    // therefore end in a space, as in "A-1002 A-1006 ", and an empty list gives an empty string.
    static CString Orders(CListCtrl& list) {
        CString all;
        for (int i = 0; i < list.GetItemCount(); ++i) all += list.GetItemText(i, 0) + " ";
        return all;
    }
};

TEST_F(PellorisCombosTest, FilterCombosAndHeaderMenuOfTheMainWindow) {
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (0, -1, '')"));
        // This row has no name, yet the combo is expected to show "Light green" for it, while the
        // next row shows its stored name "Rose".
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (1, 13434828, '')"));
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (2, 16764108, 'Rose')"));
        // The doubled quotes are SQL escaping; the stored name is O'Neil's. It is also the
        // beginning of the name given to order 4 below, so a filter that compared only the
        // beginning would list order 4 as well.
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET sSalesName = 'O''Neil''s' WHERE nOrderSeq IN (2, 6)"));
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET sSalesName = 'O''Neil''s \\ two' WHERE nOrderSeq = 4"));
        // Order 1 is dated to the current day so that the child's "Today" choice finds it, and
        // order 2 is put far in the past so that it cannot match.
        const CString today = COleDateTime::GetCurrentTime().Format("%Y/%m/%d 10:00");
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET sCheckoutDate = '" + today + "' WHERE nOrderSeq = 1"));
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET sCheckoutDate = '2001/01/01 10:00' WHERE nOrderSeq = 2"));
    }
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    // The value 1 makes the shop combo list sales names. The other scenario leaves it unset,
    // starts with shop types, and finds 1 stored after the child has switched to sales names.
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ShopTypeCriteria", 1);
    // The last bracket carries a sales name exactly as the orders hold it, here with plain quotes
    // because this is no SQL text. The second entry also holds a single backslash, written double
    // in C++.
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ImportSettings0", "[1970][1][1][N][Y][0][O'Neil's]");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ImportSettings1", "[1970][1][1][N][Y][0][O'Neil's \\ two]");
    reg.WriteString(REG_PRODUCT_TVLO, "\\OrderViews", "LSize", "15");
    reg.WriteString(REG_PRODUCT_TVLO, "\\OrderViews", "LWeight", "700");
    reg.WriteString(REG_PRODUCT_TVLO, "\\OrderViews", "LFont", "DejaVu Sans Mono");
    CloseRegistryStore();
    // The child test is addressed by its full name, so renaming it means changing this string too.
    // The home folder passed here is what the child reads from TVLO_TEST_ARG.
    HANDLE child = StartChild("PellorisCombosTest.ChildDrivesTheCombos", "combos", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    // The column colour made in the header menu stays with the first view's third column.
    CString kept;
    // The key counts views and columns from 1, whereas the child right-clicks column index 2 of
    // the first view, hence [1][3].
    CIniCache(TVLO_USER_FIELDS_FILE).GetString("Views", "ColumncolourBack[1][3]", kept);
    EXPECT_EQ(kept, "16764108");
    CRegistryKey after;
    // These are the list positions the child leaves selected at close: template 2, colour 3, and
    // date choice 0 because it went back to "Ignore". RecordType was never touched and keeps the 6
    // written above.
    EXPECT_EQ(after.ReadInt(REG_PRODUCT_TVLO, "", "EmailTemplate", -1), 2);
    EXPECT_EQ(after.ReadInt(REG_PRODUCT_TVLO, "", "HighlightFilter", -1), 3);
    EXPECT_EQ(after.ReadInt(REG_PRODUCT_TVLO, "", "DateChoiceFilter", -1), 0);
    EXPECT_EQ(after.ReadInt(REG_PRODUCT_TVLO, "", "RecordType", -1), 6);
    EXPECT_EQ(after.ReadString(REG_PRODUCT_TVLO, "\\OrderViews", "LSize", ""), "15");
    EXPECT_EQ(after.ReadString(REG_PRODUCT_TVLO, "\\OrderViews", "LFont", ""), "DejaVu Sans Mono");
    CloseRegistryStore();
}

TEST_F(PellorisCombosTest, ChildDrivesTheCombos) {
    // In an ordinary run this test is skipped; it does its work only in the process its parent
    // test starts.
    SKIP_UNLESS_CHILD();
    const CString home = getenv("TVLO_TEST_ARG");
    // The environment is set before the registry store is closed and the program state reset, so
    // that whatever is opened afterwards is looked up under this home. The folder must end in a
    // separator, because "odbc.ini" is appended directly.
    setenv("TVLO_HOME", home, 1);
    setenv("ODBCINI", home + "odbc.ini", 1);
    CloseRegistryStore();
    ResetProgramState();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false;
    // The hook runs for every modal dialog, including those opened while the main window is being
    // driven. Anything but the main window returns at once, which cancels it. An ASSERT in here
    // leaves only the lambda, not the test; the flag checked at the end keeps a run in which the
    // main window never appeared from passing.
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CListCtrl& list = window->m_lstOrders;
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);

        // The list font of the settings; the buttons' tips.
        LOGFONT font{};
        ASSERT_TRUE(GetWindowLogFont(&list, &font));
        // A negative lfHeight is a character height rather than a cell height, so the stored size
        // 15 arrives as -15. The stored weight 700 is FW_BOLD.
        EXPECT_EQ(font.lfHeight, -15);
        EXPECT_EQ(font.lfWeight, FW_BOLD);
        EXPECT_STREQ(font.lfFaceName, "DejaVu Sans Mono");
        CString tips;
        // Every tip control is asked about every button. One that has no text for a button adds
        // nothing, not even a bar, so a tip appears once for each control that carries it, in the
        // order of m_buttonTips.
        for (const auto& tip : window->m_buttonTips)
            for (int id : {IDC_PRINT_INVOICE, IDC_SEARCH, ID_DATABASE_INFO})
                tips += tip->GetShownText(window->GetDlgItem(id)) +
                        (tip->GetShownText(window->GetDlgItem(id)).IsEmpty() ? "" : "|");
        EXPECT_EQ(tips, "Print invoice|Find orders containing the entered text|Last compacted : Never|");

        // The colours with the number of listed orders of each; the picture of entry 0 is white.
        EXPECT_EQ(Items(window->m_cmbHighlight), "Ignore|4 - None|1 - Light green|1 - Rose|");
        // "Ignore" takes position 0, so a colour stands one place after its nColourSeq: position 1
        // is row 0, whose nRGB of -1 shows as white, and position 3 is row 2, Rose.
        EXPECT_EQ(window->m_cmbHighlight.GetItemPicture(1), RGB(255, 255, 255));
        EXPECT_EQ(window->m_cmbHighlight.GetItemPicture(3), static_cast<COLORREF>(16764108));
        EXPECT_EQ(window->m_cmbHighlight.GetCurSel(), 0);
        // Choosing a colour keeps it; the list follows at the next refresh, the counts stay those without it.
        SelectListItem(window, IDC_HIGHLIGHT_COMBO, 3);
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
        window->OnRefreshOrders();
        EXPECT_EQ(Orders(list), "A-1004 ");
        // Only one order is listed now, yet the counts still add up to 4 + 1 + 1, because the
        // colour filter itself is left out of the counting.
        EXPECT_EQ(Items(window->m_cmbHighlight), "Ignore|4 - None|1 - Light green|1 - Rose|");
        EXPECT_EQ(window->m_cmbHighlight.GetCurSel(), 3);
        SaveWindowImage(window, Picture("main-window-highlight-filter.png"));

        // The date choices of the default mask on the checkout date; "Today" lists the order of today.
        SelectListItem(window, IDC_HIGHLIGHT_COMBO, 0);
        EXPECT_EQ(Items(window->m_cmbDateChoice).Left(20), "Ignore|Today|This We");
        EXPECT_EQ(window->GetDlgItemTextString(IDC_DATE_LABEL), "Checkout Date:");
        SelectListItem(window, IDC_DATE_CHOICE_COMBO, 1);
        window->OnRefreshOrders();
        EXPECT_EQ(Orders(list), "A-1001 ");
        SelectListItem(window, IDC_DATE_CHOICE_COMBO, 0);

        // Sales names with a quote and a backslash select their own orders only.
        EXPECT_EQ(Items(window->m_cmbShop), "All|O'Neil's|O'Neil's \\ two|");
        EXPECT_EQ(window->GetDlgItemTextString(IDC_SHOP_LABEL), "Sales Name");
        SelectListItem(window, IDC_SHOP_COMBO, 1);
        window->OnRefreshOrders();
        // Orders 2 and 6 only. Order 4, whose longer name starts with the same text, must not
        // appear here and is the sole result of the next entry.
        EXPECT_EQ(Orders(list), "A-1002 A-1006 ");
        SelectListItem(window, IDC_SHOP_COMBO, 2);
        window->OnRefreshOrders();
        EXPECT_EQ(Orders(list), "A-1004 ");
        SelectListItem(window, IDC_SHOP_COMBO, 0);
        window->OnRefreshOrders();
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);

        // The header menu of a column without a filter; its background colour command colours the column.
        std::string shown;
        UINT answer = 0;
        int menus = 0;
        // The hook stands in for the user: it records the menu as text and returns the command to
        // be chosen. The answer is captured by reference, so it has to be set before each right
        // click. The counter lets a later check prove that no menu came up.
        SetPopupMenuHook([&](const CMenu& menu) {
            if (menus++ == 0) {
                SaveMenuImage(menu, Picture("main-window-header-menu.png"));
                const CMenu::Item& rose = menu.m_items[3].popup->m_items[2];
                EXPECT_EQ(rose.colour, static_cast<COLORREF>(16764108)) << "the colour shows before its name";
                EXPECT_EQ(menu.m_items[3].popup->m_items[0].colour, CLR_NONE) << "None shows no colour";
            }
            shown = DescribeMenu(menu);
            return answer;
        });
        // Background colour commands start at 10000 plus the place in the submenu, so 10002 is
        // Rose. Text colours start at 9000 and sort text colours at 11000.
        answer = 10000 + 2;
        RightClickListHeader(window, IDC_ORDER_LIST, 2);
        EXPECT_EQ(window->m_nCurrentColumn, 2);
        EXPECT_NE(shown.find("Filter ord&ers on this field(335)"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("(341)"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("(340)"), std::string::npos) << shown;
        EXPECT_NE(shown.find("Change Background Colour(0)[None(10000) Light green(10001) Rose(10002)]"),
                  std::string::npos)
            << shown;
        EXPECT_NE(shown.find("Change  Text Colour(0)[None(9000)"), std::string::npos) << shown;
        EXPECT_NE(shown.find("Change Sort Text Colour(0)[None(11000)"), std::string::npos) << shown;
        EXPECT_NE(shown.find("&Edit this view(32793)"), std::string::npos) << shown;
        // Colours are kept by field index, not by column position, which is why they survive
        // rebuilt columns. In each pair the first value is the text colour and the second the
        // background; CLR_NONE means none was chosen.
        const UINT field = static_cast<UINT>(window->ColumnFieldIndex(2));
        ASSERT_EQ(window->m_columnColours.count(field), 1u);
        EXPECT_EQ(window->m_columnColours[field].second, static_cast<COLORREF>(16764108));
        EXPECT_EQ(window->m_columnColours[field].first, CLR_NONE);
        // The colour stays with the field when the columns are made again (a header sort).
        ClickListHeader(window, IDC_ORDER_LIST, 0);
        EXPECT_EQ(window->m_columnColours[field].second, static_cast<COLORREF>(16764108));
        SaveWindowImage(window, Picture("main-window-column-colour.png"));

        // A filtered column offers to edit or remove its filter; removing it lists every order again.
        CViewField* filtered = window->ColumnField(2);
        ASSERT_NE(filtered, nullptr);
        // The filter is set directly on the field, in the slot of the current view. BuildColumns
        // then renews the heading with its "* " mark, and the refresh applies the filter to the
        // rows.
        filtered->m_bInlineFilterOn[window->m_nCurrentView] = 1;
        filtered->m_sInlineFilterValue[window->m_nCurrentView] = "O'Brien";
        filtered->m_nInlineFilterType[window->m_nCurrentView] = 3;
        window->BuildColumns();
        window->OnRefreshOrders();
        EXPECT_EQ(list.GetColumnHeading(2).Left(2), "* ");
        const int filteredRows = list.GetItemCount();
        EXPECT_LT(filteredRows, kListedDemoOrders);
        // The same command is answered on two columns. On column 0, which has no filter, it must
        // change nothing; on column 2 it removes that column's filter and the full list returns.
        answer = ID_HEADER_REMOVE_FILTER;
        RightClickListHeader(window, IDC_ORDER_LIST, 0);
        EXPECT_NE(shown.find("Filter ord&ers on this field(335)"), std::string::npos) << shown;
        EXPECT_NE(shown.find("&Remove all filters(340)"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("(341)"), std::string::npos) << "column 0 has no filter of its own: " << shown;
        EXPECT_EQ(list.GetItemCount(), filteredRows) << "the other column's filter stays";
        RightClickListHeader(window, IDC_ORDER_LIST, 2);
        // Command 335 serves both cases and only its text differs: a filtered column offers to
        // edit, an unfiltered one to filter.
        EXPECT_NE(shown.find("&Edit this filter(335)"), std::string::npos) << shown;
        EXPECT_NE(shown.find("&Remove this filter(341)"), std::string::npos) << shown;
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
        EXPECT_NE(list.GetColumnHeading(2).Left(1), "*");
        EXPECT_FALSE(filtered->m_bInlineFilterOn[window->m_nCurrentView]);
        // The filter dialog opens (this test's hook cancels it): the column stays unfiltered, nothing is said.
        const int boxesBefore = static_cast<int>(boxes.GetSize());
        answer = ID_HEADER_FILTER_FIELD;
        RightClickListHeader(window, IDC_ORDER_LIST, 1);
        EXPECT_EQ(static_cast<int>(boxes.GetSize()), boxesBefore);
        EXPECT_NE(list.GetColumnHeading(1).Left(1), "*");
        EXPECT_EQ(list.GetItemCount(), kListedDemoOrders);
        // With stored filters the header offers no menu.
        const int menusBefore = menus;
        window->m_nUseStoredFilters = 1;
        RightClickListHeader(window, IDC_ORDER_LIST, 1);
        EXPECT_EQ(menus, menusBefore);
        window->m_nUseStoredFilters = 0;
        // The menu hook refers to locals of this lambda, so it must be removed before they go out
        // of scope.
        SetPopupMenuHook(nullptr);

        // The e-mail templates by name, the first chosen at first; the choice is kept at close.
        EXPECT_GT(window->m_cmbEmailTemplate.GetCount(), 2);
        EXPECT_EQ(window->m_cmbEmailTemplate.GetCurSel(), 0);
        SelectListItem(window, IDC_EMAIL_TEMPLATE_COMBO, 2);
        // No refresh follows, since only the stored position matters: the parent expects 3 for the
        // colour and 2 for the template.
        SelectListItem(window, IDC_HIGHLIGHT_COMBO, 3);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    // The main window opens and closes inside this call, so the hook has to be installed
    // beforehand. False is the normal result here: the application is finished and needs no
    // message loop.
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

// The "..." buttons of the date and shop combos: Cancel changes nothing; OK takes the new date filters and date
// column (the choice at its place, or the last entry of a shorter list) and the other shop list from its start.
TEST_F(PellorisCombosTest, DateAndShopCriteriaButtons) {
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET sSalesName = 'O''Neil''s' WHERE nOrderSeq IN (2, 6)"));
        // Orders of the types 12 and 13: the list offers 13, not 12.
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET sSalesSource = 'eDirectory' WHERE nOrderSeq = 1"));
        // If a list position were taken for a type number, choosing entry 12 would find order 1
        // instead of this order.
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET sSalesSource = 'X-Cart Version 4 or 5' WHERE nOrderSeq = 8"));
    }
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ImportSettings0", "[1970][1][1][N][Y][0][O'Neil's]");
    CloseRegistryStore();
    // The first column of the first view keeps a red text in the views file.
    SeedProgramFolder(Home());
    // The value 255 has only the red byte of a COLORREF set, so the child expects RGB(255, 0, 0)
    // as the text colour of column index 0.
    ASSERT_TRUE(CIniCache(TVLO_USER_FIELDS_FILE).WriteString("Views", "ColumncolourText[1][1]", "255"));
    HANDLE child =
        StartChild("PellorisCombosTest.ChildDrivesTheCriteriaButtons", "criteria", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CRegistryKey after;
    // Unticking "Today" takes its bit, 8, out of the default mask: 121288 becomes 121280. The 1
    // below stands for the payment date the child chose.
    EXPECT_EQ(after.ReadInt(REG_PRODUCT_TVLO, "", "MasterDateCriteria", -1), 121288 - 8);
    EXPECT_EQ(after.ReadInt(REG_PRODUCT_TVLO, "", "DateFormatToUse", -1), 1);
    EXPECT_EQ(after.ReadInt(REG_PRODUCT_TVLO, "", "ShopTypeCriteria", -1), 1);
    CloseRegistryStore();
}

TEST_F(PellorisCombosTest, ChildDrivesTheCriteriaButtons) {
    SKIP_UNLESS_CHILD();
    const CString home = getenv("TVLO_TEST_ARG");
    setenv("TVLO_HOME", home, 1);
    setenv("ODBCINI", home + "odbc.ini", 1);
    CloseRegistryStore();
    ResetProgramState();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false;
    // What the criteria dialog is answered with: Cancel, or OK after unticking "Today" and choosing the payment date.
    bool accept = false;
    int criteriaShown = 0, quickShown = 0;
    // The setup buttons open their dialogs while the main window branch is still running, so this
    // hook is entered again from within itself. The answer to give and the counters therefore live
    // outside it.
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* criteria = dynamic_cast<CSelectCriteriaDlg*>(&dialog)) {
            ++criteriaShown;
            EXPECT_FALSE(criteria->GetDlgItem(IDC_CRITERIA_BEFORE)->IsWindowVisible()) << "entered dates hidden";
            EXPECT_TRUE(criteria->GetDlgItem(IDC_CRITERIA_CHECKOUT)->IsWindowVisible()) << "date source shown";
            // This is checked at both showings, so the second one also proves that the earlier
            // Cancel stored nothing. The click further down then turns the tick off.
            EXPECT_EQ(criteria->IsDlgButtonChecked(1317), 1u) << "Today is in the default mask";
            EXPECT_EQ(criteria->IsDlgButtonChecked(IDC_CRITERIA_CHECKOUT), 1u);
            if (!accept) return ClickDlgButton(criteria, IDCANCEL);
            ClickDlgButton(criteria, 1317);
            ClickDlgButton(criteria, IDC_CRITERIA_PAYMENT);
            return ClickDlgButton(criteria, IDOK);
        }
        if (auto* quick = dynamic_cast<CQuickFilterDlg*>(&dialog)) {
            ++quickShown;
            EXPECT_EQ(quick->IsDlgButtonChecked(IDC_QUICK_FILTER_SHOP_TYPE), 1u);
            if (!accept) return ClickDlgButton(quick, IDCANCEL);
            ClickDlgButton(quick, IDC_QUICK_FILTER_SALES_NAME);
            return ClickDlgButton(quick, IDOK);
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        const int boxesBefore = static_cast<int>(boxes.GetSize());
        ASSERT_EQ(window->m_columnColours.size(), 1u) << "the view's column colour";
        EXPECT_EQ(window->m_columnColours.begin()->first, static_cast<UINT>(window->ColumnFieldIndex(0)));
        EXPECT_EQ(window->m_columnColours.begin()->second.first, RGB(255, 0, 0));
        EXPECT_EQ(window->m_columnColours.begin()->second.second, CLR_NONE);
        CComboBox& dates = window->m_cmbDateChoice;
        const int entries = dates.GetCount();
        ASSERT_GT(entries, 3);
        CString before = Items(dates);
        ASSERT_EQ(before.Left(13), "Ignore|Today|");
        // The shop types without those the window does not offer; each entry lists the orders of its own type.
        const CString types = Items(window->m_cmbShop);
        EXPECT_EQ(types.Find("|eDirectory|"), -1);
        EXPECT_EQ(types.Find("|Other (14)|"), -1);
        EXPECT_EQ(types.Find("|Other (15)|"), -1);
        // Types 12, 14 and 15 are left out, so positions and type numbers drift apart: entry 12 is
        // type 13, and entry 25 is type 28.
        EXPECT_EQ(window->m_cmbShop.GetCount(), 26);
        CString entry;
        window->m_cmbShop.GetLBText(12, entry);
        EXPECT_EQ(entry, "X-Cart Version 4 or 5");
        window->m_cmbShop.GetLBText(25, entry);
        EXPECT_EQ(entry, ReadImportTypes(28));
        SelectListItem(window, IDC_SHOP_COMBO, 12);
        window->OnRefreshOrders();
        EXPECT_EQ(Orders(window->m_lstOrders), "A-1008 ");
        SelectListItem(window, IDC_SHOP_COMBO, 0);
        window->OnRefreshOrders();
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);
        // The last entry is chosen on purpose: once the list gets shorter, this position no longer
        // exists.
        SelectListItem(window, IDC_DATE_CHOICE_COMBO, entries - 1);
        const CString shops = Items(window->m_cmbShop);
        EXPECT_EQ(window->GetDlgItemTextString(IDC_SHOP_LABEL), "Shop &Type");

        // Both dialogs are cancelled in this round, so entries, selection and labels must all be
        // as before.
        ClickDlgButton(window, IDC_DATE_SETUP);
        ClickDlgButton(window, IDC_SHOP_SETUP);
        EXPECT_EQ(Items(dates), before);
        EXPECT_EQ(dates.GetCurSel(), entries - 1);
        EXPECT_EQ(window->GetDlgItemTextString(IDC_DATE_LABEL), "Checkout Date:");
        EXPECT_EQ(Items(window->m_cmbShop), shops);

        accept = true;
        ClickDlgButton(window, IDC_DATE_SETUP);
        EXPECT_EQ(dates.GetCount(), entries - 1);
        EXPECT_EQ(Items(dates).Find("Today|"), -1);
        // Removing "Today" leaves entries - 1 items, so the old position entries - 1 is out of
        // range and the selection falls back to entries - 2.
        EXPECT_EQ(dates.GetCurSel(), entries - 2) << "the last entry of the shorter list";
        EXPECT_EQ(window->GetDlgItemTextString(IDC_DATE_LABEL), "Payment Date:");
        // The date filter is switched off again so that it cannot hide orders from the shop check
        // below.
        SelectListItem(window, IDC_DATE_CHOICE_COMBO, 0);

        ClickDlgButton(window, IDC_SHOP_SETUP);
        EXPECT_EQ(window->GetDlgItemTextString(IDC_SHOP_LABEL), "Sales Name");
        EXPECT_EQ(Items(window->m_cmbShop), "All|O'Neil's|");
        EXPECT_EQ(window->m_cmbShop.GetCurSel(), 0);
        SelectListItem(window, IDC_SHOP_COMBO, 1);
        window->OnRefreshOrders();
        EXPECT_EQ(Orders(window->m_lstOrders), "A-1002 A-1006 ");
        EXPECT_EQ(static_cast<int>(boxes.GetSize()), boxesBefore) << "nothing was said";
        // Each dialog was shown twice, once for Cancel and once for OK.
        EXPECT_EQ(criteriaShown, 2);
        EXPECT_EQ(quickShown, 2);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
