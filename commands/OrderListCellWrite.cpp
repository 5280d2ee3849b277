// A value edited in the order list written to its table, with the product's
// stock log when it is the product's current stock.
#include "commands/OrderListCellWrite.h"

#include <cstdlib>

#include "products/ProductRecord.h"

bool WriteOrderListCell(CDatabaseConnection& db, const CListFieldTarget& target, const CDBValue& value) {
    if (!WriteListField(db, target, value)) return false;
    if (target.strTable == "TProductMain" && target.strColumn == "nCurrentStock") {
        const long stock = value.kind == CDBValue::Double ? static_cast<long>(value.d)
                           : value.kind == CDBValue::Text ? atol(value.s.c_str())
                                                          : static_cast<long>(value.n);
        CProductRecord::LogStockLevel(&db, FALSE, "", target.nKey, 1, "Orders View", stock);
    }
    return true;
}
