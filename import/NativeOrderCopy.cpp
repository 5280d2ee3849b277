// CNativeOrderImport: the copy mode, which copies whole orders from another
// site database (the archive commands), one transaction per order.
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/Scrambler.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/ProductDataHelpers.h"
#include "database/recordsets/OrderRecordsets.h"
#include "import/AllDataFields.h"
#include "import/NativeOrderImport.h"
#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"

namespace {
void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// The plain text of a source site's connection id (its own TConnect), so the
// copy gets the id that text has here; empty for none.
CString SourceConnectionText(CDatabaseConnection& source, std::map<long, CString>& known, long id) {
    if (id <= 0) return CString();
    auto found = known.find(id);
    if (found != known.end()) return found->second;
    CString scrambled, plain;
    bool exists = false;
    if (QueryBound(source, "SELECT sConnect FROM TConnect WHERE nConnectID = ?", {BoundLong(id)}, scrambled, &exists,
                   TRUE) &&
        exists)
        UnscrambleTextReversed(scrambled, plain);
    known[id] = plain;
    return plain;
}

// Line fields of the row's order line, for the order orderSeq.
void FillCopiedLine(CStringArray& f, const CAllData& rs, long orderSeq, const CString& connectionText) {
    f.SetSize(kLineFieldCount);
    for (int i = 0; i < f.GetSize(); ++i) f[i].Empty();
    f[0] = rs.m_sItemID;
    f[1] = rs.m_sItemTitle;
    f[2] = rs.m_sSKU;
    f[3] = WholeClassic(rs.m_nQty);
    const double amounts[] = {rs.m_dPrice, rs.m_dVAT, rs.m_dTax, rs.m_dPnP, rs.m_dPnPTax, rs.m_dTotal};
    for (int i = 0; i < 6; ++i) f[4 + i] = MoneyText(amounts[i]);
    f[10] = WholeClassic(orderSeq);
    f[12] = FixedClassic(rs.m_dLineWeight + 0.0, 4);
    f[13] = WholeClassic(rs.m_nShipped);
    f[14] = rs.m_sTransID;
    const CString* itemFields[] = {&rs.m_sItemField1, &rs.m_sItemField2, &rs.m_sItemField3, &rs.m_sItemField4,
                                   &rs.m_sItemField5};
    for (int i = 0; i < 5; ++i) f[15 + i] = *itemFields[i];
    f[20] = rs.m_sMessage;
    f[21] = WholeClassic(rs.m_nOrigQty);
    f[22] = rs.m_sOrigSKU;
    f[23] = connectionText;
    f[24] = WholeClassic(rs.m_nOrderType2);
    f[25] = WholeClassic(rs.m_nLineType);
    f[26] = MoneyText(rs.m_dPCostPrice);
}

}  // namespace

void CNativeOrderImport::CopyOrders(const CString& orderList) {
    m_strCopiedOrders.Empty();
    if (!m_pSourceConnection || !m_pSourceConnection->IsOpen()) return;
    try {
        g_nErrorCode = -14110;
        CAllData rs(&m_pSourceConnection->m_database);
        rs.SetOuterJoins();
        if (!orderList.IsEmpty()) {
            try {
                rs.m_strFilter = WithIdList("TOrder.nOrderSeq in (%s)", orderList);
            } catch (CException* e) {
                e->Delete();
                Log("Not a list of order numbers: " + orderList, true);
                return;
            }
        }
        rs.m_strSort = "TOrder.nOrderSeq, TOrderLine.nOrderLineSeq";
        // From another connection the rows are read as they come, once; from this
        // one they are a snapshot, so the copies never reach the reading.
        const bool ownConnection = m_pSourceConnection == m_pConnection;
        if (!rs.Open(ownConnection ? CRecordset::snapshot : CRecordset::forwardOnly, nullptr, CRecordset::readOnly))
            return;
        long errors = 0;
        std::map<long, CString> connectionTexts;
        {
            CLogIndentScope orders(theLog);
            const long lostBefore = m_nNotImported;
            EnableOrderBatches(true);
            TrackOrderBatch(&m_nOrderCount, &m_nNotImported, {&m_strCopiedOrders});
            while (!rs.IsEOF()) {
                const long sourceSeq = rs.m_nOrderSeq;
                if (!CopyOneOrder(rs, connectionTexts)) {
                    ++errors;
                    continue;
                }
                ++m_nOrderCount;
                if (!m_strCopiedOrders.IsEmpty()) m_strCopiedOrders += ",";
                m_strCopiedOrders += WholeClassic(sourceSeq);
            }
            CommitOrderBatch();
            EnableOrderBatches(false);
            errors += m_nNotImported - lostBefore;
        }
        rs.Close();
        CString line;
        line.Format("%ld items successfully processed. %ld errors", m_nOrderCount, errors);
        Log(line);
    } catch (...) {
        ReportCurrentException();
        if (InImportedOrder()) FinishImportedOrder(false);
        CommitOrderBatch();
        EnableOrderBatches(false);
    }
}

bool CNativeOrderImport::CopyOneOrder(CAllData& rs, std::map<long, CString>& connectionTexts) {
    const long sourceSeq = rs.m_nOrderSeq;
    const CString deliveryName = rs.m_Delivery.m_sName;
    const CString salesNum = rs.m_sSalesNum;
    // Every row of the source order is read first, so the order row is written
    // with the counts its lines give it.
    CopiedOrder& c = m_copied;
    c.invoice.SetSize(kCustomerFieldCount);
    c.delivery.SetSize(kCustomerFieldCount);
    c.order.SetSize(kOrderFieldCount);
    c.values.SetSize(kCustomValueCount);
    FillCustomerFields(c.invoice, rs.m_Invoice);
    FillCustomerFields(c.delivery, rs.m_Delivery);
    FillOrderFields(c.order, rs, SourceConnectionText(*m_pSourceConnection, connectionTexts, rs.m_nConnectID));
    const bool anyValues = FillCustomValues(c.values, rs, 0);
    c.lineCount = 0;
    for (; !rs.IsEOF() && rs.m_nOrderSeq == sourceSeq; rs.MoveNext()) {
        if (rs.IsFieldNull(&rs.m_nOrderLineSeq)) continue;
        if (c.lineCount == c.lines.size()) c.lines.emplace_back();
        FillCopiedLine(c.lines[c.lineCount++], rs, 0,
                       SourceConnectionText(*m_pSourceConnection, connectionTexts, rs.m_nConnectID2));
    }
    const auto lineFields = std::span(c.lines.data(), c.lineCount);

    bool whole = BeginImportedOrder();
    if (!whole) return false;
    // Scrambled texts are not known here: those orders' lines are linked after they are written.
    const bool known = !m_bEncryptOnImport;
    long items = -1, itemLines = 0;
    if (known) {
        for (CStringArray& f : lineFields) {
            // Linked as it is written, as LinkLinesToProducts would link it after.
            const long productSeq =
                LinkedProductOf(CString(Utf8Left(f[2].str(), 50)), CString(Utf8Left(f[1].str(), 1024)));
            if (productSeq != 0) f[11] = WholeClassic(productSeq);
            items = (items < 0 ? 0 : items) + atol(f[3]);
            if (atol(f[25]) == 0) ++itemLines;
        }
    }
    long orderSeq = -1;
    // Each array changes places with the writer's own: the writer gets the
    // texts without a copy, and the buffers come back for the next order.
    m_arrCustomerFields.vec().swap(c.invoice.vec());
    const long invoiceSeq = WriteCustomer(0, -1);
    m_arrCustomerFields.vec().swap(c.delivery.vec());
    const long deliverySeq = invoiceSeq == -1 ? -1 : WriteCustomer(1, -1);
    whole = invoiceSeq != -1 && deliverySeq != -1;
    // A new order row gets its paid totals and counts as SetPaidTotals gives them.
    const bool paidInRow = whole && known && PaidTotalColumns(c.order, itemLines, m_newOrderColumns);
    if (whole) {
        m_arrOrderFields.vec().swap(c.order.vec());
        m_arrOrderFields[29] = WholeClassic(invoiceSeq);
        m_arrOrderFields[30] = WholeClassic(deliverySeq);
        if (paidInRow && items > 0) m_arrOrderFields[32] = WholeClassic(items);
        bool ignored = false;
        orderSeq = WriteOrder(ignored, -1);
        // An order of that sales number is here already: adding lines to it would change another order.
        if (ignored) Log("Order " + salesNum + " already exists in this site and was not copied", true);
        whole = orderSeq != -1 && !ignored;
    }
    m_newOrderColumns.clear();
    const bool inserted = whole && m_bOrderWritten;
    if (whole && anyValues) {
        m_arrCustomValues.vec().swap(c.values.vec());
        m_arrCustomValues[0] = WholeClassic(orderSeq);
        whole = WriteCustomValues() != -1;
    }
    bool logged = false;
    for (size_t i = 0; whole && i < lineFields.size(); ++i) {
        m_arrLineFields.vec().swap(lineFields[i].vec());
        m_arrLineFields[10] = WholeClassic(orderSeq);
        const long lineSeq = WriteOrderLine();
        if (lineSeq < 0) {
            whole = false;
            break;
        }
        Log("Order added for: " + deliveryName);
        logged = true;
    }
    if (whole) {
        if (!logged) Log("Order added for: " + deliveryName);
        // The writer weighs and counts the lines it has just written without reading them back.
        if (!known) LinkLinesToProducts(orderSeq);
        GetOrderWeight(orderSeq);
        if (!(paidInRow && inserted)) SetPaidTotals(orderSeq);
    }
    return FinishImportedOrder(whole) && whole;
}
