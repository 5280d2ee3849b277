// The frame of the courier runs.
#include "couriers/framework/CourierRun.h"

#include "core/Log.h"
#include "core/TextHelpers.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/NetDespatchLogs.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/OrderStatements.h"
#include "platform/Window.h"

namespace {
const UINT kProgressWindow = 178;
const UINT kProgressControl = 1302;
}  // namespace

CCourierRun::CCourierRun(const char* text, const CString& orders, CDatabaseConnection* connection)
    : m_strOrders(orders),
      m_wait(GetActiveWindow(), kProgressWindow, text, FALSE, "Tarvello Order Processing"),
      m_pConnection(connection) {
    m_wait.SetProgressRange(CountCommaItems(orders), kProgressControl);
    DeleteNetDespatchLogs();
    if (!m_pConnection) {
        m_pOwn = std::make_unique<CDatabaseConnection>();
        m_pConnection = m_pOwn.get();
    }
}

CCourierRun::~CCourierRun() = default;

void CCourierRun::ForEachOrder(const std::function<bool(long orderSeq, const CString& order)>& each) {
    CString orders = m_strOrders;
    if (orders.IsEmpty()) return;
    if (orders.Right(1) != ",") orders += ",";
    int position = 0;
    for (int start = 0; start < orders.GetLength();) {
        const int comma = orders.Find(',', start);
        const CString item = orders.Mid(start, comma - start);
        start = comma + 1;
        bool more = true;
        if (IsSqlIdList(item)) {
            CString order;
            order.Format("%ld", atol(item));
            more = each(atol(item), order);
        }
        m_wait.SetProgressPos(++position, kProgressControl);
        if (!more) return;
    }
}

void CCourierRun::LogOrderMessage(long orderSeq, CCourierBase* courier, const CString& message, bool intoNotes) {
    if (message.IsEmpty()) return;
    if (intoNotes) AppendOrderNote(orderSeq, message, m_pConnection);
    CString salesNumber;
    if (courier) salesNumber = courier->GetSalesNumber();
    else
        QueryBound(*m_pConnection, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(orderSeq)},
                   salesNumber, nullptr, TRUE);
    theLog.AppendLogLine(salesNumber + "::" + message, false, false);
}

void LogCourierRunSeparator() {
    for (const char* line : {"  ", "  *******************************", "  "}) theLog.AppendLogLine(line, false, false);
}

void LogCourierRunCount(long count, const char* what) {
    if (count == 0) return;
    CString line;
    line.Format("   %ld order%s %s", count, count < 2 ? " was" : "s were", what);
    theLog.AppendLogLine(line, false, false);
}

void LogCourierRunErrors(long count, const char* what) {
    if (count == 0) return;
    CString line;
    line.Format("   %ld order%s had %s %s", count, count < 2 ? "" : "s", count < 2 ? "an error" : "errors", what);
    theLog.AppendLogLine(line, false, false);
}
