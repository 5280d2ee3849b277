// A refund of an order: the refund order written and marked, the refunded
// order's goods put back into stock, and the notes that link the two.
#include "commands/OrderRefund.h"

#include <vector>

#include "core/ErrorReport.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderDataHelpers.h"
#include "import/NativeOrderImport.h"
#include "products/ProductRecord.h"

namespace {
// The fields stand in the order of the SELECT below, since ReadLines fills them by position.
struct RefundedLine {
    long productSeq = 0, qty = 0;
    CString sku, title;
};

std::vector<RefundedLine> ReadLines(CDatabaseConnection& db, long orderSeq) {
    std::vector<RefundedLine> lines;
    std::vector<CStringArray> rows;
    QueryBoundRows(db,
                   "SELECT nProductSeq, nQty, sSKU, sItemTitle FROM TOrderLine WHERE nOrderSeq = ? ORDER BY "
                   "nOrderLineSeq",
                   {BoundLong(orderSeq)}, rows);
    for (const auto& row : rows) lines.push_back({atol(row[0]), atol(row[1]), row[2], row[3]});
    return lines;
}
}  // namespace

long IssueOrderRefund(CDatabaseConnection& db, long refundedOrder, const CRefundChoices& choices, bool paidOnlyStock,
                      const CString& currency, RefundOutcome& outcome) {
    // Set first, so an exception before the refund exists leaves the outcome at NotWritten.
    outcome = RefundOutcome::NotWritten;
    try {
        g_nErrorCode = -17110;
        CImportSettingsRecord settings;
        settings.pConnection = &db;
        settings.bPaidOnlyStock = paidOnlyStock;
        settings.strCurrency = currency;
        CNativeOrderImport importer("", settings, false);
        // The importer writes the refund order on the same connection; the stock and note steps
        // below need the number it returns.
        const long refundSeq = importer.CreateRefundOrder(refundedOrder, choices.amount, choices.text, choices.sku,
                                                          choices.prefix, choices.copyShipping, choices.amountChoice);
        if (refundSeq == -1) {
            if (importer.m_bRefundNotMarked) outcome = RefundOutcome::NotMarked;
            return -1;
        }
        // Set before the stock and the notes: if one of those throws, the result is -1 while the
        // outcome says Written, because the refund order exists by then. The new error code tells
        // that stage from the first.
        outcome = RefundOutcome::Written;
        g_nErrorCode = -17111;
        if (choices.amountChoice == 0 && choices.restock) {
            CProductRecord product(nullptr, &db, FALSE, FALSE);
            // The lines are those of the refunded order, not of the refund. The quantity is
            // negated to put goods back: a line of 3 is passed as -3.
            for (const RefundedLine& line : ReadLines(db, refundedOrder))
                product.UpdateStockForOrder(line.productSeq, line.sku, line.title, -line.qty, 6, 1, 1, "",
                                            "Order Refund");
        }
        CString invoice;
        QueryBound(db, "SELECT sInvoiceNumber FROM TOrder WHERE nOrderSeq = ?", {BoundLong(refundedOrder)}, invoice);
        CString note;
        // With amount 12.5, prefix "REF-" and invoice 1001 the refunded order gets "Refunded 12.50
        // (with refund REF-1001)". The second note goes to the refund and names the same invoice
        // number, so each order points to the other.
        note.Format("Refunded %.2f (with refund %s%s)", choices.amount, choices.prefix.GetString(),
                    invoice.GetString());
        AppendOrderNote(refundedOrder, note, &db);
        note.Format("This is a refund for order %s", invoice.GetString());
        AppendOrderNote(refundSeq, note, &db);
        return refundSeq;
    } catch (...) {
        ReportCurrentException();
        return -1;
    }
}
