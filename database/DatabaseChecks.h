// The integrity checks and fixes of a repair run, each switched on by one of
// the repair options.
#pragma once

#include <set>

#include "platform/CString.h"

#include "database/DatabaseInfo.h"

class CDatabaseConnection;
class CDatabaseRepair;

class CDatabaseChecks {
public:
    CDatabaseChecks(CDatabaseConnection& connection, const CRepairOptions& options, CDatabaseRepair& run);
    // Every check switched on, in the run's order.
    void Run();

    void OrdersWithoutLines();
    void ProductsWithoutDetails();
    void DuplicateProductDetails();
    void LinesOfRemovedProducts();
    void ProductWebsiteLinks();
    void OverlongMemos();
    void CreateIndexes();
    void ClearClickAndDropFiles();
    void CustomersWithoutOrders();

private:
    long Count(const char* sql);
    // The product a line's SKU or item id names now, else -1.
    long FindProductFor(const CString& sku, const CString& itemId);
    // Rows that lack their dependent rows: counted, removed, and the outcome logged.
    struct RowsWithout {
        const char* heading;
        const char* countSql;
        const char* deleteSql;  // no subquery on its own table (MariaDB refuses one)
        const char* allOk;
        const char* found;  // "%s %ld ...%s": "is"/"are", the count, the plural ending
        const char* what;
    };
    void RemoveRowsWithout(const RowsWithout& check);
    // The ids of one group of SKU map rows named alike, fixed when the user agrees.
    void FixConnectionGroup(const CString& name, std::set<long>& ids);

    CDatabaseConnection& m_connection;
    CRepairOptions m_options;
    CDatabaseRepair& m_run;
    std::set<long> m_handledConnections;
};

// "is"/"" for one, "are"/"s" for more.
CString FormatCountLine(const char* format, long count);
