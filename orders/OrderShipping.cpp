// The shipping columns of one order: read from its TOrder row, written back
// inside the sheet's save (changed columns only, refused when another program
// changed one since loading), and "Ship &Order" marking it shipped.
#include "orders/OrderShipping.h"

#include <cstdlib>

#include "core/NumberFormat.h"
#include "database/BoundQuery.h"
#include "platform/ClassicNumbers.h"

namespace {
// Shown turns the stored text of a column into its page text, and Bound turns the page text into
// the value written. COrderShippingDetails keeps three copies of each column: comparing the edited
// page text with the loaded one decides what Save writes, and the stored text is what the session
// compares with the database. This array is indexed by OrderShippingColumn, so its order must
// match that enum. MarkOrderShipped works apart from these copies, in a session of its own.
const char* const kColumns[SHIP_COLUMN_COUNT] = {"sShippingInstructions",
                                                 "sPostalService",
                                                 "sCourier",
                                                 "sTrackingID",
                                                 "sTrackingInfo",
                                                 "sCourierAct",
                                                 "sTrackingInfoAct",
                                                 "nCourier",
                                                 "nService",
                                                 "dWeight",
                                                 "dWidth",
                                                 "dHeight",
                                                 "dDepth",
                                                 "sDispatchDate"};

// A range test on the enum, so the numeric columns must stay together there.
bool IsNumber(int column) { return column >= SHIP_COURIER_ID && column <= SHIP_DEPTH; }

// The page text of a stored value.
CString Shown(int column, const CString& stored) {
    CString text;
    if (column == SHIP_COURIER_ID || column == SHIP_SERVICE_ID) text.Format("%ld", std::atol(stored));
    else if (column == SHIP_WEIGHT) text.Format("%.4f", AtofClassic(stored));
    else if (IsNumber(column)) text.Format("%.2f", AtofClassic(stored));
    else text = stored;
    return text;
}

// Rounds to the places that Shown prints, four for the weight and two for the sizes: a weight of
// 1.23456 is bound as 1.2346.
CDBValue Bound(int column, const CString& value) {
    if (column == SHIP_COURIER_ID || column == SHIP_SERVICE_ID) return BoundLong(std::atol(value));
    if (column == SHIP_WEIGHT) return BoundDouble(RoundTo4Places(AtofClassic(value)));
    if (IsNumber(column)) return BoundDouble(RoundTo2Places(AtofClassic(value)));
    return BoundText(value);
}
}  // namespace

const char* ShippingColumnName(OrderShippingColumn column) { return kColumns[column]; }

bool COrderShippingDetails::Load(CDatabaseConnection& connection, long orderSeq) {
    CString sql = "SELECT sSalesNum, sTrackingIDAct, sTrackingImage";
    for (const char* column : kColumns) sql += CString(", ") + column;
    sql += " FROM TOrder WHERE nOrderSeq = ?";
    CStringArray row;
    // Three fixed columns come before those of kColumns, hence the offset of 3 below. The members
    // change only once the whole row is there.
    if (!ReadOrderRow(connection, sql, {BoundLong(orderSeq)}, row) || row.GetSize() != SHIP_COLUMN_COUNT + 3)
        return false;
    m_strSalesNum = row[0];
    m_strTrackingIDAct = row[1];
    m_strTrackingImage = row[2];
    for (int i = 0; i < SHIP_COLUMN_COUNT; ++i) {
        m_stored[i] = row[i + 3];
        m_values[i] = m_shown[i] = Shown(i, m_stored[i]);
    }
    m_bLoaded = true;
    return true;
}

void COrderShippingDetails::NoteStored(OrderShippingColumn column, const CString& stored) {
    m_stored[column] = stored;
    // With all three copies in line, Save doesn't write the column again, and a later edit is
    // checked against this stored text.
    m_values[column] = m_shown[column] = Shown(column, stored);
}

// The check and the update are built side by side from the changed columns. A weight edited from
// "2.5000" to "3" gives "SELECT dWeight" and "UPDATE TOrder SET dWeight = ?" with 3 bound. The
// loaded copies stay untouched, because a session's Run may repeat the work after a rollback, and
// the same columns must then count as changed again.
bool COrderShippingDetails::Save(COrderSaveSession& session, long orderSeq) {
    CString check, update;
    CStringArray loaded;
    CDBParams values;
    for (int i = 0; i < SHIP_COLUMN_COUNT; ++i) {
        // A number typed in another form ("2.5" for "2.5000") is no change.
        if (Shown(i, m_values[i]) == m_shown[i]) continue;
        check += check.IsEmpty() ? "SELECT " : ", ";
        check += kColumns[i];
        update += update.IsEmpty() ? "UPDATE TOrder SET " : ", ";
        update += CString(kColumns[i]) + " = ?";
        loaded.Add(m_stored[i]);
        values.push_back(Bound(i, m_values[i]));
    }
    if (update.IsEmpty()) return !session.IsRefused();
    const CDBParams key = {BoundLong(orderSeq)};
    // The key goes last, as its placeholder follows those of the SET list.
    values.push_back(key[0]);
    if (m_bLoaded && !session.StoredValuesUnchanged(check + " FROM TOrder WHERE nOrderSeq = ?", key, loaded))
        return false;
    if (!session.Execute(update + " WHERE nOrderSeq = ?", values)) return false;
    return true;
}

CString FormatDispatchDate(int year, int month, int day, int hour, int minute) {
    CString text;
    text.Format("%04d/%02d/%02d %02d:%02d", year, month, day, hour, minute);
    return text;
}

bool MarkOrderShipped(CDatabaseConnection& connection, long orderSeq, const CString& dispatchDate,
                      bool onlyWithTracking) {
    COrderSaveSession session(connection);
    CString order =
        "UPDATE TOrder SET nShippedStatus = 1, sDispatchDate = ? WHERE nShippedStatus = 0 AND nOrderSeq = ?";
    if (onlyWithTracking) order += " AND NOT (sTrackingID = '' OR sTrackingID IS NULL)";
    const CDBValue key = BoundLong(orderSeq);
    bool marked = false;
    const bool committed = session.Run([&](COrderSaveSession& save) {
        if (!save.Execute(order, {BoundText(dispatchDate), key})) return false;
        // Asked before the lines are updated, as the count must be that of the order's own update.
        // Each try that gets here sets it anew.
        marked = RowsAffected(connection) > 0;
        // An order already shipped, or held back for its tracking number, keeps its lines.
        return !marked ||
               save.Execute("UPDATE TOrderLine SET nShipped = nQty WHERE nOrderSeq = ? AND nQty <> 0", {key});
    });
    // When no order matched, the transaction still commits without a change, so the commit alone
    // doesn't tell whether the order was marked.
    return committed && marked;
}
