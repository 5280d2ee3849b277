// The removal of customers marked deleted and of customers without orders.
#include "database/CustomerPurge.h"

#include <unordered_set>

#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"

namespace {
const int kNumbersPerStatement = 1000;
}  // namespace

bool RemoveCustomersWithoutOrders(CDatabaseConnection& connection) {
    try {
        g_nErrorCode = -1691;
        if (!connection.ExecuteSQL("DELETE FROM TCustomer where nState = 1")) return false;
        CUIntArray invoice, delivery;
        if (!connection.QueryIntPairs("SELECT nInvoiceSeq, nDeliverySeq FROM TOrder", invoice, delivery)) return false;
        std::unordered_set<int> used;
        for (int i = 0; i < invoice.GetSize(); ++i) {
            used.insert(static_cast<int>(invoice[i]));
            used.insert(static_cast<int>(delivery[i]));
        }
        g_nErrorCode = -1692;
        CStringArray customers;
        if (!connection.QueryStringList("SELECT nCustSeq FROM TCustomer WHERE nType < 2", customers)) return false;
        CString list;
        int listed = 0;
        bool ok = true;
        auto flush = [&] {
            if (listed == 0) return;
            if (!connection.ExecuteSQL(WithIdList("DELETE FROM TCustomer WHERE nCustSeq in (%s)", list))) ok = false;
            list.Empty();
            listed = 0;
        };
        for (int i = 0; i < customers.GetSize(); ++i) {
            int number = atoi(customers[i]);
            if (used.count(number)) continue;
            CString text;
            text.Format("%d", number);
            list += (listed ? "," : "") + text;
            if (++listed >= kNumbersPerStatement) flush();
        }
        flush();
        return ok;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
