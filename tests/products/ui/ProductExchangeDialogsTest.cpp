// The product exchange dialogs offscreen, driven through their controls and
// pictured as designed and grown: Export Products (its types, separators,
// macros and the export it runs on each engine), Import Products in both
// templates, products from orders, and Generate Suppliers on each engine.
#include <gtest/gtest.h>

#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/ui/UiApp.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"
#include "products/ui/ExportProductsDlg.h"
#include "products/ui/GenerateSuppliersDlg.h"
#include "products/ui/ImportProductsDlgs.h"
#include "products/ui/ProductFileImport.h"
#include "resources/tvlo/ProductExchangeResource.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Runs the export, import, products-from-orders and supplier dialogs through hooks that click
// their controls, then checks what the dialogs return, store in the registry, write to files or
// change in the database. Tests of dialog behaviour alone use a fixture without a site; those that
// need products use one that imports three of them for each engine. Both record message box texts,
// which the tests count. The name below mixes a comma with non-ASCII letters to try quoting and
// encoding; its literal is split because the final e would otherwise be read as part of the hex
// escape.
const char kName[] =
    "Zo\xC3\xAB M\xC3\xBCller, Stra\xC3\x9F"
    "e";

bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
bool Visible(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }
void Picture(CWnd& d, const char* name) { PictureAndGrow(d, TVLO_TEST_OUTPUT_DIR, name); }

// Counts exact matches over everything recorded since SetUp. The list is not emptied between two
// dialogs of one test, so a later check has to include the earlier boxes.
int Said(const CStringArray& boxes, const char* text) {
    int n = 0;
    for (int i = 0; i < boxes.GetSize(); ++i) n += boxes[i] == text;
    return n;
}

// SetCurSel changes the selection without notifying the parent, so CBN_SELCHANGE is sent by hand;
// otherwise the dialog would not adapt to the new type. SendMessage returns after the handler has
// run, so the controls can be checked at once.
void ChooseType(CDialog& d, int type) {
    static_cast<CComboBox*>(d.GetDlgItem(IDC_PX_TYPE))->SetCurSel(type);
    d.SendMessage(WM_COMMAND, MAKELONG(IDC_PX_TYPE, CBN_SELCHANGE), 0);
}

class ProductExchangeDialogsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
    }
    // The hooks hold references to locals of the test that has just ended, so they are removed
    // before anything else.
    void TearDown() override {
        ClearUiTestHooks();
        UiTest::TearDown();
    }
    CStringArray m_boxes;
    CRegistryKey m_reg;
};

// The types differ in separator and in the choices they allow: 0 takes none of them, 1 separates
// with tabs, 2 and 3 with commas. The hook switches between them to show that header and template
// are converted along with the type, and that text typed by hand survives the conversion.
TEST_F(ProductExchangeDialogsTest, ExportProductsFollowsItsTypeAndBuildsTheAdditionalFields) {
    ProductExportChoices start;
    start.nType = 0;
    start.bStockLevels = start.bPrice = start.bAdditionalFields = true;
    bool chosen = false;
    // Stands in for the file chooser that Browse opens. The path has blanks on purpose and must
    // come back unchanged in the choices.
    SetFileDialogHook([&](bool open, bool, CString& path) {
        EXPECT_FALSE(open) << "a save chooser";
        chosen = true;
        path = "/tmp/new folder/stock update.csv";
        return IDOK;
    });
    SetModalDialogHook([&](CDialog& d) {
        // The full layout takes none of the choices.
        for (int id : {IDC_PX_STOCK_LEVELS, IDC_PX_PRICE, IDC_PX_ADDITIONAL, IDC_PX_ROW_PER_SKU, IDC_PX_HEADER,
                       IDC_PX_FIELDS, IDC_PX_MACRO, IDC_PX_ADD_MACRO})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(IDC_PX_MACRO))->GetCount() > 10, true);
        Picture(d, "ExportProducts");
        ChooseType(d, 3);
        EXPECT_TRUE(Enabled(d, IDC_PX_ROW_PER_SKU));
        EXPECT_TRUE(Enabled(d, IDC_PX_FIELDS));
        // A text macro into an empty template: quoted, no separator before it.
        static_cast<CComboBox*>(d.GetDlgItem(IDC_PX_MACRO))->SetCurSel(3);
        ClickDlgButton(&d, IDC_PX_ADD_MACRO);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_PX_FIELDS), "\"[%PRODUCT_DESC%]\"");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_PX_HEADER), "Description");
        d.SetDlgItemText(IDC_PX_HEADER, "ID,Description");
        d.SetDlgItemText(IDC_PX_FIELDS, "\"VN_1567\",\"[%PRODUCT_DESC%]\"");
        // Going from commas to tabs rewrites the separators already in both fields, here between
        // \"VN_1567\" and the description macro. The quotes stay as they are.
        ChooseType(d, 1);
        EXPECT_FALSE(Enabled(d, IDC_PX_ROW_PER_SKU));
        EXPECT_EQ(d.GetDlgItemTextString(IDC_PX_HEADER), "ID\tDescription");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_PX_FIELDS), "\"VN_1567\"\t\"[%PRODUCT_DESC%]\"");
        static_cast<CComboBox*>(d.GetDlgItem(IDC_PX_MACRO))->SetCurSel(5);
        // A macro added to a filled template gets the current separator, a tab, in front. The
        // price macro is a number and stays unquoted, unlike the description. The header gains its
        // Price column in the same click, as the next check shows.
        ClickDlgButton(&d, IDC_PX_ADD_MACRO);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_PX_FIELDS), "\"VN_1567\"\t\"[%PRODUCT_DESC%]\"\t[%PRODUCT_PRICE%]");
        ChooseType(d, 3);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_PX_HEADER), "ID,Description,Price");
        ChooseType(d, 2);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_PX_HEADER), "ID,Description,Price") << "2 and 3 share the comma";
        // Clearing the tick only disables the fields. Their text is kept, so the choices later
        // report bAdditionalFields as false together with the full template.
        ClickDlgButton(&d, IDC_PX_ADDITIONAL);
        EXPECT_FALSE(Enabled(d, IDC_PX_FIELDS));
        // With no file name OK must show a message and leave the dialog open; the hook can then
        // browse for a file and press OK again. Type 3 is chosen in between, which is why the
        // result holds 3 and not 2.
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal()) << "no file yet";
        ChooseType(d, 3);
        ClickDlgButton(&d, IDC_PX_BROWSE);
        ClickDlgButton(&d, IDOK);
    });
    CExportProducts dialog(start);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(Said(m_boxes, "You must enter a filename to export products to"), 1);
    const ProductExportChoices c = dialog.Choices();
    EXPECT_EQ(c.nType, 3);
    EXPECT_EQ(c.strFile, "/tmp/new folder/stock update.csv");
    EXPECT_FALSE(c.bAdditionalFields);
    EXPECT_EQ(c.strAdditionalTemplate, "\"VN_1567\",\"[%PRODUCT_DESC%]\",[%PRODUCT_PRICE%]");
}

// OK is pressed three times in the first dialog: with no name, with the name of a file that does
// not exist yet, and once the file has been written. Each of the first two adds its own message,
// and only the third closes the dialog.
TEST_F(ProductExchangeDialogsTest, ImportProductsShowsItsChoiceAndNeedsAnExistingFile) {
    const CString file = Home() + "products file.txt";
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PI_OVERWRITE_SKU), static_cast<UINT>(BST_CHECKED)) << "-1 reads as 1";
        EXPECT_FALSE(Enabled(d, IDC_PX_TYPE));
        EXPECT_TRUE(Enabled(d, IDC_PI_UPDATE));
        EXPECT_TRUE(Visible(d, IDC_PI_HEADERS));
        Picture(d, "ImportProducts");
        // The update box has a meaning only when existing products may be overwritten, so it goes
        // grey with this choice and comes back with either overwrite choice. Overwrite by ID is
        // left selected and returns as m_nChoice 2.
        ClickDlgButton(&d, IDC_PI_DONT_IMPORT);
        EXPECT_FALSE(Enabled(d, IDC_PI_UPDATE));
        ClickDlgButton(&d, IDC_PI_OVERWRITE_ID);
        EXPECT_TRUE(Enabled(d, IDC_PI_UPDATE));
        ClickDlgButton(&d, IDOK);
        d.SetDlgItemText(IDC_PX_FILE, file);
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());
        // The file is created only now, because the OK before it needed a missing one.
        WriteWholeFile(file, "SKU\r\n");
        d.SetDlgItemText(IDC_PI_HEADERS, "SKU,CurrentStock");
        ClickDlgButton(&d, IDOK);
    });
    CImportProducts dialog(0, "", -1, false, false, "", nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Said(m_boxes, "You must enter a filename to import products from"), 1);
    EXPECT_EQ(Said(m_boxes, "The products import file does not exist."), 1);
    EXPECT_EQ(dialog.m_nChoice, 2);
    EXPECT_EQ(dialog.m_strHeaders, "SKU,CurrentStock");
    // The linking variant: a stored 2 reads as 1, the file controls hidden, the caller's file still checked.
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PI_OVERWRITE_SKU), static_cast<UINT>(BST_CHECKED));
        for (int id : {IDC_PI_TYPE_LABEL, IDC_PI_FILE_LABEL, IDC_PX_TYPE, IDC_PI_HEADERS, IDC_PX_FILE, IDC_PX_BROWSE,
                       IDC_PI_OVERWRITE_ID})
            EXPECT_FALSE(Visible(d, id)) << id;
        EXPECT_TRUE(Visible(d, IDC_PI_LINK_NOTE));
        Picture(d, "ImportProductsLinking");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());
        ClickDlgButton(&d, IDCANCEL);
    });
    // Overwrite by ID is hidden in this variant, so a stored 2 would leave no visible button
    // selected; it falls back to 1. The file name comes from the caller and cannot be edited here,
    // so Cancel is the way out when the file is missing.
    CImportProducts linking(4, Home() + "gone.csv", 2, true, true, "", nullptr);
    EXPECT_EQ(linking.DoModal(), IDCANCEL);
    // One message came from the first dialog and one from this one.
    EXPECT_EQ(Said(m_boxes, "The products import file does not exist."), 2);
}

// Two dialogs run in turn. The first confirms its texts with both boxes clear: the getters return
// nothing, but the texts are stored all the same. The second must show them again, and what it
// changes before Cancel must not be stored.
TEST_F(ProductExchangeDialogsTest, ProductsFromOrdersKeepsWhatWasConfirmed) {
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PO_ADD_TO_GROUP), static_cast<UINT>(BST_CHECKED));
        EXPECT_TRUE(Enabled(d, IDC_PO_GROUP));
        EXPECT_FALSE(Enabled(d, IDC_PO_FIRST_SKU));
        EXPECT_EQ(d.GetDlgItemTextString(IDC_PO_FIRST_SKU), "SKU00001");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_PO_GROUP), "Products");
        Picture(d, "ImportProductsFromOrders");
        ClickDlgButton(&d, IDC_PO_ADD_TO_GROUP);
        EXPECT_FALSE(Enabled(d, IDC_PO_GROUP));
        // SetDlgItemText also works on a disabled control, so the texts change although both boxes
        // are clear. The apostrophe in the SKU has to survive storing and reading back.
        d.SetDlgItemText(IDC_PO_GROUP, kName);
        d.SetDlgItemText(IDC_PO_FIRST_SKU, "AB'0009");
        ClickDlgButton(&d, IDOK);
    });
    CImportProductsFromOrders first;
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.FirstSku(), "") << "both boxes clear: no SKUs and no group";
    EXPECT_EQ(first.Group(), "");
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PO_ADD_TO_GROUP), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(d.GetDlgItemTextString(IDC_PO_GROUP), kName);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_PO_FIRST_SKU), "AB'0009");
        ClickDlgButton(&d, IDC_PO_AUTO_SKU);
        ClickDlgButton(&d, IDC_PO_ADD_TO_GROUP);
        d.SetDlgItemText(IDC_PO_GROUP, "Changed");
        ClickDlgButton(&d, IDCANCEL);
    });
    CImportProductsFromOrders second;
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductSection", ""), kName)
        << "Cancel stores nothing";
    // The default passed here is true, so false proves that the first dialog stored the value and
    // that the tick set before Cancel did not replace it.
    EXPECT_FALSE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "ProductSKUAuto", true));
}

class ProductExchangeSiteTest : public UiTestOn<SiteEngineTest> {
protected:
    // Each product goes in through ImportProduct with ID -1, and the id it is given is kept in ids
    // in the same order: ids[0] is AB-1001, ids[2] is XY7. The EAN is \"50\" plus the SKU, so the
    // two can be told apart in an export. After a skip conn stays null and ids stays empty.
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        for (const char* sku : {"AB-1001", "AB-1002", "XY7"}) {
            CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
            CStringArray v;
            v.SetSize(kProductValueCount);
            v[ProductValue::ID] = "-1";
            v[ProductValue::SKU] = sku;
            v[ProductValue::EAN] = CString("50") + sku;
            v[ProductValue::Title] = kName;
            v[ProductValue::Price] = "2.5";
            v[ProductValue::CurrentStock] = "4";
            long id = -1;
            int flags = 0;
            product.ImportProduct(v, FALSE, FALSE, &id, -1, "test", -1, FALSE, &flags);
            ids.push_back(id);
        }
        // Recording starts after the imports, so the counts in the tests cover only boxes from the
        // dialogs.
        RecordMessageBoxTexts(m_boxes);
    }
    void TearDown() override {
        ClearUiTestHooks();
        conn.reset();
        UiTestOn<SiteEngineTest>::TearDown();
    }
    std::unique_ptr<CDatabaseConnection> conn;
    std::vector<long> ids;
    CStringArray m_boxes;
    CRegistryKey m_reg;
};

TEST_P(ProductExchangeSiteTest, TheExportDialogWritesTheTickedProductsWithTheirFilledFields) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString file = Home() + "ebay revise.txt";
    ProductExportChoices c;
    c.nType = 2;
    c.strFile = file;
    c.bStockLevels = c.bPrice = c.bAdditionalFields = true;
    c.strAdditionalHeader = "Title";
    c.strAdditionalTemplate = "\"[%PRODUCT_TITLE%]\"";
    SetModalDialogHook([&](CDialog& d) { ClickDlgButton(&d, IDOK); });
    // Only the first and third products are passed, so AB-1002 must be absent from the file. In
    // this layout ItemID is filled from the EAN, 50AB-1001, the price 2.5 is written as 2.50, and
    // the extra header and template are appended as the last column. The comma in the name stays
    // inside its quotes and does not start a new column.
    ASSERT_TRUE(ExportProductsWithDialog(nullptr, *conn, {ids[0], ids[2]}, c));
    EXPECT_EQ(ReadWholeFile(file), std::string("Action(CC=Cp1252),ItemID,Quantity,StartPrice,Title\r\n"
                                               "\"Revise\",\"50AB-1001\",4,2.50,\"") +
                                       kName + "\"\r\n\"Revise\",\"50XY7\",4,2.50,\"" + kName + "\"\r\n");
    EXPECT_EQ(Said(m_boxes, ("2 products (2 lines) were exported to " + file).GetString()), 1);
    // Cancel writes nothing and keeps the choices.
    SetModalDialogHook([&](CDialog& d) {
        ChooseType(d, 0);
        ClickDlgButton(&d, IDCANCEL);
    });
    // The type is switched to 0 before Cancel, so a c.nType of 2 afterwards shows that the
    // caller's choices are taken over only on OK.
    EXPECT_FALSE(ExportProductsWithDialog(nullptr, *conn, ids, c));
    EXPECT_EQ(c.nType, 2);
}

TEST_P(ProductExchangeSiteTest, GenerateSuppliersPreviewsAndStoresItsSettingsOnEitherButton) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemTextString(IDC_GS_OVERWRITE), "Overwrite product supplier (if already setup)");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_GS_CHARS), "4");
        EXPECT_TRUE(Enabled(d, IDC_GS_CHARS));
        EXPECT_FALSE(Enabled(d, IDC_GS_LOOK_FOR));
        EXPECT_FALSE(Enabled(d, IDC_GS_OVERWRITE) == false) << "update products is on by default";
        // With two characters the SKUs AB-1001, AB-1002 and XY7 give AB, AB and XY, hence two
        // suppliers.
        d.SetDlgItemText(IDC_GS_CHARS, "2");
        ClickDlgButton(&d, IDC_GS_PREVIEW);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_GS_COUNT), "2 Suppliers found");
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_GS_LIST));
        ASSERT_EQ(list->GetCount(), 2);
        Picture(d, "GenerateSuppliers");
        ClickDlgButton(&d, IDC_GS_USE_BEFORE);
        EXPECT_FALSE(Enabled(d, IDC_GS_CHARS));
        EXPECT_TRUE(Enabled(d, IDC_GS_LOOK_FOR));
        // Now the supplier is the text before the dash. AB-1001 and AB-1002 both give AB, and XY7
        // has no dash and gives none, so one supplier is left.
        d.SetDlgItemText(IDC_GS_LOOK_FOR, "-");
        ClickDlgButton(&d, IDC_GS_PREVIEW);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_GS_COUNT), "1 Suppliers found");
        ClickDlgButton(&d, IDC_GS_UPDATE_PRODUCTS);
        EXPECT_FALSE(Enabled(d, IDC_GS_OVERWRITE));
        ClickDlgButton(&d, IDCANCEL);
    });
    CGenerateSuppliers dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Unlike the products-from-orders dialog, this one stores its settings on Cancel too. The
    // default -9 is a value no setting here uses, so a missing entry would fail the check.
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\Suppliers", "GetSuppliersType", -9), 1);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\Suppliers", "GetSuppliersNumChars", -9), 2);
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\Suppliers", "GetSuppliersCharsToCheckFor", ""), "-");
    EXPECT_FALSE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\Suppliers", "GetSuppliersUpdateProducts", true));
    // The closed dialog generates again from what it held.
    EXPECT_EQ(dialog.GenerateList().GetSize(), 1);
    EXPECT_EQ(dialog.m_found.pairCount, 2);
}

// A round trip: all three products are exported, the database is then changed, and the import has
// to bring the exported state back. The file name typed into the dialog must also return to the
// caller through choices.
TEST_P(ProductExchangeSiteTest, AnExportedFileImportsThroughTheImportProductsDialog) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString file = Home() + "all products.txt";
    ProductExportChoices c;
    c.strFile = file;
    SetModalDialogHook([&](CDialog& d) { ClickDlgButton(&d, IDOK); });
    ASSERT_TRUE(ExportProductsWithDialog(nullptr, *conn, ids, c));
    // Every price becomes 9, so a 2.5 read later can only come from the file. Deleting XY7 makes
    // it the one product the import has to add.
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TProductMinor SET dPrice = 9", {}));
    ASSERT_TRUE(ExecuteBound(*conn, "DELETE FROM TProductMain WHERE sSKU = 'XY7'", {}));
    // Overwrite by SKU: the stored prices come back, the deleted product is added again.
    ProductFileImportChoices choices;
    choices.nChoice = -1;
    SetModalDialogHook([&](CDialog& d) {
        d.SetDlgItemText(IDC_PX_FILE, file);
        ClickDlgButton(&d, IDOK);
    });
    CString imported;
    ASSERT_TRUE(ImportProductsFromFile(nullptr, choices, false, CString(), &imported));
    EXPECT_EQ(choices.strFile, file);
    // The stored -1 is read as overwrite by SKU and handed back as 1. AB-1001 and AB-1002 are
    // found by SKU and updated and XY7 is added, which gives the 1 added and 2 updated in the
    // message.
    EXPECT_EQ(choices.nChoice, 1);
    EXPECT_EQ(Said(m_boxes, "3 products processed (1 added, 2 updated, 0 SKUs added)"), 1);
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT COUNT(*) FROM TProductMain WHERE sSKU = 'XY7'", {}), 1);
    CString price;
    QueryBound(*conn,
               "SELECT dPrice FROM TProductMinor INNER JOIN TProductMain ON TProductMain.nID = "
               "TProductMinor.nID WHERE sSKU = 'AB-1001'",
               {}, price);
    EXPECT_EQ(atof(price), 2.5);
    // Only product data files are read: another type imports nothing; a silent file skips the dialog.
    choices.nOrderType = 4;
    // A marker value: it shows that the import leaves the caller's string alone when it reads
    // nothing, although it still returns TRUE and reports zero products.
    imported = "unchanged";
    EXPECT_TRUE(ImportProductsFromFile(nullptr, choices, false, file, &imported));
    EXPECT_EQ(Said(m_boxes, "0 products processed (0 added, 0 updated, 0 SKUs added)"), 1);
    EXPECT_EQ(imported, "unchanged");
    // Two products that remained plus the one added again; the second import changed nothing.
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT COUNT(*) FROM TProductMain", {}), 3);
}

// Only the site fixture takes an engine parameter. The TEST_F tests above need no database and run
// once.
INSTANTIATE_TEST_SUITE_P(Engines, ProductExchangeSiteTest, ALL_ENGINES,
                         EngineName);

}  // namespace
