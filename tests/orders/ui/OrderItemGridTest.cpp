// The order item grid offscreen: Find through the product manager (cancelled
// or picked), a code that matches nothing, prices shown with tax and handed
// over net, the tax box remembered.
#include <memory>

#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "orders/ui/OrderItemGrid.h"
#include "resources/tvlo/OrderLinesResource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/OrderItemEdit.h"

namespace {

// Opens the item grid on a site database with two products, MUG_1 and MUG_2, each 10 net at 20%
// VAT in euros, and works its controls from a modal dialog hook. The fixture fills the tables; the
// test puts a picker in place of the product manager and steers it through the string pick. What
// the grid shows is checked inside the hook, what it hands over once DoModal has returned.
class OrderItemGridTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        for (long id : {1L, 2L}) {
            CString sku;
            sku.Format("MUG_%ld", id);
            ASSERT_TRUE(ExecuteBound(*conn,
                                     "INSERT INTO TProductMain (nID, sSKU, nState, dWeight) VALUES (?, ?, 0, 0.3)",
                                     {BoundLong(id), BoundText(sku)}));
            ASSERT_TRUE(ExecuteBound(*conn,
                                     "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState, "
                                     "dPrice, dVATRate, dShipCost, sCurrency) VALUES (?, ?, ?, 0, 0, 10, 20, 0, '€')",
                                     {BoundLong(id), BoundLong(id * 10), BoundText("Mug " + sku)}));
        }
    }
    void TearDown() override {
        // The picker captures locals of the test body by reference, so it is taken out before a
        // later test could call it.
        SetOrderItemProductPicker(nullptr);
        conn.reset();
        UiTestOn<SiteEngineTest>::TearDown();
    }
    static CString Text(CWnd* d, int id) { return d->GetDlgItem(id)->GetWindowTextString(); }
    std::unique_ptr<CDatabaseConnection> conn;
};

TEST_P(OrderItemGridTest, FindPicksOrClearsTheRowAndPricesGoToThePageNet) {
    SKIP_SITE_WITHOUT_MARIADB();
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\LastOrderLine", "UseVATInclusivePrices", true);
    CString pick;
    SetOrderItemProductPicker([&](CWnd*, CDBProductDetails& products, CDatabaseConnection&) {
        // Leaves the recordset on the chosen product when it returns TRUE. While pick is empty no
        // SKU equals it, so the loop runs out and FALSE stands for a cancelled manager.
        for (products.MoveFirst(); !products.IsEOF(); products.MoveNext())
            if (products.m_sSKU == pick) return TRUE;
        return FALSE;
    });
    // Pounds here, euros on the products: the "€" in the prices below can only come from the
    // picked product.
    COrderItemGrid grid("£");
    SetModalDialogHook([&](CDialog& d) {
        if (&d != &grid) return;  // the assistant's "no matching products"
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_GRID_INCLUSIVE));
        // "MUG_" holds the "_" as it stands: both mugs, the manager cancelled.
        TypeDlgItemText(&d, IDC_GRID_CODE_FIRST, "MUG_");
        TypeDlgItemText(&d, IDC_GRID_DESCRIPTION_FIRST, "typed");
        ClickDlgButton(&d, IDC_GRID_FIND_FIRST);
        EXPECT_FALSE(grid.m_rows.m_rows[0].m_bFound);
        EXPECT_EQ("", Text(&d, IDC_GRID_DESCRIPTION_FIRST));
        EXPECT_EQ("", Text(&d, IDC_GRID_QTY_FIRST));
        // Picked: the product's currency, its price with tax.
        pick = "MUG_2";
        ClickDlgButton(&d, IDC_GRID_FIND_FIRST);
        EXPECT_TRUE(grid.m_rows.m_rows[0].m_bFound);
        EXPECT_EQ("MUG_2", Text(&d, IDC_GRID_CODE_FIRST));
        EXPECT_EQ("€12.00", Text(&d, IDC_GRID_PRICE_FIRST));
        // A code like no SKU: not found.
        TypeDlgItemText(&d, IDC_GRID_CODE_LAST, "%");
        ClickDlgButton(&d, IDC_GRID_FIND_FIRST + 9);
        // Taken as a wildcard, "%" would match both mugs, and the picker, still set to MUG_2,
        // would fill the row.
        EXPECT_FALSE(grid.m_rows.m_rows[9].m_bFound);
        ClickDlgButton(&d, IDC_GRID_INCLUSIVE);
        EXPECT_EQ("€10.00", Text(&d, IDC_GRID_PRICE_FIRST));
        ClickDlgButton(&d, IDC_GRID_INCLUSIVE);
        EXPECT_EQ("€12.00", Text(&d, IDC_GRID_PRICE_FIRST));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, grid.DoModal());
    // The box shows 12.00 when OK is pressed, yet the row holds 10.00 net and its 20% tax, 2.00,
    // apart.
    EXPECT_EQ("€10.00", grid.m_rows.m_rows[0].m_sPrice);
    EXPECT_EQ("€2.00", grid.m_rows.m_rows[0].m_sTax);
    EXPECT_EQ("0.3000KG", grid.m_rows.m_rows[0].m_sWeight);
    // Read with false as the default, so only a stored true passes.
    EXPECT_TRUE(CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\LastOrderLine", "UseVATInclusivePrices", false));
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderItemGridTest, ALL_ENGINES, EngineName);

}  // namespace
