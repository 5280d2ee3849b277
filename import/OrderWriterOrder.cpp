// COrderConverter: numbering of imported rows and the writing of the order
// itself (new, overwritten, or updated from its non-empty fields).
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "import/ConverterLog.h"
#include "import/ImportStatement.h"
#include "import/OrderConverter.h"
#include "platform/ClassicNumbers.h"
#include "platform/Time.h"
#include "platform/Utf8.h"

namespace {
// Numbers imported rows and writes an order's own row, as a new one, a full overwrite or an update
// of its filled fields. WriteOrder gets the number from FindOrAllocateId, which finds the stored
// row or draws the next number through NextCounterId, then gathers columns from the field table
// into a statement. A new row may be held back and sent later by WriteHeldOrderRow. What was
// written (sizes, totals, the start of the line record) is noted so that later steps need not read
// it back. Counters kept during an order or batch reach the registry through StoreOrderCounters,
// which has to run when it ends.
const char kCounterSection[] = "\\OrderImport";

// How an order field is written.
enum class Kind { Text, Money, Weight, Integer, Number, AsIsText, Colour, Connection };
// Where a field is written.
enum Use : unsigned { kNew = 1, kFull = 2, kPartial = 4, kAll = kNew | kFull | kPartial };

// One entry of the table that drives all three ways of writing. The index is the place in the
// order field array and use is a mask of Use values. Only Kind::Text passes maxChars on; AsIsText
// has a fixed limit of 50 characters.
struct OrderField {
    int index;
    const char* column;
    Kind kind;
    int maxChars;
    unsigned use;
};

// In the order of the field table; "Number" fields are the file's numbers written as such.
const OrderField kOrderFields[] = {
    {0, "sSalesSource", Kind::Text, 50, kAll},
    {1, "sSalesNum", Kind::Text, 50, kAll},
    {2, "dSubTotalTax", Kind::Money, 0, kAll},
    {3, "dTotalPnP", Kind::Money, 0, kAll},
    {4, "dTotalPnPTax", Kind::Money, 0, kAll},
    {5, "dInsurance", Kind::Money, 0, kAll},
    {6, "dGrandTotal", Kind::Money, 0, kAll},
    {7, "sPaymentMethod", Kind::Text, 50, kAll},
    {8, "sOrderDate", Kind::Text, 50, kAll},
    {9, "sCheckoutDate", Kind::Text, 50, kAll},
    {10, "sPaymentDate", Kind::Text, 50, kAll},
    {11, "sDispatchDate", Kind::Text, 50, kAll},
    {12, "sInvoiceDate", Kind::Text, 50, kAll},
    {13, "sInvoiceNumber", Kind::Text, 50, kNew},
    {14, "sFeedbackLeft", Kind::Text, 255, kAll},
    {15, "sFeedbackReceived", Kind::Text, 255, kAll},
    {16, "mNotes", Kind::Text, 0, kAll},
    {17, "sListedOn", Kind::Text, 50, kAll},
    {18, "sPostalService", Kind::Text, 50, kAll},
    {19, "sTransactionID", Kind::Text, 50, kAll},
    {20, "sOrderID", Kind::Text, 50, kAll},
    {21, "sCurrency", Kind::Text, 50, kAll},
    {22, "sVATNumber", Kind::Text, 50, kAll},
    {23, "sPaypalID", Kind::Text, 50, kAll},
    {24, "sPurchaseOrderNum", Kind::Text, 50, kAll},
    {25, "dWeight", Kind::Weight, 0, kAll},
    {26, "nPaymentStatus", Kind::Number, 0, kAll},
    {27, "nShippedStatus", Kind::Number, 0, kAll},
    {28, "dSubTotal", Kind::Money, 0, kAll},
    {29, "nInvoiceSeq", Kind::Number, 0, kAll},
    {30, "nDeliverySeq", Kind::Number, 0, kAll},
    {31, "dInsuranceTax", Kind::Money, 0, kAll},
    {32, "nTotalItems", Kind::Integer, 0, kAll},
    {33, "nFees", Kind::Money, 0, kAll},
    {34, "dTotalTax", Kind::Money, 0, kAll},
    {35, "sShippingInstructions", Kind::Text, 255, kAll},
    {36, "nColourSeq", Kind::Colour, 0, kAll},
    {37, "nInvoiceStatus", Kind::Integer, 0, kNew},
    {38, "nPackingListStatus", Kind::Integer, 0, kNew},
    {39, "sCourier", Kind::Text, 50, kAll},
    {40, "sTrackingID", Kind::Text, 100, kAll},
    {41, "sTrackingInfo", Kind::Text, 100, kAll},
    {42, "nConnectID", Kind::Connection, 0, kAll},
    {43, "sCourierAct", Kind::Text, 50, kNew | kPartial},
    {44, "sTrackingIDAct", Kind::Text, 2048, kNew | kPartial},
    {45, "sTrackingInfoAct", Kind::Text, 2048, kNew | kPartial},
    {46, "nCourier", Kind::Integer, 0, kNew | kPartial},
    {47, "nService", Kind::Integer, 0, kNew | kPartial},
    {48, "sTrackingImage", Kind::Text, 2048, kNew | kPartial},
    {49, "sLabelPrintDate", Kind::AsIsText, 0, kNew | kPartial},
    {50, "nLabelStatus", Kind::Integer, 0, kNew | kPartial},
    {51, "sLabelCourierDate", Kind::AsIsText, 0, kNew | kPartial},
    {52, "dWidth", Kind::Money, 0, kAll},
    {53, "dHeight", Kind::Money, 0, kAll},
    {54, "dDepth", Kind::Money, 0, kAll},
};

// Fields scrambled when customer data is scrambled on import.
bool IsScrambledOrderField(int index) { return index == 1 || index == 14 || index == 15 || index == 20; }

}  // namespace

// The row's own connection text wins; the import-wide one stands in only when the row's is empty.
CString COrderConverter::ImportConnectionText(const CString& own) const {
    return own.IsEmpty() ? m_strImportConnection : own;
}

long COrderConverter::ConnectionIdOf(const CString& own) {
    return GetConnectionId(m_pConnection, ImportConnectionText(own));
}

// Starts from the last number known (the kept counter, else the registry's, else the table's
// highest) and steps up to one that is free. Outside a batch, with 41 stored and rows 42 and 43
// present, it probes 42, 43 and 44 and returns 44.
long COrderConverter::NextCounterId(const CString& table, const CString& idColumn) {
    // Inside an order or a batch the counter is read once and kept here until it ends.
    const bool kept = m_bInOrder || m_bInBatch;
    // Points at the kept counter itself, so the new number written through it at the end is what
    // the next call starts from. It stays null when counters are not being kept.
    OrderCounter* cached = nullptr;
    if (kept) {
        for (OrderCounter& counter : m_orderCounters)
            if (counter.column == idColumn) cached = &counter;
    }
    long id = 0;
    if (cached) {
        id = cached->value;
    } else {
        id = CRegistryKey().ReadDWord(REG_PRODUCT_TVLO, kCounterSection, idColumn, 0);
        // A counter of 0 counts as not yet set, so the table's highest number takes its place. In
        // a batch the table is asked even when a counter is stored, because its highest number
        // tells where probing can stop.
        if (id == 0 || m_bInBatch) {
            const CString highest =
                SqlLimitOne("SELECT TOP 1 " + idColumn + " FROM " + table + " ORDER BY " + idColumn + " DESC");
            // An empty table gives -1, which the loop raises to 0, so the first row of an empty
            // table gets number 0.
            const long tableMax = QueryBoundLong(*m_pConnection, highest, {});
            if (id == 0) id = tableMax;
            if (m_bInBatch) {
                // No other program writes while the batch holds the write lock.
                m_orderCounters.push_back({idColumn, id, tableMax});
                cached = &m_orderCounters.back();
            }
        }
    }
    // Numbers above the table's highest one at the batch's start need no probe.
    const long freeAbove = cached ? cached->tableMax : LONG_MAX;
    CString probe;
    for (;;) {
        ++id;
        // In a batch with counter 10 and highest number 12, the numbers 11 and 12 are probed and
        // 13 is taken without a query. With LONG_MAX as the limit each candidate is probed.
        if (id > freeAbove) break;
        if (probe.IsEmpty()) probe = "SELECT " + idColumn + " FROM " + table + " WHERE " + idColumn + " = ?";
        if (QueryBoundLong(*m_pConnection, probe, {BoundLong(id)}) == -1) break;
    }
    if (cached) {
        cached->value = id;
    } else if (kept) {
        // Here the table's highest number may not have been read, so LONG_MAX is kept and later
        // calls in this order go on probing.
        m_orderCounters.push_back({idColumn, id, LONG_MAX});
    } else {
        // Stored before the row is inserted: a failed insert leaves a gap, never a shared number.
        CRegistryKey().WriteDWord(REG_PRODUCT_TVLO, kCounterSection, idColumn, static_cast<int>(id));
    }
    return id;
}

// Until this runs, numbers drawn inside an order or batch exist only in memory. Clearing the list
// makes the next order or batch start from the registry again.
void COrderConverter::StoreOrderCounters() {
    // Stored whether the order commits or not: a rolled-back order leaves a gap, never a shared number.
    CRegistryKey reg;
    for (const OrderCounter& counter : m_orderCounters)
        reg.WriteDWord(REG_PRODUCT_TVLO, kCounterSection, counter.column, static_cast<int>(counter.value));
    m_orderCounters.clear();
}

// Begins the record of the lines written here for one order. It may only be called when the order
// has no stored lines, because the row is new or its lines were just deleted; otherwise the
// weights, links and counts worked out from the record would miss some. The sizes count as unknown
// until KeepFreshOrderSizes supplies them.
void COrderConverter::StartFreshLines(long orderSeq, const CString& storedOrderId) {
    m_nFreshLinesOrder = orderSeq;
    m_strFreshLinesOrderId = storedOrderId;
    m_freshLines.clear();
    m_earlyLinks.clear();
    m_nFreshItemLines = 0;
    m_bFreshWeightsKnown = true;
    m_bFreshSizesKnown = false;
}

// Remembers the weight and sizes for GetOrderWeight, which reads the order back when they are
// marked unknown. Rounding matches the stored values: a weight of 1.23456 is kept as 1.2346 and a
// width of 10.128 as 10.13.
void COrderConverter::KeepFreshOrderSizes(long orderSeq, const CStringArray& fields, bool allWritten) {
    if (orderSeq != m_nFreshLinesOrder) return;
    m_bFreshSizesKnown = allWritten;
    if (!allWritten) return;
    // As the writer binds them: the weight to 4 places, the sizes to 2.
    m_freshSizes[0] = RoundedClassic(AtofClassic(fields[25]), 4);
    for (int k = 0; k < 3; ++k) m_freshSizes[1 + k] = RoundedClassic(AtofClassic(fields[52 + k]), 2);
}

// Returns the number of the row with this key, or a new number with isNew set. isNew is not set to
// false here, so the caller must pass it in as false. An exception is reported and gives -1;
// calling FailOrder is left to the caller.
long COrderConverter::FindOrAllocateId(const CString& table, const CString& keyColumn, const CString& keyValue,
                                       const CString& idColumn, bool& isNew, const CString& extraCondition) {
    try {
        g_nErrorCode = -13020;
        // The text "1=2" is a marker for a key known to be absent or not to be matched: it saves
        // the look-up and goes straight to a new number.
        if (extraCondition != "1=2") {
            CString sql = "SELECT " + idColumn + " FROM " + table + " WHERE " + keyColumn + " = ? " + extraCondition;
            long found = QueryBoundLong(*m_pConnection, sql, {BoundText(keyValue)});
            if (found != -1) return found;
        }
        long id = NextCounterId(table, idColumn);
        isNew = true;
        return id;
    } catch (...) {
        ReportCurrentException();
        return -1;
    }
}

// The text is formatted again only when the clock has moved to another second. The result refers
// to the member, so a later call can change it under a caller that keeps the reference.
const CString& COrderConverter::ImportDateText() {
    const CTime now = CTime::GetCurrentTime();
    if (now.GetTime() != m_importDateAt) {
        m_importDateAt = now.GetTime();
        m_strImportDate = now.Format("%Y/%m/%d %H:%M");
    }
    return m_strImportDate;
}

// Sends the held INSERT, and returns true as well when none is held. It must run before any
// statement that expects the order's row in the table. The held row is dropped whether or not the
// insert worked, so a failed one is not sent twice.
bool COrderConverter::WriteHeldOrderRow() {
    if (m_nHeldOrderSeq == -1) return true;
    bool written = false;
    try {
        g_nErrorCode = -13021;
        written = ExecuteBound(*m_pConnection, m_orderInsertSql.Of(m_heldOrderRow, "TOrder"), m_heldOrderRow.Values());
    } catch (...) {
        ReportCurrentException();
    }
    DropHeldOrderRow();
    if (!written) FailOrder();
    return written;
}

// Returns the order's number, or -1 on failure or when an update-only run finds no such order.
// With orderSeq -1 the order is looked up by sales number, and overwriting it also removes its
// lines. A given number means a further write of a known order, whose lines are left alone.
long COrderConverter::WriteOrder(bool& ignored, long orderSeq, bool withPaidTotals) {
    ignored = false;
    m_bOrderWritten = false;
    m_bPaidTotalsWritten = false;
    // A full write of the held order inserts its row; any other write comes after it.
    const bool insertsHeld = m_nHeldOrderSeq != -1 && orderSeq == m_nHeldOrderSeq && !m_bUpdateOnly;
    if (m_nHeldOrderSeq != -1 && !insertsHeld && !WriteHeldOrderRow()) return -1;
    try {
        g_nErrorCode = -13021;
        // Scrambled copies only: the field array keeps the file's text.
        CStringArray scrambled;
        if (m_bEncryptOnImport) {
            scrambled.Copy(m_arrOrderFields);
            for (int i = 0; i < kOrderFieldCount; ++i)
                if (IsScrambledOrderField(i)) EncryptField(scrambled[i]);
        }
        // This is a reference, so a change to a field lands either in the scrambled copy or in the
        // field array itself, depending on the mode.
        CStringArray& fields = m_bEncryptOnImport ? scrambled : m_arrOrderFields;
        const bool callerGaveNumber = orderSeq != -1;
        bool isNew = false;
        if (!callerGaveNumber) {
            // Cut to 50 characters as the column is bound, otherwise a longer sales number would
            // never match its stored row. When scrambling is on, the key is the scrambled text, as
            // that is what is stored.
            CString key(Utf8Left(fields[1].str(), 50));
            // The writer's own look-up of this order, by the same text, found nothing.
            const bool notStored = m_bInOrder && !m_strSalesNumNotStored.IsEmpty() && key == m_strSalesNumNotStored;
            // Good for one write only. Once this order is stored, skipping the look-up again would
            // give the same sales number a second row.
            m_strSalesNumNotStored.Empty();
            orderSeq = FindOrAllocateId("TOrder", "sSalesNum", key, "nOrderSeq", isNew, notStored ? "1=2" : "");
            if (orderSeq == -1) {
                FailOrder();
                return -1;
            }
        }
        CImportStatement statement;
        // Gives 0 when the first three address lines are equal, which includes all of them being
        // empty. The customer fields must therefore be filled before the order is written.
        auto pii = [this]() {
            return m_arrCustomerFields[3] == m_arrCustomerFields[4] && m_arrCustomerFields[4] == m_arrCustomerFields[5]
                       ? 0L
                       : SqlTrueNumber();
        };
        // Anything below 1, including text that is no number, becomes -1. A partial update
        // bypasses this: "0" is stored as -1 by a full write but as 0 by a partial one.
        auto colour = [&fields]() {
            long value = atol(fields[36]);
            return value >= 1 ? value : -1L;
        };
        auto addField = [&](const OrderField& f, bool partial) {
            const CString& value = fields[f.index];
            switch (f.kind) {
            case Kind::Text: statement.Text(f.column, value, f.maxChars); break;
            case Kind::AsIsText: statement.Text(f.column, value, 50); break;
            case Kind::Money: statement.Number(f.column, value, 2); break;
            case Kind::Weight: statement.Number(f.column, value, 4); break;
            case Kind::Integer:
            case Kind::Number: statement.Integer(f.column, atol(value)); break;
            case Kind::Colour: statement.Integer(f.column, partial ? atol(value) : colour()); break;
            case Kind::Connection: statement.Integer(f.column, ConnectionIdOf(value)); break;
            }
        };
        if (isNew) {
            // An unknown order in an update-only run is logged and skipped without FailOrder. Its
            // number has already been drawn by then, which leaves a gap.
            if (m_bUpdateOnly) {
                theLog.AppendLogLine(CString("Order '") + fields[1] + "' does not exist", false, false);
                return -1;
            }
            // A negative value means the switches have not been read yet. They are packed as bits:
            // both on gives 3, only the second gives 2.
            if (m_nCourierDefaultsFrom < 0) {
                CRegistryKey reg;
                m_nCourierDefaultsFrom =
                    (reg.ReadBool(REG_PRODUCT_TVLO, "", "ShippingDefaultFromCourier", true) ? 1 : 0) |
                    (reg.ReadBool(REG_PRODUCT_TVLO, "", "ShippingDefaultFromCourier2", true) ? 2 : 0);
            }
            const bool fromCourier = (m_nCourierDefaultsFrom & 1) != 0;
            const bool fromCourier2 = (m_nCourierDefaultsFrom & 2) != 0;
            const COrderCourierDefaults& d = m_courierDefaults;
            // An empty field takes the default; a filled one gives way only to a filled default
            // whose switch is on. With "A" in the file and "B" as default, the switch decides
            // between them. The tracking number has no switch, so the file's own is kept.
            if (fields[39].IsEmpty() || (!d.strCourier.IsEmpty() && fromCourier)) fields[39] = d.strCourier;
            if (fields[41].IsEmpty() || (!d.strCourierInfo.IsEmpty() && fromCourier2)) fields[41] = d.strCourierInfo;
            if (fields[40].IsEmpty() && !d.strCourierNum.IsEmpty()) fields[40] = d.strCourierNum;
            // A second write of the same order (its paid totals) keeps them.
            for (int i = 39; i <= 41; ++i) m_arrOrderFields[i] = fields[i];
            for (const OrderField& f : kOrderFields)
                if (f.use & kNew) addField(f, false);
            statement.Integer("nOrderSeq", orderSeq);
            statement.Integer("nState", 0L);
            statement.Text("sArchive", "");
            statement.Text("sImportDate", ImportDateText());
            statement.Text("sSalesName", m_strSalesName, 50);
            statement.Integer("bPII", pii());
            statement.Integer("nOrderType", 0L);
            for (const auto& [column, value] : m_newOrderColumns) statement.Value(column, value);
            // Columns of the caller's own over the row's totals or state leave them unknown.
            const bool ownTotals = std::any_of(m_newOrderColumns.begin(), m_newOrderColumns.end(), [](const auto& c) {
                const CString name(c.first);
                return name == "nState" || name == "dSubTotal" || name == "dSubTotalTax" || name == "dTotalPnP" ||
                       name == "dTotalPnPTax";
            });
            // The entry is created first because NoteWrittenOrderTotals passes over orders without
            // one. Both steps must precede the swap below, which takes the columns out of the
            // statement.
            if (m_bTotalsFromWrites && m_bInBatch && !ownTotals) {
                m_writtenTotals[orderSeq] = WrittenTotals();
                NoteWrittenOrderTotals(orderSeq, statement);
            }
            if (m_bOrderRowAtLastWrite && m_bInOrder) {
                m_nHeldOrderSeq = orderSeq;
                // Holding the row lets a later full write of the same order go out in the same
                // INSERT. After the swap the local statement no longer describes this order and
                // must not be read.
                std::swap(m_heldOrderRow, statement);
            } else if (!ExecuteBound(*m_pConnection, m_orderInsertSql.Of(statement, "TOrder"), statement.Values())) {
                FailOrder();
                return -1;
            }
            LogVerbose(m_bVerbose, CString("New Order line ") + fields[1] + " added");
            StartFreshLines(orderSeq, Utf8Left(fields[20].str(), 50));
            // A caller's own column may store another weight or size than the field holds, so the
            // fields can then no longer stand in for the row.
            bool sizesAsFields = true;
            for (const auto& column : m_newOrderColumns) {
                const CString name(column.first);
                if (name == "dWeight" || name == "dWidth" || name == "dHeight" || name == "dDepth")
                    sizesAsFields = false;
            }
            KeepFreshOrderSizes(orderSeq, fields, sizesAsFields);
            // Reached only once the row is inserted or held, so an order whose insert fails here
            // does not use up an invoice number.
            if (m_pNextInvoiceNumber && !m_pNextInvoiceNumber->IsEmpty())
                *m_pNextInvoiceNumber = IncrementInvoiceNumber(*m_pNextInvoiceNumber, true);
            m_bOrderWritten = true;
            return orderSeq;
        }
        // Returns before anything is written, so the stored row and its lines stay as they are. A
        // given number passes, since it is a further write of an order the caller already knows.
        if (!m_bOverwrite && !callerGaveNumber && !m_bUpdateOnly) {
            LogVerbose(m_bVerbose, CString("Order ") + fields[1] + " ignored as already exists");
            ignored = true;
            return orderSeq;
        }
        // The lines kept their sOrigOrderID: a changed sOrderID is copied to them at the end.
        if (orderSeq == m_nFreshLinesOrder && (!m_bUpdateOnly || !fields[20].IsEmpty()) &&
            m_strFreshLinesOrderId != Utf8Left(fields[20].str(), 50))
            m_nFreshLinesOrder = -1;
        bool paidTotalsWritten = false;
        if (!m_bUpdateOnly) {
            // What SetPaidTotals would store next, when the lines are all written here.
            std::vector<std::pair<const char*, CDBValue>> paid;
            // The counts are complete only while this is still the order being recorded.
            // PaidTotalColumns comes last because it fills the list and can refuse, for instance
            // on a payment date made of blanks; m_bPaidTotalsWritten then stays false.
            const bool paidInRow = withPaidTotals && callerGaveNumber && orderSeq == m_nFreshLinesOrder &&
                                   PaidTotalColumns(fields, m_nFreshItemLines, paid);
            // The row's item count, bound in place of the file's; the field keeps the file's.
            struct ItemsAsRead {
                CString& field;
                CString text;
                ~ItemsAsRead() { field = std::move(text); }
            } itemsAsRead{fields[32], fields[32]};
            // Lines with quantities 2 and 3 store 5, whatever the file says. With no recorded
            // lines the count is -1 and the file's value is used.
            if (paidInRow && FreshItemCount() > 0) fields[32] = WholeClassic(FreshItemCount());
            for (const OrderField& f : kOrderFields) {
                if (!(f.use & kFull)) continue;
                // This switch guards only full overwrites; new orders and partial updates write
                // the colour regardless of it.
                if (f.kind == Kind::Colour && !m_bUpdateColours) continue;
                addField(f, false);
            }
            statement.Integer("nState", 0L);
            statement.Text("sArchive", "");
            statement.Text("sImportDate", ImportDateText());
            statement.Text("sSalesName", m_strSalesName, 50);
            statement.Integer("bPII", pii());
            for (const auto& [column, value] : paid) statement.Value(column, value);
            paidTotalsWritten = paidInRow;
        } else {
            for (const OrderField& f : kOrderFields) {
                if (!(f.use & kPartial)) continue;
                const CString& value = fields[f.index];
                // These three change only for a number above 0, so "0" cannot reset them. For the
                // other fields being filled is enough: "0" in dGrandTotal does store 0.
                if (f.index == 46 || f.index == 47 || f.index == 50) {
                    if (atol(value) > 0) addField(f, true);
                } else if (f.kind == Kind::Connection) {
                    if (!value.IsEmpty() || (m_bOverwrite && !m_strImportConnection.IsEmpty()))
                        statement.Integer(f.column, ConnectionIdOf(value));
                } else if (!value.IsEmpty()) {
                    addField(f, true);
                }
            }
        }
        // An update with no field to change sends nothing and changes nothing.
        if (!statement.IsEmpty()) {
            // Noted before the write, because the branch for a held row moves the statement away.
            NoteWrittenOrderTotals(orderSeq, statement);
            bool written;
            if (insertsHeld) {
                m_heldOrderRow.Overwrite(std::move(statement));
                written = WriteHeldOrderRow();
            } else {
                CDBParams values = statement.Values();
                // The order number is bound last, for the condition that follows the changed
                // columns.
                values.push_back(BoundLong(orderSeq));
                written = ExecuteBound(*m_pConnection, statement.UpdateSql("TOrder", "nOrderSeq"), values);
            }
            if (!written) {
                FailOrder();
                return -1;
            }
            LogVerbose(m_bVerbose, CString("Existing order ") + fields[1] + " updated");
            m_bPaidTotalsWritten = paidTotalsWritten;
        }
        // A full write stores the weight and sizes; a partial one leaves them unknown.
        KeepFreshOrderSizes(orderSeq, fields, !m_bUpdateOnly);
        // Only an overwrite found by sales number gets here, and the file's lines are to replace
        // the stored ones. A write with a given number must not, or it would delete the lines just
        // imported. The noted totals go too, as their sums belong to the deleted lines.
        if (!callerGaveNumber && !m_bUpdateOnly) {
            ForgetWrittenTotals(orderSeq);
            if (!ExecuteBound(*m_pConnection, "DELETE FROM TOrderLine WHERE nOrderSeq = ?", {BoundLong(orderSeq)})) {
                FailOrder();
                return -1;
            }
            LogVerbose(m_bVerbose, CString("Existing order lines removed for ") + fields[1]);
            StartFreshLines(orderSeq, Utf8Left(fields[20].str(), 50));
            // Repeated because StartFreshLines has just marked the sizes unknown.
            KeepFreshOrderSizes(orderSeq, fields, true);
        }
        return orderSeq;
    } catch (...) {
        ReportCurrentException();
        FailOrder();
        return -1;
    }
}
