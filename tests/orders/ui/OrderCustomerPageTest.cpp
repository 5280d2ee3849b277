// The customer page in the order details sheet, offscreen on both engines: the
// order's own customer rows loaded and written with hostile texts, the e-mail
// flags as the database's true value, an order without customers, a change by
// another program refusing the save, and the address on the clipboard.
#include <memory>

#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "orders/OrderChangedFlags.h"
#include "orders/ui/OrderCustomerPage.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "platform/File.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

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
        ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET nDeliverySeq = ?, sSalesNum = ? WHERE nOrderSeq = ?",
                                 {BoundLong(102), BoundText("S-2"), BoundLong(2)}));
        RecordMessageBoxes(boxes);
        m_folder = Home() + "site folder";
        CreateDirectory(m_folder);
    }
    void TearDown() override {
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
    CString Customer(long seq, const char* column) {
        CString value;
        QueryBound(*conn, CString("SELECT ") + column + " FROM TCustomer WHERE nCustSeq = ?", {BoundLong(seq)}, value);
        return value;
    }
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
        TypeDlgItemText(page, IDC_DEL_ADDRESS2, "C:\\Lager\\ \\' \"");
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
    EXPECT_EQ("Lager Nord", Customer(102, "sName"));
    EXPECT_EQ(GetParam() == Engine::MariaDb ? 1 : -1, Flag(2, "bEmailExtra1"));
    EXPECT_EQ(0, Flag(2, "bEmailSent"));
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
        EXPECT_EQ("United Kingdom", p->GetDlgItemTextString(IDC_INV_COUNTRY));
        TypeDlgItemText(p, IDC_INV_NAME, "Nobody");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    EXPECT_EQ(0, conn->QueryLong("SELECT COUNT(*) FROM TCustomer WHERE sName = 'Nobody'"));

    auto second = Sheet(2);
    SetModalDialogHook([&](CDialog& d) {
        if (&d != second.get()) return;
        TypeDlgItemText(second->GetCustomerPage(), IDC_INV_NAME, "mine");
        ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TCustomer SET sPostCode = ? WHERE nCustSeq = ?",
                                 {BoundText("AB1 2CD"), BoundLong(102)}));
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, LastBox());
    });
    EXPECT_EQ(IDCANCEL, second->DoModal());
    EXPECT_EQ("Straße GmbH", Customer(2, "sName"));
    EXPECT_EQ("AB1 2CD", Customer(102, "sPostCode"));
}

// The address text: only Name and Country filled give two lines without empty
// fields, else one line per field.
TEST_P(OrderCustomerPageTest, AddressForTheClipboard) {
    SKIP_SITE_WITHOUT_MARIADB();
    COrderDetailsShared shared(2, false, false);
    COrderCustomerPage page(&shared);
    page.m_strField[COrderCustomerPage::INVOICE][1] = "Zoë";
    page.m_strField[COrderCustomerPage::INVOICE][9] = "France";
    page.m_strField[COrderCustomerPage::INVOICE][13] = "z@example.org";
    EXPECT_EQ("Zoë\r\nFrance\r\n", page.FormatAddress(COrderCustomerPage::INVOICE, false, true));
    EXPECT_EQ("Zoë\r\nFrance\r\nz@example.org\r\n", page.FormatAddress(COrderCustomerPage::INVOICE, true, true));
    EXPECT_EQ("\r\nZoë\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nFrance\r\n",
              page.FormatAddress(COrderCustomerPage::INVOICE, false, false));
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderCustomerPageTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb),
                         EngineName);

}  // namespace
