// The Add Stock dialog offscreen on both engines: the level shown, stock added
// and taken by SKU, Find through the product manager and over all live
// products, the chosen product kept, and the identifier type remembered.
#include <memory>

#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "orders/ui/AddStockDlg.h"
#include "resources/tvlo/AddStockResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/OrderItemEdit.h"

namespace {

// Drives the Add Stock dialog through its controls while DoModal runs, then compares what it
// showed with what the tables hold. SetUp seeds products 1 and 2 with stock control on, at 10 and
// 3 in stock, and product 3 with it off. Each message box is recorded in boxes and answered with
// m_answer, so a test sets the answer before the click that raises the question. PickSku stands in
// for the product manager until TearDown removes it.
class AddStockDlgTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // A skipped run never opens the site, so conn stays null; resetting it in TearDown then
        // does nothing.
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            boxes.push_back(text);
            return m_answer;
        });
        AddProduct(1, "A'1", "5000", 10, 1);
        AddProduct(2, "A'2", "5001", 3, 1);
        AddProduct(3, "OFF", "", 0, 0);
    }
    void TearDown() override {
        // The picker is not owned by the fixture, so one set by PickSku would otherwise stay for
        // the next test. conn goes before the base class tears down, the reverse of SetUp.
        SetOrderItemProductPicker(nullptr);
        conn.reset();
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // A product needs both rows: stock and identifiers in TProductMain, the title in
    // TProductMinor. Product 2 gets sub ID 20 and the title "Title A'2". A failed ASSERT leaves
    // only this helper, not the test that called it.
    void AddProduct(long id, const char* sku, const char* ean, long stock, long useStock) {
        ASSERT_TRUE(
            ExecuteBound(*conn,
                         "INSERT INTO TProductMain (nID, sSKU, sEAN, nState, bUseStockControl, nCurrentStock, "
                         "nOutOfStockLvl, nSellPackSize) VALUES (?, ?, ?, 0, ?, ?, 0, 1)",
                         {BoundLong(id), BoundText(sku), BoundText(ean), BoundLong(useStock), BoundLong(stock)}));
        ASSERT_TRUE(ExecuteBound(*conn,
                                 "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES "
                                 "(?, ?, ?, 0, 0)",
                                 {BoundLong(id), BoundLong(id * 10), BoundText(CString("Title ") + sku)}));
    }
    long Stock(long id) {
        return QueryBoundLong(*conn, "SELECT nCurrentStock FROM TProductMain WHERE nID = ?", {BoundLong(id)});
    }
    // The picker of the product manager: leaves the recordset on the product with that SKU.
    void PickSku(const char* sku) {
        // The lambda keeps the pointer, not a copy of the text, so sku must outlive the picker;
        // the string literals passed here do. With no match the recordset ends at EOF and the
        // result is FALSE.
        SetOrderItemProductPicker([sku](CWnd*, CDBProductDetails& products, CDatabaseConnection&) {
            for (products.MoveFirst(); !products.IsEOF(); products.MoveNext())
                if (products.m_sSKU == sku) return TRUE;
            return FALSE;
        });
    }
    static CString Text(CWnd* d, int id) { return d->GetDlgItem(id)->GetWindowTextString(); }
    // Moving the focus to the quantity makes the identifier lose it, after which the tests expect
    // the level to be looked up.
    static void Leave(CWnd* d) { FocusDlgItem(d, IDC_AS_STOCK_TO_ADD); }
    // Compares whole texts, line breaks included. The tests never empty boxes, so this finds a
    // message from any earlier step too.
    bool Said(const char* text) const {
        for (const CString& b : boxes)
            if (b == text) return true;
        return false;
    }
    std::unique_ptr<CDatabaseConnection> conn;
    int m_answer = IDYES;
};

TEST_P(AddStockDlgTest, AddsAndTakesStockBySkuAndShowsTheLevel) {
    SKIP_SITE_WITHOUT_MARIADB();
    CAddStock dialog;
    int hints = 0;
    // The hook runs for nested dialogs as well, so the address tells the dialog under test from
    // the hints it opens.
    SetModalDialogHook([&](CDialog& d) {
        if (&d != &dialog) {  // the assistant's "Stock Added"
            ++hints;
            return;
        }
        EXPECT_FALSE(d.GetDlgItem(IDC_AS_ADD_STOCK)->IsWindowEnabled());
        // Clicked only when unticked, because a click on a ticked box would hide the level.
        if (!d.IsDlgButtonChecked(IDC_AS_SHOW_LEVEL)) ClickDlgButton(&d, IDC_AS_SHOW_LEVEL);
        TypeDlgItemText(&d, IDC_AS_IDENTIFIER, "A'1");
        Leave(&d);
        EXPECT_EQ("10", Text(&d, IDC_AS_CURRENT_STOCK));
        EXPECT_TRUE(d.GetDlgItem(IDC_AS_ADD_STOCK)->IsWindowEnabled());
        // Typing a SKU gives a level but chooses no product; the details button needs a product
        // chosen by Find.
        EXPECT_FALSE(d.GetDlgItem(IDC_AS_PRODUCT_DETAILS)->IsWindowEnabled());
        // "-4" takes 10 down to 6. The empty text and "x" count as nothing to add, so the level
        // stays 6, yet each of the three clicks still brings its hint.
        for (const char* quantity : {"-4", "", "x"}) {
            TypeDlgItemText(&d, IDC_AS_STOCK_TO_ADD, quantity);
            ClickDlgButton(&d, IDC_AS_ADD_STOCK);
            EXPECT_EQ("6", Text(&d, IDC_AS_CURRENT_STOCK)) << quantity;
        }
        EXPECT_EQ(3, hints);
        // A SKU no product has: nothing to add to, no level.
        TypeDlgItemText(&d, IDC_AS_IDENTIFIER, "A'");
        // "A'" begins both A'1 and A'2, so this shows that leaving the field needs the whole SKU,
        // unlike Find.
        Leave(&d);
        EXPECT_EQ("", Text(&d, IDC_AS_CURRENT_STOCK));
        EXPECT_FALSE(d.GetDlgItem(IDC_AS_ADD_STOCK)->IsWindowEnabled());
        ExpectSoundLayout(d, "add stock", "shown");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/AddStock.png"));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(dialog.m_bChanged);
    EXPECT_EQ(6, Stock(1));
    // The default is false, so a true result can only come from a stored value.
    EXPECT_TRUE(CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\AddStock", "ShowLevel", false));
}

TEST_P(AddStockDlgTest, FindChoosesAProductThatKeepsTheStockAndTheTypeIsRemembered) {
    SKIP_SITE_WITHOUT_MARIADB();
    {
        CAddStock dialog;
        SetModalDialogHook([&](CDialog& d) {
            if (&d != &dialog) return;
            // "A'" is in two SKUs: without the product manager nothing is chosen; No to the question.
            TypeDlgItemText(&d, IDC_AS_IDENTIFIER, "A'");
            // Set before the click, since the question is asked and answered inside it.
            m_answer = IDNO;
            ClickDlgButton(&d, IDC_AS_FIND);
            EXPECT_TRUE(Said("The product manager is not available yet."));
            EXPECT_TRUE(Said("No matching products found.\n\nDo you want to create a new product?"));
            EXPECT_EQ(-1, dialog.m_nProductId);
            // The manager picks A'2; another SKU typed afterwards does not change the product.
            PickSku("A'2");
            ClickDlgButton(&d, IDC_AS_FIND);
            // The identifier still reads "A'" when Find is clicked; the product the picker stops
            // on replaces it, SKU and title together.
            EXPECT_EQ(2, dialog.m_nProductId);
            EXPECT_EQ("A'2", Text(&d, IDC_AS_IDENTIFIER));
            EXPECT_EQ("Title A'2", Text(&d, IDC_AS_PRODUCT_NAME));
            EXPECT_TRUE(d.GetDlgItem(IDC_AS_PRODUCT_DETAILS)->IsWindowEnabled());
            ClickDlgButton(&d, IDC_AS_PRODUCT_DETAILS);
            EXPECT_TRUE(Said("The product details sheet is not available yet."));
            TypeDlgItemText(&d, IDC_AS_IDENTIFIER, "A'1");
            // The 5 must go to the chosen product 2, not to the typed A'1: 3 + 5 gives 8 below,
            // and product 1 stays at 10.
            TypeDlgItemText(&d, IDC_AS_STOCK_TO_ADD, "5");
            // "Update stock on Websites" ticked: the product's stock goes to its listings (one without account
            // needs no request).
            ASSERT_TRUE(ExecuteBound(*conn,
                                     "INSERT INTO TProductMap (nID, nProductID, nConnectID, nSellingPlatform, sItem, "
                                     "sSKU, sName) VALUES (1, 2, 0, 1, '1001', 'A''2', '')",
                                     {}));
            theLog.SetLogToFile(1);
            if (!d.IsDlgButtonChecked(IDC_AS_UPDATE_WEBSITES)) ClickDlgButton(&d, IDC_AS_UPDATE_WEBSITES);
            ClickDlgButton(&d, IDC_AS_ADD_STOCK);
            // Closed before it is read, so that the file holds everything logged during the click.
            theLog.CloseFile();
            const std::string log = ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME));
            EXPECT_NE(std::string::npos, log.find("Product A'2 stock levels will be updated")) << log;
            EXPECT_NE(std::string::npos, log.find("1 products' stock has been updated")) << log;
            // Unticked again, so the addition to the next product leaves listings out.
            ClickDlgButton(&d, IDC_AS_UPDATE_WEBSITES);
            // A product without stock control is found only among all live products; Yes turns it on.
            TypeDlgItemText(&d, IDC_AS_IDENTIFIER, "OFF");
            PickSku("OFF");
            m_answer = IDYES;
            ClickDlgButton(&d, IDC_AS_FIND);
            EXPECT_EQ(3, dialog.m_nProductId);
            TypeDlgItemText(&d, IDC_AS_STOCK_TO_ADD, "2");
            ClickDlgButton(&d, IDC_AS_ADD_STOCK);
            // The tick is what the registry check below finds as Type 1, and what makes the second
            // dialog open with the EAN.
            ClickDlgButton(&d, IDC_AS_USE_EAN);
            ClickDlgButton(&d, IDOK);
        });
        EXPECT_EQ(IDOK, dialog.DoModal());
    }
    // Product 1 keeps 10, product 2 has 3 + 5, and product 3 has 0 + 2.
    EXPECT_EQ(10, Stock(1));
    EXPECT_EQ(8, Stock(2));
    EXPECT_EQ(2, Stock(3));
    EXPECT_EQ(1, conn->QueryLong("SELECT COUNT(*) FROM TProductMain WHERE nID = 3 AND bUseStockControl <> 0"));
    EXPECT_EQ(1, CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\AddStock", "Type", 0));

    // Opened for a product with the EAN type: its EAN, and stock goes to that product.
    CDBProductDetails product(&conn->m_database);
    product.m_strFilter = "[TProductMain].[nID] = 1";
    ASSERT_TRUE(product.Open(CRecordset::snapshot));
    CAddStock dialog(&product);
    // Replaces the earlier hook, which refers to a dialog that ended with the block above.
    SetModalDialogHook([&](CDialog& d) {
        if (&d != &dialog) return;
        EXPECT_EQ("5000", Text(&d, IDC_AS_IDENTIFIER));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_AS_USE_EAN));
        TypeDlgItemText(&d, IDC_AS_STOCK_TO_ADD, "1");
        ClickDlgButton(&d, IDC_AS_ADD_STOCK);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    // Product 1 was still at 10, so the single unit gives 11.
    EXPECT_EQ(11, Stock(1));
}

INSTANTIATE_TEST_SUITE_P(Engines, AddStockDlgTest, ALL_ENGINES, EngineName);

}  // namespace
