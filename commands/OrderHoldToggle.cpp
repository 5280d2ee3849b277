// Turning an order's hold or cancel bit over.
#include "commands/OrderHoldToggle.h"

#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/RetryPause.h"
#include "platform/Time.h"

long ToggleOrderShippedBit(CDatabaseConnection& conn, long orderSeq, long bit) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        CString text;
        bool found = false;
        if (!QueryBound(conn, "SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = ?", {BoundLong(orderSeq)}, text,
                        &found) ||
            !found)
            return -1;
        const long status = atol(text);
        // Worked out here: Jet's "&" joins texts, so no bit operator goes into the statement.
        const long next = (status & bit) ? (status & ~bit) : (status | bit);
        if (!ExecuteBound(conn, "UPDATE TOrder SET nShippedStatus = ? WHERE nOrderSeq = ? AND nShippedStatus = ?",
                          {BoundLong(next), BoundLong(orderSeq), BoundLong(status)}))
            return -1;
        if (RowsAffected(conn) == 1) return next;
        Sleep(RetryPause());
    }
    return -1;
}
