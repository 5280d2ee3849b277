// The main program as a new user meets the product manager's tools, in a
// child process offscreen: Products > Manage... imports a product data file,
// exports the ticked products as type 3 with one row per SKU and opens the
// file, combines two duplicates, adds the stock column, sets the stock of the
// ticked rows with F2, prints the list to a PDF file and validates a kit with
// a missing component.
#include <gtest/gtest.h>

#include <string>

#include "ChildRole.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "core/ui/ResultsDlg.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/PrintDlg.h"
#include "platform/Registry.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/MenuBar.h"
#include "printing/ListPrinter.h"
#include "printing/ui/ListPrintDevice.h"
#include "products/ui/ExportProductsDlg.h"
#include "products/ui/ImportProductsDlgs.h"
#include "products/ui/ProductFieldsDlg.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/SelectedProductsDlg.h"
#include "resources/tvlo/ProductExchangeResource.h"
#include "resources/tvlo/ProductManagerResource.h"
#include "resources/tvlo/Resource.h"
#include "resources/tvlo/ViewsWindowsResource.h"
#include "tests/products/ui/ProductManagerRows.h"
#include "tests/support/PdfText.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/FieldValueEditor.h"

namespace {

// The parent test fills a site with four products and an import file, lets a child process work
// through the product manager, then checks the database, the exported file, the editor's arguments
// and the PDF. The child does its work inside one modal dialog hook, which picks a branch by the
// dialog's type. The main window's branch opens the manager, and the manager's branch opens the
// other dialogs in turn, so the hook is entered again while an earlier call still waits. The steps
// build on each other: ticks, columns and stock left by one are used by the next.
const UINT kManageProductsCommand = 32842;

// The user's files, in folders with blanks.
CString ImportFile(const CString& home) { return home + "my files/new products; [1].csv"; }
// The blanks and the apostrophe make this path a test of quoting when the exported file is handed
// to the editor.
CString ExportFile(const CString& home) { return home + "my exports/O'Neil's stock list.csv"; }
CString PdfFile(const CString& home) { return home + "my exports/product list.pdf"; }

// The result of QueryBound is not passed on, so a query that finds nothing has to show up in the
// caller's comparison.
CString Text(CDatabaseConnection& db, const char* sql, const CDBParams& params = {}) {
    CString value;
    QueryBound(db, sql, params, value);
    return value;
}

class ProductToolsAsNewUserTest : public UiTest {};

TEST_F(ProductToolsAsNewUserTest, ImportExportCombineEditPrintCustomiseAndValidate) {
    MakeSiteWithOrders(Home());
    {
        // The block ends this connection's life before the child starts on the same site.
        CDatabaseConnection db;
        // Adds one product as a main row and a minor row whose nSubID is ten times the id, so 901
        // gets 9010. All start with a stock of 5, with stock control and stock logging on.
        auto add = [&](long id, const char* sku, const char* title, const char* more) {
            CString sql;
            // Only the last three values are pasted in as SQL text, so they bring their own
            // quotes; the id and SKU are bound.
            sql.Format(
                "INSERT INTO TProductMain (nID, sSKU, nState, nCurrentStock, bUseStockControl, nSellPackSize, "
                "bLogStock, sComponentID, sComponentQty, bUpdateFromComponents) VALUES (?, ?, 0, 5, 1, 1, 1, %s)",
                more);
            ASSERT_TRUE(ExecuteBound(db, sql, {BoundLong(id), BoundText(sku)})) << sku;
            ASSERT_TRUE(ExecuteBound(db,
                                     "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState, "
                                     "dPrice) VALUES (?, ?, ?, 0, 0, 4.5)",
                                     {BoundLong(id), BoundLong(id * 10), BoundText(title)}))
                << sku;
        };
        add(901, "MUG", "Blue mug", "'', '', 0");
        add(902, "MUG-2", "Blue mug (again)", "'', '', 0");
        // Made of two of product 901 and updated from its components: when 901 goes to 12, this
        // one must go to 12 / 2 = 6.
        add(903, "MUG-PAIR", "Two blue mugs", "'[901]', '[2]', 1");
        // No product has the id 777, which gives the validation its missing component. The last
        // value is 0, so this kit isn't updated from its components.
        add(904, "MUG-SET", "Mug and saucer", "'[901][777]', '[1][1]', 0");
        // Two map SKUs for 901 make it fill two lines in the export with one row per SKU.
        for (const char* sku : {"MUG-A", "MUG-B"})
            ASSERT_TRUE(ExecuteBound(db,
                                     "INSERT INTO TProductMap (nProductID, sSKU, nSellingPlatform, sItem, nConnectID, "
                                     "sName) VALUES (901, ?, 0, '', 0, '')",
                                     {BoundText(sku)}));
    }
    // The user keeps a stock log (of the products that ask for one).
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "OtherOptionsLogStockInfo", 1);
    CreateFolderPath(ImportFile(Home()), true);
    // The first title needs its quotes because of the comma. The second row carries a semicolon, a
    // backslash and the SQL wildcards % and _, which have to come through the import unchanged.
    WriteWholeFile(ImportFile(Home()),
                   "SKU,Title,Price\r\nTEA,\"Green tea, loose\",3.25\r\nCHAI-50%_[1],Chai; spiced \\ sweet,2\r\n");
    CloseRegistryStore();
    // The child is started by the name of the test below, so renaming that test means changing
    // this string too.
    HANDLE child = StartChild("ProductToolsAsNewUserTest.ChildUsesTheTools", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";

    // Opened only after the child has finished, so it reads what the child left behind.
    CDatabaseConnection db;
    // Imported.
    EXPECT_EQ(Text(db,
                   "SELECT sTitle FROM TProductMinor INNER JOIN TProductMain ON TProductMain.nID = TProductMinor.nID "
                   "WHERE sSKU = 'TEA'"),
              "Green tea, loose");
    EXPECT_EQ(Text(db,
                   "SELECT sTitle FROM TProductMinor INNER JOIN TProductMain ON TProductMain.nID = TProductMinor.nID "
                   "WHERE sSKU = ?",
                   {BoundText("CHAI-50%_[1]")}),
              "Chai; spiced \\ sweet");
    // Exported once per map SKU, and opened.
    const std::string exported = ReadWholeFile(ExportFile(Home()));
    // MUG itself has no line to look for here: its two map SKUs show that the option for one row
    // per SKU was used.
    EXPECT_NE(exported.find("MUG-A"), std::string::npos) << exported;
    EXPECT_NE(exported.find("MUG-B"), std::string::npos) << exported;
    EXPECT_NE(exported.find("CHAI-50%_[1]"), std::string::npos) << exported;
    // The fake editor writes each argument on its own line, so this also proves that the path
    // arrived as one argument, blanks and apostrophe included.
    EXPECT_EQ(ReadWholeFile(Home() + "editor.args"), "--standalone\n" + ExportFile(Home()).str() + "\n");
    // The duplicate folded into the first.
    EXPECT_EQ(db.QueryLong("SELECT COUNT(*) FROM TProductMain WHERE nID = 902 AND nState = 0"), 0);
    EXPECT_EQ(db.QueryLong("SELECT nState FROM TProductMain WHERE nID = 901"), 0);
    // The stock of the ticked rows, logged, the kit recomputed from its component.
    EXPECT_EQ(db.QueryLong("SELECT nCurrentStock FROM TProductMain WHERE nID = 901"), 12);
    EXPECT_EQ(db.QueryLong("SELECT nCurrentStock FROM TProductMain WHERE sSKU = 'TEA'"), 12);
    // Nobody typed this 6: it follows from the 12 typed for product 901, at two per kit.
    EXPECT_EQ(db.QueryLong("SELECT nCurrentStock FROM TProductMain WHERE nID = 903"), 6);
    EXPECT_EQ(db.QueryLong("SELECT COUNT(*) FROM TStockLog WHERE nID = 901"), 1);
    // The kit's stock changed only through its component, and that change must be logged as well.
    EXPECT_EQ(db.QueryLong("SELECT COUNT(*) FROM TStockLog WHERE nID = 903"), 1);
    // Printed: the ticked rows.
    const std::string text = PdfText(PdfFile(Home()));
    EXPECT_NE(text.find("Product List"), std::string::npos) << text;
    EXPECT_NE(text.find("Blue mug"), std::string::npos) << text;
    EXPECT_NE(text.find("Green tea, loose"), std::string::npos) << text;
    // MUG-SET was not ticked when the list was printed, so its title must be absent.
    EXPECT_EQ(text.find("Mug and saucer"), std::string::npos) << text;
}

// The expectations inside the hook run only if their dialog opens, so the counters checked at the
// end are what proves that each step took place.
TEST_F(ProductToolsAsNewUserTest, ChildUsesTheTools) {
    SKIP_UNLESS_CHILD();
    const CString site = EnterParentProgramFolder();
    CFakeTools tools;
    // The first editor looked for: records its arguments in the program's home.
    tools.Add("gnome-text-editor", "printf '%s\\n' \"$@\" > '" + std::string(site.GetString()) + "editor.args'\n");
    tools.Add("lpstat", "echo Office_Laser\n");
    InstallListPrintDevice();  // as the program's start does
    SetPrintDlgBackend([](PRINTDLG* record) {
        record->Flags |= PD_PRINTTOFILE;
        return TRUE;
    });
    SetListPrintFileChooser([&](CString& path) {
        path = PdfFile(site);
        return true;
    });
    CStringArray boxes;
    // The low four bits of the type hold the button set, without the icon bits: MB_YESNO with
    // MB_ICONQUESTION is 0x24, which leaves 4, MB_YESNO, and is answered Yes. Boxes with OK or OK
    // and Cancel get OK, and everything else gets Yes.
    SetMessageBoxHook([&](const CString& text, const CString&, UINT type) {
        boxes.Add(text);
        const UINT buttons = type & 0xF;
        return buttons == MB_OK || buttons == MB_OKCANCEL ? IDOK : IDYES;
    });
    // Looks for the text anywhere in any recorded box, so neither the order of the boxes nor extra
    // wording around the text matters.
    auto said = [&](const CString& text) {
        for (int i = 0; i < boxes.GetSize(); ++i)
            if (boxes[i].Find(text) >= 0) return true;
        return false;
    };
    bool driven = false;
    int managers = 0, imports = 0, exports = 0, openers = 0, pickers = 0, fields = 0, editors = 0, results = 0;
    // Filled while the results dialog is open and checked after the program has ended.
    CStringArray validation;
    // Stays -1 until the heading is found, which makes the stock step skip itself when the column
    // is missing.
    int stockColumn = -1;
    SetModalDialogHook([&](CDialog& dialog) {
        // Closed without being counted, so the test doesn't depend on how many of these appear.
        if (dynamic_cast<CAssistantMessage*>(&dialog)) {
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (dynamic_cast<CImportProducts*>(&dialog)) {
            ++imports;
            dialog.SetDlgItemText(IDC_PX_FILE, ImportFile(site));
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (dynamic_cast<CExportProducts*>(&dialog)) {
            ++exports;
            auto* type = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_PX_TYPE));
            type->SetCurSel(3);
            // SetCurSel sends no CBN_SELCHANGE, so the dialog would not learn of the new type
            // without this message.
            dialog.SendMessage(WM_COMMAND, MAKELONG(IDC_PX_TYPE, CBN_SELCHANGE), 0);
            dialog.SetDlgItemText(IDC_PX_FILE, ExportFile(site));
            dialog.CheckDlgButton(IDC_PX_ADDITIONAL, BST_CHECKED);
            dialog.CheckDlgButton(IDC_PX_ROW_PER_SKU, BST_CHECKED);
            // CheckDlgButton sends no BN_CLICKED either, so the click is reported by hand once
            // both boxes are ticked.
            dialog.SendMessage(WM_COMMAND, MAKELONG(IDC_PX_ADDITIONAL, BN_CLICKED), 0);
            dialog.SetDlgItemText(IDC_PX_HEADER, "SKU");
            dialog.SetDlgItemText(IDC_PX_FIELDS, "[%PRODUCT_SKU%]");
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (dynamic_cast<CProgramsToRunDlg*>(&dialog)) {
            ++openers;
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (dynamic_cast<CSelectedProductsDlg*>(&dialog)) {
            ++pickers;
            // Chooses MUG as the product to keep; the parent relies on this when it expects 901 to
            // stay live and 902 not to.
            auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_SP_LIST));
            for (int i = 0; i < list->GetItemCount(); ++i)
                if (list->GetItemText(i, 0) == "MUG") SelectListItem(&dialog, IDC_SP_LIST, i);
            PumpMessages();
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (auto* f = dynamic_cast<CProductFieldsDlg*>(&dialog)) {
            ++fields;
            // Without a column file of their own nothing is chosen yet: SKU, title and stock, in that order.
            EXPECT_EQ(f->m_selected.GetCount(), 0);
            for (const char* wanted : {"SKU", "Title", "Current Stock"}) {
                // Each name is looked up afresh, so the order of the available list doesn't
                // matter, while the order of the wanted names fixes the column order.
                for (int i = 0; i < f->m_available.GetCount(); ++i) {
                    CString name;
                    f->m_available.GetText(i, name);
                    if (name == wanted) {
                        ClickListLine(&dialog, IDC_PF_AVAILABLE, i);
                        break;
                    }
                }
                ClickDlgButton(&dialog, IDC_PF_ADD);
            }
            EXPECT_EQ(f->m_selected.GetCount(), 3);
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (auto* e = dynamic_cast<CFieldValueEditor*>(&dialog)) {
            ++editors;
            // Waits for the editor to be placed before typing, but for no more than 50 rounds, so
            // an editor that never gets there can't hang the child.
            for (int i = 0; i < 50 && !e->IsPlaced(); ++i) PumpMessages(5);
            TypeDlgItemText(e, IDC_VALUE_EDITOR_EDIT, "12");
            // This command writes the value to the ticked rows rather than just the clicked one,
            // which is why MUG changes although F2 is pressed on TEA.
            e->SendMessage(WM_COMMAND, ID_INPLACE_UPDATE_TICKED, 0);
            return;
        }
        if (auto* r = dynamic_cast<CResultsDlg*>(&dialog)) {
            ++results;
            for (int i = 0; i < r->m_list.GetCount(); ++i) {
                CString line;
                r->m_list.GetText(i, line);
                // Trimmed so that any indentation in the list doesn't get into the text compared
                // later.
                validation.Add(line.Trim());
            }
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (auto* m = dynamic_cast<CProductManagerDlg*>(&dialog)) {
            ++managers;
            // Ticks carry over from step to step, so a step that needs its own selection calls
            // this first.
            auto untickAll = [&] {
                for (int i = 0; i < m->m_list.GetItemCount(); ++i) m->m_list.SetCheck(i, FALSE);
                PumpMessages();
            };
            // Import a product data file.
            EXPECT_TRUE(ChooseMenuBarCommand(m, ID_PM_IMPORT_FILE));
            PumpMessages();
            // RowOf gives a negative number when no row has the SKU. Rows are looked up again at
            // each use, since importing and combining change the list.
            EXPECT_GE(RowOf(*m, "TEA"), 0) << Skus(*m).GetString();
            // Export the mug and the chai as type 3, one row per SKU, and open the file.
            m->m_list.SetCheck(RowOf(*m, "MUG"), TRUE);
            EXPECT_GE(RowOf(*m, "CHAI-50%_[1]"), 0) << Skus(*m).GetString();
            m->m_list.SetCheck(RowOf(*m, "CHAI-50%_[1]"), TRUE);
            PumpMessages();
            EXPECT_TRUE(ChooseMenuBarCommand(m, ID_PM_EXPORT));
            PumpMessages();
            // MUG stays ticked from the export, so the chai has to go to leave only MUG and MUG-2
            // for combining.
            m->m_list.SetCheck(RowOf(*m, "CHAI-50%_[1]"), FALSE);
            PumpMessages();
            // Combine the two duplicates into MUG.
            m->m_list.SetCheck(RowOf(*m, "MUG-2"), TRUE);
            PumpMessages();
            ClickDlgButton(m, IDC_PM_COMBINE);
            PumpMessages();
            EXPECT_LT(RowOf(*m, "MUG-2"), 0) << Skus(*m).GetString();
            // Customise: the stock column added at the end.
            ClickDlgButton(m, ID_PM_CUSTOMISE);
            PumpMessages();
            for (int c = 0; c < m->m_list.GetColumnCount(); ++c)
                if (m->m_list.GetColumnHeading(c) == "Current Stock") stockColumn = c;
            // The fields dialog added SKU, title and stock in that order, so they are columns 0, 1
            // and 2.
            EXPECT_EQ(stockColumn, 2);
            EXPECT_EQ(m->m_list.GetColumnCount(), 3);
            // F2 the stock of the ticked rows.
            untickAll();
            // A failed EXPECT doesn't stop the test, so this keeps a row or column of -1 out of
            // the calls below.
            if (stockColumn >= 0 && RowOf(*m, "MUG") >= 0 && RowOf(*m, "TEA") >= 0) {
                m->m_list.SetCheck(RowOf(*m, "MUG"), TRUE);
                m->m_list.SetCheck(RowOf(*m, "TEA"), TRUE);
                PumpMessages();
                // The click picks the cell that F2 edits; the ticks decide which rows receive the
                // value.
                ClickListCell(m, IDC_PM_LIST, RowOf(*m, "TEA"), stockColumn);
                PressKey(m->GetDlgItem(IDC_PM_LIST), VK_F2);
                PumpMessages();
                EXPECT_EQ(m->m_list.GetItemText(RowOf(*m, "MUG"), stockColumn), "12");
                EXPECT_EQ(m->m_list.GetItemText(RowOf(*m, "TEA"), stockColumn), "12");
                // MUG-PAIR isn't ticked, so the 6 shows that the list also displays the recomputed
                // kit.
                EXPECT_EQ(m->m_list.GetItemText(RowOf(*m, "MUG-PAIR"), stockColumn), "6");
            }
            // Print the ticked rows.
            ClickDlgButton(m, IDC_PM_PRINT);
            PumpMessages();
            // Validate the kit with a missing component.
            untickAll();
            // With just this kit ticked, the validation covers no other product.
            m->m_list.SetCheck(RowOf(*m, "MUG-SET"), TRUE);
            PumpMessages();
            EXPECT_TRUE(ChooseMenuBarCommand(m, ID_PM_VALIDATE));
            PumpMessages();
            ClickDlgButton(m, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        // Set before the command, because the command opens the manager and so enters this hook
        // again before it returns.
        driven = true;
        EXPECT_TRUE(ChooseMenuBarCommand(window, kManageProductsCommand));
        PumpMessages(50);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    // Both backends are cleared while the locals still exist, as the file chooser refers to site.
    SetPrintDlgBackend(nullptr);
    SetListPrintFileChooser(nullptr);
    EXPECT_TRUE(driven);
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(openers, 1);
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(fields, 1);
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(results, 1);
    // The two added products are the two data rows of the import file, TEA and the chai.
    EXPECT_TRUE(said("2 products processed (2 added, 0 updated, 0 SKUs added)"));
    // Three lines from two products: MUG-A and MUG-B for the mug, and one for the chai, which has
    // no map SKUs of its own in this setup.
    EXPECT_TRUE(said("2 products (3 lines) were exported to " + ExportFile(site) +
                     "\n\nDo you want to open the exported file?"));
    EXPECT_TRUE(said("Do you want to just print the selected products?"));
    EXPECT_TRUE(said("Do you want to validate the selected (ticked) products?"));
    CString all;
    // The bar closes each line, so the search below also proves that the message ends where it
    // should.
    for (int i = 0; i < validation.GetSize(); ++i) all += validation[i] + "|";
    EXPECT_NE(all.Find("ERROR! : A component product (777) can't be found|"), -1) << all.GetString();
    if (::testing::Test::HasFailure()) {
        for (int i = 0; i < boxes.GetSize(); ++i) std::printf("asked: %s\n", boxes[i].GetString());
        // _exit doesn't flush the stdio buffers, so without this the list of boxes could be lost.
        std::fflush(stdout);
        _exit(1);
    }
}

}  // namespace
