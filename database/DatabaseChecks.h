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
    // A DELETE whose outcome is logged: the count before and after.
    void DeleteAndLog(const char* deleteSql, const char* countSql, const char* what);
    // The ids of one group of SKU map rows named alike, fixed when the user agrees.
    void FixConnectionGroup(const CString& name, std::set<long>& ids);

    CDatabaseConnection& m_connection;
    CRepairOptions m_options;
    CDatabaseRepair& m_run;
    std::set<long> m_handledConnections;
};

// "is"/"" for one, "are"/"s" for more.
CString FormatCountLine(const char* format, long count);
