// The Order Item dialog offscreen on a real site of each engine: opened, pictured and resized, driven through its
// controls (leaving the fields, the inclusive display, Override Tax, Save), Find and the product write-back.
#include <gtest/gtest.h>

#include <clocale>
#include <iterator>

#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/ui/UiApp.h"
#include "products/ProductWindows.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/OrderItemEdit.h"
#include "views/ui/ViewsWindowsResources.h"

// Runs the order item dialog modally and checks what its fields show and what it leaves behind. A
// test installs a modal hook and calls DoModal; inside the hook it types, moves the focus, clicks
// and compares, and it ends with OK or Cancel. After that the outcome is read from the dialog's
// m_values, the registry or the database. One fixture template serves two bases and answers
// message boxes itself, so that none waits for a user. The product picker and product windows are
// program-wide hooks which the tests install and TearDown clears.
#define POUND "\xC2\xA3"

namespace {
CString ItemText(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->GetWindowTextString(); }
bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
// A value that was never stored reads as the empty text. The tests compare with non-empty texts,
// so a missing value fails the check.
CString Stored(const char* name) {
    CRegistryKey reg;
    return reg.ReadString(REG_PRODUCT_TVLO, "\\LastOrderLine", name, "");
}
// A missing flag reads as false, so a check for true holds only once true has been stored.
bool StoredFlag(const char* name) {
    CRegistryKey reg;
    return reg.ReadBool(REG_PRODUCT_TVLO, "\\LastOrderLine", name, false);
}

// Types into a field and leaves it for the next one, as the Tab key would.
void Enter(CWnd& dialog, int id, const char* text, int next) {
    FocusDlgItem(&dialog, id);
    TypeDlgItemText(&dialog, id, text);
    // Moving the focus makes the dialog work on the field just typed into, so recalculated fields
    // can be read right after Enter. The next control must differ from id, or the field is never
    // left.
    FocusDlgItem(&dialog, next);
}

// The dialog's fixture over a clean program state (window tests) or a site of each engine (Find, product writes).
template <class Base>
class OrderItemEditFixture : public UiTestOn<Base> {
protected:
    void SetUp() override {
        UiTestOn<Base>::SetUp();
        // Keeps each box's text for later checks, and the returned button steers what the dialog
        // does next. The lambda holds this, so the backend must not outlive the fixture.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT type) {
            m_texts.Add(text);
            // The low four bits of the type hold the button set and the icon sits above them:
            // MB_YESNO | MB_ICONQUESTION is 0x24, and 0x24 & 0xF is 4, MB_YESNO. Comparing the
            // whole type would miss a question that has an icon.
            return (type & 0xF) == MB_YESNO ? m_answer : IDOK;
        });
    }
    // Picker and product windows may still refer to locals of a test that has returned, so they go
    // before the base tears down the rest.
    void TearDown() override {
        SetOrderItemProductPicker(nullptr);
        SetProductWindows({});
        SetMessageBoxBackend(nullptr);
        UiTestOn<Base>::TearDown();
    }
    // Writes one active product as a main row and a minor row joined by the same id. Weight 0.25,
    // shipping 2 and tax rate 20 are fixed here, and the expected values in the Find test rest on
    // them.
    void AddProduct(long id, const char* sku, const char* title, double price, const char* currency = "") {
        CDatabaseConnection db;
        // A failed ASSERT leaves just this method, so the second insert is skipped while the
        // calling test goes on.
        ASSERT_TRUE(
            ExecuteBound(db,
                         "INSERT INTO TProductMain (nID, sSKU, dWeight, dCostPrice, nState) VALUES (?, ?, 0.25, "
                         "1.5, 0)",
                         {BoundLong(id), BoundText(sku)}));
        ASSERT_TRUE(
            ExecuteBound(db,
                         "INSERT INTO TProductMinor (sTitle, dPrice, dShipCost, dVATRate, sCurrency, "
                         "nSellingPlatform, nSubID, nID, nState) VALUES (?, ?, 2, 20, ?, 0, ?, ?, 0)",
                         {BoundText(title), BoundDouble(price), BoundText(currency), BoundLong(id), BoundLong(id)}));
    }
    // Gives the query's value as text. Nothing here reports a failed query; it shows in the
    // caller's comparison.
    CString Query(const char* sql, const CDBParams& params = {}) {
        CDatabaseConnection db;
        CString value;
        QueryBound(db, sql, params, value);
        return value;
    }
    // Looks for a part of the text in the boxes recorded since m_texts was last emptied.
    bool Said(const char* text) const {
        for (int i = 0; i < m_texts.GetSize(); ++i)
            if (m_texts[i].Find(text) >= 0) return true;
        return false;
    }
    CStringArray m_texts;
    // IDOK is neither Yes nor No, so a test that expects a question has to set its answer first.
    int m_answer = IDOK;
};
using OrderItemWindowTest = OrderItemEditFixture<ProgramStateTest>;
using OrderItemEditTest = OrderItemEditFixture<SiteEngineTest>;

TEST_F(OrderItemWindowTest, OpensPicturedKeepsItsLayoutAndServesAsAViewer) {
    for (bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        COrderItemEdit dialog(editable, POUND, true);
        // Set before DoModal, because the fields are filled from m_values when the dialog opens.
        dialog.m_values.m_sMessage = "Gift wrap";
        SetModalDialogHook([&](CDialog& d) {
            EXPECT_STREQ(ItemText(d, IDOK), editable ? "&Save" : "OK");
            EXPECT_STREQ(ItemText(d, IDC_ITEM_SKU), "NW421");
            EXPECT_STREQ(ItemText(d, IDC_ITEM_MESSAGE), "Gift wrap");
            // The stored defaults give the totals at opening: 0.85 x 1 and 0.25 + 0.04.
            EXPECT_STREQ(ItemText(d, IDC_ITEM_TOTAL), POUND "0.85");
            EXPECT_STREQ(ItemText(d, IDC_ITEM_PNP_TOTAL), POUND "0.29");
            EXPECT_STREQ(ItemText(d, IDC_ITEM_TAX_LABEL), "Tax");
            EXPECT_EQ(Enabled(d, IDC_ITEM_FIND), editable);
            EXPECT_EQ(Enabled(d, IDC_ITEM_MORE_DETAILS), editable);
            EXPECT_EQ(Enabled(d, IDC_ITEM_SHOW_INCLUSIVE), editable);
            EXPECT_FALSE(Enabled(d, IDC_ITEM_TAX));
            // A viewer's edits take no typing.
            FocusDlgItem(&d, IDC_ITEM_TITLE);
            // A single typed character is what a viewer refuses. TypeDlgItemText below does get
            // its text into a viewer's field, as the stored "VIEW-1" shows.
            TypeCharacter(d.GetDlgItem(IDC_ITEM_TITLE), 'Z');
            EXPECT_EQ(ItemText(d, IDC_ITEM_TITLE).Find('Z') >= 0, editable);
            TypeDlgItemText(&d, IDC_ITEM_TITLE, "Sample product title");
            // Both passes would write the same picture files, so pictures and layout checks are
            // left to the editable one.
            if (editable) {
                CString png;
                png.Format("%s/dialog-210.png", TVLO_TEST_OUTPUT_DIR);
                EXPECT_TRUE(SaveWindowImage(&d, png));
                ExpectSoundLayout(d, "dialog 210", "as designed");
                // Taken before any resizing, as both steps count from this size and not from each
                // other: a client width of 600 would become 560 and then 760.
                CRect designed;
                d.GetClientRect(&designed);
                for (int grow : {-40, 160}) {
                    ResizeWindowClient(&d, designed.Width() + grow, designed.Height() + grow);
                    CString step;
                    step.Format("grown by %d", grow);
                    ExpectSoundLayout(d, "dialog 210", step);
                }
                png.Format("%s/dialog-210-grown.png", TVLO_TEST_OUTPUT_DIR);
                EXPECT_TRUE(SaveWindowImage(&d, png));
            }
            // A different code in each pass, so that what the first pass stored cannot satisfy the
            // check of the second.
            TypeDlgItemText(&d, IDC_ITEM_CODE, editable ? "EDIT-1" : "VIEW-1");
            ClickDlgButton(&d, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // Save stores the last line also from a viewer.
        EXPECT_STREQ(Stored("LastItemCode"), editable ? "EDIT-1" : "VIEW-1");
        EXPECT_STREQ(Stored("LastItemTotal"), POUND "0.85");
    }
}

TEST_F(OrderItemWindowTest, LeavingFieldsWorksOutTaxTotalsAndTheInclusiveDisplay) {
    COrderItemEdit dialog(true, POUND, false);
    SetModalDialogHook([&](CDialog& d) {
        Enter(d, IDC_ITEM_RATE, "20", IDC_ITEM_PRICE);
        // The sign and the digits are separate literals which the language joins. Written as one,
        // the digits after \xA3 would be read as part of the hex escape.
        Enter(d, IDC_ITEM_PRICE, POUND "10.00", IDC_ITEM_QUANTITY);
        Enter(d, IDC_ITEM_QUANTITY, "3", IDC_ITEM_MESSAGE);
        // 3 x 10.00 is 30.00, 20% of that is 6.00, and together they make 36.00.
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TAX), POUND "6.00");
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TOTAL), POUND "30.00");
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TOTAL_COST), POUND "36.00");
        // The weight follows the quantity (1 to 3 of the stored 1.0000KG).
        EXPECT_STREQ(ItemText(d, IDC_ITEM_WEIGHT), "3.0000KG");

        ClickDlgButton(&d, IDC_ITEM_SHOW_INCLUSIVE);
        // The unit price now carries its tax, 10.00 + 2.00, and the line total becomes 3 x 12.00.
        // The total cost held the tax already and stays at 36.00.
        EXPECT_STREQ(ItemText(d, IDC_ITEM_PRICE), POUND "12.00");
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TOTAL), POUND "36.00");
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TOTAL_COST), POUND "36.00");
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TAX_LABEL), "Included Tax");
        EXPECT_STREQ(ItemText(d, IDC_ITEM_PNP_TAX_LABEL), "Included Tax");
        CString png;
        png.Format("%s/dialog-210-inclusive.png", TVLO_TEST_OUTPUT_DIR);
        EXPECT_TRUE(SaveWindowImage(&d, png));
        ClickDlgButton(&d, IDC_ITEM_SHOW_INCLUSIVE);
        EXPECT_STREQ(ItemText(d, IDC_ITEM_PRICE), POUND "10.00");
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TAX_LABEL), "Tax");
        // Switched on again so that Save runs while 12.00 is displayed. The checks after DoModal
        // then show that the price is stored without tax whatever the display.
        ClickDlgButton(&d, IDC_ITEM_SHOW_INCLUSIVE);

        // Shipped never above the quantity, a negative quantity becomes 0.
        Enter(d, IDC_ITEM_SHIPPED, "5", IDC_ITEM_MESSAGE);
        EXPECT_STREQ(ItemText(d, IDC_ITEM_SHIPPED), "3");
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Saved tax-exclusive, with the display choice remembered.
    EXPECT_STREQ(dialog.m_values.m_sPrice, POUND "10.00");
    EXPECT_STREQ(Stored("LastItemPrice"), POUND "10.00");
    EXPECT_STREQ(Stored("LastTotal"), POUND "36.00");
    EXPECT_TRUE(StoredFlag("UseVATInclusivePrices"));
    EXPECT_STREQ(dialog.m_values.m_sQuantityShipped, "3");

    // The next line opens from it, shown inclusive; Cancel stores nothing.
    COrderItemEdit next(true, POUND, false);
    SetModalDialogHook([&](CDialog& d) {
        // The stored price is 10.00; the stored rate of 20 and the remembered display choice turn
        // it into 12.00.
        EXPECT_STREQ(ItemText(d, IDC_ITEM_PRICE), POUND "12.00");
        Enter(d, IDC_ITEM_QUANTITY, "-2", IDC_ITEM_MESSAGE);
        EXPECT_STREQ(ItemText(d, IDC_ITEM_QUANTITY), "0");
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(next.DoModal(), IDCANCEL);
    // The quantity had already become 0 in the cancelled dialog, so 3 is still what the first
    // dialog saved.
    EXPECT_STREQ(Stored("LastItemQty"), "3");
}

TEST_F(OrderItemWindowTest, OverrideTaxEnablesTheTaxAndKeepsATypedTaxOverARateChange) {
    COrderItemEdit dialog(true, POUND, false);
    SetModalDialogHook([&](CDialog& d) {
        Enter(d, IDC_ITEM_RATE, "20", IDC_ITEM_PRICE);
        Enter(d, IDC_ITEM_PRICE, POUND "10.00", IDC_ITEM_MESSAGE);
        EXPECT_FALSE(Enabled(d, IDC_ITEM_TAX));
        ClickDlgButton(&d, IDC_ITEM_OVERRIDE_TAX);
        EXPECT_TRUE(Enabled(d, IDC_ITEM_TAX));
        Enter(d, IDC_ITEM_TAX, POUND "1.00", IDC_ITEM_MESSAGE);
        // The typed tax replaces the worked-out 2.00, so one item at 10.00 costs 11.00 and not
        // 12.00.
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TOTAL_COST), POUND "11.00");
        Enter(d, IDC_ITEM_RATE, "5", IDC_ITEM_MESSAGE);
        // At 5% the tax on 10.00 would be 0.50, so 1.00 can only be the typed amount.
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TAX), POUND "1.00");
        Enter(d, IDC_ITEM_PRICE, POUND "20.00", IDC_ITEM_MESSAGE);
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TAX), POUND "1.00");
        ClickDlgButton(&d, IDC_ITEM_OVERRIDE_TAX);
        EXPECT_FALSE(Enabled(d, IDC_ITEM_TAX));
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(OrderItemWindowTest, FourDecimalPlacesUnderACommaDecimalLocale) {
    SetNumberOfDecimalPlaces(4);
    // setlocale gives null and changes nothing when the locale is not installed. The steps then
    // still run, and the test reports itself as skipped at the end.
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    COrderItemEdit dialog(true, POUND, false);
    SetModalDialogHook([&](CDialog& d) {
        Enter(d, IDC_ITEM_RATE, "20", IDC_ITEM_PRICE);
        Enter(d, IDC_ITEM_QUANTITY, "3", IDC_ITEM_PRICE);
        Enter(d, IDC_ITEM_PRICE, POUND "1.23456", IDC_ITEM_MESSAGE);
        // 3 x 1.23456 is 3.70368, shown as 3.7037. Rounding the price first would give 3 x 1.2346
        // = 3.7038, so the full price has to go into the total. The tax is 0.740736, shown as
        // 0.7407.
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TOTAL), POUND "3.7037");
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TAX), POUND "0.7407");
        Enter(d, IDC_ITEM_PRICE, POUND "1.5", IDC_ITEM_MESSAGE);
        // Under a comma locale the C library reads "1.5" as 1, which would make the total 3.00.
        // Four places are an upper limit: 4.5 is shown with two.
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TOTAL), POUND "4.50");
        EXPECT_STREQ(ItemText(d, IDC_ITEM_TOTAL_COST), POUND "5.40");
        ClickDlgButton(&d, IDOK);
    });
    // EXPECT and not ASSERT, as leaving the test here would skip the locale reset below.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(Stored("LastItemTotal"), POUND "4.50");
    // The locale belongs to the whole process and GTEST_SKIP returns from the test, so the reset
    // has to come first.
    std::setlocale(LC_ALL, "C");
    if (!comma) GTEST_SKIP() << "de_DE.UTF-8 is not installed: checked under the C locale only";
}

TEST_P(OrderItemEditTest, FindMatchesTheSkuTextLiterallyAmongActiveProducts) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    AddProduct(1, "AB-1", "First", 3);
    AddProduct(2, "XAB-2", "Second", 4);
    // Taken as a wildcard, the % in a search for "50%" would also match 50XOFF, and two matches
    // would bring up the picker. In the same way "50_OFF" would match both products.
    AddProduct(3, "50%OFF", "Half price", 10, "$");
    AddProduct(4, "50XOFF", "Other", 11);
    AddProduct(5, "O'Neil\\", "Quote and backslash", 12);
    {
        CDatabaseConnection db;
        // The SKU contains "AB" too, yet the first case counts 2 rows and not 3, as this product
        // is not active.
        ASSERT_TRUE(ExecuteBound(db, "INSERT INTO TProductMain (nID, sSKU, nState) VALUES (6, 'AB-GONE', 1)", {}));
    }
    const struct {
        const char* typed;
        long pickerRows;  // rows the product manager was shown, 0 when it was not
        bool found;
        const char* sku;  // the line's SKU afterwards
    } cases[] = {
        {"AB", 2, true, "XAB-2"},                                           // the picker chose the second row
        {"50%", 0, true, "50%OFF"},        {"50_OFF", 0, false, "50_OFF"},  // no match: the question is answered No
        {"O'Neil\\", 0, true, "O'Neil\\"}, {"ab-1", 0, true, "AB-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        long shown = 0;
        // Counts the rows offered, then leaves the recordset on the second one: the row it stands
        // on at return is the choice. MoveFirst is needed because counting ran to the end.
        SetOrderItemProductPicker([&](CWnd*, CDBProductDetails& products, CDatabaseConnection&) {
            for (products.MoveFirst(); !products.IsEOF(); products.MoveNext()) ++shown;
            products.MoveFirst();
            products.MoveNext();
            return TRUE;
        });
        // Without this, the message of the "50_OFF" case would still be found in the cases after
        // it.
        m_texts.RemoveAll();
        m_answer = IDNO;
        COrderItemEdit dialog(true, POUND, false);
        SetModalDialogHook([&](CDialog& d) {
            // A quantity other than 1, so that the 1 expected afterwards must come from the found
            // product.
            Enter(d, IDC_ITEM_QUANTITY, "4", IDC_ITEM_SKU);
            TypeDlgItemText(&d, IDC_ITEM_SKU, c.typed);
            ClickDlgButton(&d, IDC_ITEM_FIND);
            ClickDlgButton(&d, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, c.pickerRows);
        EXPECT_STREQ(dialog.m_values.m_sCode, c.sku);
        EXPECT_EQ(Said("No matching products found."), !c.found);
        if (!c.found) continue;
        // A found product fills the line with quantity 1 and its own currency.
        EXPECT_STREQ(dialog.m_values.m_sQuantity, "1");
        // Price 10 at 20% gives 2.00 tax and 12.00 in all; the product's shipping of 2 is not in
        // that sum. The dollar sign replaces the pound the dialog was opened with.
        if (CString(c.sku) == "50%OFF") {
            EXPECT_STREQ(dialog.CurrencyPrefix(), "$");
            EXPECT_STREQ(dialog.m_values.m_sPrice, "$10.00");
            EXPECT_STREQ(dialog.m_values.m_sTax, "$2.00");
            EXPECT_STREQ(dialog.m_values.m_sTotalCost, "$12.00");
            EXPECT_STREQ(dialog.m_values.m_sWeight, "0.2500KG");
            EXPECT_STREQ(dialog.m_values.m_sRate, "20.00");
        }
    }
}

TEST_P(OrderItemEditTest, MoreProductDetailsAmendsOrAddsTheProductAndHandsOverTheUnitWeight) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    AddProduct(7, "KEEP-7", "Old title", 3);
    const struct {
        const char* sku;
        const char* quantity;
        const char* weight;   // of the line
        const char* perUnit;  // stored on the product
    } cases[] = {
        {"KEEP-7", "4", "2.0000KG", "0.5"}, {"Zoë's \\new", "0", "1.5000KG", "1.5"},  // no quantity: the line weight
    };
    // The sheet, as the product windows hand it over: it was asked to offer the copy back, and its Yes hands the
    // saved product back to the line (title as the sheet left it, the line's quantity kept).
    long sheetOf = -1;
    bool askedCopyBack = false, copyBack = true;
    ProductWindows windows;
    // The flags and the id are captured by reference, so the change of copyBack after the first
    // line takes effect in the second.
    windows.showSheet = [&](long id, int, CDatabaseConnection* connection, bool askCopyBack, bool) {
        sheetOf = id;
        askedCopyBack = askCopyBack;
        // The update reaches a row only if the dialog wrote the product before it opened the
        // sheet, which matters most for the second SKU, new to the site.
        ExecuteBound(*connection, "UPDATE TProductMinor SET sTitle = 'From the sheet' WHERE nID = ?", {BoundLong(id)});
        return copyBack;
    };
    SetProductWindows(windows);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sku);
        m_texts.RemoveAll();
        COrderItemEdit dialog(true, POUND, true);
        CString shownTitle, shownQuantity;
        SetModalDialogHook([&](CDialog& d) {
            TypeDlgItemText(&d, IDC_ITEM_SKU, c.sku);
            TypeDlgItemText(&d, IDC_ITEM_TITLE, "Café title");
            Enter(d, IDC_ITEM_QUANTITY, c.quantity, IDC_ITEM_PRICE);
            // Typed after the quantity has been left, since a change of quantity recalculates the
            // weight and would overwrite it. 2.0000KG over 4 items gives the expected 0.5.
            TypeDlgItemText(&d, IDC_ITEM_WEIGHT, c.weight);
            Enter(d, IDC_ITEM_PRICE, POUND "7.25", IDC_ITEM_MESSAGE);
            ClickDlgButton(&d, IDC_ITEM_MORE_DETAILS);
            // Read inside the hook, while the dialog's controls still exist.
            shownTitle = d.GetDlgItem(IDC_ITEM_TITLE)->GetWindowTextString();
            shownQuantity = d.GetDlgItem(IDC_ITEM_QUANTITY)->GetWindowTextString();
            ClickDlgButton(&d, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(askedCopyBack);
        EXPECT_EQ(shownTitle, copyBack ? "From the sheet" : "Café title");
        EXPECT_EQ(shownQuantity, c.quantity);
        // The sheet must have been given the id of the product that carries the line's SKU.
        EXPECT_STREQ(Query("SELECT nID FROM TProductMain WHERE sSKU = ?", {BoundText(c.sku)}),
                     CString(std::to_string(sheetOf).c_str()));
        EXPECT_TRUE(m_texts.IsEmpty()) << (m_texts.GetSize() ? m_texts[0] : CString());
        // The second line says No to the copy back: the sheet's changes stay on the product only.
        copyBack = false;
        // One active row per SKU: the existing product was amended and not added a second time.
        EXPECT_STREQ(Query("SELECT COUNT(*) FROM TProductMain WHERE sSKU = ? AND nState = 0", {BoundText(c.sku)}), "1");
        const CString id = Query("SELECT nID FROM TProductMain WHERE sSKU = ?", {BoundText(c.sku)});
        EXPECT_DOUBLE_EQ(atof(Query("SELECT dWeight FROM TProductMain WHERE nID = ?", {BoundLong(atol(id))})),
                         atof(c.perUnit));
        EXPECT_STREQ(
            Query("SELECT sTitle FROM TProductMinor WHERE nID = ? AND nSellingPlatform = 0", {BoundLong(atol(id))}),
            "From the sheet");
        // The typed price arrives as a plain number without its sign, and for KEEP-7 it replaces
        // the old 3.
        EXPECT_DOUBLE_EQ(atof(Query("SELECT dPrice FROM TProductMinor WHERE nID = ? AND nSellingPlatform = 0",
                                    {BoundLong(atol(id))})),
                         7.25);
    }
    // One row is KEEP-7's own and one belongs to the product the second line added.
    EXPECT_STREQ(Query("SELECT COUNT(*) FROM TProductMinor"), "2");
}

// Runs each TEST_P of the fixture once per engine, with EngineName supplying the suffix of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, OrderItemEditTest, ALL_ENGINES, EngineName);
}  // namespace
