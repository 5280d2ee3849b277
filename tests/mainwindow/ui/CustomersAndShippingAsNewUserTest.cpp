// Customers, suppliers and an order's shipping tried from the main window as a
// new user would, in a child process on the demo site: the manager's filter,
// find, new, copy, edit, delete and undelete, export and import; the Shipping
// page edited, saved and shipped, its courier command saying none is set up.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/CourierEntryPoints.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/CustomerDetailsDlg.h"
#include "orders/ui/CustomerFileDialogs.h"
#include "orders/ui/CustomerManager.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderShippingPage.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/ui/MenuBar.h"
#include "resources/tvlo/CustomerManagerResource.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "resources/tvlo/OrderShippingResource.h"
#include "resources/tvlo/ViewsWindowsResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The first test fills the customer table with awkward names, lets the second run the application
// in a child process, and then checks the database and the export file. In the child, one modal
// dialog hook chooses the user's actions by dialog type; the main window's branch gives the
// commands, and the dialogs they open come back through the same hook. The step counters are
// shared between them: the code that clicks a button sets the step first, and the dialog's branch
// acts on it and moves it on. The steps build on each other, as with the copied Z-2 that is
// deleted later.
class CustomersAndShippingAsNewUserTest : public UiTest {};

constexpr UINT kManageCustomers = 32862, kManageSuppliers = 32863;

// Compares the whole text of the first column only and returns the first match, or -1. It serves
// the customer list and the main window's order list alike.
int RowOf(CListCtrl& list, const char* text) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == text) return i;
    return -1;
}

// Joins the first column in list order, such as "S-1,S-2", so one comparison checks which rows
// show, how many and in what order.
CString Ids(CCustomerManager& m) {
    CString ids;
    for (int i = 0; i < m.m_list.GetItemCount(); ++i) ids += (i ? "," : "") + m.m_list.GetItemText(i, 0);
    return ids;
}

// Parent and child both build the path from the same home, so the parent can read the file the
// child exported.
CString ExportPath(const CString& home) { return home + "my exports/customers list.csv"; }

// The column is put into the SQL as it stands, which is why "COUNT(*)" works too, so pass only
// literals here; the buyer id is bound. The result is text, so a count compares with "1".
CString Customer(CDatabaseConnection& conn, const char* column, const char* buyerId) {
    CString sql, value;
    sql.Format("SELECT %s FROM TCustomer WHERE sBuyerID = ?", column);
    QueryBound(conn, sql, {BoundText(buyerId)}, value);
    return value;
}

TEST_F(CustomersAndShippingAsNewUserTest, ManagesCustomersAndShipsAnOrder) {
    MakeSiteWithOrders(Home());
    ASSERT_TRUE(MakeFolders(Home() + "my exports"));
    {
        CDatabaseConnection conn;
        // All the demo customers become type 0, so the one type 2 row added below is alone in the
        // Suppliers list.
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TCustomer SET nType = 0, nState = 0, sBuyerID = sName"));
        // Order 1's customer: orders refer to it.
        ASSERT_TRUE(
            conn.ExecuteSQL("UPDATE TCustomer SET sBuyerID = 'REF-1' WHERE nCustSeq = (SELECT nInvoiceSeq "
                            "FROM TOrder WHERE nOrderSeq = 1)"));
        ASSERT_TRUE(
            conn.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, sCompany, nType, nState) VALUES "
                            "(30, 'OB-1', 'O''Brien', 'O''Brien, \"Quoted\" Ltd', 0, 0)"));
        ASSERT_TRUE(
            conn.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, sCompany, nType, nState) VALUES "
                            "(31, 'Z-1', 'Zoë Müller', 'Straße 5 GmbH', 0, 0)"));
        ASSERT_TRUE(
            conn.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, nType, nState) VALUES "
                            "(32, 'S-1', 'Supplies', 2, 0)"));
        // A courier and service stored on the order: the courier commands show.
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET nCourier = 3, nService = 12 WHERE nOrderSeq = 1"));
    }
    CloseRegistryStore();
    HANDLE child =
        StartChild("CustomersAndShippingAsNewUserTest.ChildTriesIt", "new user", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";

    // Opened only once the child has finished, so these reads see its final state.
    CDatabaseConnection conn;
    // New, copy and edit stored; the edited row deleted then imported back from the export.
    EXPECT_EQ(Customer(conn, "sName", "NEW-1"), "O'Brien \\ 2");
    // The company was never typed for Z-2; it came over from Z-1 with the copy.
    EXPECT_EQ(Customer(conn, "sCompany", "Z-2"), "Straße 5 GmbH");
    EXPECT_EQ(Customer(conn, "sName", "OB-1"), "'; DROP TABLE TOrder; --");
    EXPECT_EQ(Customer(conn, "sCompany", "OB-1"), "O'Brien, \"Quoted\" Ltd");
    // One row exactly: the import put the deleted customer back and did not add it twice.
    EXPECT_EQ(Customer(conn, "COUNT(*)", "OB-1"), "1");
    // Delete refused while an order refers; Z-2 deleted; Z-1 deleted and undeleted.
    EXPECT_EQ(Customer(conn, "nState", "REF-1"), "0");
    EXPECT_NE(Customer(conn, "nState", "Z-2"), "0");
    EXPECT_EQ(Customer(conn, "nState", "Z-1"), "0");
    // The child types only an id and a name for S-2, so the type comes from creating it in the
    // Suppliers window.
    EXPECT_EQ(Customer(conn, "nType", "S-2"), "2");
    const CString text = ReadWholeFile(ExportPath(Home())).c_str();
    // The company holds a comma and quotes, so the CSV field is enclosed in quotes and each inner
    // quote is doubled.
    EXPECT_NE(text.Find("\"O'Brien, \"\"Quoted\"\" Ltd\""), -1) << text.GetString();
    EXPECT_NE(text.Find("Zoë Müller"), -1) << text.GetString();

    CString value;
    ASSERT_TRUE(QueryBound(conn, "SELECT sPostalService FROM TOrder WHERE nOrderSeq = ?", {BoundLong(1)}, value));
    EXPECT_EQ(value, "O'Brien \\ Express");
    ASSERT_TRUE(QueryBound(conn, "SELECT sTrackingID FROM TOrder WHERE nOrderSeq = ?", {BoundLong(1)}, value));
    EXPECT_EQ(value, "Zoë-7");
    ASSERT_TRUE(
        QueryBound(conn, "SELECT sShippingInstructions FROM TOrder WHERE nOrderSeq = ?", {BoundLong(1)}, value));
    EXPECT_EQ(value, "Leave at the \"back\" door");
    EXPECT_EQ(conn.QueryLong("SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = 1"), 1);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq = 1 AND nShipped = 0"), 0);
    // Order 3 is never touched, which shows that shipping order 1 did not spill over to others.
    EXPECT_EQ(conn.QueryLong("SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = 3"), 0);
    EXPECT_EQ(conn.QueryLong("SELECT nCourier FROM TOrder WHERE nOrderSeq = 1"), 3);
}

// The customer manager: each step as a user takes it, the rows checked as they show.
void ManageCustomers(CCustomerManager& m, int& detailsStep, int& fileStep) {
    EXPECT_EQ(m.GetWindowTextString(), "Customers");
    // Filter on the company, quotes and all; an empty filter lists everyone again.
    const int everyone = m.m_list.GetItemCount();
    SelectListItem(&m, IDC_CM_FILTER_CHOICE, 1);
    // The text stops in the middle of the company name and holds an apostrophe, a comma and a
    // quote, so it tests a partial match as well as the quoting.
    TypeDlgItemText(&m, IDC_CM_FILTER_TEXT, "O'Brien, \"Quoted");
    ClickDlgButton(&m, IDC_CM_REFRESH);
    EXPECT_EQ(Ids(m), "OB-1");
    TypeDlgItemText(&m, IDC_CM_FILTER_TEXT, "");
    ClickDlgButton(&m, IDC_CM_REFRESH);
    EXPECT_EQ(m.m_list.GetItemCount(), everyone);
    // Find selects the row.
    TypeDlgItemText(&m, IDC_CM_FIND_TEXT, "straße 5");
    ClickDlgButton(&m, IDC_CM_FIND);
    ASSERT_GE(m.GetSelectedIndex(), 0);
    // The text typed was "straße 5" and the company is "Straße 5 GmbH", so the search has to
    // ignore case and look beyond the id column.
    EXPECT_EQ(m.m_list.GetItemText(m.GetSelectedIndex(), 0), "Z-1");

    // Set before the click, because the details dialog opens, is filled in by EnterDetails and
    // closes again before ClickDlgButton returns. The new row can therefore be checked on the next
    // line.
    detailsStep = 0;
    ClickDlgButton(&m, IDC_CM_NEW);
    EXPECT_GE(RowOf(m.m_list, "NEW-1"), 0);
    detailsStep = 1;
    SelectListItem(&m, IDC_CM_LIST, RowOf(m.m_list, "Z-1"));
    ClickDlgButton(&m, IDC_CM_COPY);
    EXPECT_GE(RowOf(m.m_list, "Z-2"), 0);
    detailsStep = 2;
    SelectListItem(&m, IDC_CM_LIST, RowOf(m.m_list, "OB-1"));
    ClickDlgButton(&m, IDC_CM_VIEW_DETAILS);
    // The step was set to 2 and EnterDetails adds one for each dialog, so 3 means the edit opened
    // exactly one.
    EXPECT_EQ(detailsStep, 3) << "every details dialog shown";

    // Delete REF-1 (refused: order 1 refers), Z-1 and Z-2; then undelete Z-1.
    for (int i = 0; i < m.m_list.GetItemCount(); ++i) {
        const CString id = m.m_list.GetItemText(i, 0);
        // Every row is set, on or off, so no check mark from an earlier step can add a row to the
        // delete.
        m.m_list.SetCheck(i, id == "REF-1" || id == "Z-1" || id == "Z-2");
    }
    PumpMessages();
    ClickDlgButton(&m, IDC_CM_DELETE);
    EXPECT_GE(RowOf(m.m_list, "REF-1"), 0);
    EXPECT_EQ(RowOf(m.m_list, "Z-1"), -1);
    ClickDlgButton(&m, IDC_CM_SHOW_DELETED);
    SelectListItem(&m, IDC_CM_LIST, RowOf(m.m_list, "Z-1"));
    PumpMessages();
    EXPECT_EQ(m.GetDlgItem(IDC_CM_DELETE)->GetWindowTextString(), "&Undelete");
    // Only Z-1 is checked, so Z-2 stays deleted and must still be absent when the deleted rows are
    // hidden again.
    for (int i = 0; i < m.m_list.GetItemCount(); ++i) m.m_list.SetCheck(i, m.m_list.GetItemText(i, 0) == "Z-1");
    ClickDlgButton(&m, IDC_CM_DELETE);
    ClickDlgButton(&m, IDC_CM_SHOW_DELETED);
    EXPECT_GE(RowOf(m.m_list, "Z-1"), 0);
    EXPECT_EQ(RowOf(m.m_list, "Z-2"), -1);

    // Export two rows; OB-1 removed meanwhile comes back with the import.
    for (int i = 0; i < m.m_list.GetItemCount(); ++i) {
        const CString id = m.m_list.GetItemText(i, 0);
        m.m_list.SetCheck(i, id == "OB-1" || id == "Z-1");
    }
    fileStep = 0;
    ClickDlgButton(&m, IDC_CM_EXPORT);
    {
        CDatabaseConnection conn;
        // Removed by SQL and not with the Delete button, so the row is really gone and not just
        // marked by nState. The manager knows nothing of it until the refresh.
        ASSERT_TRUE(conn.ExecuteSQL("DELETE FROM TCustomer WHERE sBuyerID = 'OB-1'"));
    }
    ClickDlgButton(&m, IDC_CM_REFRESH);
    EXPECT_EQ(RowOf(m.m_list, "OB-1"), -1);
    fileStep = 1;
    ClickDlgButton(&m, IDC_CM_IMPORT);
    EXPECT_EQ(fileStep, 2) << "both file dialogs shown";
    EXPECT_GE(RowOf(m.m_list, "OB-1"), 0);
    // Closes the manager, which lets the main window's command return and the next one start.
    ClickDlgButton(&m, IDOK);
}

// Does the entry for the given step, moves the step on and accepts the dialog. Steps 0 to 2 are
// the customer's new, copy and edit; 10 is the new supplier. The copy and edit steps first check
// that the dialog opened with the chosen row's name.
void EnterDetails(CCustomerDetails& d, int& step) {
    switch (step) {
    case 0:
        TypeDlgItemText(&d, IDC_INV_BUYER_ID, "NEW-1");
        TypeDlgItemText(&d, IDC_INV_NAME, "O'Brien \\ 2");
        break;
    case 1:
        EXPECT_EQ(d.GetDlgItemTextString(IDC_INV_NAME), "Zoë Müller");
        TypeDlgItemText(&d, IDC_INV_BUYER_ID, "Z-2");
        break;
    case 2:
        EXPECT_EQ(d.GetDlgItemTextString(IDC_INV_NAME), "O'Brien");
        // Must be stored as plain text: the parent reads this very name back and then goes on to
        // query TOrder.
        TypeDlgItemText(&d, IDC_INV_NAME, "'; DROP TABLE TOrder; --");
        break;
    case 10:
        TypeDlgItemText(&d, IDC_INV_BUYER_ID, "S-2");
        TypeDlgItemText(&d, IDC_INV_NAME, "Second Supplies");
        break;
    }
    ++step;
    ClickDlgButton(&d, IDOK);
}

// The Shipping page: unlocked, edited, shipped (its save asked first), the
// courier command tried, one more change saved with OK.
void ShipTheOrder(COrderDetailsSheet& sheet, const CStringArray& boxes) {
    COrderShippingPage* page = sheet.GetShippingPage();
    sheet.SetActivePage(page);
    // The page has to be unlocked before the fields are typed into.
    ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
    ASSERT_TRUE(page->IsUnlocked());
    TypeDlgItemText(page, IDC_SHIP_POSTAL_SERVICE, "O'Brien \\ Express");
    TypeDlgItemText(page, IDC_SHIP_TRACKING_ID, "Zoë-7");
    ClickDlgButton(page, IDC_SHIP_ORDER);
    EXPECT_TRUE(page->IsShipped());
    EXPECT_FALSE(page->GetDlgItem(IDC_SHIP_ORDER)->IsWindowEnabled());
    // The command shows because the parent stored a courier and a service on this order.
    ASSERT_TRUE(page->GetDlgItem(IDC_SHIP_SEND_TO_COURIER)->IsWindowVisible());
    ClickDlgButton(page, IDC_SHIP_SEND_TO_COURIER);
    ASSERT_GT(boxes.GetSize(), 0);
    // The list is the one the message box hook adds to, so the last entry is the message raised
    // during the click just made.
    EXPECT_EQ(boxes[boxes.GetSize() - 1], TVLO_NO_COURIER_TEXT);
    EXPECT_EQ(page->GetDlgItemTextString(IDC_SHIP_LABEL_COUNT), "This order has 0 labels");
    // Typed after the save that shipping made, so only the sheet's OK can store it.
    TypeDlgItemText(page, IDC_SHIP_INSTRUCTIONS, "Leave at the \"back\" door");
    ClickDlgButton(&sheet, IDOK);
}

TEST_F(CustomersAndShippingAsNewUserTest, ChildTriesIt) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    // Yes to every question but opening the exported file.
    SetMessageBoxHook([&boxes](const CString& text, const CString&, UINT type) {
        // Recorded before it is answered, so ShipTheOrder can check the text.
        boxes.Add(text);
        if (text.Find("open the exported file") != -1) return IDNO;
        // The low four bits of the type hold the button set and the higher ones the icon and other
        // options: MB_YESNO with MB_ICONQUESTION is 0x24, and masking leaves 4, which is MB_YESNO.
        return (type & 0xF) == MB_YESNOCANCEL || (type & 0xF) == MB_YESNO ? IDYES : IDOK;
    });
    bool driven = false, sheetShown = false;
    int detailsStep = 0, fileStep = 0, managers = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* details = dynamic_cast<CCustomerDetails*>(&dialog)) return EnterDetails(*details, detailsStep);
        if (dynamic_cast<CExportCustomersDlg*>(&dialog)) {
            // Checks the step and moves it on in one go: the export must find 0 and the import 1.
            EXPECT_EQ(fileStep++, 0);
            TypeDlgItemText(&dialog, IDC_CX_FILE, ExportPath(home));
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (dynamic_cast<CImportCustomersDlg*>(&dialog)) {
            EXPECT_EQ(fileStep++, 1);
            TypeDlgItemText(&dialog, IDC_CX_FILE, ExportPath(home));
            // The file holds Z-1, which is still in the table, as well as OB-1, which is not.
            ClickDlgButton(&dialog, IDC_CX_OVERWRITE);
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (auto* manager = dynamic_cast<CCustomerManager*>(&dialog)) {
            // The first manager is taken as the customers' and the next as the suppliers', so the
            // main window's branch must give the commands in that order.
            if (managers++ == 0) return ManageCustomers(*manager, detailsStep, fileStep);
            EXPECT_EQ(manager->GetWindowTextString(), "Suppliers");
            EXPECT_EQ(Ids(*manager), "S-1");
            // Out of the range of the customer steps, so EnterDetails fills in the supplier.
            detailsStep = 10;
            ClickDlgButton(manager, IDC_CM_NEW);
            EXPECT_EQ(Ids(*manager), "S-1,S-2");
            ClickDlgButton(manager, IDOK);
            return;
        }
        if (auto* sheet = dynamic_cast<COrderDetailsSheet*>(&dialog)) {
            sheetShown = true;
            return ShipTheOrder(*sheet, boxes);
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        // Set first, as each command below enters this hook again before it returns.
        driven = true;
        EXPECT_TRUE(ChooseMenuBarCommand(window, kManageCustomers));
        PumpMessages(50);
        EXPECT_TRUE(ChooseMenuBarCommand(window, kManageSuppliers));
        PumpMessages(50);
        EXPECT_EQ(managers, 2);
        // This has to be the row of order 1, the one the parent prepared with a courier and reads
        // afterwards.
        const int row = RowOf(window->m_lstOrders, "A-1001");
        EXPECT_GE(row, 0);
        // With no such row the double click is left out, and the window is still closed below so
        // that the run can end.
        if (row >= 0) DoubleClickListItem(window, IDC_ORDER_LIST, row);
        PumpMessages(50);
        EXPECT_TRUE(sheetShown);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    // The whole session runs inside this call, which comes back after the hook has closed the main
    // window.
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // Ends the process at once with a non-zero code, skipping destructors and exit handlers; the
    // parent's FinishChild check expects 0 and so reports the failure.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
