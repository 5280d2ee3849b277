// The main program as a new user meets the product manager, in a child process
// offscreen: Products > Manage... lists the live products, a filter narrows
// them, a header click sorts them, a tick stays on its product, a product's
// sheet opens from View Details, its SKU is changed and saved, and the list
// shows it in place and finds it by the filter.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/ui/MenuBar.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/ProductSheet.h"
#include "resources/tvlo/ProductManagerResource.h"
#include "resources/tvlo/ProductSheetResource.h"
#include "tests/products/ui/ProductManagerRows.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

const char kHostile[] = "O'Neil \\ 50%_[1]";
const char kSavedSku[] = "ONeil \\ 50%_[1]";  // a SKU is stored without its quotes
const UINT kManageProductsCommand = 32842;

class ProductManagerAsNewUserTest : public UiTest {};

TEST_F(ProductManagerAsNewUserTest, ManageFiltersSortsTicksAndShowsASavedChange) {
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection conn;
        const struct {
            long id;
            const char* sku;
            long state;
        } products[] = {{901, "MUG-RED", 0}, {902, "MUG-BLUE", 0}, {903, "JUG", 0}, {904, "MUG-OLD", 1}};
        for (const auto& p : products) {
            ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TProductMain (nID, sSKU, nState) VALUES (?, ?, ?)",
                                     {BoundLong(p.id), BoundText(p.sku), BoundLong(p.state)}));
            ASSERT_TRUE(ExecuteBound(conn,
                                     "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState, dPrice) "
                                     "VALUES (?, ?, 'Mug', 0, 0, 4.5)",
                                     {BoundLong(p.id), BoundLong(p.id * 10)}));
        }
    }
    CloseRegistryStore();
    HANDLE child =
        StartChild("ProductManagerAsNewUserTest.ChildManagesProducts", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    CDatabaseConnection conn;
    CString sku;
    ASSERT_TRUE(QueryBound(conn, "SELECT sSKU FROM TProductMain WHERE nID = 901", {}, sku));
    EXPECT_EQ(sku, CString(kSavedSku));
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TProductMain"), 4) << "no product added";
}

TEST_F(ProductManagerAsNewUserTest, ChildManagesProducts) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    bool driven = false;
    int managers = 0, sheets = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* sheet = dynamic_cast<COurPages*>(&dialog)) {
            ++sheets;
            EXPECT_EQ(sheet->GetProductID(), 901);
            sheet->SetActivePage(0);  // the main details tab
            PumpMessages();
            TypeDlgItemText(sheet->GetActivePage(), IDC_PMD_SKU, kHostile);
            ClickDlgButton(sheet, IDOK);
            return;
        }
        if (auto* m = dynamic_cast<CProductManagerDlg*>(&dialog)) {
            ++managers;
            // Every live product, by SKU.
            EXPECT_EQ(Skus(*m), "JUG,MUG-BLUE,MUG-RED");
            EXPECT_EQ(m->GetDlgItemTextString(IDC_PM_COUNT), "3 Products found (0 selected)");
            TypeDlgItemText(m, IDC_PM_FILTER_TEXT, "mug");
            ClickDlgButton(m, IDC_PM_REFRESH);
            EXPECT_EQ(Skus(*m), "MUG-BLUE,MUG-RED");
            ClickListHeader(m, IDC_PM_LIST, 0);  // the sorted column again: descending
            EXPECT_EQ(Skus(*m), "MUG-RED,MUG-BLUE");
            m->m_list.SetCheck(RowOf(*m, "MUG-BLUE"), TRUE);
            PumpMessages();
            const int row = RowOf(*m, "MUG-RED");
            SelectListItem(m, IDC_PM_LIST, row);
            PumpMessages();
            ClickDlgButton(m, IDC_PM_VIEW_DETAILS);
            // The saved SKU in place, the tick kept.
            EXPECT_EQ(m->m_list.GetItemText(row, 0), CString(kSavedSku));
            EXPECT_EQ(m->GetTickedProducts(), "{902}");
            EXPECT_EQ(m->GetDlgItemTextString(IDC_PM_COUNT), "2 Products found (1 selected)");
            // Found by the filter as typed; every product again without it.
            TypeDlgItemText(m, IDC_PM_FILTER_TEXT, "\\ 50%_[");
            ClickDlgButton(m, IDC_PM_REFRESH);
            EXPECT_EQ(Skus(*m), CString(kSavedSku));
            TypeDlgItemText(m, IDC_PM_FILTER_TEXT, "");
            ClickDlgButton(m, IDC_PM_REFRESH);
            EXPECT_EQ(Skus(*m), CString(kSavedSku) + ",MUG-BLUE,JUG");
            ClickDlgButton(m, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        EXPECT_TRUE(ChooseMenuBarCommand(window, kManageProductsCommand));
        PumpMessages(50);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(sheets, 1);
    for (int i = 0; i < boxes.GetSize(); ++i) ADD_FAILURE() << "asked: " << boxes[i].GetString();
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
