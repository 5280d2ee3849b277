// Changes to one order's notes and totals: a stamped note, the postage spread
// over its lines, its item and line counts and its paid totals after an import.
#include "database/OrderDataHelpers.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "database/BoundQuery.h"
#include "database/OwnConnection.h"
#include "database/RetryPause.h"
#include "database/recordsets/OrderRecordsets.h"
#include "platform/Time.h"
#include "platform/Utf8.h"

namespace {
// Tries of a note while other programs change the same notes.
constexpr int kNoteTries = 20;

void LogNoteNotStoredWhole(long orderSeq, const CString& text) {
    CString line;
    line.Format("The notes of order %ld are full; this note was not stored whole: %s", orderSeq, text);
    theLog.AppendLogLine(line, false, true);
}
}  // namespace

// Each try reads the notes, builds the new text and writes it on the condition that the notes are
// unchanged. A try that touches no row starts again with a fresh read, up to kNoteTries times;
// after that the text goes into the error report, so it is not lost silently.
void AppendOrderNote(long orderSeq, const CString& text, CDatabaseConnection* database) {
    try {
        g_nErrorCode = -12401;
        COwnConnection db(database);
        if (!db->IsOpen()) return;
        // Taken once before the tries, so the stamp tells when the note was made and not when a
        // late try got through. It reads like [PC1] 2024/03/05-09:07.02 : with the text right
        // behind it.
        CTime now = CTime::GetCurrentTime();
        CString stamp;
        stamp.Format("[%s] %04d/%02d/%02d-%02d:%02d.%02d :", GetUserAndComputerName(false), now.GetYear(),
                     now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond());
        for (int attempt = 0; attempt < kNoteTries; ++attempt) {
            COrderMemo memo(&db->m_database);
            memo.m_strFilter = "nOrderSeq = ?";
            memo.m_params = {BoundLong(orderSeq)};
            memo.Open();
            // An update for a missing order would touch no row either, which below means that the
            // notes have changed. Without this test all tries would be used up on an order that is
            // not there.
            if (memo.IsEOF()) {
                CString message;
                message.Format("The note could not be added: there is no order %ld. The note was: %s", orderSeq, text);
                ReportErrorText(message);
                return;
            }
            const CString old = memo.m_mNotes;
            memo.Close();
            // Full notes take nothing more (and a longer text is never cut shorter).
            if (Utf8CharCount(old.str()) >= static_cast<size_t>(kOrderNotesLimit)) {
                LogNoteNotStoredWhole(orderSeq, text);
                return;
            }
            CString notes = old + stamp + text + "\r\n";
            // Characters are counted, not bytes, so an accented letter counts once. With 19990
            // characters stored and 35 to add, the first 19999 are kept: nine of the new ones go
            // in, and the log gets the whole text.
            bool cut = Utf8CharCount(notes.str()) > static_cast<size_t>(kOrderNotesLimit);
            if (cut) notes = CString(Utf8Left(notes.str(), kOrderNotesLimit));
            // Empty notes may be stored as NULL, and in SQL NULL does not equal any bound text, so
            // the first note of an order needs a condition of its own.
            g_nErrorCode = -12402;
            // Written only over the notes as read, so a note another program
            // added meanwhile is never overwritten: then read again.
            BOOL ok = old.IsEmpty()
                          ? ExecuteBound(*db,
                                         "UPDATE TOrder SET mNotes = ? WHERE nOrderSeq = ? AND (mNotes IS NULL OR "
                                         "mNotes = '')",
                                         {BoundText(notes), BoundLong(orderSeq)})
                          : ExecuteBound(*db, "UPDATE TOrder SET mNotes = ? WHERE nOrderSeq = ? AND mNotes = ?",
                                         {BoundText(notes), BoundLong(orderSeq), BoundText(old)});
            // A statement that failed is not tried again; only one that ran without finding its
            // row means that the notes were changed meanwhile.
            if (!ok) return;
            if (RowsAffected(*db) > 0) {
                // Logged after the write went through, so repeated tries do not log the same note
                // several times.
                if (cut) LogNoteNotStoredWhole(orderSeq, text);
                return;
            }
            Sleep(RetryPause());
        }
        CString message;
        message.Format(
            "The note could not be added to order %ld: other programs kept changing its notes. The note "
            "was: %s",
            orderSeq, text);
        ReportErrorText(message);
    } catch (...) {
        ReportCurrentException();
    }
}

namespace {
// Rounding here also takes off the binary remainder that the correction of the last line can
// carry.
void SetLinePostage(CDatabaseConnection& db, long orderLineSeq, double pnp, double pnpTax) {
    ExecuteBound(db, "UPDATE TOrderLine SET dPnP = ?, dPnPTax = ? WHERE nOrderLineSeq = ?",
                 {BoundDouble(RoundTo2Places(pnp)), BoundDouble(RoundTo2Places(pnpTax)), BoundLong(orderLineSeq)});
}
}  // namespace

// Without present postage, 10.00 over three lines gives 3.33 each and a running total of 9.99, so
// the last line is written again with 3.34.
void SpreadOrderPostage(CDatabaseConnection& db, long orderSeq, double pnp, double pnpTax) {
    try {
        g_nErrorCode = -12403;
        const CDBParams order = {BoundLong(orderSeq)};
        // The stored sums and the new totals are all rounded the same way, so the exact comparison
        // below is not upset by binary remainders.
        double pnpSum = RoundTo2Places(
            QueryScalarDouble(db, "select sum(TOrderLine.dPnP) from TOrderLine where nOrderSeq = ?", order));
        double taxSum = RoundTo2Places(
            QueryScalarDouble(db, "select sum(TOrderLine.dPnPTax) from TOrderLine where nOrderSeq = ?", order));
        long count = QueryBoundLong(db, "select count(*) from TOrderLine where nOrderSeq = ?", order);
        pnp = RoundTo2Places(pnp);
        pnpTax = RoundTo2Places(pnpTax);
        // Nothing to do only when both totals already match.
        if (pnp == pnpSum && pnpTax == taxSum) return;
        if (count <= 0) return;

        g_nErrorCode = -12404;
        COrderLineDetail lines(&db.m_database);
        // The filter also carries the join between the two tables.
        lines.m_strFilter = "TOrderLine.nOrderSeq = TOrder.nOrderSeq AND TOrder.nOrderSeq = ?";
        lines.m_params = order;
        // A fixed order makes the line with the highest number the one that takes the remainder.
        lines.m_strSort = "TOrderLine.nOrderLineSeq";
        lines.Open();
        double runningPnp = 0, runningTax = 0, lastPnp = 0, lastTax = 0;
        long lastLine = -1;
        for (; !lines.IsEOF(); lines.MoveNext()) {
            double linePnp, lineTax;
            // The present P&P alone decides between shares and an even split, for the tax as well.
            // Three lines of 1.00 and a new total of 10.00 give a share of 0.33 and so 3.30 each;
            // the last line ends with 3.40.
            if (pnpSum != 0) {
                // The share is rounded before it is applied, as the lines always were.
                linePnp = RoundTo2Places(RoundTo2Places(lines.m_dPnP / pnpSum) * pnp);
                // Without present tax each line gets 0 here, and the last line then takes the
                // whole new tax as its remainder.
                lineTax = taxSum != 0 ? RoundTo2Places(RoundTo2Places(lines.m_dPnPTax / taxSum) * pnpTax) : 0;
            } else {
                linePnp = RoundTo2Places(pnp / count);
                lineTax = RoundTo2Places(pnpTax / count);
            }
            // Whole pence go into the running totals, so the last line's remainder is exact.
            runningPnp = RoundTo2Places(runningPnp + linePnp);
            runningTax = RoundTo2Places(runningTax + lineTax);
            if (linePnp != RoundTo2Places(lines.m_dPnP) || lineTax != RoundTo2Places(lines.m_dPnPTax))
                SetLinePostage(db, lines.m_nOrderLineSeq, linePnp, lineTax);
            lastLine = lines.m_nOrderLineSeq;
            // The recordset has moved past the last line by the time the remainder is known, so
            // that line's figures are kept here.
            lastPnp = linePnp;
            lastTax = lineTax;
        }
        // The correction may be negative: 2.00 split evenly over three lines gives 0.67 each, 2.01
        // in all, and the last line becomes 0.66. lastLine is still -1 when no line was read.
        if (lastLine >= 0 && (runningPnp != pnp || runningTax != pnpTax))
            SetLinePostage(db, lastLine, lastPnp + (pnp - runningPnp), lastTax + (pnpTax - runningTax));
    } catch (...) {
        ReportCurrentException();
    }
}

void UpdateOrderCounts(CDatabaseConnection& db, long orderSeq) {
    try {
        g_nErrorCode = -12405;
        // The items and the item lines in one read, written in one statement.
        CStringArray sums;
        // The IIf makes 1 of a line of type 0 and 0 of another type, so its sum counts the item
        // lines. Types 0, 0 and 3 with quantities 2, 1 and 1 give 4 items and 2 lines.
        if (!QueryBoundRow(db, "SELECT sum(nQty), sum(IIf(nLineType = 0, 1, 0)) FROM TOrderLine WHERE nOrderSeq = ?",
                           {BoundLong(orderSeq)}, sums))
            return;
        // A sum over no rows is NULL, read here as an empty text, which becomes -1.
        const long items = sums.GetSize() > 0 && !sums[0].IsEmpty() ? atol(sums[0]) : -1;
        const long lines = sums.GetSize() > 1 ? atol(sums[1]) : 0;
        // Without a positive item count the stored nTotalItems stays as it is, while nTotalLines
        // is written either way.
        if (items > 0)
            ExecuteBound(db, "UPDATE TOrder SET nTotalItems = ?, nTotalLines = ? WHERE nOrderSeq = ?",
                         {BoundLong(items), BoundLong(lines), BoundLong(orderSeq)});
        else
            ExecuteBound(db, "UPDATE TOrder SET nTotalLines = ? WHERE TOrder.nOrderSeq = ?",
                         {BoundLong(lines), BoundLong(orderSeq)}, TRUE);
    } catch (...) {
        ReportCurrentException();
    }
}

namespace {
// Paid in full when a payment date and a paid status are there, nothing
// without a payment date, else as it was.
const char kPaidTotals[] =
    "UPDATE TOrder SET dTotalPaid = IIf(sPaymentDate <> '' AND (nPaymentStatus = 10 OR nPaymentStatus = 1), "
    "dGrandTotal, IIf(sPaymentDate = '' OR IsNull(sPaymentDate), 0.0, dTotalPaid)), dOriginalGrandTotal = "
    "dGrandTotal";

void SetLinesOrigOrderId(CDatabaseConnection& db, const CDBParams& order) {
    g_nErrorCode = -12407;
    ExecuteBound(db,
                 "UPDATE TOrder INNER JOIN TOrderLine ON TOrder.nOrderSeq = TOrderLine.nOrderSeq SET "
                 "TOrderLine.sOrigOrderID = sOrderID WHERE TOrder.nOrderSeq = ?",
                 order);
}
}  // namespace

// UpdateOrderCounts catches and reports its own exceptions, so a failure there does not keep the
// lines from getting their order id.
void SetOrderPaidTotals(CDatabaseConnection& db, long orderSeq) {
    try {
        g_nErrorCode = -12406;
        const CDBParams order = {BoundLong(orderSeq)};
        // kPaidTotals ends after its last assignment, so a condition must follow it; without one
        // all orders would be changed.
        ExecuteBound(db, CString(kPaidTotals) + " WHERE nOrderSeq = ?", order);
        UpdateOrderCounts(db, orderSeq);
        SetLinesOrigOrderId(db, order);
    } catch (...) {
        ReportCurrentException();
    }
}

// Saves the read of the lines and the joined update of SetOrderPaidTotals, so it relies on the
// caller's figures. An items value of 0 or -1 leaves nTotalItems as stored.
void SetWrittenOrderPaidTotals(CDatabaseConnection& db, long orderSeq, long items, long lines) {
    try {
        g_nErrorCode = -12406;
        // The counts as UpdateOrderCounts gives them, in the same statement.
        if (items > 0)
            ExecuteBound(db, CString(kPaidTotals) + ", nTotalItems = ?, nTotalLines = ? WHERE nOrderSeq = ?",
                         {BoundLong(items), BoundLong(lines), BoundLong(orderSeq)});
        else
            ExecuteBound(db, CString(kPaidTotals) + ", nTotalLines = ? WHERE nOrderSeq = ?",
                         {BoundLong(lines), BoundLong(orderSeq)});
    } catch (...) {
        ReportCurrentException();
    }
}
