// COrderConverter: the imported orders' totals put right on their last lines,
// postage on the first line, status changes by sales number and the forwarders
// to the order helpers.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/OrderIdList.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderDataHelpers.h"
#include "database/ProductDataHelpers.h"
#include "import/OrderConverter.h"
#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"
#include "platform/odbc/Recordset.h"
#include "products/ProductWrite.h"

namespace {
// One order's line sums against its own totals.
struct OrderSums {
    long orderSeq = -1;
    double order[4] = {};  // dSubTotal, dSubTotalTax, dTotalPnP, dTotalPnPTax
    double sum[4] = {};    // of dTotal, dTax, dPnP, dPnPTax
    double last[4] = {};
    long lastLine = -1;
    long lastQty = 0;
};

const char* const kLineColumns[4] = {"dTotal", "dTax", "dPnP", "dPnPTax"};

bool IsWholeNumberList(const CString& list) {
    if (list.IsEmpty()) return false;
    for (int i = 0; i < list.GetLength(); ++i) {
        char c = list[i];
        if (!(c == ',' || c == '-' || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// The order's stored totals as text read back (as every caller compares them).
void ReadTotals(const CRecordset& rs, short first, double* out) {
    CString v;
    for (short k = 0; k < 4; ++k) {
        rs.GetFieldValue(static_cast<short>(first + k), v);
        out[k] = AtofClassic(v);
    }
}

// Adds a line row (line number, quantity, then the four amounts from column first) to its order.
void AddLine(const CRecordset& rs, short first, OrderSums& o) {
    CString v;
    rs.GetFieldValue(first, v);
    o.lastLine = atol(v);
    rs.GetFieldValue(static_cast<short>(first + 1), v);
    o.lastQty = atol(v);
    double amounts[4];
    ReadTotals(rs, static_cast<short>(first + 2), amounts);
    for (int k = 0; k < 4; ++k) {
        o.last[k] = amounts[k];
        o.sum[k] += amounts[k];
    }
}

// The live orders of the list with their lines' sums, in order number order. The
// orders' totals are read once each and the lines on their own, not once per
// line through a join; a list whose orders share a number (each of their lines
// then counts once per order row) is read through the join.
std::vector<OrderSums> ReadOrderSums(CDatabase& database, const CString& orderList) {
    std::vector<OrderSums> orders;
    bool shared = false;
    {
        CRecordset rs(&database);
        rs.Open(CRecordset::forwardOnly,
                "SELECT nOrderSeq, dSubTotal, dSubTotalTax, dTotalPnP, dTotalPnPTax FROM TOrder WHERE nOrderSeq IN (" +
                    orderList + ") AND nState = 0 ORDER BY nOrderSeq",
                CRecordset::none);
        CString v;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            rs.GetFieldValue(0, v);
            const long orderSeq = atol(v);
            if (!orders.empty() && orders.back().orderSeq == orderSeq) {
                shared = true;
                break;
            }
            orders.emplace_back();
            orders.back().orderSeq = orderSeq;
            ReadTotals(rs, 1, orders.back().order);
        }
    }
    if (!shared) {
        // Orders in number order; lines of orders not read are passed over.
        CRecordset rs(&database);
        rs.Open(CRecordset::forwardOnly,
                "SELECT nOrderSeq, nOrderLineSeq, nQty, dTotal, dTax, dPnP, dPnPTax FROM TOrderLine WHERE nOrderSeq "
                "IN (" +
                    orderList + ") ORDER BY nOrderSeq, nOrderLineSeq",
                CRecordset::none);
        CString v;
        size_t at = 0;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            rs.GetFieldValue(0, v);
            const long orderSeq = atol(v);
            while (at < orders.size() && orders[at].orderSeq < orderSeq) ++at;
            if (at < orders.size() && orders[at].orderSeq == orderSeq) AddLine(rs, 1, orders[at]);
        }
        // Orders without lines have nothing to put right and were never listed.
        std::erase_if(orders, [](const OrderSums& o) { return o.lastLine == -1; });
        return orders;
    }
    orders.clear();
    CString sql =
        "SELECT TOrderLine.nOrderSeq, TOrder.dSubTotal, TOrder.dSubTotalTax, TOrder.dTotalPnP, "
        "TOrder.dTotalPnPTax, "
        "TOrderLine.nOrderLineSeq, TOrderLine.nQty, TOrderLine.dTotal, TOrderLine.dTax, TOrderLine.dPnP, "
        "TOrderLine.dPnPTax FROM TOrderLine, TOrder WHERE TOrderLine.nOrderSeq = TOrder.nOrderSeq AND "
        "TOrder.nOrderSeq IN (" +
        orderList + ") AND TOrder.nState = 0 ORDER BY TOrderLine.nOrderSeq, TOrderLine.nOrderLineSeq";
    CRecordset rs(&database);
    rs.Open(CRecordset::forwardOnly, sql, CRecordset::none);
    CString v;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        rs.GetFieldValue(0, v);
        long orderSeq = atol(v);
        if (orders.empty() || orders.back().orderSeq != orderSeq) {
            orders.emplace_back();
            orders.back().orderSeq = orderSeq;
            ReadTotals(rs, 1, orders.back().order);
        }
        AddLine(rs, 5, orders.back());
    }
    return orders;
}

// The last line takes what the lines lack of the order's totals (its price
// too when it is of one item), in one statement.
void PutRight(CDatabaseConnection& db, const OrderSums& o) {
    if (o.orderSeq == -1 || o.lastLine == -1) return;
    CString sets;
    CDBParams values;
    for (int k = 0; k < 4; ++k) {
        if (o.order[k] == o.sum[k]) continue;
        double value = AtofClassic(FormatClassic("%0.2f", o.order[k] - o.sum[k] + o.last[k]));
        sets += CString(sets.IsEmpty() ? "" : ", ") + kLineColumns[k] + " = ?";
        values.push_back(BoundDouble(value));
        if (k == 0 && o.lastQty == 1) {
            sets += ", dPrice = ?";
            values.push_back(BoundDouble(value));
        }
    }
    if (sets.IsEmpty()) return;
    values.push_back(BoundLong(o.lastLine));
    ExecuteBound(db, "UPDATE TOrderLine SET " + sets + " WHERE nOrderLineSeq = ?", values);
}
}  // namespace

void COrderConverter::LogProcessedCount(long processed, long removed) {
    CString line;
    line.Format("%ld items successfully processed. %ld line%s removed", processed, removed, removed == 1 ? "" : "s");
    theLog.AppendLogLine(line, false, false);
}

void COrderConverter::CheckImportedOrderTotals() {
    theLog.AppendLogLine("Validating orderlines against main orders", false, false);
    const CString imported = GetImportedOrders();
    if (!imported.IsEmpty()) FixOrderTotals(imported, m_bTotalsFromWrites);
    m_writtenTotals.clear();
}

namespace {
// Amounts bound with two decimals below this read back as the same double.
constexpr double kExactAmount = 1e12;

bool ExactAmount(const CDBValue& value, double& out) {
    if (value.kind != CDBValue::Double || !(value.d < kExactAmount && value.d > -kExactAmount)) return false;
    out = value.d;
    return true;
}
}  // namespace

void COrderConverter::NoteWrittenOrderTotals(long orderSeq, const CImportStatement& row) {
    auto it = m_writtenTotals.find(orderSeq);
    if (it == m_writtenTotals.end() || !it->second.known) return;
    WrittenTotals& t = it->second;
    const char* const columns[4] = {"dSubTotal", "dSubTotalTax", "dTotalPnP", "dTotalPnPTax"};
    double values[4];
    for (int k = 0; k < 4; ++k) {
        const CDBValue* value = row.Find(columns[k]);
        // A write without the column leaves the stored one.
        if (!value && t.orderKnown) {
            values[k] = t.order[k];
            continue;
        }
        if (!value || !ExactAmount(*value, values[k])) {
            t.known = false;
            return;
        }
    }
    for (int k = 0; k < 4; ++k) t.order[k] = values[k];
    t.orderKnown = true;
}

void COrderConverter::NoteWrittenLine(long orderSeq, bool fresh, long lineSeq, const CDBParams& values) {
    auto it = m_writtenTotals.find(orderSeq);
    if (it == m_writtenTotals.end() || !it->second.known) return;
    WrittenTotals& t = it->second;
    // dTotal, dTax, dPnP, dPnPTax as the line writer binds them, and nQty.
    const size_t at[4] = {9, 6, 7, 8};
    double amounts[4];
    bool exact = fresh && lineSeq > t.lastLine && values.size() > 9 && values[3].kind == CDBValue::Long;
    for (int k = 0; k < 4 && exact; ++k) exact = ExactAmount(values[at[k]], amounts[k]);
    if (!exact) {
        t.known = false;
        return;
    }
    for (int k = 0; k < 4; ++k) {
        t.last[k] = amounts[k];
        t.sum[k] += amounts[k];
    }
    t.lastLine = lineSeq;
    t.lastQty = static_cast<long>(values[3].n);
}

void COrderConverter::FixOrderTotals(const CString& orderList, bool fromWrites) {
    if (!WriteHeldOrderRow()) return;
    try {
        g_nErrorCode = -13030;
        // Only a list of whole numbers is put into the statement.
        if (!IsWholeNumberList(orderList)) return;
        // The orders this run wrote whole come from what it wrote; the others are read back.
        std::vector<OrderSums> orders;
        // Empty items (",," or a trailing comma) are passed over.
        std::vector<long> listed = SplitIdList(orderList);
        CString unknown;
        // Only while no other connection wrote since the run's last batch (embedded sites).
        if (fromWrites && !m_writtenTotals.empty() &&
            (m_nFactsFileVersion < 0 || SiteFileVersion() != m_nFactsFileVersion))
            m_writtenTotals.clear();
        if (!fromWrites || m_writtenTotals.empty()) {
            for (long orderSeq : listed) unknown += (unknown.IsEmpty() ? "" : ",") + WholeClassic(orderSeq);
        } else {
            std::sort(listed.begin(), listed.end());
            listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
            for (long orderSeq : listed) {
                auto it = m_writtenTotals.find(orderSeq);
                if (it == m_writtenTotals.end() || !it->second.known || !it->second.orderKnown) {
                    unknown += (unknown.IsEmpty() ? "" : ",") + WholeClassic(orderSeq);
                    continue;
                }
                const WrittenTotals& t = it->second;
                if (t.lastLine == -1) continue;
                OrderSums o;
                o.orderSeq = orderSeq;
                for (int k = 0; k < 4; ++k) o.order[k] = t.order[k], o.sum[k] = t.sum[k], o.last[k] = t.last[k];
                o.lastLine = t.lastLine;
                o.lastQty = t.lastQty;
                orders.push_back(o);
            }
        }
        if (!unknown.IsEmpty()) {
            std::vector<OrderSums> read = ReadOrderSums(m_pConnection->m_database, unknown);
            orders.insert(orders.end(), read.begin(), read.end());
        }
        // One transaction for the run's fix-ups, unless the caller has one open.
        CDatabase& database = m_pConnection->m_database;
        const bool own = !database.IsInTransaction() && database.BeginTrans();
        struct CommitAtEnd {
            CDatabase& database;
            bool own;
            ~CommitAtEnd() {
                try {
                    if (own && database.IsInTransaction()) database.CommitTrans();
                } catch (CException* e) {
                    e->Delete();
                } catch (...) {}
            }
        } commit{database, own};
        for (const OrderSums& o : orders) PutRight(*m_pConnection, o);
    } catch (...) {
        ReportCurrentException();
    }
    // What was written is checked once; later changes are read back.
    if (fromWrites) m_writtenTotals.clear();
}

void COrderConverter::SpreadPostageOverLines(long orderSeq, double postage, double postageTax, long lines) {
    if (lines <= 0 || (postage <= 0 && postageTax <= 0)) return;
    if (!WriteHeldOrderRow()) return;
    try {
        g_nErrorCode = -13031;
        long first = -1;
        if (orderSeq == m_nFreshLinesOrder && !m_freshLines.empty()) {
            // Its lines were all written here (its row, live, too): the first is known.
            first = m_freshLines.front().lineSeq;
            for (const COrderLineFacts& line : m_freshLines) first = std::min(first, line.lineSeq);
        } else {
            first = QueryBoundLong(*m_pConnection,
                                   "SELECT Min(TOrderLine.nOrderLineSeq) FROM TOrderLine, TOrder WHERE "
                                   "TOrderLine.nOrderSeq = TOrder.nOrderSeq AND TOrder.nOrderSeq = ? AND "
                                   "TOrder.nState = 0",
                                   {BoundLong(orderSeq)});
        }
        if (first == -1) return;
        ForgetWrittenTotals(orderSeq);
        double pnp = AtofClassic(FormatClassic("%0.2f", postage / lines));
        double tax = AtofClassic(FormatClassic("%0.2f", postageTax / lines));
        if (!ExecuteBound(*m_pConnection, "UPDATE TOrderLine SET dPnP = ?, dPnPTax = ? WHERE nOrderLineSeq = ?",
                          {BoundDouble(pnp), BoundDouble(tax), BoundLong(first)}))
            FailOrder();
    } catch (...) {
        ReportCurrentException();
        FailOrder();
    }
}

long COrderConverter::GetOrderSeqBySalesNum(const CString& salesNum) {
    if (!WriteHeldOrderRow()) return -1;
    try {
        g_nErrorCode = -13032;
        return QueryBoundLong(*m_pConnection, "SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?",
                              {BoundText(salesNum)});
    } catch (...) {
        ReportCurrentException();
        return -1;
    }
}

bool COrderConverter::FindOrderBySalesNum(const CString& salesNum) { return LookUpOrderBySalesNum(salesNum) == 1; }

int COrderConverter::LookUpOrderBySalesNum(const CString& salesNum) {
    if (m_bImportStopped) return -1;  // the order is only counted now
    if (!WriteHeldOrderRow()) return -1;
    try {
        g_nErrorCode = -13033;
        CString value;
        bool found = false;
        if (!QueryBound(*m_pConnection, "SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", {BoundText(salesNum)},
                        value, &found))
            return -1;
        return found ? 1 : 0;
    } catch (...) {
        ReportCurrentException();
        return -1;
    }
}

long COrderConverter::SetOrderStatusBySalesNum(const CString& salesNum, bool shipping, bool cancelling) {
    if (!m_bOutsideShipping || salesNum.IsEmpty() || !m_pConnection || !(shipping || cancelling) || m_bImportStopped)
        return -1;
    if (!WriteHeldOrderRow()) return -1;
    if (!m_bInOrder) EndOrderGroup();
    try {
        g_nErrorCode = -13034;
        const char* sql = cancelling ? "SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ? AND nShippedStatus < 8"
                                     : "SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ? AND nShippedStatus = 0";
        long orderSeq = QueryBoundLong(*m_pConnection, sql, {BoundText(salesNum)});
        if (orderSeq == -1) return -1;
        const char* what = cancelling ? "Cancelling" : "Shipping";
        BOOL ok = ExecuteBound(*m_pConnection, "UPDATE TOrder SET TOrder.nShippedStatus = ? WHERE TOrder.nOrderSeq = ?",
                               {BoundLong(cancelling ? 8 : 1), BoundLong(orderSeq)});
        CString line;
        if (ok) line.Format("%s status updated for : %s'", what, salesNum);
        else line.Format("Unable to update %s status for : %s'", what, salesNum);
        theLog.AppendLogLine(line, false, false);
        return ok ? orderSeq : -1;
    } catch (...) {
        ReportCurrentException();
        return -1;
    }
}

double COrderConverter::GetOrderWeight(long orderSeq) {
    if (!WriteHeldOrderRow()) return -1;
    try {
        const auto weightOf = [this](const CString& sku, const CString& title) {
            return ProductFacts().Weight(*m_pConnection, sku, title);
        };
        // Lines and row written here are weighed as they were written; the
        // weighing may store weights, so a second call reads them back.
        if (orderSeq == m_nFreshLinesOrder && m_bFreshWeightsKnown && m_bFreshSizesKnown) {
            m_bFreshWeightsKnown = false;
            const double* sizes = m_freshSizes;
            const auto sizesOf = [this](long productId) { return ProductFacts().Sizes(*m_pConnection, productId); };
            return RecalcWrittenOrderWeight(*m_pConnection, orderSeq, sizes[0], sizes[1], sizes[2], sizes[3],
                                            m_freshLines, weightOf, sizesOf);
        }
        return RecalcOrderWeight(*m_pConnection, orderSeq, false, weightOf);
    } catch (...) {
        ReportCurrentException();
        return -1;
    }
}

CString COrderConverter::LinkLinesToProducts(long orderSeq) {
    if (!WriteHeldOrderRow()) return CString();
    const auto idOf = [this](const CString& sku, const CString& title) {
        return ProductFacts().LinkedId(*m_pConnection, sku, title);
    };
    try {
        // Lines written here are linked from what was stored (those with a product
        // have nothing to link) and keep their links in their facts.
        if (orderSeq == m_nFreshLinesOrder) {
            SettleEarlyLinks();
            bool written = false;
            const CString ids = LinkWrittenOrderLines(*m_pConnection, m_freshLines, idOf, written);
            if (!written) m_bFreshWeightsKnown = false;
            return ids;
        }
        return LinkOrderLinesToProducts(*m_pConnection, orderSeq, false, idOf);
    } catch (...) {
        ReportCurrentException();
        return CString();
    }
}

void COrderConverter::SettleEarlyLinks() {
    for (const EarlyLink& early : m_earlyLinks) {
        if (early.productWrites == ProductWriteCount() || early.line >= m_freshLines.size()) continue;
        // A product written since may be the line's: linked as the end links an unlinked line.
        COrderLineFacts& line = m_freshLines[early.line];
        const long id = ProductFacts().LinkedId(*m_pConnection, line.sku, line.title);
        const long target = id != 0 ? id : early.unlinkedSeq;
        if (target != line.productSeq) {
            if (ExecuteBound(*m_pConnection, "UPDATE TOrderLine SET nProductSeq = ? WHERE nOrderLineSeq = ?",
                             {BoundLong(target), BoundLong(line.lineSeq)}))
                line.productSeq = target;
            else m_bFreshWeightsKnown = false;
        }
    }
    m_earlyLinks.clear();
}

long COrderConverter::FreshItemCount() const {
    long items = m_freshLines.empty() ? -1 : 0;
    for (const COrderLineFacts& line : m_freshLines) items += line.qty;
    return items;
}

bool COrderConverter::PaidTotalColumns(const CStringArray& order, long itemLines,
                                       std::vector<std::pair<const char*, CDBValue>>& columns) {
    columns.clear();
    // As the row's writer binds it: up to a NUL, cut to 50 characters.
    const std::string date = Utf8Left(std::string_view(order[10].GetString()), 50);
    if (!date.empty() && !std::any_of(date.begin(), date.end(), [](char c) { return c > ' ' && c <= '~'; }))
        return false;
    const double grand = RoundedClassic(AtofClassic(order[6]), 2);
    const long status = atol(order[26]);
    // Nothing paid without a payment date; all of it with one and a paid status; else as it was.
    if (date.empty()) columns.emplace_back("dTotalPaid", CDBValue::FromDouble(0.0));
    else if (status == 10 || status == 1) columns.emplace_back("dTotalPaid", CDBValue::FromDouble(grand));
    columns.emplace_back("dOriginalGrandTotal", CDBValue::FromDouble(grand));
    columns.emplace_back("nTotalLines", CDBValue::FromLong(itemLines));
    return true;
}

void COrderConverter::SetPaidTotals(long orderSeq) {
    if (!WriteHeldOrderRow()) return;
    try {
        // The counts of lines written here are known; they carry the order's id already.
        if (orderSeq == m_nFreshLinesOrder) {
            SetWrittenOrderPaidTotals(*m_pConnection, orderSeq, FreshItemCount(), m_nFreshItemLines);
            return;
        }
        SetOrderPaidTotals(*m_pConnection, orderSeq);
    } catch (...) {
        ReportCurrentException();
    }
}

long COrderConverter::LinkedProductOf(const CString& sku, const CString& title) {
    try {
        return ProductFacts().LinkedId(*m_pConnection, sku, title);
    } catch (...) {
        ReportCurrentException();
        return 0;
    }
}
