// The two purges of product data: products marked deleted (with their places
// in other products' component lists) and old stock-log rows.
#include "database/ProductPurges.h"

#include <memory>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "core/WaitWindow.h"
#include "database/BoundQuery.h"
#include "database/OrderStatements.h"
#include "database/OwnConnection.h"
#include "database/ProductMapCache.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/Time.h"
#include "platform/WaitCursor.h"
#include "platform/Window.h"

namespace {
// Every bracketed item of a list, in order.
std::vector<CString> AllItems(const CString& list) {
    // GetNextDelimited takes -2 as its starting position and sets it to -1 when no item is left.
    // The test stands before push_back, so the value returned with that -1 never becomes an item.
    std::vector<CString> items;
    int position = -2;
    while (true) {
        CString item = GetNextDelimited(list, position);
        if (position == -1) break;
        items.push_back(item);
    }
    return items;
}

// The component lists without every item equal to the id, and without the
// quantity at each place where it stood.
void RemoveComponent(const CString& id, CString& components, CString& quantities) {
    // The two lists run in parallel: the quantity at place i belongs to the id at place i.
    // Removing id 7 from "[7][12][7]" with quantities "[2][1][4]" leaves "[12]" and "[1]". Items
    // are compared whole, so 17 stays.
    std::vector<CString> ids = AllItems(components), counts = AllItems(quantities);
    CString keptIds, keptCounts;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == id) continue;
        keptIds += "[" + ids[i] + "]";
        // A list with fewer quantities than ids is accepted; an id past its end is kept without a
        // quantity.
        if (i < counts.size()) keptCounts += "[" + counts[i] + "]";
    }
    // Quantities beyond the ids stay as they were.
    for (size_t i = ids.size(); i < counts.size(); ++i) keptCounts += "[" + counts[i] + "]";
    components = keptIds;
    quantities = keptCounts;
}
}  // namespace

void PurgeDeletedProducts(CDatabaseConnection* database) {
    CWaitCursor wait;
    try {
        g_nErrorCode = -12451;
        COwnConnection db(database);
        if (!db->IsOpen()) return;
        std::vector<long> deleted;
        {
            // The first pass collects the ids while it deletes the rows. The block ends the
            // recordset before the second pass opens its own on the same connection.
            CDBProductDetails products(&db->m_database);
            products.m_strFilter = "TProductMain.nState = 1";
            products.Open();
            for (; !products.IsEOF(); products.MoveNext()) {
                long id = products.m_nID;
                deleted.push_back(id);
                const CDBParams params = {BoundLong(id)};
                ExecuteBound(*db, SQL_DELETE_PRODUCT_MAIN, params);
                ExecuteBound(*db, SQL_DELETE_PRODUCT_MINOR, params);
                ExecuteBound(*db, SQL_DELETE_PRODUCT_MAP, params);
            }
        }
        // The map rows are gone by now, so a cache rebuilt after this call can't bring them back.
        // Called before the deletes, it could be refilled with rows about to vanish.
        DeleteObjectArray();
        Sleep(500);
        g_nErrorCode = -12452;
        for (long id : deleted) {
            CString idText;
            idText.Format("%ld", id);
            CDBProductDetails users(&db->m_database);
            // The brackets make the search match a whole id: "[7]" is found in "[17][7]" but not
            // in "[17]".
            users.m_strFilter = "INSTR(sComponentID, ?) AND [TProductMain].[nState] = 0";
            users.m_params = {BoundText("[" + idText + "]")};
            users.Open();
            for (; !users.IsEOF(); users.MoveNext()) {
                CString components = users.m_sComponentID, quantities = users.m_sComponentQty;
                RemoveComponent(idText, components, quantities);
                // The lists are read anew for each deleted id, after the updates for the ids
                // before it. A product that holds both 7 and 9 therefore loses 7 in one round and
                // 9 in the next.
                ExecuteBound(*db, "UPDATE TProductMain SET sComponentID = ?, sComponentQty = ? WHERE nID = ?",
                             {BoundText(components), BoundText(quantities), BoundLong(users.m_nID)});
            }
        }
        Sleep(500);
    } catch (...) {
        ReportCurrentException();
    }
}

CString StockLogCutOff(int days, const COleDateTime& now) {
    COleDateTime today(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    // Counting starts at today's midnight, so the time of the call doesn't matter. With days 0 a
    // call at 15:30 gives yesterday at 00:00:00, and the rows of yesterday and today stay.
    COleDateTime cutOff = today - COleDateTimeSpan(static_cast<double>(days + 1));
    return cutOff.Format("%Y-%m-%d %H:%M:%S");
}

void PurgeStockLog(int days, CDatabaseConnection* database) {
    try {
        g_nErrorCode = -12453;
        std::unique_ptr<CWaitWindow> window;
        // This test must precede the registry read: afterwards days no longer shows that the
        // caller passed -1, and the window would appear.
        if (days >= 0)
            window =
                std::make_unique<CWaitWindow>(GetActiveWindow(), 158, "Please wait while Stock Log Details are removed",
                                              FALSE, "Tarvello Order Processing");
        if (days == -1) {
            CRegistryKey reg;
            days = reg.ReadInt(REG_PRODUCT_TVLO, "", "StockLogKeepTime", kDefaultStockLogKeepDays);
        }
        // A cut-off in the future would empty the whole log.
        if (days < 0) {
            theLog.WriteToFile("The stock log was not purged: the days to keep are below 0", true);
            return;
        }
        COwnConnection db(database);
        if (!db->IsOpen()) return;
        // Bound as a date, so both engines compare dates, not a date with a number.
        CDBValue cutOff;
        cutOff.kind = CDBValue::Timestamp;
        cutOff.s = StockLogCutOff(days, COleDateTime::GetCurrentTime()).str();
        // The comparison is strict, so a row stamped exactly at the cut-off stays.
        if (!ExecuteBound(*db, "DELETE FROM TStockLog WHERE dtDateTime < ?", {cutOff}, TRUE))
            theLog.WriteToFile("The old stock log lines could not be removed", true);
    } catch (...) {
        ReportCurrentException();
    }
}
