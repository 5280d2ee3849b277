// The removal of customers marked deleted and of customers without orders.
#include "database/CustomerPurge.h"

#include <unordered_set>

#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"

namespace {
const int kNumbersPerStatement = 1000;
}  // namespace

bool RemoveCustomersWithoutOrders(CDatabaseConnection& connection, long* statements) {
    try {
        g_nErrorCode = -1691;
        if (statements) *statements = 0;
        // Every customer an order names, in one pass over the orders.
        CUIntArray invoice, delivery;
        if (!connection.QueryIntPairs("SELECT nInvoiceSeq, nDeliverySeq FROM TOrder", invoice, delivery)) return false;
        std::unordered_set<long> used;
        used.reserve(static_cast<size_t>(invoice.GetSize()) * 2);
        for (int i = 0; i < invoice.GetSize(); ++i) {
            used.insert(static_cast<long>(static_cast<int>(invoice[i])));
            used.insert(static_cast<long>(static_cast<int>(delivery[i])));
        }
        g_nErrorCode = -1692;
        // Marked deleted (suppliers too), or a customer of no order; either way only when no order names it.
        CStringArray customers;
        if (!connection.QueryStringList("SELECT nCustSeq FROM TCustomer WHERE nState = 1 OR nType < 2", customers))
            return false;
        CString list;
        int listed = 0;
        bool ok = true;
        auto flush = [&] {
            if (listed == 0) return;
            if (statements) ++*statements;
            if (!connection.ExecuteSQL(WithIdList("DELETE FROM TCustomer WHERE nCustSeq in (%s)", list))) ok = false;
            list.Empty();
            listed = 0;
        };
        for (int i = 0; i < customers.GetSize(); ++i) {
            const long number = atol(customers[i]);
            if (used.count(number)) continue;
            CString text;
            text.Format("%ld", number);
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
