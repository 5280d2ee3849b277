// Deleting and undeleting customer and supplier rows by their state.
#include "orders/CustomerDeletion.h"

#include "database/BoundQuery.h"

// Marks a customer row by setting nState to 1 only after a lookup finds no order using it, and
// sets nState back to 0 without any lookup.
CustomerDeleteResult DeleteCustomerRow(CDatabaseConnection& conn, long custSeq) {
    CString order;
    bool found = false;
    // The same key fills both placeholders. A failed query returns before found is looked at,
    // since false would then wrongly read as unreferenced.
    if (!QueryBound(conn, "SELECT nOrderSeq FROM TOrder WHERE nInvoiceSeq = ? OR nDeliverySeq = ?",
                    {BoundLong(custSeq), BoundLong(custSeq)}, order, &found))
        return CustomerDeleteResult::Failed;
    if (found) return CustomerDeleteResult::Referenced;
    return ExecuteBound(conn, "UPDATE TCustomer SET nState = 1 WHERE nCustSeq = ?", {BoundLong(custSeq)})
               ? CustomerDeleteResult::Done
               : CustomerDeleteResult::Failed;
}

bool UndeleteCustomerRow(CDatabaseConnection& conn, long custSeq) {
    return ExecuteBound(conn, "UPDATE TCustomer SET nState = 0 WHERE nCustSeq = ?", {BoundLong(custSeq)}) != FALSE;
}
