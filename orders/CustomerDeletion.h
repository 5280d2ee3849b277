// Marking customer and supplier rows deleted or live again; rows are never
// removed, and a row that orders refer to stays live.
#pragma once

class CDatabaseConnection;

enum class CustomerDeleteResult { Done, Referenced, Failed };

// nState 1 when no order has the row as invoice or delivery customer. A failed
// check is reported (the connection's error box) and leaves the row live.
CustomerDeleteResult DeleteCustomerRow(CDatabaseConnection& conn, long custSeq);
// nState 0 again; false (reported) when the statement failed.
bool UndeleteCustomerRow(CDatabaseConnection& conn, long custSeq);
