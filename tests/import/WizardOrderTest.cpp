// The order of the add-order wizard written on both engines: texts stored as
// typed, the payment and currency rules, only the wizard's new lines, and no
// half order when a write fails.
#include <gtest/gtest.h>

#include <memory>

#include "../database/HelperSite.h"
#include "TestEngines.h"
#include "database/BoundQuery.h"
#include "import/NativeOrderImport.h"
#include "import/WizardOrder.h"
#include "platform/Time.h"

namespace {

// In SQL pasted together from text, the apostrophe would end the literal and the last backslash
// would escape MySQL's closing quote. The text therefore comes back whole only if it is bound or
// escaped properly.
const char kHostile[] = "O'Neil \\";
const char kUtf8Name[] =
    "Zo\xC3\xAB M\xC3\xBC"
    "ller";

// Builds a line whose amounts follow from quantity and price: 2 at 5 gives a total of 10 and a tax
// of 2. A lineSeq other than 0 marks a line that is already stored.
OrderLineEntry Line(const CString& sku, long qty, double price, long lineSeq = 0) {
    OrderLineEntry line;
    line.m_sItemID = "ID-" + sku;
    line.m_sSKU = sku;
    line.m_sTitle = CString(kHostile) + " " + sku;
    line.m_nQty = qty;
    line.m_dPrice = price;
    line.m_dVAT = 20;
    line.m_dTax = price * qty * 0.2;
    line.m_dTotal = price * qty;
    line.m_dWeight = 0.125;
    line.m_dCostPrice = 1.5;
    line.m_sMessage = kUtf8Name;
    // The array counts from 0 and the columns from 1: index 0 is read back as sItemField1 and
    // index 4 as sItemField5.
    line.m_sItemField[0] = kHostile;
    line.m_sItemField[4] = "f5";
    line.m_nLineSeq = lineSeq;
    // Set on the loaded line too, so this mark alone must not get a line written.
    line.m_bChanged = true;
    return line;
}

CWizardOrder Order(const CString& invoice) {
    CWizardOrder o;
    // The position decides the column: 0 is read back as sName, 3 as sAddress1, 11 as sBuyerID and
    // 12 as sCompany. The loops below read CUSTOMER_FIELDS entries, so the table must not be
    // shorter than that.
    const char* invoiceFields[] = {kHostile, "0123", "a@b.example", "1 O'Neil St", "",
                                   "",       "",     "Kent",        "CT1 1AA",     "United Kingdom",
                                   "GB1",    "ON-1", "O'Neil & Co", "fax"};
    for (int i = 0; i < CWizardOrder::CUSTOMER_FIELDS; ++i)
        o.m_strCustomer[CWizardOrder::INVOICE][i] = invoiceFields[i];
    for (int i = 0; i < CWizardOrder::CUSTOMER_FIELDS; ++i)
        o.m_strCustomer[CWizardOrder::DELIVERY][i] = invoiceFields[i];
    // The delivery customer differs from the invoice customer in name, first address line and
    // buyer ID, so a mix-up of the two shows in the test.
    o.m_strCustomer[CWizardOrder::DELIVERY][0] = kUtf8Name;
    // The literal has to be split: a \x escape takes every hex digit that follows, so the "e" of
    // "e 5" would become part of it.
    o.m_strCustomer[CWizardOrder::DELIVERY][3] =
        "Stra\xC3\x9F"
        "e 5";
    o.m_strCustomer[CWizardOrder::DELIVERY][11] = "ZM-1";
    COrderLines& l = o.m_lines;
    l.Clear(true);
    l.m_strInvoiceNumber = invoice;
    l.m_strPaymentMethod = kHostile;
    l.m_strPurchaseOrder = "PO'1";
    l.m_nColour = 3;
    // The loaded line, with sequence 77, stands between the new ones, so skipping it must not stop
    // the lines after it.
    l.m_slots = {Line("A", 2, 5), Line("LOADED", 1, 9, 77), Line("B", 1, 2.5)};
    COrderTotals& t = l.m_totals;
    // The totals count the new lines only: 2 x 5 + 2.5 = 12.5, with 3 items. The taxes 2.5 + 0.6 +
    // 0.2 make 3.3, and 12.5 + 3 + 1 + 3.3 gives the grand total of 19.8.
    t.m_dSalesTotal = 12.5;
    t.m_dGoodsTax = 2.5;
    t.m_dTotalPnP = 3;
    t.m_dPnPTax = 0.6;
    t.m_dInsurance = 1;
    t.m_dInsuranceTax = 0.2;
    t.m_dTotalTax = 3.3;
    t.m_dGrandTotal = 19.8;
    t.m_nItemCount = 3;
    o.m_strTotalText = "19.80";
    COrderShippingDetails& s = o.m_shipping;
    s.Value(SHIP_POSTAL_SERVICE) = "Royal O'Post";
    s.Value(SHIP_INSTRUCTIONS) = CString("Leave with ") + kHostile;
    s.Value(SHIP_COURIER) = "Courier \\ 1";
    s.Value(SHIP_TRACKING_ID) = "TRK'1";
    s.Value(SHIP_TRACKING_INFO) = "Next day";
    s.Value(SHIP_COURIER_ACT) = "Own courier";
    s.m_strTrackingIDAct = "ACT-1";
    s.Value(SHIP_COURIER_ID) = "4";
    s.Value(SHIP_SERVICE_ID) = "7";
    // Given as text with a trailing zero, but read back from the order as the number 10.5.
    s.Value(SHIP_WIDTH) = "10.50";
    s.Value(SHIP_HEIGHT) = "2";
    s.Value(SHIP_DEPTH) = "3";
    s.Value(SHIP_WEIGHT) = "0.3750";
    return o;
}

class WizardOrderTest : public HelperSiteTest {
protected:
    // Gives a new converter on each call. It gets a plain pointer to the fixture's connection,
    // which the fixture keeps owning, so the connection must outlive the converter.
    std::unique_ptr<CNativeOrderImport> Converter() {
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        settings.strCurrency = "$";
        return std::make_unique<CNativeOrderImport>("", settings, false);
    }
    // A table name cannot be a bound parameter, so it is joined into the SQL; pass fixed names
    // only.
    long Count(const char* table) { return atol(Value(CString("SELECT count(*) FROM ") + table)); }
    // Makes the database itself refuse a line with the SKU REFUSED, in the trigger syntax of each
    // engine. SQLite's ABORT undoes just the failing statement, so the rows written before it go
    // away only if the import rolls them back.
    void RefuseLines() {
        if (GetParam() == Engine::Sqlite)
            Exec(
                "CREATE TRIGGER RefuseLine BEFORE INSERT ON TOrderLine WHEN NEW.sSKU = 'REFUSED' BEGIN SELECT "
                "RAISE(ABORT, 'refused'); END");
        else
            Exec(
                "CREATE TRIGGER RefuseLine BEFORE INSERT ON TOrderLine FOR EACH ROW BEGIN IF NEW.sSKU = 'REFUSED' "
                "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    }
};

// Texts as typed, the wizard's new lines only, the customers linked, and the
// payment and currency rules of both cases.
TEST_P(WizardOrderTest, OrderWrittenAsTyped) {
    SKIP_HELPER_SITE();
    // The currency comes from the sign in front of the total text. "19.80" has no sign, so W0002
    // gets the "$" of the converter's settings. Paid orders get status 10 and unpaid ones 6.
    struct Case {
        const char* invoice;
        bool paid;
        const char* total;
        const char* currency;
        const char* status;
    } cases[] = {{"W0001", true,
                  "\xE2\x82\xAC"
                  "19.80",
                  "\xE2\x82\xAC", "10"},
                 {"W0002", false, "19.80", "$", "6"},
                 {"W0003", false,
                  "\xC2\xA3"
                  "19.80",
                  "\xC2\xA3", "6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invoice);
        CWizardOrder order = Order(c.invoice);
        order.m_lines.m_totals.m_bFullPaymentRequested = c.paid;
        order.m_strTotalText = c.total;
        // The result is the new order's nOrderSeq, which keys all the queries below, or -1 on
        // failure.
        const long seq = Converter()->AddOrderFromWizard(order);
        ASSERT_NE(seq, -1) << AllBoxes();
        const CDBParams key = {BoundLong(seq)};
        // The invoice number fills four columns: sales number, invoice number, transaction ID and
        // order ID.
        EXPECT_STREQ(Rows("SELECT sSalesNum, sInvoiceNumber, sTransactionID, sOrderID, sPaymentMethod, "
                          "sPurchaseOrderNum, nColourSeq, sCurrency, nPaymentStatus, nShippedStatus, nTotalItems FROM "
                          "TOrder WHERE nOrderSeq = ?",
                          key),
                     CString(c.invoice) + "|" + c.invoice + "|" + c.invoice + "|" + c.invoice + "|" + kHostile +
                         "|PO'1|3|" + c.currency + "|" + c.status + "|0|3;");
        EXPECT_STREQ(Rows("SELECT dGrandTotal, dSubTotal, dSubTotalTax, dTotalPnP, dTotalPnPTax, dInsurance, "
                          "dInsuranceTax, dTotalTax, nFees FROM TOrder WHERE nOrderSeq = ?",
                          key),
                     "19.8|12.5|2.5|3|0.6|1|0.2|3.3|0;");
        EXPECT_STREQ(Rows("SELECT sPostalService, sShippingInstructions, sCourier, sTrackingID, sTrackingInfo, "
                          "sCourierAct, sTrackingIDAct, nCourier, nService, dWidth, dHeight, dDepth FROM TOrder WHERE "
                          "nOrderSeq = ?",
                          key),
                     "Royal O'Post|Leave with O'Neil \\|Courier \\ 1|TRK'1|Next day|Own courier|ACT-1|4|7|10.5|2|3;");
        // Read back once, so that the payment date of a paid order can be compared with the very
        // same minute.
        const CString orderDate = Value("SELECT sOrderDate FROM TOrder WHERE nOrderSeq = ?", key);
        // Today in the stored form "yyyy/mm/dd hh:mm".
        EXPECT_EQ(CTime::GetCurrentTime().Format("%Y/%m/%d"), orderDate.Left(10));
        EXPECT_EQ(16, orderDate.GetLength()) << orderDate.GetString();
        EXPECT_STREQ(Value("SELECT sPaymentDate FROM TOrder WHERE nOrderSeq = ?", key), c.paid ? orderDate : "");
        EXPECT_STREQ(Value("SELECT sDispatchDate FROM TOrder WHERE nOrderSeq = ?", key), "");
        // TCustomer is joined twice, once for each link of the order: nType 0 is the invoice
        // customer and 1 the delivery customer.
        EXPECT_STREQ(Rows("SELECT i.sName, i.sBuyerID, i.sCompany, i.sAddress1, i.nType, d.sName, d.sBuyerID, "
                          "d.sAddress1, d.nType FROM TOrder o, TCustomer i, TCustomer d WHERE i.nCustSeq = "
                          "o.nInvoiceSeq AND d.nCustSeq = o.nDeliverySeq AND o.nOrderSeq = ?",
                          key),
                     CString(kHostile) + "|ON-1|O'Neil & Co|1 O'Neil St|0|" + kUtf8Name +
                         "|ZM-1|Stra\xC3\x9F"
                         "e 5|1;");
        // Only A and B come back, in slot order; the loaded line is not written again.
        EXPECT_STREQ(Rows("SELECT sSKU, sItemTitle, nQty, dPrice, dTotal, dPCostPrice, sMessage, sItemField1, "
                          "sItemField5, nShipped, nOrderType2 FROM TOrderLine WHERE nOrderSeq = ? ORDER BY "
                          "nOrderLineSeq",
                          key),
                     CString("A|") + kHostile + " A|2|5|10|1.5|" + kUtf8Name + "|" + kHostile + "|f5|0|6;B|" +
                         kHostile + " B|1|2.5|2.5|1.5|" + kUtf8Name + "|" + kHostile + "|f5|0|6;");
    }
    EXPECT_TRUE(boxes.empty()) << AllBoxes();
}

// A line the site refuses, or a sales number another order has: -1 with its
// message, and nothing of the order, its customers or lines stays.
TEST_P(WizardOrderTest, FailedWriteLeavesNoHalfOrder) {
    SKIP_HELPER_SITE();
    // This order has to be stored first: it holds the sales number that the last import clashes
    // with, and its rows are the baseline counted next.
    ASSERT_NE(Converter()->AddOrderFromWizard(Order("TAKEN")), -1);
    const long orders = Count("TOrder"), customers = Count("TCustomer"), lines = Count("TOrderLine");
    RefuseLines();
    CWizardOrder refused = Order("W0100");
    // The refused line comes last, after A and B, so the failure falls when part of the order
    // could already be written.
    refused.m_lines.m_slots.push_back(Line("REFUSED", 1, 1));
    // Kept in a variable, because its list of imported orders is checked after the failure.
    auto converter = Converter();
    EXPECT_EQ(-1, converter->AddOrderFromWizard(refused));
    // Stops the test here if no message came, since back() needs a non-empty list.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ("Tarvello Order Processing|There was a problem adding items ordered details", boxes.back());
    EXPECT_TRUE(converter->GetImportedOrders().IsEmpty());
    // The trigger is still in place, but this order has no REFUSED line. It fails on its sales
    // number alone, which the different message confirms.
    EXPECT_EQ(-1, Converter()->AddOrderFromWizard(Order("TAKEN")));
    EXPECT_EQ("Tarvello Order Processing|There was a problem adding order details", boxes.back());
    EXPECT_EQ(orders, Count("TOrder"));
    EXPECT_EQ(customers, Count("TCustomer"));
    EXPECT_EQ(lines, Count("TOrderLine"));
    EXPECT_EQ("0", Value("SELECT count(*) FROM TOrder WHERE sSalesNum = 'W0100'"));
}

INSTANTIATE_TEST_SUITE_P(Engines, WizardOrderTest, ALL_ENGINES, EngineName);

}  // namespace
