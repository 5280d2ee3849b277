// The product sheet and its seven pages on both engines, driven through their
// controls: a new product typed on every page and saved once, an existing one
// shown and saved without drift, its SKU maps changed, Cancel, and a save the
// user declines keeping the sheet open.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/ui/UiApp.h"
#include "products/RemoteProcess.h"
#include "products/ui/ProductComponentsPage.h"
#include "products/ui/ProductMainDetailsPage.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/ProductOrderTypeSKUsPage.h"
#include "products/ui/ProductSheet.h"
#include "products/ui/ProductStockPage.h"
#include "products/ui/ProductTextPages.h"
#include "products/ui/SkuMappingDlg.h"
#include "resources/tvlo/ProductDialogsResource.h"
#include "resources/tvlo/ProductManagerResource.h"
#include "resources/tvlo/ProductSheetResource.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Holds the characters that break SQL pasted together from text or a careless LIKE: an apostrophe,
// one backslash, "%", "_" and a bracketed number shaped like an entry of sComponentID.
const char kHostile[] = "O'Neil \\ 50%_[1]";
// UTF-8 spelt as bytes: two two-byte letters and a three-byte dash. A \x escape takes in every hex
// digit after it, so each one here must be followed by another escape or a character that is no
// hex digit.
const char kMuesli[] = "Zo\xC3\xAB's M\xC3\xBCsli \xE2\x80\x93 250 g";

// The id must belong to a control directly on d, so callers pass the active page and not the sheet
// for a page's controls.
CString Text(CWnd* d, int id) { return d->GetDlgItem(id)->GetWindowTextString(); }
bool Enabled(CWnd* d, int id) { return d->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// Fixture that seeds four products and replaces every message box and modal dialog by hooks, so
// that a test runs through without a user. Answers are queued before Run; what was asked or hinted
// is read from said and hints afterwards.
class ProductSheetTest : public UiTestOn<SiteEngineTest> {
protected:
    // On a skipped engine this returns before conn and the hook are set, so a test body must skip
    // as well before it touches either.
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        // The SKUs are chosen for the searches: "B-1" is contained in B-10 and B-100 but not in
        // B-9, which gives two matches, while "B-9" has just one.
        Add(1, "B-9", "Nine", 9.99, "");
        Add(2, "B-10", "Ten", 10, "");
        Add(3, "B-100", "Hundred", 100, "");
        Add(4, "KIT", "Kit", 30, "[1][2]");
        // Quantities pair with sComponentID by position: "[1][2]" with "[2][1]" is two of product
        // 1 and one of product 2.
        Exec("UPDATE TProductMain SET sComponentQty = '[2][1]', dWeight = 0.5 WHERE nID = 4");
        // Each text is recorded before it is answered. Queued answers are used up in order; after
        // that a plain OK box gets OK and any question gets No, so an unexpected question never
        // agrees to a change.
        SetMessageBoxHook([this](const CString& text, const CString&, UINT type) {
            said.push_back(text);
            if (!answers.empty()) {
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            }
            // The low four bits of type hold the button set, so a box with an icon flag besides
            // MB_OK still counts as an OK box.
            return (type & 0xF) == MB_OK ? IDOK : IDNO;
        });
    }
    // The message box hook holds a pointer to this fixture, so the hooks go first; the connection
    // goes before the base class tears down the engine's side.
    void TearDown() override {
        ClearUiTestHooks();
        conn.reset();
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // ASSERT_TRUE needs a void function and leaves only this one: after a failed statement the
    // test is marked as failed, but its body goes on.
    void Exec(const char* sql, const CDBParams& params = {}) { ASSERT_TRUE(ExecuteBound(*conn, sql, params)) << sql; }
    // Writes the two rows that make up a product, with the same number as nID and nSubID. Price
    // and shipping are stored without tax, at a rate of 20, which the amounts expected on the main
    // page depend on.
    void Add(long id, const char* sku, const char* title, double price, const char* components) {
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, nState, sComponentID, nCurrentStock, dWeight) VALUES (?, ?, 0, ?, "
            "3, 0.25)",
            {BoundLong(id), BoundText(sku), BoundText(components)});
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, dPrice, dVATRate, dShipCost, nSellingPlatform, nState) "
            "VALUES (?, ?, ?, ?, 20, 1.5, 0, 0)",
            {BoundLong(id), BoundLong(id), BoundText(title), BoundDouble(price)});
    }
    // Does not report whether the query succeeded: value starts out empty, so only a comparison
    // with a text that is not empty shows that a row was read.
    CString Value(const char* sql, const CDBParams& params = {}) {
        CString value;
        QueryBound(*conn, sql, params, value);
        return value;
    }
    // Runs the sheet; drive gets it once it is shown, other any dialog it opens.
    bool Run(long id, bool saveAsNew, const std::function<void(COurPages&)>& drive,
             const std::function<void(CDialog&)>& other = nullptr, bool askCopyBack = false) {
        // The hook refers to Run's own parameters and is not removed here when Run returns, so a
        // test must open its dialogs inside Run. The same hook is called again, nested, for each
        // dialog that drive opens from the sheet.
        SetModalDialogHook([&](CDialog& d) {
            if (auto* sheet = dynamic_cast<COurPages*>(&d)) {
                drive(*sheet);
                PumpMessages();
                // A negative result means that the sheet is still open. Closing it here keeps Run
                // from waiting forever when drive forgot to, or when a failed ASSERT left drive
                // early.
                if (sheet->GetModalResult() < 0) sheet->EndDialog(IDCANCEL);
            } else if (auto* hint = dynamic_cast<CAssistantMessage*>(&d)) {
                // The text is copied before the click, which closes the hint.
                hints.push_back(hint->m_strText);
                ClickDlgButton(&d, IDOK);
            } else if (other) {
                other(d);
            } else {
                // A dialog the test did not plan for is cancelled, so it can neither block the run
                // nor confirm anything.
                d.EndDialog(IDCANCEL);
            }
        });
        // The two flags are passed in the opposite order to Run's own parameters. The sheet
        // borrows the connection, which stays with the fixture.
        return OpenProductSheet(id, 0, conn.get(), askCopyBack, saveAsNew);
    }
    // Works on whatever page is showing, so the page has to be activated first. The name labels
    // both checks and tells which page failed.
    void Picture(COurPages& sheet, const char* name) {
        EXPECT_TRUE(SaveWindowImage(&sheet, CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png")) << name;
        ExpectSoundLayout(sheet, name, "as designed");
    }

    std::unique_ptr<CDatabaseConnection> conn;
    // Taken from the front, one for each message box. One that is left over would answer the next
    // box, whatever it asks.
    std::deque<int> answers;
    // Collects over the whole test and not for each Run, so after several runs the newest text is
    // at the back.
    std::vector<CString> said;
    std::vector<CString> hints;
};

// OK is clicked once, from the last page, so what was typed on the earlier pages has to outlast
// the page changes.
TEST_P(ProductSheetTest, ANewProductTypedOnEveryPageIsSavedOnce) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Both settings must be stored before the sheet opens: the main page then shows prices with
    // tax and starts with a rate of 17.5.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\ProductDetails", "UseVATInclusivePrices", 1);
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\ProductDetails", "UseVATRate", "17.5");
    bool picked = false;
    // Id -1 means that there is no product to load; the saved row gets its own id.
    const bool saved = Run(
        -1, true,
        [&](COurPages& sheet) {
            // No stored start page: the Components page.
            EXPECT_EQ(sheet.GetActiveIndex(), COurPages::Components);
            EXPECT_EQ(sheet.GetWindowTextString(), "Options");
            // Indexed by page number, so the names must follow the order of the pages in
            // COurPages, and there must be one for each page up to PageCount.
            const char* names[] = {"ProductSheet-main",       "ProductSheet-skus",  "ProductSheet-stock",
                                   "ProductSheet-components", "ProductSheet-notes", "ProductSheet-feed",
                                   "ProductSheet-custom"};
            for (int i = 0; i < COurPages::PageCount; ++i) {
                sheet.SetActivePage(i);
                Picture(sheet, names[i]);
            }
            // A code that two products contain: picked in the manager; one that one product has: taken.
            sheet.SetActivePage(COurPages::Components);
            CWnd* components = sheet.GetActivePage();
            TypeDlgItemText(components, IDC_PCO_CODE_FIRST, "B-1");
            // Two matches open the manager, which the second callback answers before this click
            // returns. The chosen SKU then replaces the typed part, and the quantity becomes 1.
            ClickDlgButton(components, IDC_PCO_FIND_FIRST);
            EXPECT_TRUE(picked);
            EXPECT_EQ(Text(components, IDC_PCO_CODE_FIRST), "B-100");
            EXPECT_EQ(Text(components, IDC_PCO_QTY_FIRST), "1");
            TypeDlgItemText(components, IDC_PCO_CODE_FIRST + 1, "B-9");
            // A quantity below one does not reach the database: the check after the save expects 1
            // for this component.
            TypeDlgItemText(components, IDC_PCO_QTY_FIRST + 1, "-2");
            // Typed without Find: looked up when the sheet is saved.
            TypeDlgItemText(components, IDC_PCO_CODE_FIRST + 2, "nothing like it");

            sheet.SetActivePage(COurPages::MainDetails);
            CWnd* main = sheet.GetActivePage();
            EXPECT_EQ(Text(main, IDC_PMD_TAX_RATE), "17.5");
            EXPECT_EQ(Text(main, IDC_PMD_PRICE_LABEL), "Pri&ce including Tax");
            TypeDlgItemText(main, IDC_PMD_SKU, kHostile);
            TypeDlgItemText(main, IDC_PMD_TITLE, kMuesli);
            TypeDlgItemText(main, IDC_PMD_TAX_RATE, "20");
            // The price is typed with tax and stored without: 24.00 / 1.20 = 20.00, the dPrice
            // expected below.
            TypeDlgItemText(main, IDC_PMD_PRICE, "24.00");
            // An empty amount must not stop the save.
            TypeDlgItemText(main, IDC_PMD_PNP, "");

            sheet.SetActivePage(COurPages::Stock);
            CWnd* stock = sheet.GetActivePage();
            // The defaults of a new product, and what stock control enables.
            for (auto [id, text] : std::initializer_list<std::pair<int, const char*>>{{IDC_PS_REORDER, "10"},
                                                                                      {IDC_PS_MINIMUM, "5"},
                                                                                      {IDC_PS_OUT_OF_STOCK, "0"},
                                                                                      {IDC_PS_LEAD_TIME, "2"},
                                                                                      {IDC_PS_PACK_REORDER, "1"},
                                                                                      {IDC_PS_PACK_SIZE, "1"},
                                                                                      {IDC_PS_DISPLAY_MAX, "0"},
                                                                                      {IDC_PS_REORDER_DAYS, "30"},
                                                                                      {IDC_PS_CALC_DAYS, "90"}})
                EXPECT_EQ(Text(stock, id), text) << id;
            EXPECT_FALSE(Enabled(stock, IDC_PS_CURRENT));
            EXPECT_FALSE(Enabled(stock, IDC_PP_ACTION));
            EXPECT_FALSE(Enabled(stock, IDC_PS_VIEW_LOG));
            // From here on each click changes what the next checks expect, so the order of the
            // clicks matters. Turning on stock control frees the current stock, but not yet the
            // days used for the average.
            ClickDlgButton(stock, IDC_PS_USE_STOCK);
            EXPECT_TRUE(Enabled(stock, IDC_PS_CURRENT));
            EXPECT_FALSE(Enabled(stock, IDC_PS_CALC_DAYS));
            ClickDlgButton(stock, IDC_PS_AUTO_REORDER);
            EXPECT_TRUE(Enabled(stock, IDC_PS_ADD_LEAD_TIME));
            EXPECT_FALSE(Enabled(stock, IDC_PS_CALC_DAYS));
            // The two reorder modes exclude each other: the average frees its days and locks the
            // lead time option.
            ClickDlgButton(stock, IDC_PS_MODE_AVERAGE);
            EXPECT_TRUE(Enabled(stock, IDC_PS_CALC_DAYS));
            EXPECT_FALSE(Enabled(stock, IDC_PS_ADD_LEAD_TIME));
            // Stock taken from the components locks the product's own count and the reorder
            // fields, while logging stays available.
            ClickDlgButton(stock, IDC_PS_FROM_COMPONENTS);
            EXPECT_FALSE(Enabled(stock, IDC_PS_CURRENT));
            EXPECT_FALSE(Enabled(stock, IDC_PS_CALC_DAYS));
            EXPECT_TRUE(Enabled(stock, IDC_PS_LOG_STOCK));
            // Switched off again, since the current stock is typed next and its field is locked
            // while the components supply it.
            ClickDlgButton(stock, IDC_PS_FROM_COMPONENTS);
            TypeDlgItemText(stock, IDC_PS_CURRENT, "7");
            TypeDlgItemText(stock, IDC_PS_SUPPLIER1, kHostile);

            sheet.SetActivePage(COurPages::Notes);
            // An edit control breaks lines with \r\n, and the same two characters are expected
            // back from the database.
            TypeDlgItemText(sheet.GetActivePage(), IDC_PN_NOTES, "Line one\r\nLine 'two'");
            sheet.SetActivePage(COurPages::FeedDetails);
            EXPECT_EQ(Text(sheet.GetActivePage(), IDC_PF_SCALE_FIRST + 4), "30");
            TypeDlgItemText(sheet.GetActivePage(), IDC_PF_BRAND, kMuesli);
            sheet.SetActivePage(COurPages::CustomValues);
            // The caption ids are consecutive and count from zero, so + 19 is the twentieth.
            EXPECT_EQ(Text(sheet.GetActivePage(), IDC_PC_CAPTION_FIRST + 19), "Custom Value 20:");
            TypeDlgItemText(sheet.GetActivePage(), IDC_PC_VALUE_11, "eleven");
            // The save also looks up the component codes typed without Find: B-9 is found, and the
            // third one raises the only hint of this test.
            ClickDlgButton(&sheet, IDOK);
        },
        [&](CDialog& d) {
            if (auto* manager = dynamic_cast<CProductManagerDlg*>(&d)) {
                picked = true;
                EXPECT_EQ(manager->GetMode(), kProductPickMode);
                // B-10 and B-100; the manager opens already filtered by the typed part.
                EXPECT_EQ(manager->m_list.GetItemCount(), 2);
                // The row is found by its SKU, so the sort order of the list does not matter.
                for (int i = 0; i < manager->m_list.GetItemCount(); ++i)
                    if (manager->m_list.GetItemText(i, 0) == "B-100") SelectListItem(manager, IDC_PM_LIST, i);
                ClickDlgButton(manager, IDOK);
            }
        });
    EXPECT_TRUE(saved);
    // A SKU is stored without its apostrophes; the rest of it as typed.
    const long id =
        QueryBoundLong(*conn, "SELECT nID FROM TProductMain WHERE sSKU = ?", {BoundText("ONeil \\ 50%_[1]")});
    // An ASSERT, because every query below uses this id. The seeded products hold 1 to 4, so a new
    // one must be higher; on failure the SKU that was really stored is printed.
    ASSERT_GT(id, 4) << Value("SELECT sSKU FROM TProductMain WHERE nID > 4");
    // Four seeded and one new: a second insert would make it six.
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT COUNT(*) FROM TProductMain", {}), 5);
    const CDBParams byId = {BoundLong(id)};
    EXPECT_EQ(Value("SELECT sTitle FROM TProductMinor WHERE nID = ?", byId), kMuesli);
    EXPECT_DOUBLE_EQ(std::atof(Value("SELECT dPrice FROM TProductMinor WHERE nID = ?", byId)), 20.0);
    EXPECT_DOUBLE_EQ(std::atof(Value("SELECT dVATRate FROM TProductMinor WHERE nID = ?", byId)), 20.0);
    // B-100 is product 3 and B-9 is product 1, in the order typed. The code without a match leaves
    // no entry.
    EXPECT_EQ(Value("SELECT sComponentID FROM TProductMain WHERE nID = ?", byId), "[3][1]");
    EXPECT_EQ(Value("SELECT sComponentQty FROM TProductMain WHERE nID = ?", byId), "[1][1]");
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT nCurrentStock FROM TProductMain WHERE nID = ?", byId), 7);
    // Compared with zero and not with 1, so any non-zero value that an engine returns for true
    // will pass.
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT bUseStockControl FROM TProductMain WHERE nID = ?", byId) != 0, true);
    EXPECT_EQ(Value("SELECT sSupplier FROM TProductMain WHERE nID = ?", byId), kHostile);
    EXPECT_EQ(Value("SELECT sNotes FROM TProductMain WHERE nID = ?", byId), "Line one\r\nLine 'two'");
    EXPECT_EQ(Value("SELECT sBrand FROM TProductMinor WHERE nID = ?", byId), kMuesli);
    EXPECT_EQ(Value("SELECT sCustVal11 FROM TProductMinor WHERE nID = ?", byId), "eleven");
    // The page that was showing when OK was clicked becomes the next start page.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\ProductDetails", "ProductStartPage", -1),
              COurPages::CustomValues);
    // The rate typed last replaces the stored 17.5 as the default for later products.
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\ProductDetails", "UseVATRate", ""), "20");
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], "There are no matching products found");
}

TEST_P(ProductSheetTest, AnExistingProductIsSavedAsLoadedAndItsMapsAsChanged) {
    SKIP_SITE_WITHOUT_MARIADB();
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\ProductDetails", "UseVATInclusivePrices", 1);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\ProductDetails", "ProductStartPage", COurPages::MainDetails);
    // This map has an item and connection 0, which the list shows as "Yes : 0"; the next one has
    // no item and connection -1, which it shows as an empty cell.
    Exec(
        "INSERT INTO TProductMap (nID, nProductID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES (1, 1, "
        "'EB-9', 2, '123', 0, 'old')");
    Exec(
        "INSERT INTO TProductMap (nID, nProductID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES (2, 1, "
        "'AM-9', 3, '', -1, 'kept')");
    answers = {IDYES};  // remove EB-9
    const bool saved = Run(
        1, false,
        [&](COurPages& sheet) {
            EXPECT_EQ(sheet.GetActiveIndex(), COurPages::MainDetails);
            CWnd* main = sheet.GetActivePage();
            // 9.99 at 20 % shows as 11.99; left as shown it goes back as 9.99, not 9.99 rounded twice.
            EXPECT_EQ(Text(main, IDC_PMD_PRICE), "11.99");
            // Shipping is shown with tax as well: 1.5 * 1.2 = 1.80.
            EXPECT_EQ(Text(main, IDC_PMD_PNP), "1.80");
            EXPECT_EQ(Text(main, IDC_PMD_SKU), "B-9");
            sheet.SetActivePage(COurPages::OrderTypeSkus);
            // The cast is not checked, so it is right only while the SKU page is the active one.
            auto* skus = static_cast<CProductOrderTypeSKUsPage*>(sheet.GetActivePage());
            ASSERT_EQ(skus->m_list.GetItemCount(), 2);
            // The order of the two rows is left open: eb is 0 or 1, and 1 - eb is the other row.
            int eb = skus->m_list.GetItemText(0, 0) == "EB-9" ? 0 : 1;
            EXPECT_EQ(skus->m_list.GetItemText(eb, 4), "Yes : 0");
            EXPECT_EQ(skus->m_list.GetItemText(1 - eb, 4), "");
            SelectListItem(skus, IDC_PO_LIST, eb);
            ClickDlgButton(skus, IDC_PO_DELETE);
            EXPECT_EQ(skus->m_list.GetItemCount(), 1);
            // Opens the mapping dialog, which the second callback fills in and closes, so the new
            // row is already in the list when the click returns.
            ClickDlgButton(skus, IDC_PO_ADD);
            ASSERT_EQ(skus->m_list.GetItemCount(), 2);
            Picture(sheet, "ProductSheet-skus-edited");
            ClickDlgButton(&sheet, IDOK);
        },
        [&](CDialog& d) {
            if (auto* map = dynamic_cast<CSKUMappingDlg*>(&d)) {
                EXPECT_TRUE(SaveWindowImage(map, CString(TVLO_TEST_OUTPUT_DIR) + "/SkuMapping.png"));
                ExpectSoundLayout(*map, "SKU mapping", "as designed");
                TypeDlgItemText(map, IDC_SM_SKU, kHostile);
                TypeDlgItemText(map, IDC_SM_COMMENT, "new one");
                ClickDlgButton(map, IDOK);
            }
        });
    EXPECT_TRUE(saved);
    EXPECT_EQ(Value("SELECT dPrice FROM TProductMinor WHERE nID = 1"),
              Value("SELECT dPrice FROM TProductMinor WHERE nID = 1"));
    // Needs the exact stored price: 11.99 / 1.2 is 9.99166..., so writing back the shown price
    // without rounding would fail here.
    EXPECT_DOUBLE_EQ(std::atof(Value("SELECT dPrice FROM TProductMinor WHERE nID = 1")), 9.99);
    EXPECT_DOUBLE_EQ(std::atof(Value("SELECT dShipCost FROM TProductMinor WHERE nID = 1")), 1.5);
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT COUNT(*) FROM TProductMap WHERE sSKU = 'EB-9'", {}), 0);
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT COUNT(*) FROM TProductMap WHERE sSKU = 'AM-9'", {}), 1);
    // The SKU of a map keeps its apostrophe, unlike the SKU of a product.
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT nProductID FROM TProductMap WHERE sSKU = ?", {BoundText(kHostile)}), 1);
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT COUNT(*) FROM TProductMain", {}), 4);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said[0], "Do you want to remove this SKU (EB-9)?");
}

TEST_P(ProductSheetTest, CancelAndADeclinedSaveChangeNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Cancel: nothing stored, not even the start page.
    EXPECT_FALSE(Run(2, false, [&](COurPages& sheet) {
        sheet.SetActivePage(COurPages::MainDetails);
        TypeDlgItemText(sheet.GetActivePage(), IDC_PMD_TITLE, "changed");
        ClickDlgButton(&sheet, IDCANCEL);
    }));
    EXPECT_EQ(Value("SELECT sTitle FROM TProductMinor WHERE nID = 2"), "Ten");
    // The default -1 comes back only when the value is absent, so this also relies on no start
    // page being stored when the test begins.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\ProductDetails", "ProductStartPage", -1), -1);

    // Copy under the SKU of a live product: asked first; No keeps the sheet open with its values.
    bool stayed = false;
    // Product 2 saved as new still carries SKU B-10, which product 2 itself holds. No answer is
    // queued, so the hook says No to the question.
    EXPECT_FALSE(Run(2, true, [&](COurPages& sheet) {
        sheet.SetActivePage(COurPages::MainDetails);
        TypeDlgItemText(sheet.GetActivePage(), IDC_PMD_TITLE, "copy");
        ClickDlgButton(&sheet, IDOK);
        // Still negative after OK: the refused save did not end the sheet, which is why Cancel is
        // clicked afterwards.
        stayed = sheet.GetModalResult() < 0;
        EXPECT_EQ(Text(sheet.GetActivePage(), IDC_PMD_TITLE), "copy");
        ClickDlgButton(&sheet, IDCANCEL);
    }));
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said[0].Find("already exists"), -1) << said[0].GetString();
    EXPECT_EQ(Value("SELECT sTitle FROM TProductMinor WHERE nID = 2"), "Ten");
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT COUNT(*) FROM TProductMain", {}), 4);

    // Asked to copy back: No still keeps the save.
    answers = {IDNO};
    // With askCopyBack set, a false result does not mean that nothing was saved: the note is in
    // the database although Run returns false.
    EXPECT_FALSE(Run(
        2, false,
        [&](COurPages& sheet) {
            sheet.SetActivePage(COurPages::Notes);
            TypeDlgItemText(sheet.GetActivePage(), IDC_PN_NOTES, "noted");
            ClickDlgButton(&sheet, IDOK);
        },
        nullptr, true));
    EXPECT_EQ(Value("SELECT sNotes FROM TProductMain WHERE nID = 2"), "noted");
    // The last text, since said still begins with the question from the run before.
    EXPECT_EQ(said.back(), "Do you want to copy any changes back to the order item?");
}

TEST_P(ProductSheetTest, ValidateSkuMappingsMarksTheFailedLinksAndRemovesNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    const char* items[] = {"linked", "gone", "500", "no connection"};
    // The first three maps get connection 5 and the last gets 0, so only three of them have a shop
    // to ask.
    for (long i = 0; i < 4; ++i)
        Exec(
            "INSERT INTO TProductMap (nID, nProductID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES (?, "
            "1, ?, 1, ?, ?, '')",
            {BoundLong(i + 1), BoundText(CString("S-") + items[i]), BoundText(items[i]), BoundLong(i < 3 ? 5 : 0)});
    std::vector<CString> asked;
    // The shop: the item is there, has gone, or the shop answers 500; no map is checked twice.
    SetProductDetailsHandler(
        [&](CDatabaseConnection*, long, long, const CString& item, CStringArray&, HWND, KnownWebsiteItems*) -> BOOL {
            // Recorded before the result is known, so a repeated check would show up as a repeated
            // item. Only "linked" succeeds; the other two get the same FALSE.
            asked.push_back(item);
            return item == "linked";
        });
    Run(1, false, [&](COurPages& sheet) {
        sheet.SetActivePage(COurPages::OrderTypeSkus);
        auto* skus = static_cast<CProductOrderTypeSKUsPage*>(sheet.GetActivePage());
        ClickDlgButton(skus, IDC_PP_ACTION);
        // An ASSERT inside the callback leaves only the callback: the sheet is then cancelled by
        // the hook, and the handler below is still removed.
        ASSERT_EQ(skus->m_list.GetItemCount(), 4);
        for (int row = 0; row < 4; ++row) {
            LVITEM item;
            item.mask = LVIF_IMAGE;
            item.iItem = row;
            ASSERT_TRUE(skus->m_list.GetItem(&item));
            const CString sku = skus->m_list.GetItemText(row, 0);
            const bool failed = sku == "S-gone" || sku == "S-500";
            // Image 1 marks a failed link. The map without a connection was not checked and keeps
            // image 0, like the good one.
            EXPECT_EQ(item.iImage, failed ? 1 : 0) << sku.GetString();
        }
        Picture(sheet, "ProductSheet-skus-validated");
        ClickDlgButton(&sheet, IDCANCEL);
    });
    // The handler refers to the local vector asked, so it must be gone before this test returns.
    SetProductDetailsHandler(nullptr);
    // Also fixes the order of the checks, and shows that the fourth map was left out.
    EXPECT_EQ(asked, (std::vector<CString>{"linked", "gone", "500"}));
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT COUNT(*) FROM TProductMap", {}), 4);
}

TEST_P(ProductSheetTest, SupplierFindTakesTheOnlyMatchAndOffersANewSupplierForNone) {
    SKIP_SITE_WITHOUT_MARIADB();
    Exec("INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, nType, nState) VALUES (1, ?, 'S', 2, 0)",
         {BoundText(kHostile)});
    Exec("INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, nType, nState) VALUES (2, 'O-Neil 50ab1', 'T', 2, 0)");
    // Meant for the second search only; if the first one asked anything, it would use up this
    // answer and said would hold two texts.
    answers = {IDNO};  // no new supplier for a text nothing has
    Run(1, false, [&](COurPages& sheet) {
        sheet.SetActivePage(COurPages::Stock);
        CWnd* stock = sheet.GetActivePage();
        // "%", "_" and "[" are no wildcards: one supplier has the text, taken without a window.
        TypeDlgItemText(stock, IDC_PS_SUPPLIER1, "'Neil \\ 50%_[");
        // Run has no callback for other dialogs here, so a selection window would be cancelled and
        // the typed part would stay in the field, failing the next check.
        ClickDlgButton(stock, IDC_PS_FIND1);
        EXPECT_EQ(Text(stock, IDC_PS_SUPPLIER1), kHostile);
        TypeDlgItemText(stock, IDC_PS_SUPPLIER2, "nobody");
        ClickDlgButton(stock, IDC_PS_FIND2);
        // Declining a new supplier leaves the typed text as it is.
        EXPECT_EQ(Text(stock, IDC_PS_SUPPLIER2), "nobody");
        ClickDlgButton(&sheet, IDCANCEL);
    });
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "No matching suppliers found.\n\nDo you want to create a new supplier?");
}

// Runs each test above once for every engine in ALL_ENGINES, so the SQL written in the tests has
// to be valid on all of them.
INSTANTIATE_TEST_SUITE_P(Engines, ProductSheetTest, ALL_ENGINES, EngineName);

}  // namespace
