// The add-order wizard offscreen on both engines, driven through its pages'
// controls: customers, a line and full payment, the shipping step, Back, Next
// and Finish, pictured and resized; Finish writes the order once, Cancel nothing.
#include <algorithm>
#include <memory>
#include <vector>

#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/NativeOrderImport.h"
#include "orders/ui/AddOrderWizard.h"
#include "orders/ui/OrderCustomerPage.h"
#include "orders/ui/OrderLinesPage.h"
#include "orders/ui/OrderShippingPage.h"
#include "platform/File.h"
#include "platform/odbc/Recordset.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "resources/tvlo/OrderLinesResource.h"
#include "resources/tvlo/OrderShippingResource.h"
#include "resources/tvlo/ViewsWindowsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/OrderItemEdit.h"

namespace {

// Runs the add-order wizard without a user: a hook receives each modal dialog, types into its
// controls and clicks its buttons, while message boxes are answered by the fixture and their texts
// kept. The wizard only gathers an order; the tests compare the site's rows before and after it,
// and then pass the gathered order to CNativeOrderImport, which writes it. Snapshots therefore
// have to be compared before the importer runs. The texts typed contain quotes, backslashes and
// UTF-8 letters, so that the rows read back also show whether they were stored unchanged.
const char kHostile[] = "O'Neil \\";
const char kUtf8Name[] =
    "Zo\xC3\xAB M\xC3\xBC"
    "ller";

class AddOrderWizardTest : public UiTestOn<SiteEngineTest> {
protected:
    // The order matters: the environment variable is set before the site is opened, and the demo
    // orders must exist before order 1 can be given its invoice number. A skipped test leaves
    // before all this, with conn still null.
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (Skipped()) return;
        setenv("VNNAME", "ALPHA", 1);
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        WriteDemoOrders(*conn);
        // Gives order 1 the invoice number that the lines step must later refuse as already in
        // use.
        ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET sInvoiceNumber = ? WHERE nOrderSeq = ?",
                                 {BoundText("USED-1"), BoundLong(1)}));
        // The lines step of a wizard without centralised IDs starts with this number.
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", "W00001");
        // Replaces the real message box, which would wait for a user. Each text is kept in order
        // of appearance and the answer is m_answer, Yes unless a test sets another.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_boxes.push_back(text);
            return m_answer;
        });
        m_folder = Home() + "site folder";
        CreateDirectory(m_folder);
    }
    void TearDown() override {
        conn.reset();
        // The environment belongs to the process and would otherwise carry over into the next
        // test.
        unsetenv("VNNAME");
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // A sourceOrder of -1 starts an empty order; any other value names the order to copy. The
    // wizard keeps working with m_queue, a fixture member, which outlives the wizards the tests
    // hold as locals.
    std::unique_ptr<CAddOrderWizard> Wizard(bool centralisedIds = false, long sourceOrder = -1) {
        auto wizard = std::make_unique<CAddOrderWizard>(&m_queue, true, centralisedIds, sourceOrder);
        wizard->Shared().m_strSiteName = "Shop";
        wizard->Shared().m_strDatabaseLocation = m_folder;
        return wizard;
    }
    // Joins the fields of a row with "|" and ends each row with ";", so two rows of two fields
    // read "1|A;2|B;" and an empty result is "". The parameters are set before Open, which runs
    // the statement.
    CString Rows(const CString& sql, const CDBParams& params = {}) {
        CString all;
        CRecordset rs(&conn->m_database);
        rs.m_params = params;
        rs.Open(CRecordset::forwardOnly, sql);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            for (short i = 0; i < rs.GetODBCFieldCount(); ++i) {
                CString v;
                rs.GetFieldValue(i, v);
                all += (i ? "|" : "") + v;
            }
            all += ";";
        }
        return all;
    }
    // The rows of the site's order, customer and line tables, to tell that nothing changed.
    CString SiteRows() {
        // The sort orders make two snapshots comparable as plain text, and the company's invoice
        // counter is included because a wizard could move it without adding an order.
        return Rows("SELECT nOrderSeq, sSalesNum, sInvoiceNumber FROM TOrder ORDER BY nOrderSeq") +
               Rows("SELECT nCustSeq, sName FROM TCustomer ORDER BY nCustSeq") +
               Rows("SELECT nOrderLineSeq, sSKU FROM TOrderLine ORDER BY nOrderLineSeq") +
               Rows("SELECT sInvoiceID FROM TCompany");
    }
    static bool Enabled(CWnd* window, int id) { return window->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool Shown(CWnd* window, int id) { return window->GetDlgItem(id)->IsWindowVisible() != FALSE; }
    // The order line dialog answered with these texts and OK.
    static void FillLine(CDialog& d, const char* sku, const char* title, const char* quantity, const char* price) {
        // The SKU is typed into the code field as well. The message is the same UTF-8 name for
        // every line, which the stored order line is later checked for.
        TypeDlgItemText(&d, IDC_ITEM_SKU, sku);
        TypeDlgItemText(&d, IDC_ITEM_CODE, sku);
        TypeDlgItemText(&d, IDC_ITEM_TITLE, title);
        TypeDlgItemText(&d, IDC_ITEM_QUANTITY, quantity);
        TypeDlgItemText(&d, IDC_ITEM_PRICE, price);
        TypeDlgItemText(&d, IDC_ITEM_RATE, "20.00");
        TypeDlgItemText(&d, IDC_ITEM_TAX, "0");
        TypeDlgItemText(&d, IDC_ITEM_PNP, "0");
        TypeDlgItemText(&d, IDC_ITEM_PNP_TAX, "0");
        TypeDlgItemText(&d, IDC_ITEM_WEIGHT, "0.5");
        TypeDlgItemText(&d, IDC_ITEM_SHIPPED, "0");
        TypeDlgItemText(&d, IDC_ITEM_MESSAGE, kUtf8Name);
        // OK closes the line dialog, so this has to come after all the typing.
        ClickDlgButton(&d, IDOK);
    }
    // Shows the step, checks its layout as designed and resized, and leaves its picture.
    void Picture(CDialog& wizard, const char* name) {
        ExpectSoundLayout(wizard, name, "opened");
        EXPECT_TRUE(SaveWindowImage(&wizard, CString(TVLO_TEST_OUTPUT_DIR) + "/AddOrderWizard" + name + ".png"));
        // The opening size is kept, because the window is put back to it at the end; otherwise the
        // next step would be pictured 160 wider and 120 taller than designed.
        CRect designed;
        wizard.GetClientRect(&designed);
        ResizeWindowClient(&wizard, designed.Width() + 160, designed.Height() + 120);
        ExpectSoundLayout(wizard, name, "resized");
        ResizeWindowClient(&wizard, designed.Width(), designed.Height());
    }
    // Gives an empty text when no box has appeared, so it can be used in a failure message at any
    // time.
    CString LastBox() const { return m_boxes.empty() ? CString() : m_boxes.back(); }

    std::unique_ptr<CDatabaseConnection> conn;
    CString m_folder;
    CMessageQueueFile m_queue{"LPMBK", 30, 20};
    std::vector<CString> m_boxes;
    int m_answer = IDYES;
};

// Customer, lines and shipping steps through their controls; Next refuses an
// order without items and an invoice number in use; Finish gives the order the
// pages hold, and the writer stores it as typed, paid in full.
TEST_P(AddOrderWizardTest, DrivenThroughItsStepsToFinish) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString before = SiteRows();
    auto wizard = Wizard();
    COrderCustomerPage* customer = wizard->GetCustomerPage();
    COrderLinesPage* lines = wizard->GetLinesPage();
    COrderShippingPage* shipping = wizard->GetShippingPage();
    int itemDialogs = 0;
    // Called for each modal dialog, and nested: DoModal passes the wizard in, and a click in there
    // that opens the line dialog calls the hook again before the click returns. The line dialog is
    // therefore told apart first. The hook must be set before DoModal runs.
    SetModalDialogHook([&](CDialog& d) {
        if (dynamic_cast<COrderItemEdit*>(&d)) {
            ++itemDialogs;
            FillLine(d, "SKU'1", kHostile, "2", "12.50");
            return;
        }
        if (&d != wizard.get()) return;
        // The customer step: Next only; delivery follows the invoice until unticked.
        EXPECT_EQ(0, wizard->GetActiveIndex());
        EXPECT_FALSE(Enabled(&d, ID_WIZBACK));
        EXPECT_TRUE(Enabled(&d, ID_WIZNEXT));
        Picture(d, "Customer");
        TypeDlgItemText(customer, IDC_INV_BUYER_ID, "ON-1");
        TypeDlgItemText(customer, IDC_INV_NAME, kHostile);
        TypeDlgItemText(customer, IDC_INV_ADDRESS1, "1 O'Neil St");
        // Unticks the box, so that the delivery fields can take a customer of their own.
        ClickDlgButton(customer, IDC_DELIVERY_SAME_AS_INVOICE);
        TypeDlgItemText(customer, IDC_DEL_BUYER_ID, "ZM-1");
        TypeDlgItemText(customer, IDC_DEL_NAME, kUtf8Name);
        // The literal is split because a hex escape takes in every hex digit that follows it, and
        // the "e" of the word is one.
        TypeDlgItemText(customer, IDC_DEL_ADDRESS1,
                        "Stra\xC3\x9F"
                        "e 5");
        ClickDlgButton(&d, ID_WIZNEXT);

        // The lines step: always editable, no lock button, the stored invoice number.
        ASSERT_EQ(1, wizard->GetActiveIndex());
        EXPECT_TRUE(Enabled(&d, ID_WIZBACK));
        EXPECT_FALSE(Shown(lines, IDC_EDIT_ORDER_DETAILS));
        EXPECT_TRUE(Enabled(lines, IDC_OL_ADD_ITEM));
        EXPECT_EQ("W00001", lines->GetDlgItemTextString(IDC_OL_INVOICE_NUMBER));
        EXPECT_EQ(TVLO_ADD_ORDER_WIZARD_CAPTION, d.GetWindowTextString());
        Picture(d, "Lines");
        // Next without items asks for one and opens the line dialog, staying.
        ClickDlgButton(&d, ID_WIZNEXT);
        EXPECT_EQ("You must add at least 1 item to the order", m_boxes.at(0));
        // The nested hook call has already filled in the line dialog and closed it by the time the
        // Next click returns, so the order now has its item.
        EXPECT_EQ(1, itemDialogs);
        EXPECT_EQ(1, wizard->GetActiveIndex());
        // "&Pay" only requests full payment.
        ASSERT_TRUE(Enabled(lines, IDC_OL_PAY));
        ClickDlgButton(lines, IDC_OL_PAY);
        EXPECT_EQ("Full Payment requested", lines->GetDlgItemTextString(IDC_OL_PAY));
        EXPECT_EQ("0.00", lines->GetDlgItemTextString(IDC_OL_OUTSTANDING).Right(4));
        EXPECT_FALSE(Enabled(lines, IDC_OL_PAY));
        // An invoice number another order has: Yes takes the next free one and stays.
        TypeDlgItemText(lines, IDC_OL_INVOICE_NUMBER, "USED-1");
        ClickDlgButton(&d, ID_WIZNEXT);
        EXPECT_EQ(1, wizard->GetActiveIndex());
        // The number chosen depends on the site, so the test only asks that it is no longer the
        // one in use.
        EXPECT_NE("USED-1", lines->GetDlgItemTextString(IDC_OL_INVOICE_NUMBER));
        // A known number replaces the one proposed, for the registry and the stored order to be
        // compared with later.
        TypeDlgItemText(lines, IDC_OL_INVOICE_NUMBER, "W00007");
        ClickDlgButton(&d, ID_WIZNEXT);

        // The shipping step: Back and Finish; Back and Next again keep what was typed.
        ASSERT_EQ(2, wizard->GetActiveIndex());
        EXPECT_TRUE(Shown(&d, ID_WIZFINISH));
        EXPECT_TRUE(Enabled(&d, ID_WIZBACK));
        TypeDlgItemText(shipping, IDC_SHIP_INSTRUCTIONS, CString("Leave with ") + kHostile);
        Picture(d, "Shipping");
        ClickDlgButton(&d, ID_WIZBACK);
        EXPECT_EQ(1, wizard->GetActiveIndex());
        EXPECT_EQ("W00007", lines->GetDlgItemTextString(IDC_OL_INVOICE_NUMBER));
        ClickDlgButton(&d, ID_WIZNEXT);
        // A failed ASSERT in here leaves only the hook, not the test, which goes on to check what
        // DoModal returned.
        ASSERT_EQ(2, wizard->GetActiveIndex());
        ClickDlgButton(&d, ID_WIZFINISH);
    });
    ASSERT_EQ(ID_WIZFINISH, wizard->DoModal());
    EXPECT_EQ(1, itemDialogs);
    // Finishing has moved the last used number in the registry from W00001 to W00007, although no
    // order has been written yet.
    EXPECT_EQ("W00007",
              CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", ""));
    // Nothing is written by the wizard itself.
    EXPECT_EQ(before, SiteRows());

    // A copy of the order, taken after the dialog has closed; the importer works from this alone.
    const CWizardOrder order = wizard->GetOrder();
    CImportSettingsRecord settings;
    // Only lent: conn stays the owner and must live as long as the importer uses it.
    settings.pConnection = conn.get();
    CNativeOrderImport importer("", settings, false);
    // Gives the number of the new order, or -1 when it could not be written.
    const long seq = importer.AddOrderFromWizard(order);
    ASSERT_NE(-1, seq);
    const CDBParams key = {BoundLong(seq)};
    // The total of 2 items is the quantity of the single line, not the number of lines. TrimRight
    // takes off the ";" that Rows puts after the row.
    EXPECT_EQ(
        "W00007|10|2|Leave with O'Neil \\",
        Rows("SELECT sSalesNum, nPaymentStatus, nTotalItems, sShippingInstructions FROM TOrder WHERE nOrderSeq = ?",
             key)
            .TrimRight(";"));
    // TCustomer is joined twice, as i for the invoice and d for the delivery customer, so one
    // customer stored for both would show up here.
    EXPECT_EQ(CString(kHostile) + "|1 O'Neil St|" + kUtf8Name +
                  "|Stra\xC3\x9F"
                  "e 5;",
              Rows("SELECT i.sName, i.sAddress1, d.sName, d.sAddress1 FROM TOrder o, TCustomer i, TCustomer d WHERE "
                   "i.nCustSeq = o.nInvoiceSeq AND d.nCustSeq = o.nDeliverySeq AND o.nOrderSeq = ?",
                   key));
    EXPECT_EQ(CString("SKU'1|") + kHostile + "|2|" + kUtf8Name + ";",
              Rows("SELECT sSKU, sItemTitle, nQty, sMessage FROM TOrderLine WHERE nOrderSeq = ?", key));
    // The totals the lines page showed.
    EXPECT_GE(order.m_lines.m_totals.m_dGrandTotal, 25.0);
    // Two at 12.50 make 25.00 before tax, hence the lower bound above; the stored total must then
    // equal the one held by the lines page.
    EXPECT_DOUBLE_EQ(order.m_lines.m_totals.m_dGrandTotal,
                     atof(Rows("SELECT dGrandTotal FROM TOrder WHERE nOrderSeq = ?", key).TrimRight(";")));
}

// Cancel at any step, after customers and a line were typed, writes nothing:
// the site's orders, customers and lines and its company invoice counter stay.
// With "CentralisedIDs" the lines step shows the counter's number without moving it.
TEST_P(AddOrderWizardTest, CancelLeavesTheSiteUnchanged) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Leaves the company table with exactly one row, so the counter is known to be C-0005.
    ASSERT_TRUE(ExecuteBound(*conn, "DELETE FROM TCompany", {}));
    ASSERT_TRUE(ExecuteBound(*conn, "INSERT INTO TCompany (sInvoiceID) VALUES (?)", {BoundText("C-0005")}));
    const CString before = SiteRows();
    // 0 cancels at the customer step, 1 at the lines step and 2 at the shipping step; 3 goes as
    // far as 2 but with centralised IDs. That is why the expected page is min(cancelAt, 2).
    for (int cancelAt = 0; cancelAt < 4; ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        const bool central = cancelAt == 3;
        auto wizard = Wizard(central);
        SetModalDialogHook([&](CDialog& d) {
            if (dynamic_cast<COrderItemEdit*>(&d)) {
                FillLine(d, "MUG", "Mug", "1", "3");
                return;
            }
            if (&d != wizard.get()) return;
            TypeDlgItemText(wizard->GetCustomerPage(), IDC_INV_BUYER_ID, "ON-1");
            if (cancelAt > 0) ClickDlgButton(&d, ID_WIZNEXT);
            if (cancelAt > 0) {
                EXPECT_EQ(central ? "C-0005" : "W00001",
                          wizard->GetLinesPage()->GetDlgItemTextString(IDC_OL_INVOICE_NUMBER));
            }
            if (cancelAt > 1) {
                // Adds an item through the line dialog, which the hook answers. Without one, Next
                // would stay on the lines step.
                ClickDlgButton(wizard->GetLinesPage(), IDC_OL_ADD_ITEM);
                ClickDlgButton(&d, ID_WIZNEXT);
            }
            EXPECT_EQ(std::min(cancelAt, 2), wizard->GetActiveIndex());
            ClickDlgButton(&d, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, wizard->DoModal());
    }
    // Compared once after all four rounds, so a row written by any of them would be found.
    EXPECT_EQ(before, SiteRows());
}

// A wizard on a copy of an order (a repeat order): that order's invoice and delivery customers and its lines,
// still editable; Finish writes a new order with them, the copied order as it was.
TEST_P(AddOrderWizardTest, CopyOfAnOrderCarriesItsCustomersAndLines) {
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TCustomer SET sBuyerID = ?, sAddress1 = ? WHERE nCustSeq = 2",
                             {BoundText("SG-1"), BoundText("Hauptstra\xC3\x9F" "e 1")}));
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TCustomer SET sBuyerID = ? WHERE nCustSeq = 6", {BoundText("OB-1")}));
    // Delivery goes to customer 6 while the invoice stays with customer 2. With two different
    // customers the "same as invoice" box has to open unticked.
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET nDeliverySeq = 6, nTotalItems = 1 WHERE nOrderSeq = 2", {}));
    const CString before = SiteRows();
    // Copies order 2, without centralised IDs.
    auto wizard = Wizard(false, 2);
    COrderCustomerPage* customer = wizard->GetCustomerPage();
    SetModalDialogHook([&](CDialog& d) {
        if (&d != wizard.get()) return;
        // These fields are read before anything is typed, so their texts can only come from the
        // copied order.
        EXPECT_EQ("SG-1", customer->GetDlgItemTextString(IDC_INV_BUYER_ID));
        EXPECT_EQ("Stra\xC3\x9F" "e GmbH", customer->GetDlgItemTextString(IDC_INV_NAME));
        EXPECT_EQ("OB-1", customer->GetDlgItemTextString(IDC_DEL_BUYER_ID));
        EXPECT_EQ(BST_UNCHECKED, customer->IsDlgButtonChecked(IDC_DELIVERY_SAME_AS_INVOICE));
        EXPECT_TRUE(Enabled(customer, IDC_FIND_INVOICE_CUSTOMER));
        // The copied customer had no such change: the new order must carry this number together
        // with the copied name and address.
        TypeDlgItemText(customer, IDC_INV_PHONE, "0123");
        ClickDlgButton(&d, ID_WIZNEXT);
        ASSERT_EQ(1, wizard->GetActiveIndex()) << LastBox().GetString();
        // The copied line already fills one slot, so Next passes without asking for an item.
        ASSERT_EQ(1, wizard->GetLinesPage()->m_lines.SlotsInUse());
        ClickDlgButton(&d, ID_WIZNEXT);
        ASSERT_EQ(2, wizard->GetActiveIndex()) << LastBox().GetString();
        ClickDlgButton(&d, ID_WIZFINISH);
    });
    ASSERT_EQ(ID_WIZFINISH, wizard->DoModal());
    // Has to stand before the importer, which adds rows of its own.
    EXPECT_EQ(before, SiteRows());
    CImportSettingsRecord settings;
    settings.pConnection = conn.get();
    CNativeOrderImport importer("", settings, false);
    const long seq = importer.AddOrderFromWizard(wizard->GetOrder());
    ASSERT_NE(-1, seq);
    const CDBParams key = {BoundLong(seq)};
    // Invoice name and address come from the copy, the phone number from the typing above, and the
    // delivery name from customer 6.
    EXPECT_EQ("Stra\xC3\x9F" "e GmbH|Hauptstra\xC3\x9F" "e 1|0123|O'Brien;",
              Rows("SELECT i.sName, i.sAddress1, i.sTel, d.sName FROM TOrder o, TCustomer i, TCustomer d WHERE "
                   "i.nCustSeq = o.nInvoiceSeq AND d.nCustSeq = o.nDeliverySeq AND o.nOrderSeq = ?",
                   key));
    // One line with the copied SKU and quantity; the line dialog was never opened in this test.
    EXPECT_EQ("TEA-2|1;", Rows("SELECT sSKU, nQty FROM TOrderLine WHERE nOrderSeq = ?", key));
}

INSTANTIATE_TEST_SUITE_P(Engines, AddOrderWizardTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
