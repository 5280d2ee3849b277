// The bulk stock and VAT dialogs (255, 257) on both engines, driven through
// their controls: only the ticked values reach the listed products, Close
// keeps the values as defaults, and the VAT rate and price adjustment.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/UiApp.h"
#include "products/ui/BulkProductDialogs.h"
#include "products/ui/ProductManagerDlg.h"
#include "resources/tvlo/ProductDialogsResource.h"
#include "resources/tvlo/ProductManagerResource.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the bulk stock and VAT dialogs and checks what reaches the product rows and the registry.
// Each test installs a modal dialog hook before it calls DoModal; the hook runs while the dialog
// is open, reads and clicks its controls and must also close it, since DoModal returns only then.
// The fixture seeds three alike products, so a row that should stay untouched still shows its
// seeded numbers afterwards.
CString Text(CWnd* d, int id) { return d->GetDlgItem(id)->GetWindowTextString(); }

class BulkProductDialogsTest : public UiTestOn<SiteEngineTest> {
protected:
    // Products 1 to 3 start alike: reorder level 4, lead time 9, price 20 and rate 17.5. The SKU
    // ends in the single digit '0' + id, which holds for ids up to 9. After a skip conn stays
    // null; a failed insert is fatal and keeps the test body from running.
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        for (long id : {1L, 2L, 3L}) {
            ASSERT_TRUE(ExecuteBound(*conn,
                                     "INSERT INTO TProductMain (nID, sSKU, nState, nReorderStockLvl, nLeadTimeDays) "
                                     "VALUES (?, ?, 0, 4, 9)",
                                     {BoundLong(id), BoundText(CString("P-") + char('0' + id))}));
            ASSERT_TRUE(ExecuteBound(*conn,
                                     "INSERT INTO TProductMinor (nID, nSubID, sTitle, dPrice, dVATRate, "
                                     "nSellingPlatform, nState) VALUES (?, ?, 'T', 20, 17.5, 0, 0)",
                                     {BoundLong(id), BoundLong(id)}));
        }
        RecordMessageBoxTexts(said);
    }
    // The modal hook captured locals of the finished test by reference, so it goes first. The
    // connection is released before the base class tears down.
    void TearDown() override {
        ClearUiTestHooks();
        conn.reset();
        UiTestOn<SiteEngineTest>::TearDown();
    }
    long Number(const char* sql, long id) { return QueryBoundLong(*conn, sql, {BoundLong(id)}); }
    double Price(long id) {
        CString value;
        QueryBound(*conn, "SELECT dPrice FROM TProductMinor WHERE nID = ?", {BoundLong(id)}, value);
        return std::atof(value);
    }
    void Picture(CWnd& d, const char* name) {
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png"));
        ExpectSoundLayout(d, name, "as designed");
    }
    std::unique_ptr<CDatabaseConnection> conn;
    CStringArray said;
};

TEST_P(BulkProductDialogsTest, StockDetailsChangeOnlyTheTickedValuesAndCloseKeepsThemAsDefaults) {
    SKIP_SITE_WITHOUT_MARIADB();
    CUpdateStockDetailsDlg dialog("1,3");
    // The lambda runs later, from inside DoModal. Its first checks come before any click, so they
    // see the starting values 10 and 90 and an Update button that still waits for a tick.
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(Text(&d, IDC_PD_LABEL), "2 Products will be updated");
        EXPECT_EQ(Text(&d, IDC_US_REORDER), "10");
        EXPECT_EQ(Text(&d, IDC_US_CALC_DAYS), "90");
        EXPECT_FALSE(d.GetDlgItem(IDC_US_UPDATE)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_US_CALC_DAYS)->IsWindowEnabled());
        Picture(d, "UpdateStockDetails");
        ClickDlgButton(&d, IDC_US_MODE_AVERAGE);
        EXPECT_TRUE(d.GetDlgItem(IDC_US_CALC_DAYS)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_US_ADD_LEAD_TIME)->IsWindowEnabled());
        TypeDlgItemText(&d, IDC_US_REORDER, "12");
        TypeDlgItemText(&d, IDC_US_LEAD_TIME, "77");  // not ticked: not written
        ClickDlgButton(&d, IDC_US_TICK_REORDER);
        EXPECT_TRUE(d.GetDlgItem(IDC_US_UPDATE)->IsWindowEnabled());
        ClickDlgButton(&d, IDC_US_UPDATE);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_bUpdated);
    EXPECT_EQ(Number("SELECT nReorderStockLvl FROM TProductMain WHERE nID = ?", 1), 12);
    EXPECT_EQ(Number("SELECT nReorderStockLvl FROM TProductMain WHERE nID = ?", 2), 4);
    EXPECT_EQ(Number("SELECT nReorderStockLvl FROM TProductMain WHERE nID = ?", 3), 12);
    for (long id : {1L, 2L, 3L}) EXPECT_EQ(Number("SELECT nLeadTimeDays FROM TProductMain WHERE nID = ?", id), 9);
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\ProductDetails", "StockReorderLevel", ""), "12");
    // 77 was typed without its tick: the products keep lead time 9, yet the registry takes 77 as
    // the next default. The tick decides only what is written to the products.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\ProductDetails", "StockLeadTime", ""), "77");
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\ProductDetails", "StockCalcMode", -1), 1);

    // Escape stores nothing; an empty list names every product.
    CUpdateStockDetailsDlg again("");
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(Text(&d, IDC_PD_LABEL), "All Products will be updated");
        EXPECT_EQ(Text(&d, IDC_US_REORDER), "12");
        TypeDlgItemText(&d, IDC_US_REORDER, "99");
        // Ending with IDCANCEL passes by the OK button, so the typed 99 must not replace the
        // stored 12.
        d.EndDialog(IDCANCEL);
    });
    again.DoModal();
    EXPECT_FALSE(again.m_bUpdated);
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\ProductDetails", "StockReorderLevel", ""), "12");
}

TEST_P(BulkProductDialogsTest, TheManagersTaxCommandSetsTheRateAndAdjustsTickedPrices) {
    SKIP_SITE_WITHOUT_MARIADB();
    CDBProductDetails rs(&conn->m_database);
    // Sorted by id, row 1 of the manager's list, counted from 0, is product 2; the tick below
    // relies on this order.
    rs.m_strSort = "[TProductMain].[nID]";
    rs.Open();
    CProductManagerDlg manager(rs, *conn, kProductManagerMode);
    int vatDialogs = 0;
    // One hook serves two nested dialogs and tells them apart by address. In the manager's pass it
    // ticks a row, chooses the tax command and pumps messages; the VAT dialog opens within that
    // pass and the hook runs again for it. The manager ends only after that.
    SetModalDialogHook([&](CDialog& d) {
        if (&d == &manager) {
            manager.m_list.SetCheck(1, TRUE);  // P-2
            EXPECT_TRUE(ChooseMenuBarCommand(&manager, ID_PM_TAX_RATE));
            PumpMessages();
            manager.EndDialog(IDOK);
            return;
        }
        ++vatDialogs;
        EXPECT_EQ(Text(&d, IDC_PD_LABEL), "1 Product will be updated");
        EXPECT_EQ(Text(&d, IDC_UV_PERCENTAGE), "2.08333");
        Picture(d, "UpdateVatDetails");
        // Old 20, new 17.5: up by 2.12766 %.
        TypeDlgItemText(&d, IDC_UV_OLD_RATE, "20");
        TypeDlgItemText(&d, IDC_UV_NEW_RATE, "17.5");
        // 120 / 117.5 = 1.0212766, hence 2.12766 and a ticked increase. The 2.08333 seen at first
        // equals 100 * (1 - 117.5 / 120), the same two rates the other way round.
        ClickDlgButton(&d, IDC_UV_CALCULATE);
        EXPECT_EQ(Text(&d, IDC_UV_PERCENTAGE), "2.12766");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_UV_INCREASE), BST_CHECKED);
        // The typed 10 replaces the calculated percentage and the increase stays chosen, so
        // product 2 goes from 20 to 20 * 1.10 = 22.
        TypeDlgItemText(&d, IDC_UV_PERCENTAGE, "10");
        ClickDlgButton(&d, IDC_UV_UPDATE_PRICES);
        ClickDlgButton(&d, IDOK);
    });
    manager.DoModal();
    // Without this count the checks inside the hook would be skipped silently if the VAT dialog
    // never opened.
    EXPECT_EQ(vatDialogs, 1);
    EXPECT_DOUBLE_EQ(Price(2), 22.0);
    EXPECT_DOUBLE_EQ(Price(1), 20.0);
    CString rate;
    QueryBound(*conn, "SELECT dVATRate FROM TProductMinor WHERE nID = 2", {}, rate);
    EXPECT_DOUBLE_EQ(std::atof(rate), 17.5);
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\VAT", "OldRate", ""), "20");
}

INSTANTIATE_TEST_SUITE_P(Engines, BulkProductDialogsTest, ALL_ENGINES,
                         EngineName);

}  // namespace
