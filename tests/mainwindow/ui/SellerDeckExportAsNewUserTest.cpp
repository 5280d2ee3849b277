// The main program as a new user meets the SellerDeck import and the order
// export, in a child process offscreen: a SellerDeck import type added in the
// Import Orders dialog on a catalog folder, its orders imported, three of them
// ticked and exported as XML through the Export Orders dialog; then QW_TVLO's
// batch export writes the same view's file without a window.
#include <gtest/gtest.h>

#include "ActinicCatalog.h"
#include "BatchProgramRun.h"
#include "ChildRole.h"
#include "ImportTypeWalk.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "connectors/shopfiles/ui/ExportOrdersDlg.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/OrderRowData.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"
#include "resources/tvlo/ExportOrdersResource.h"
#include "resources/tvlo/ImportResource.h"
#include "resources/tvlo/ImportTypePagesResource.h"
#include "resources/tvlo/OrderListDialogsResource.h"
#include "resources/tvlo/Resource.h"
#include "resources/tvlo/ShopFileOptionsResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using namespace shopfile;

// Follows a new user from adding an import type to exporting its orders, then repeats the export
// in batch. The parent test writes a catalog of four orders and starts ChildWalks, which answers
// the dialogs through one hook and leaves an XML file. The parent checks that file, deletes it and
// has the batch program write it again. Both processes rely on the same folder names, type name
// and order numbers, so these must stay in step.
class SellerDeckExportAsNewUserTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The batch program runs as another process and is given the handle of m_box, to which it
        // sends its log lines.
        EnableCrossProcessWindows();
    }
    CMemoryListBox m_box;
};

const UINT kSellerDeckOrderType = 1844;
const UINT kImportOrdersCommand = 32782;
const UINT kExportCurrentViewCommand = 32784;
// Typed on the site page when the type is added and then used to choose it in the import dialog,
// so both steps must use the same text.
const char kTypeName[] = "My SellerDeck shop";
// The positions matter: the child ticks entries 0, 2 and 3, and the parent expects entry 1,
// SD-102, to be missing from the file.
const char* const kNumbers[] = {"SD-101", "SD-102", "SD-103", "SD-104"};

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(SellerDeckExportAsNewUserTest, AnAddedSellerDeckTypeImportsAndTickedOrdersExportAsXmlThenInBatch) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    // Keeps the import from stopping at each order for confirmation.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    const CString folder = Home() + "Seller Deck/Sites/Shop One/";
    ASSERT_TRUE(MakeFolders(folder));
    std::vector<CatalogRow> rows;
    for (int n = 0; n < 4; ++n) {
        CatalogRow row;
        row.order = n + 1;
        row.number = kNumbers[n];
        // The day is built from one digit after a fixed zero, giving 2026-12-01 to 2026-12-04;
        // this form holds for up to nine rows.
        row.dateOrdered = "2026-12-0" + std::to_string(n + 1) + " 10:15:00";
        rows.push_back(row);
    }
    // The catalog lies in "Shop One" under "Sites". The child types the "Sites" folder and expects
    // the site to be offered by its folder name.
    Catalog(folder + "ActinicCatalog.mdb", 16, false, false).Write(rows);
    CloseRegistryStore();
    HANDLE child = StartChild("SellerDeckExportAsNewUserTest.ChildWalks", "window", Home(), "mainwindow_ui_tests");
    // Stops here on failure, because the checks below read the file the child should have written.
    ASSERT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";

    const CString file = Home() + "exports/sellerdeck orders.xml";
    const std::string walked = ReadWholeFile(file);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(walked.find(kNumbers[n]) != std::string::npos, n != 1) << kNumbers[n] << "\n" << walked;
    EXPECT_EQ(Count(walked, "<OrderNo>"), 3u) << walked;

    // The batch export writes the view's file again, every order of the list in it.
    ASSERT_TRUE(DeleteFile(file));
    // The file was deleted just before, so what is read next can only have come from this run.
    EXPECT_EQ(RunBatchProgram(m_box.GetSafeHwnd(), {"-X", "-Q"}), 0u);
    std::string lines;
    for (const CString& line : m_box.Lines()) lines += std::string(line) + "\n";
    const std::string batch = ReadWholeFile(file);
    EXPECT_FALSE(batch.empty()) << lines;
    for (const char* number : kNumbers) EXPECT_NE(batch.find(number), std::string::npos) << number << "\n" << lines;
    EXPECT_EQ(Count(batch, "<OrderNo>"), Count(batch, "</OrderNo>"));
    // The child's ticks do not limit the batch run: the four imported orders and some of the
    // site's own are all in the file.
    EXPECT_GT(Count(batch, "<OrderNo>"), 4u) << "the demo orders too";
}

TEST_F(SellerDeckExportAsNewUserTest, ChildWalks) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    const CString file = home + "exports/sellerdeck orders.xml";
    ASSERT_TRUE(MakeFolders(home + "exports/"));
    CStringArray boxes;
    // The low four bits of the type hold the button set; masking drops the icon and default-button
    // bits before the comparison.
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK; });

    // The export's dialog, as QW_TVLO's main() installs it.
    InstallExportOrdersDialog();
    std::vector<UINT> opened;
    CString result;
    CString exportButton;
    bool driven = false;
    // Dialogs nest here: the main window's command opens the import dialog, and adding a type from
    // there opens the next three. Each comes back through this hook while the outer ones are still
    // open.
    SetModalDialogHook([&](CDialog& dialog) {
        opened.push_back(dialog.GetTemplateId());
        if (auto* import = dynamic_cast<CImportOrdersDlg*>(&dialog)) {
            result = ImportWithType(*import, kTypeName);
            return;
        }
        switch (dialog.GetTemplateId()) {
        case IDD_SELECT_ORDER_TYPE:
            ClickDlgButton(&dialog, kSellerDeckOrderType);
            ClickDlgButton(&dialog, IDOK);
            return;
        case IDD_SITE_PAGE:
            TypeDlgItemText(&dialog, IDC_SITE_NAME, kTypeName);
            ClickDlgButton(&dialog, IDOK);
            return;
        case IDD_ACTINIC_OPTIONS: {
            ClickDlgButton(&dialog, IDC_ACO_INCLUDE_0);
            auto* version = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_ACO_VERSION_0));
            const int v = version->FindStringExact(-1, "2016");
            EXPECT_GE(v, 0);
            SelectListItem(&dialog, IDC_ACO_VERSION_0, v);
            // The user types the sites folder and leaves the box: its sites are listed.
            TypeDlgItemText(&dialog, IDC_ACO_FOLDER_0, home + "Seller Deck/Sites");
            // Setting the text from code does not move the focus, so the notification is sent by
            // hand. It makes the dialog list the folder's sites, and has to come before "Shop One"
            // is looked up.
            dialog.SendMessage(WM_COMMAND, MAKELONG(IDC_ACO_FOLDER_0, EN_KILLFOCUS), 0);
            auto* site = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_ACO_SITE_0));
            const int s = site->FindStringExact(-1, "Shop One");
            EXPECT_GE(s, 0) << "the folder's sites are listed";
            SelectListItem(&dialog, IDC_ACO_SITE_0, s);
            SelectListItem(&dialog, IDC_ACO_ORDERS_TO_IMPORT, 11);  // "All"
            ClickDlgButton(&dialog, IDOK);
            // A dialog that refused its input would still be running after OK.
            EXPECT_FALSE(dialog.IsRunningModal()) << "the options are kept";
            return;
        }
        case IDD_EXPORT_ORDERS:
            ClickDlgButton(&dialog, IDC_EO_XML);
            // The view exports the whole list until the user picks the ticked orders.
            EXPECT_TRUE(dialog.GetDlgItem(IDC_EO_SELECTED)->IsWindowEnabled());
            ClickDlgButton(&dialog, IDC_EO_SELECTED);
            TypeDlgItemText(&dialog, IDC_EO_FILE, file);
            // Read after the ticked orders are chosen, so that the caption shows their number, and
            // before OK closes the dialog.
            exportButton = dialog.GetDlgItemTextString(IDOK);
            ClickDlgButton(&dialog, IDOK);
            return;
        default: break;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CDatabaseConnection db;
        const long orders = QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {});
        window->RunCommand(kImportOrdersCommand);
        // The result text is cut at its first " | " separator, leaving the summary to compare.
        EXPECT_EQ(result.Left(result.Find(" | ")), "4 Orders Imported") << result.GetString();
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), orders + 4);
        // The imported orders in the list; three of them ticked.
        CListCtrl& list = window->m_lstOrders;
        // Clears whatever the import and the list have ticked, so the three ticks set below are
        // the only ones.
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i, FALSE);
        for (int n : {0, 2, 3}) {
            CString number;
            // Finds the row by asking the database for the sales number behind each row's
            // sequence, so the list's sort order does not matter. The number is emptied before
            // each query, so a query that finds nothing cannot match with the previous row's
            // value. The result is -1 when no row fits.
            const int row = [&] {
                for (int i = 0; i < list.GetItemCount(); ++i) {
                    const long seq = reinterpret_cast<COrderRowData*>(list.GetItemData(i))->m_nOrderSeq;
                    number.Empty();
                    QueryBound(db, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, number);
                    if (number == kNumbers[n]) return i;
                }
                return -1;
            }();
            ASSERT_GE(row, 0) << kNumbers[n] << " is listed";
            list.SetCheck(row, TRUE);
        }
        EXPECT_TRUE(window->RunCommand(kExportCurrentViewCommand));
        EXPECT_EQ(exportButton, "Export 3 orders");
        EXPECT_TRUE(PathFileExists(file));
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    SetModalDialogHook(nullptr);
    SetExportOrdersDialog(nullptr);
    EXPECT_TRUE(driven);
    std::vector<UINT> asked;
    for (UINT id : opened)
        if (id == IDD_SELECT_ORDER_TYPE || id == IDD_SITE_PAGE || id == IDD_ACTINIC_OPTIONS || id == IDD_EXPORT_ORDERS)
            asked.push_back(id);
    // The main window and the import dialog were recorded too and are filtered out above. What
    // remains shows that the four dialogs came once each and in this order.
    EXPECT_EQ(asked, (std::vector<UINT>{IDD_SELECT_ORDER_TYPE, IDD_SITE_PAGE, IDD_ACTINIC_OPTIONS, IDD_EXPORT_ORDERS}));
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
