// CNativeOrderImport: the order typed into the add-order wizard written as a
// new order of the site, whole or not at all.
#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "import/AllDataFields.h"
#include "import/NativeOrderImport.h"
#include "import/WizardOrder.h"
#include "platform/Time.h"
#include "platform/Utf8.h"

namespace {
// Writes one wizard order through the base converter's shared field arrays, inside a single begin
// and finish. The invoice and delivery customers go first because the order row stores their
// numbers; the lines follow because each carries the order's number. Totals, product links, weight
// and paid totals are settled last. A step that fails leaves the one-pass loop with whole still
// false, and the finish then rolls everything back.
CString Whole(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

// The first character of the "Total:" text when it is a currency symbol the order may carry.
CString CurrencyOfTotalText(const CString& total, const CString& fallback) {
    if (total.IsEmpty()) return fallback;
    // Cuts by UTF-8 length, so a symbol of several bytes is compared whole: a pound sign gives two
    // bytes, a euro sign three. "12.50" gives "1", matches nothing and yields the fallback.
    const CString first = total.Left(static_cast<int>(Utf8SequenceLength(total.str(), 0)));
    for (const char* symbol : {"\xC2\xA3", "$", "\xE2\x82\xAC", "R", "\xC2\xA5", "k", "Z"})
        if (first == symbol) return first;
    return fallback;
}

// A message box, or a log line while the log is quiet.
void Problem(const char* text) { theLog.ShowAndLog(text, "Tarvello Order Processing", MB_OK); }
}  // namespace

void CNativeOrderImport::FillWizardOrderFields(const CWizardOrder& order, long invoiceSeq, long deliverySeq) {
    const COrderLines& lines = order.m_lines;
    const COrderTotals& t = lines.m_totals;
    const COrderShippingDetails& ship = order.m_shipping;
    CStringArray& f = m_arrOrderFields;
    // The array keeps the texts of the order before, so it is emptied first; the indexes not set
    // below are stored empty.
    for (int i = 0; i < f.GetSize(); ++i) f[i].Empty();
    f[0] = ReadImportTypes(6, -1, -1);
    f[1] = f[13] = f[19] = f[20] = lines.m_strInvoiceNumber;
    f[2] = MoneyText(t.m_dGoodsTax);
    f[3] = MoneyText(t.m_dTotalPnP);
    f[4] = MoneyText(t.m_dPnPTax);
    f[5] = MoneyText(t.m_dInsurance);
    f[31] = MoneyText(t.m_dInsuranceTax);
    f[34] = MoneyText(t.m_dTotalTax);
    f[6] = MoneyText(t.m_dGrandTotal);
    f[28] = MoneyText(t.m_dSalesTotal);
    f[33] = "0.00";
    f[7] = lines.m_strPaymentMethod;
    // The stored date form itself: the date reader takes "%Y:%m:%d:%H:%M:%S" for a day-first date.
    const CString now = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M");
    f[8] = f[9] = f[12] = now;
    const bool paid = t.m_bFullPaymentRequested;
    // An unpaid order keeps an empty payment date and gets status 6 below; a paid one gets the
    // date and status 10. SetPaidTotals works from these fields, so the two must agree.
    if (paid) f[10] = now;
    f[18] = ship.Value(SHIP_POSTAL_SERVICE);
    f[35] = ship.Value(SHIP_INSTRUCTIONS);
    f[39] = ship.Value(SHIP_COURIER);
    f[40] = ship.Value(SHIP_TRACKING_ID);
    f[41] = ship.Value(SHIP_TRACKING_INFO);
    f[43] = ship.Value(SHIP_COURIER_ACT);
    f[44] = ship.m_strTrackingIDAct;
    // Passing through atol makes an empty or non-numeric id "0", so the field holds a number
    // whatever was typed.
    f[46] = Whole(std::atol(ship.Value(SHIP_COURIER_ID)));
    f[47] = Whole(std::atol(ship.Value(SHIP_SERVICE_ID)));
    f[52] = ship.Value(SHIP_WIDTH);
    f[53] = ship.Value(SHIP_HEIGHT);
    f[54] = ship.Value(SHIP_DEPTH);
    f[21] = CurrencyOfTotalText(order.m_strTotalText, m_strCurrency);
    f[24] = lines.m_strPurchaseOrder;
    f[25] = ship.Value(SHIP_WEIGHT);
    f[26] = paid ? "10" : "6";
    f[27] = "0";
    f[29] = Whole(invoiceSeq);
    f[30] = Whole(deliverySeq);
    f[32] = Whole(t.m_nItemCount);
    f[36] = Whole(lines.m_nColour);
    f[37] = f[38] = "0";
}

// Returns false at the first line that fails and leaves the rollback to the caller. Stock updating
// is switched on here and stays on for the object.
bool CNativeOrderImport::WriteWizardLines(const CWizardOrder& order, long orderSeq) {
    m_bUpdateStock = true;
    CStringArray& l = m_arrLineFields;
    for (const OrderLineEntry& line : order.m_lines.m_slots) {
        if (line.m_nLineSeq != 0) continue;
        // This also wipes the platform and flag that the constructor put in fields 24 and 25,
        // which is why both are set again for each line.
        for (int i = 0; i < l.GetSize(); ++i) l[i].Empty();
        l[0] = line.m_sItemID;
        l[1] = line.m_sTitle;
        l[2] = line.m_sSKU;
        l[3] = Whole(line.m_nQty);
        const double amounts[] = {line.m_dPrice, line.m_dVAT, line.m_dTax, line.m_dPnP, line.m_dPnPTax, line.m_dTotal};
        // The position in the list picks the field: price goes to 4, the line total to 9.
        for (int i = 0; i < 6; ++i) l[4 + i] = MoneyText(amounts[i]);
        l[10] = Whole(orderSeq);
        // Adding 0.0 turns a negative zero into a plain one, so the text is "0.0000" and not
        // "-0.0000".
        l[12].Format("%.4f", line.m_dWeight + 0.0);
        l[13] = "0";
        for (int i = 0; i < 5; ++i) l[15 + i] = line.m_sItemField[i];
        l[20] = line.m_sMessage;
        l[24] = "6";
        l[25] = "0";
        l[26] = MoneyText(line.m_dCostPrice);
        AdjustStockForLine(false, -1);
        LookupProduct(-1, -1);
        // The flag is tested besides the number because the stock and product steps above report a
        // failed write only through it.
        if (WriteOrderLine() < 0 || OrderFailed()) return false;
        ExpandLineComponents();
        if (OrderFailed()) return false;
    }
    return true;
}

// Returns the new order's number, or -1 when nothing was stored.
long CNativeOrderImport::AddOrderFromWizard(const CWizardOrder& order) {
    long result = -1;
    try {
        g_nErrorCode = -14130;
        if (!BeginImportedOrder()) {
            Problem("There was a problem adding order details");
            return -1;
        }
        bool whole = false;
        do {
            // Both start at -1, so leaving the loop after a failed invoice customer also fails the
            // test below.
            long customers[2] = {-1, -1};
            for (int c = 0; c < 2; ++c) {
                for (int i = 0; i < m_arrCustomerFields.GetSize(); ++i)
                    m_arrCustomerFields[i] = i < CWizardOrder::CUSTOMER_FIELDS ? order.m_strCustomer[c][i] : CString();
                customers[c] = WriteCustomer(c, -1);
                if (customers[c] == -1 || OrderFailed()) break;
            }
            if (customers[0] == -1 || customers[1] == -1 || OrderFailed()) {
                Problem("There was a problem adding the invoice or delivery customer");
                break;
            }
            FillWizardOrderFields(order, customers[0], customers[1]);
            bool ignored = false;
            const long orderSeq = WriteOrder(ignored, -1);
            // A sales number another order took meanwhile: nothing is added to that order.
            if (orderSeq == -1 || ignored || !m_bOrderWritten || OrderFailed()) {
                Problem("There was a problem adding order details");
                break;
            }
            if (!WriteWizardLines(order, orderSeq)) {
                Problem("There was a problem adding items ordered details");
                break;
            }
            FixOrderTotals(Whole(orderSeq));
            LinkLinesToProducts(orderSeq);
            GetOrderWeight(orderSeq);
            SetPaidTotals(orderSeq);
            // The results of the four steps above are not looked at; one test of the flag covers
            // them all.
            if (OrderFailed()) {
                Problem("There was a problem adding order details");
                break;
            }
            AddImportedOrder(orderSeq);
            result = orderSeq;
            whole = true;
        } while (false);
        // The commit itself can fail after every step went well, so the number is taken back and
        // the caller never gets one that was not stored.
        if (!FinishImportedOrder(whole)) result = -1;
        return result;
    } catch (...) {
        // Reports and deletes an MFC exception.
        ReportCurrentException();
    }
    // An exception can come before the begin or after the finish, so only an order still open is
    // rolled back.
    if (InImportedOrder()) FinishImportedOrder(false);
    return -1;
}
