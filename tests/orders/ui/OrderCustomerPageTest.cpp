// The customer page in the order details sheet, offscreen on both engines: the
// order's own customer rows loaded and written with hostile texts, the e-mail
// flags as the database's true value, an order without customers, a change by
// another program refusing the save, and the address on the clipboard.
#include <algorithm>
#include <memory>

#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/CurrentSite.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "database/BoundQuery.h"
#include "email/EmailServerSettings.h"
#include "email/EmailTemplateStore.h"
#include "email/ui/EmailAddressDlg.h"
#include "orders/OrderChangedFlags.h"
#include "orders/ui/CustomerManager.h"
#include "orders/ui/OrderCustomerPage.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "platform/File.h"
#include "resources/tvlo/CustomerManagerResource.h"
#include "resources/tvlo/EmailEditorResource.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "tests/support/SmtpPeer.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the order details sheet's customer page, and the same page as a new-order wizard step,
// against a database filled by the fixture. Order 2 gets two different customers, row 2 for the
// invoice and row 102 for the delivery, so a mix-up between the two sides shows. Each test sets a
// hook before DoModal. The hook types, clicks and changes rows while the dialog is open, and the
// test then reads customers, flags and registry values back through the fixture's own connection.
// For the e-mail test a local SMTP peer receives what the page sends.
class OrderCustomerPageTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (Skipped()) return;
        setenv("VNNAME", "ALPHA", 1);
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        WriteDemoOrders(*conn);
        ASSERT_TRUE(ExecuteBound(*conn, "INSERT INTO TCustomer (nCustSeq, sName, sCountry) VALUES (?, ?, ?)",
                                 {BoundLong(102), BoundText("Lager Nord"), BoundText("Deutschland")}));
        // Links the new customer to order 2 as its delivery side and gives the order the number
        // that the window title and the e-mails show.
        ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET nDeliverySeq = ?, sSalesNum = ? WHERE nOrderSeq = ?",
                                 {BoundLong(102), BoundText("S-2"), BoundLong(2)}));
        RecordMessageBoxes(boxes);
        m_folder = Home() + "site folder";
        CreateDirectory(m_folder);
    }
    void TearDown() override {
        // Closed before the base class removes the site that the connection belongs to.
        conn.reset();
        unsetenv("VNNAME");
        UiTestOn<SiteEngineTest>::TearDown();
    }
    std::unique_ptr<COrderDetailsSheet> Sheet(long order) {
        auto sheet = std::make_unique<COrderDetailsSheet>(order, false, true, nullptr);
        sheet->Shared().m_strSiteName = "Shop";
        sheet->Shared().m_strDatabaseLocation = m_folder;
        return sheet;
    }
    // A column name can't be a bound parameter, so it is joined into the statement. Pass only
    // literals here; the sequence number is bound.
    CString Customer(long seq, const char* column) {
        CString value;
        QueryBound(*conn, CString("SELECT ") + column + " FROM TCustomer WHERE nCustSeq = ?", {BoundLong(seq)}, value);
        return value;
    }
    // Returns the raw stored number and not a bool, because the engines store true differently and
    // the tests check that value.
    long Flag(long order, const char* column) {
        return QueryBoundLong(*conn, CString("SELECT ") + column + " FROM TOrder WHERE nOrderSeq = ?",
                              {BoundLong(order)});
    }
    CString LastBox() const { return boxes.empty() ? CString() : boxes.back().Mid(boxes.back().Find('|') + 1); }
    std::unique_ptr<CDatabaseConnection> conn;
    CString m_folder;
};

TEST_P(OrderCustomerPageTest, CustomersAndFlagsAreSavedAndReadBackUnchanged) {
    SKIP_SITE_WITHOUT_MARIADB();
    auto sheet = Sheet(2);
    COrderCustomerPage* page = sheet->GetCustomerPage();
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        EXPECT_EQ("Order : S-2", d.GetWindowTextString());
        EXPECT_EQ("Straße GmbH", page->GetDlgItemTextString(IDC_INV_NAME));
        EXPECT_EQ("Lager Nord", page->GetDlgItemTextString(IDC_DEL_NAME));
        EXPECT_EQ("Deutschland", page->GetDlgItemTextString(IDC_DEL_COUNTRY));
        TypeDlgItemText(page, IDC_INV_NAME, "Zoë Müller");
        TypeDlgItemText(page, IDC_INV_ADDRESS1, "Straße 5");
        TypeDlgItemText(page, IDC_INV_COMPANY, "O'Neil's '; DROP TABLE TOrder; --");
        // After C++ unescaping the text holds backslashes, one of them right before an apostrophe,
        // and a double quote. An engine that treats a backslash as an escape would change it
        // unless the value is bound.
        TypeDlgItemText(page, IDC_DEL_ADDRESS2, "C:\\Lager\\ \\' \"");
        // The flag boxes follow each other by id: FLAG1 is bEmailSent, + 1 is bEmailFeedback and +
        // 2 is bEmailExtra1.
        ClickDlgButton(page, IDC_EMAIL_FLAG1 + 2);
        ExpectSoundLayout(d, "customer page", "filled");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderCustomerPage.png"));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    EXPECT_TRUE(IsOrderDetailChanged(ORDER_CUSTOMER_CHANGED));
    EXPECT_EQ("Zoë Müller", Customer(2, "sName"));
    EXPECT_EQ("Straße 5", Customer(2, "sAddress1"));
    EXPECT_EQ("O'Neil's '; DROP TABLE TOrder; --", Customer(2, "sCompany"));
    EXPECT_EQ("C:\\Lager\\ \\' \"", Customer(102, "sAddress2"));
    // Only the second address line of the delivery customer was typed, so its name must come
    // through the save as it was.
    EXPECT_EQ("Lager Nord", Customer(102, "sName"));
    // True is 1 on a server engine and -1 otherwise. Other programs on the same database may
    // compare with that value.
    EXPECT_EQ(IsServer(GetParam()) ? 1 : -1, Flag(2, "bEmailExtra1"));
    EXPECT_EQ(0, Flag(2, "bEmailSent"));
    // The table and its eight orders are still there, so the SQL in the company text was stored
    // and not run.
    EXPECT_EQ(8, conn->QueryLong("SELECT COUNT(*) FROM TOrder"));

    // The flag reads back ticked; unticked it is 0.
    auto again = Sheet(2);
    SetModalDialogHook([&](CDialog& d) {
        if (&d != again.get()) return;
        COrderCustomerPage* p = again->GetCustomerPage();
        EXPECT_TRUE(p->IsDlgButtonChecked(IDC_EMAIL_FLAG1 + 2));
        ClickDlgButton(p, IDC_EMAIL_FLAG1 + 2);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, again->DoModal());
    EXPECT_EQ(0, Flag(2, "bEmailExtra1"));
    EXPECT_EQ("Zoë Müller", Customer(2, "sName"));
}

// An order without customer rows (and one whose rows another program changed)
// never blanks or overwrites a customer.
TEST_P(OrderCustomerPageTest, MissingOrChangedCustomersAreNotOverwritten) {
    SKIP_SITE_WITHOUT_MARIADB();
    auto sheet = Sheet(8);
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        COrderCustomerPage* p = sheet->GetCustomerPage();
        EXPECT_EQ("", p->GetDlgItemTextString(IDC_INV_NAME));
        // With no customer row to load, the name is blank but the country has a preset. A filled
        // field therefore doesn't prove that a customer exists.
        EXPECT_EQ("United Kingdom", p->GetDlgItemTextString(IDC_INV_COUNTRY));
        TypeDlgItemText(p, IDC_INV_NAME, "Nobody");
        ClickDlgButton(&d, IDOK);
    });
    // The save succeeds although there is no row to hold the typed name; the next check shows that
    // none was added.
    EXPECT_EQ(IDOK, sheet->DoModal());
    EXPECT_EQ(0, conn->QueryLong("SELECT COUNT(*) FROM TCustomer WHERE sName = 'Nobody'"));

    auto second = Sheet(2);
    SetModalDialogHook([&](CDialog& d) {
        if (&d != second.get()) return;
        TypeDlgItemText(second->GetCustomerPage(), IDC_INV_NAME, "mine");
        // The other program changes the delivery customer while this sheet edits the invoice
        // customer. The clash on one row must stop the write of both, so the invoice name stays as
        // it was.
        ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TCustomer SET sPostCode = ? WHERE nCustSeq = ?",
                                 {BoundText("AB1 2CD"), BoundLong(102)}));
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, LastBox());
    });
    // The refused OK leaves the sheet open and the hook clicks nothing more, so IDOK here would
    // mean that the save went through.
    EXPECT_EQ(IDCANCEL, second->DoModal());
    EXPECT_EQ("Straße GmbH", Customer(2, "sName"));
    EXPECT_EQ("AB1 2CD", Customer(102, "sPostCode"));
}

// An order without lines still shows its own customers, and a save of one
// changed field leaves the other customer's texts as they were.
TEST_P(OrderCustomerPageTest, OrderWithoutLinesKeepsItsCustomers) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The customers must be found from the order itself. A query that joined through the order
    // lines would return no row now and leave the page blank.
    ASSERT_TRUE(ExecuteBound(*conn, "DELETE FROM TOrderLine WHERE nOrderSeq = ?", {BoundLong(2)}));
    auto sheet = Sheet(2);
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        COrderCustomerPage* p = sheet->GetCustomerPage();
        EXPECT_EQ("Straße GmbH", p->GetDlgItemTextString(IDC_INV_NAME));
        EXPECT_EQ("Lager Nord", p->GetDlgItemTextString(IDC_DEL_NAME));
        TypeDlgItemText(p, IDC_DEL_ADDRESS1, "Hafen 1");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    EXPECT_EQ("Straße GmbH", Customer(2, "sName"));
    EXPECT_EQ("Lager Nord", Customer(102, "sName"));
    EXPECT_EQ("Deutschland", Customer(102, "sCountry"));
    EXPECT_EQ("Hafen 1", Customer(102, "sAddress1"));
}

// The address text: only Name and Country filled give two lines without empty
// fields, else one line per field.
TEST_P(OrderCustomerPageTest, AddressForTheClipboard) {
    SKIP_SITE_WITHOUT_MARIADB();
    COrderDetailsShared shared(2, false, false);
    // The page gets no window here, so the fields are set directly and FormatAddress has to work
    // from them alone.
    COrderCustomerPage page(&shared);
    // Index 1 is the name, 9 the country and 13 the e-mail address.
    page.m_strField[COrderCustomerPage::INVOICE][1] = "Zoë";
    page.m_strField[COrderCustomerPage::INVOICE][9] = "France";
    page.m_strField[COrderCustomerPage::INVOICE][13] = "z@example.org";
    // The second argument adds the e-mail line, and the third allows the short form that drops
    // empty fields.
    EXPECT_EQ("Zoë\r\nFrance\r\n", page.FormatAddress(COrderCustomerPage::INVOICE, false, true));
    EXPECT_EQ("Zoë\r\nFrance\r\nz@example.org\r\n", page.FormatAddress(COrderCustomerPage::INVOICE, true, true));
    // Fields 0 to 9 each give one line: an empty one for field 0, the name, seven empty ones for
    // fields 2 to 8, then the country.
    EXPECT_EQ("\r\nZoë\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nFrance\r\n",
              page.FormatAddress(COrderCustomerPage::INVOICE, false, false));
}

// New-order mode in a wizard: the search for existing customers matches the
// typed text literally, one match is taken, several are chosen from in the
// customer manager, and Next wants both Buyer IDs.
TEST_P(OrderCustomerPageTest, NewOrderModeFindsExistingCustomers) {
    SKIP_SITE_WITHOUT_MARIADB();
    const long yes = IsServer(GetParam()) ? 1 : -1;
    // The rows are built to tell right and wrong matches apart. "50xy of" would match "%_[off]" if
    // those characters worked as wildcards, "perc" fits two invoice customers, of which one is
    // wholesale, and 503 is the only row of type 1, the delivery type.
    struct Row {
        long seq, type;
        const char *buyer, *name, *company;
        long wholesale;
    } rows[] = {{500, 0, "ZM-1", "Zoë Müller", "Straße 5 GmbH", 0},
                {501, 0, "P-1", "Percy", "50%_[off] Ltd", yes},
                {502, 0, "P-2", "Percival", "50xy of", 0},
                {503, 1, "D-1", "Percy Delivery", "", 0},
                {504, 0, "ON-1", "O'Neil", "", 0}};
    for (const Row& r : rows)
        ASSERT_TRUE(ExecuteBound(*conn,
                                 "INSERT INTO TCustomer (nCustSeq, nType, sBuyerID, sName, sCompany, bWholesale, "
                                 "bIncMailings, nState, sCountry) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)",
                                 {BoundLong(r.seq), BoundLong(r.type), BoundText(r.buyer), BoundText(r.name),
                                  BoundText(r.company), BoundLong(r.wholesale), BoundLong(yes), BoundText("Éire")}));
    // Declared before the page, which keeps working with it through the pointer and so must be
    // destroyed first.
    COrderDetailsShared shared(0, false, false);
    COrderCustomerPage page(&shared, true);
    CPropertySheet wizard("Add order");
    wizard.SetWizardMode();
    wizard.AddPage(&page);
    std::vector<CString> hints;
    std::function<void(CCustomerManager&)> choose;
    // Counts over the whole test, so the expected numbers below add up from one search to the
    // next.
    const auto NoMatch = [&] {
        return std::count(hints.begin(), hints.end(), CString("There are no matching customers found"));
    };
    // Customer 0 is the invoice side and 1 the delivery side. The click returns only after any
    // hint or manager it opens has closed, so the Buyer ID read afterwards is the result of the
    // search. When nothing is taken, it is the Buyer ID that was there before.
    const auto find = [&](int customer, const char* text) {
        TypeDlgItemText(&page, customer == 0 ? IDC_INV_SEARCH_TEXT : IDC_DEL_SEARCH_TEXT, text);
        ClickDlgButton(&page, customer == 0 ? IDC_FIND_INVOICE_CUSTOMER : IDC_FIND_DELIVERY_CUSTOMER);
        return page.GetDlgItemTextString(customer == 0 ? IDC_INV_BUYER_ID : IDC_DEL_BUYER_ID);
    };
    SetModalDialogHook([&](CDialog& d) {
        // Hints open from within a search click and must be closed here, or the search would wait
        // for an answer. Their texts are kept for NoMatch.
        if (auto* hint = dynamic_cast<CAssistantMessage*>(&d)) {
            hints.push_back(hint->m_strText);
            ClickDlgButton(&d, IDOK);
            return;
        }
        if (auto* manager = dynamic_cast<CCustomerManager*>(&d)) {
            // An empty std::function throws when called, and no choice is set until the first
            // search with two matches.
            if (choose) choose(*manager);
            return;
        }
        if (&d != &wizard) return;
        // New-order controls instead of the lock and the flags; delivery follows the invoice.
        EXPECT_TRUE(page.GetDlgItem(IDC_FIND_INVOICE_CUSTOMER)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(IDC_EDIT_ORDER_DETAILS)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(IDC_EMAIL_FLAG1)->IsWindowVisible());
        EXPECT_TRUE(page.IsDlgButtonChecked(IDC_DELIVERY_SAME_AS_INVOICE));
        EXPECT_FALSE(page.GetDlgItem(IDC_FIND_DELIVERY_CUSTOMER)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_SEND_INVOICE_EMAIL)->IsWindowEnabled());
        ExpectSoundLayout(d, "customer page, new order", "opened");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderCustomerPageNewOrder.png"));

        // Next without an invoice Buyer ID stays.
        EXPECT_EQ(-1, page.OnWizardNext());
        EXPECT_EQ("You must enter an invoice Buyer ID (you can use the Company or Person's name)", LastBox());

        // "%", "_" and "[" are no wildcards; apostrophes and SQL are plain text.
        EXPECT_EQ("P-1", find(0, "%_[off]"));
        EXPECT_EQ("50%_[off] Ltd", page.GetDlgItemTextString(IDC_INV_COMPANY));
        EXPECT_EQ("Y", page.m_strWholesale[0]);
        EXPECT_EQ("Y", page.m_strMailings[0]);
        EXPECT_EQ("ON-1", find(0, "O'Neil"));
        // This customer isn't wholesale, so the "Y" left by the one before must be cleared.
        EXPECT_EQ("", page.m_strWholesale[0]);
        // Nothing matches, so the Buyer ID from the last search stays and one hint is counted.
        EXPECT_EQ("ON-1", find(0, "'; DROP TABLE TOrder; --"));
        EXPECT_EQ(1, NoMatch());
        // The stored name has a capital M, so the search has to ignore case.
        EXPECT_EQ("ZM-1", find(0, "müller"));
        EXPECT_EQ("Straße 5 GmbH", page.GetDlgItemTextString(IDC_INV_COMPANY));

        // Two matches: the manager lists them; its chosen row is taken, Cancel takes none.
        choose = [&](CCustomerManager& m) {
            EXPECT_EQ(2, m.m_list.GetItemCount());
            // The row is looked up by its Buyer ID because the list's order isn't part of the
            // test.
            for (int i = 0; i < m.m_list.GetItemCount(); ++i)
                if (m.m_list.GetItemText(i, 0) == "P-2") SelectListItem(&m, IDC_CM_LIST, i);
            // Lets queued messages for the selection run before OK is clicked.
            PumpMessages();
            ClickDlgButton(&m, IDOK);
        };
        EXPECT_EQ("P-2", find(0, "perc"));
        choose = [&](CCustomerManager& m) { ClickDlgButton(&m, IDCANCEL); };
        // P-2 is still there from the search before. Cancel brings up the same hint as a search
        // without a match, which makes the count two.
        EXPECT_EQ("P-2", find(0, "perc"));
        EXPECT_EQ(2, NoMatch());

        // Only wholesale customers with "CustomerWholesaleOnly": one match, no manager.
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "CustomerWholesaleOnly", true);
        choose = [&](CCustomerManager&) { ADD_FAILURE() << "one wholesale match"; };
        EXPECT_EQ("P-1", find(0, "perc"));
        // Switched back before the delivery search, because D-1 isn't wholesale.
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "CustomerWholesaleOnly", false);

        // A delivery of its own: its search finds delivery rows only.
        ClickDlgButton(&page, IDC_DELIVERY_SAME_AS_INVOICE);
        EXPECT_TRUE(page.GetDlgItem(IDC_FIND_DELIVERY_CUSTOMER)->IsWindowEnabled());
        // "Percy" is also the name of P-1, an invoice customer. Only the row's type keeps that one
        // out of the result.
        EXPECT_EQ("D-1", find(1, "Percy"));
        // The invoice side still has its Buyer ID, so the message that follows can only be about
        // the delivery side.
        TypeDlgItemText(&page, IDC_DEL_BUYER_ID, "");
        EXPECT_EQ(-1, page.OnWizardNext());
        EXPECT_EQ("You must enter a delivery Buyer ID (you can use the Company or Person's name)", LastBox());

        // The same again: Next copies the invoice customer.
        ClickDlgButton(&page, IDC_DELIVERY_SAME_AS_INVOICE);
        // The delivery fields still hold D-1 with an empty Buyer ID. Next has to overwrite them
        // before it checks, or it would refuse again.
        EXPECT_EQ(0, page.OnWizardNext());
        EXPECT_EQ("P-1", page.GetDlgItemTextString(IDC_DEL_BUYER_ID));
        EXPECT_EQ("50%_[off] Ltd", page.m_strField[COrderCustomerPage::DELIVERY][2]);
        ClickDlgButton(&d, IDCANCEL);
    });
    wizard.DoModal();
    // The country is remembered for the next order although the wizard ends with Cancel, while the
    // order count below shows that no order was added.
    EXPECT_EQ("Éire", CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\LastOrderCustomer", "Country", ""));
    EXPECT_EQ(8, conn->QueryLong("SELECT COUNT(*) FROM TOrder"));
}

// With the main window's template names the combos offer them at the stored
// indexes, and OK stores the chosen ones.
TEST_P(OrderCustomerPageTest, EmailTemplateCombosKeepTheirChoice) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Written before the sheet is created so that the page finds it when it loads. No index is
    // written for the invoice side, whose combo is expected to start at 0.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\LastOrderCustomer", "DeliveryCustomerEmailTemplate", 2);
    CStringArray names;
    for (const char* name : {"Thank you", "Dispatched", "Feedback"}) names.Add(name);
    auto sheet = Sheet(2);
    // The sheet gets a pointer to the list, which must outlive it; the list is declared first and
    // so is destroyed last.
    sheet->Shared().m_pEmailTemplateNames = &names;
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        COrderCustomerPage* p = sheet->GetCustomerPage();
        auto* invoice = static_cast<CComboBox*>(p->GetDlgItem(IDC_INVOICE_EMAIL_TEMPLATE));
        auto* delivery = static_cast<CComboBox*>(p->GetDlgItem(IDC_DELIVERY_EMAIL_TEMPLATE));
        EXPECT_EQ(3, invoice->GetCount());
        EXPECT_EQ(0, invoice->GetCurSel());
        EXPECT_EQ(2, delivery->GetCurSel());
        EXPECT_TRUE(invoice->IsWindowEnabled());
        SelectListItem(p, IDC_INVOICE_EMAIL_TEMPLATE, 1);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    CRegistryKey reg;
    EXPECT_EQ(1, reg.ReadInt(REG_PRODUCT_TVLO, "\\LastOrderCustomer", "InvoiceCustomerEmailTemplate", -1));
    // The delivery choice wasn't touched, so saving must write back 2 and not a default.
    EXPECT_EQ(2, reg.ReadInt(REG_PRODUCT_TVLO, "\\LastOrderCustomer", "DeliveryCustomerEmailTemplate", -1));
}

// "&Send Email..." sends the order's e-mail with the chosen template through
// the site's mail server: shown first ("Don't Send" sends nothing), then sent,
// noted in the memo and flagged; a flagged order is not sent again, and a
// flag ticked on the page meanwhile is saved beside the one the send set.
TEST_P(OrderCustomerPageTest, SendEmailSendsTheOrdersEmailAndFlagsIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The rows are changed before the sheet loads them, so its check for outside changes doesn't
    // count these edits.
    ASSERT_TRUE(
        ExecuteBound(*conn, "UPDATE TCustomer SET sEmail = ? WHERE nCustSeq = 2", {BoundText("zoe@example.com")}));
    ASSERT_TRUE(ExecuteBound(
        *conn,
        "UPDATE TOrder SET sSalesSource = 'Web', mNotes = '', bEmailSent = 0, bEmailFeedback = 0 WHERE nOrderSeq = 2",
        {}));
    CSmtpPeer peer;
    const int port = peer.Start();
    // Start returns the port it listens on, or 0 when it couldn't start. The settings below need
    // that port.
    ASSERT_NE(port, 0) << peer.Log();
    // The settings are stored under the current site's name, and the page has to look them up
    // there. Nothing passes this object to the sheet, so Write must come before the send.
    CEmailServerSettings server(GetCurrentSiteName(), false);
    server.m_nMailType = EMAIL_TYPE_SMTP;
    server.m_strHost = "127.0.0.1";
    server.m_nPort = port;
    server.m_strSenderName = "Zoë's Shop";
    server.m_strReplyAddress = "shop@example.com";
    server.Write();
    const CString message = Home() + "dispatch message.txt";
    // The placeholders stand in both the subject and this file. The hook checks that both were
    // filled in before the e-mail is confirmed.
    WriteWholeFile(message, "Dear [%INV_CUST_NAME%],\r\nyour order [%ORD_NUM%] is on its way.\r\n");
    CEmailTemplateStore store;
    store.Confirm = 1;
    store.m_nTemplateCount = 1;
    CEmailTemplate& t = store.m_Templates[0];
    t.Name = "Dispatch";
    t.Subject = "Bestellung [%ORD_NUM%] für [%INV_CUST_NAME%]";
    t.MessageFile = message;
    t.AddToMemo = true;
    t.AddToMemoText = "Dispatch email sent";
    // These three settings work together: the flag numbered 1 is checked before sending and set
    // afterwards. It counts from zero, so it is the second box, FLAG1 + 1, stored as
    // bEmailFeedback.
    t.CheckEmailBeforeSent = true;
    t.SetFlagWhenSent = true;
    t.ChckEmailBeforeSentNum = 1;
    CStringArray names;
    names.Add(t.Name);
    auto sheet = Sheet(2);
    // Names and templates are separate pointers. The combo is filled from the names, while sending
    // needs the store as well.
    sheet->Shared().m_pEmailTemplateNames = &names;
    sheet->Shared().m_pEmailTemplates = &store;
    int confirmations = 0;
    SetModalDialogHook([&](CDialog& d) {
        if (auto* confirm = dynamic_cast<CEmailAddressDlg*>(&d)) {
            EXPECT_EQ("zoe@example.com", confirm->GetDlgItemTextString(IDC_CONFIRM_SEND_TO));
            EXPECT_EQ("Bestellung S-2 für Straße GmbH", confirm->GetDlgItemTextString(IDC_CONFIRM_SUBJECT));
            EXPECT_EQ("S-2", confirm->GetDlgItemTextString(IDC_CONFIRM_ORDER_NUMBER));
            EXPECT_NE(-1, confirm->GetDlgItemTextString(IDC_CONFIRM_MESSAGE).Find("Dear Straße GmbH,"));
            // The first confirmation is cancelled and the second accepted, so the same button is
            // seen both not sending and sending.
            if (++confirmations == 1) {
                EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderCustomerEmailConfirm.png"));
                ClickDlgButton(&d, IDCANCEL);
            } else {
                ClickDlgButton(&d, IDOK);
            }
            return;
        }
        if (&d != sheet.get()) return;
        COrderCustomerPage* page = sheet->GetCustomerPage();
        ClickDlgButton(page, IDC_SEND_INVOICE_EMAIL);
        // After the cancelled confirmation neither a message nor the flag may appear. A flag set
        // too early would also block the real send below.
        EXPECT_EQ(0, peer.MessageCount());
        EXPECT_EQ(0, Flag(2, "bEmailFeedback"));
        // Ticked on the page only and not yet saved. The send then writes its own flag to the
        // order, and the page must show both.
        ClickDlgButton(page, IDC_EMAIL_FLAG1);
        ClickDlgButton(page, IDC_SEND_INVOICE_EMAIL);
        EXPECT_EQ(1, peer.MessageCount()) << peer.Log();
        EXPECT_TRUE(page->IsDlgButtonChecked(IDC_EMAIL_FLAG1 + 1));
        EXPECT_TRUE(page->IsDlgButtonChecked(IDC_EMAIL_FLAG1));
        // Flagged now: not sent again, not even shown.
        ClickDlgButton(page, IDC_SEND_INVOICE_EMAIL);
        EXPECT_EQ(2, confirmations);
        EXPECT_EQ(1, peer.MessageCount());
        // The send itself changed the order's row while the sheet was open. OK must not take that
        // for a change by another program, and must not write the old flag value over it.
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal()) << LastBox().GetString();
    const long yes = IsServer(GetParam()) ? 1 : -1;
    EXPECT_EQ(yes, Flag(2, "bEmailFeedback"));
    EXPECT_EQ(yes, Flag(2, "bEmailSent"));
    CString notes;
    QueryBound(*conn, "SELECT mNotes FROM TOrder WHERE nOrderSeq = 2", {}, notes);
    // The text must follow a colon and end its line, so it is a note with something in front of it
    // and not a bare copy of the template's text.
    EXPECT_NE(-1, notes.Find(":Dispatch email sent\r\n")) << notes.GetString();
    // The inner Find gives the first place, and the outer one searches from one character further
    // on. -1 there means that the note was added once, although the button was clicked three
    // times.
    EXPECT_EQ(-1, notes.Find("Dispatch email sent", notes.Find("Dispatch email sent") + 1)) << "one note";
    // The recipient and subject are read from the message the peer received, so the umlaut and the
    // sharp s must have survived the mail's encoding.
    EXPECT_EQ("zoe@example.com\nBestellung S-2 für Straße GmbH\n",
              peer.Inspect(1, "print(msg['to']); print(msg['subject'])"));
}

// Without the main window's templates the buttons are disabled; with names but no templates they say so.
TEST_P(OrderCustomerPageTest, SendEmailWithoutTemplatesSendsNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    CStringArray names;
    names.Add("Dispatch");
    // The first pass gives the page neither names nor templates, the second only the names. The
    // template store is left unset in both.
    for (bool withNames : {false, true}) {
        auto sheet = Sheet(2);
        if (withNames) sheet->Shared().m_pEmailTemplateNames = &names;
        SetModalDialogHook([&](CDialog& d) {
            if (&d != sheet.get()) return;
            COrderCustomerPage* page = sheet->GetCustomerPage();
            // The comparison with FALSE turns the BOOL into a bool that can be compared with
            // withNames.
            EXPECT_EQ(withNames, page->GetDlgItem(IDC_SEND_INVOICE_EMAIL)->IsWindowEnabled() != FALSE);
            // Earlier boxes are dropped so that the count below belongs to this one call.
            boxes.clear();
            // Called directly because the button is disabled in the first pass, and the method
            // must hold back by itself too: no box without names, one box with them.
            page->SendEmail(COrderCustomerPage::INVOICE);
            EXPECT_EQ(withNames ? 1u : 0u, boxes.size());
            ClickDlgButton(&d, IDCANCEL);
        });
        sheet->DoModal();
    }
}

// Runs each test above once for each entry of ALL_ENGINES, with the engine's name in the test's
// name. GetParam() is that entry.
INSTANTIATE_TEST_SUITE_P(Engines, OrderCustomerPageTest, ALL_ENGINES,
                         EngineName);

}  // namespace
