// CNativeOrderImport: a refund of an existing order written as a new order
// with negative amounts and marked a refund, whole or not at all.
#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/TextHelpers.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/OrderRecordsets.h"
#include "import/AllDataFields.h"
#include "import/NativeOrderImport.h"
#include "platform/Time.h"

namespace {
// Writes a refund by copying an existing order's customers, header, custom values and lines into a
// new order with the amounts negated. RefundFigures first works out gross, tax and net; the order
// is then written either line by line or as one line for the whole amount. The steps fill the
// converter's shared field arrays and call its writers, so each array must be filled before its
// writer runs. Everything from the first customer to the refund mark lies in one transaction, and
// a failed step undoes it all.
CString Whole(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

struct RefundAmounts {
    double gross = 0, tax = 0, net = 0;
};

// Gross, tax and net of the refund, already negative.
RefundAmounts RefundFigures(const CAllData& rs, double amount, bool itemised) {
    RefundAmounts r;
    // An itemised refund ignores the amount passed in and takes the order's full figures; so does
    // an amount exactly equal to the grand total.
    if (itemised || amount == rs.m_dGrandTotal) {
        r.gross = rs.m_dGrandTotal;
        r.tax = rs.m_dTotalTax;
        r.net = r.gross - r.tax;
    } else {
        r.gross = amount;
        // The second test keeps the division below from having a zero divisor. For a grand total
        // of 120 with 20 tax the rate is 20 / 100 * 100 = 20, so an amount of 60 splits into net
        // 50 and tax 10, returned as -50 and -10.
        if (rs.m_dSubTotalTax != 0 && rs.m_dGrandTotal != rs.m_dTotalTax) {
            const double rate = SnapToVatRate(rs.m_dTotalTax / (rs.m_dGrandTotal - rs.m_dTotalTax) * 100.0);
            r.net = r.gross * 100.0 / (rate + 100.0);
            r.tax = r.gross - r.net;
        } else {
            r.net = r.gross;
        }
    }
    r.gross = -r.gross;
    r.tax = -r.tax;
    r.net = -r.net;
    return r;
}
}  // namespace

long CNativeOrderImport::CreateRefundOrder(long refundedOrder, double amount, const CString& text, const CString& sku,
                                           const CString& prefix, bool copyShipping, long kind) {
    long result = -1;
    try {
        g_nErrorCode = -14120;
        m_bRefundNotMarked = false;
        if (!m_pConnection || !m_pConnection->IsOpen()) return -1;
        const bool itemised = kind == 2 || sku == "SKU";
        CAllData rs(&m_pConnection->m_database);
        rs.m_strFilter.Format("TOrder.nOrderSeq = %ld", refundedOrder);
        // The recordset has a row per order line, each carrying the order's own values too; the
        // sort keeps the refund's lines in the original order.
        rs.m_strSort = "TOrderLine.nOrderLineSeq";
        if (!rs.Open() || rs.IsEOF()) return -1;
        if (!BeginImportedOrder()) return -1;
        bool whole = false;
        // Once the transaction is open, a failed step leaves by break, never by return, so that
        // FinishImportedOrder below still ends it.
        do {
            FillCustomerFields(m_arrCustomerFields, rs.m_Invoice);
            const long invoiceSeq = WriteCustomer(0, -1);
            if (invoiceSeq == -1) break;
            // The same array serves both customers, so the invoice customer has to be written
            // before this refill.
            FillCustomerFields(m_arrCustomerFields, rs.m_Delivery);
            const long deliverySeq = WriteCustomer(1, -1);
            if (deliverySeq == -1) break;

            const RefundAmounts r = RefundFigures(rs, amount, itemised);
            CStringArray& f = m_arrOrderFields;
            // The copy comes first and the changed fields after it; the other way round the
            // original's numbers and amounts would overwrite the refund's.
            FillOrderFields(f, rs, GetConnectionText(rs.m_nConnectID));
            f[1] = prefix + rs.m_sSalesNum;
            f[13] = prefix + rs.m_sInvoiceNumber;
            f[19] = prefix + rs.m_sTransactionID;
            f[20] = prefix + rs.m_sOrderID;
            if (itemised) {
                f[2] = MoneyText(-rs.m_dSubTotalTax);
                f[3] = MoneyText(-rs.m_dTotalPnP);
                f[4] = MoneyText(-rs.m_dTotalPnPTax);
                f[5] = MoneyText(-rs.m_dInsurance);
                f[31] = MoneyText(-rs.m_dInsuranceTax);
                f[6] = MoneyText(-rs.m_dGrandTotal);
                f[32] = Whole(rs.m_nTotalItems);
            } else {
                // The figures in r are negative already, so no minus is added here as in the
                // branch above. Postage and insurance are zero because the whole amount sits in
                // the single line.
                f[2] = MoneyText(r.tax);
                f[6] = MoneyText(r.gross);
                f[3] = f[4] = f[5] = f[31] = "0.00";
                f[32] = "1";
            }
            f[28] = MoneyText(r.net);
            f[34] = MoneyText(r.tax);
            f[33] = "0.00";
            const CString now = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M");
            f[8] = f[9] = f[12] = now;
            f[10].Empty();
            if (!copyShipping) f[11].Empty();
            f[14].Empty();
            f[15].Empty();
            f[26] = "6";
            f[27] = copyShipping ? "1" : "0";
            f[29] = Whole(invoiceSeq);
            f[30] = Whole(deliverySeq);
            f[36] = "-1";
            f[37] = f[38] = "0";
            bool ignored = false;
            const long orderSeq = WriteOrder(ignored, -1);
            if (orderSeq == -1) break;
            // A refund of that sales number exists already: its lines are not added to it.
            if (ignored) {
                theLog.AppendLogLine("Order " + f[1] + " already exists; the refund was not written", false, true);
                break;
            }
            // WriteCustomValues runs only when FillCustomValues returns true; having none to write
            // does not stop the refund, but a -1 does.
            if (FillCustomValues(m_arrCustomValues, rs, orderSeq) && WriteCustomValues() == -1) break;

            CStringArray& l = m_arrLineFields;
            bool linesWritten = true;
            // The array is reused for every line, so a field not set below would otherwise keep
            // the value of the line before.
            auto clearLine = [&l]() {
                for (int i = 0; i < l.GetSize(); ++i) l[i].Empty();
            };
            if (itemised) {
                // Moves rs off the first row, so the order's values must have been read before
                // this loop.
                for (; !rs.IsEOF() && linesWritten; rs.MoveNext()) {
                    clearLine();
                    l[0] = rs.m_sItemID;
                    l[1] = rs.m_sItemTitle;
                    l[2] = rs.m_sSKU;
                    l[3] = Whole(rs.m_nQty);
                    // The quantity stays positive and the price carries the sign: 2 at 5.00
                    // becomes 2 at -5.00. A line with a negative price turns positive, as its
                    // share of the negated total requires.
                    l[4] = MoneyText(-rs.m_dPrice);
                    l[5] = MoneyText(rs.m_dVAT);
                    l[6] = MoneyText(-rs.m_dTax);
                    l[7] = MoneyText(-rs.m_dPnP);
                    l[8] = MoneyText(-rs.m_dPnPTax);
                    l[9] = MoneyText(-rs.m_dTotal);
                    l[10] = Whole(orderSeq);
                    l[11] = Whole(rs.m_nProductSeq);
                    // Adding 0.0 turns a negative zero into a plain one, which prints as 0.0000
                    // without a minus.
                    l[12].Format("%.4f", rs.m_dLineWeight + 0.0);
                    l[13] = Whole(rs.m_nShipped);
                    l[22] = rs.m_sOrigSKU;
                    l[25] = Whole(rs.m_nLineType);
                    linesWritten = WriteOrderLine() >= 0;
                }
            } else {
                clearLine();
                l[0] = l[2] = sku;
                l[1].Format("%s [%s]", text, rs.m_sInvoiceNumber);
                l[3] = "1";
                // Net and tax go into separate fields and together make the gross: -50 and -10 for
                // a refund of 60. Product, VAT and weight come from the order's first line.
                l[4] = l[9] = MoneyText(r.net);
                l[5] = MoneyText(rs.m_dVAT);
                l[6] = MoneyText(r.tax);
                l[7] = l[8] = "0.00";
                l[10] = Whole(orderSeq);
                l[11] = Whole(rs.m_nProductSeq);
                l[12].Format("%.4f", rs.m_dLineWeight + 0.0);
                l[13] = "0";
                l[25] = Whole(rs.m_nLineType);
                linesWritten = WriteOrderLine() >= 0;
            }
            if (!linesWritten) break;
            SetPaidTotals(orderSeq);
            // Marked a refund with the rest of it, so no ordinary order is left behind.
            CString mark;
            mark.Format("update TOrder set nOrderType = 1 where nOrderSeq = %ld", orderSeq);
            if (!m_pConnection->ExecuteSQL(mark, TRUE)) {
                theLog.AppendLogLine("Order " + f[1] + " could not be marked a refund; the refund was not written",
                                     false, true);
                m_bRefundNotMarked = true;
                break;
            }
            result = orderSeq;
            whole = true;
        } while (false);
        rs.Close();
        // The new number counts only once the transaction has ended well; if that fails, the
        // caller gets -1 although every write succeeded.
        if (!FinishImportedOrder(whole)) result = -1;
        return result;
    } catch (...) {
        ReportCurrentException();
        // The exception may have come before the transaction began or after it ended, so it is
        // rolled back only if still open.
        if (InImportedOrder()) FinishImportedOrder(false);
        return -1;
    }
}
