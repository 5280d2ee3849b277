// One write of the product record as a whole: its own transaction, begun with
// the write lock and retried whole when the engine was busy or broke a
// deadlock, or the caller's transaction when one is open; and the statements
// it runs, which throw so that the write can decide.
#pragma once

#include <functional>

#include "database/DatabaseConnection.h"

// Runs work in a transaction; FALSE when work gave false or a statement failed
// (the failure reported with failureText). In the caller's transaction nothing
// is retried and a failure leaves the caller to roll back.
BOOL RunProductWrite(CDatabaseConnection& db, const char* failureText, const std::function<bool()>& work);

// A whole number as the text the product values hold ("%ld").
CString ProductNumberText(long value);

// A statement with its values bound; throws CDBException* on failure.
// Each one counts as a product write.
void ProductExec(CDatabaseConnection& db, const CString& sql, const CDBParams& params);
// Statements run through ProductExec in this program: a look-up kept by a
// caller stays valid while the count stands.
unsigned long ProductWriteCount();
// The first column of the first row; false when there is no row. Throws on failure.
bool ProductQuery(CDatabaseConnection& db, const CString& sql, const CDBParams& params, CString& value);
// The SKU and the title of a product, each left as it was when there is no row. Throws on failure.
void ProductSkuAndTitle(CDatabaseConnection& db, long productId, CString& sku, CString& title);
// The same as a whole number, missing when there is no row or it is empty.
long ProductQueryLong(CDatabaseConnection& db, const CString& sql, const CDBParams& params, long missing = -1);
// A read that locks the rows it finds until the transaction ends: " FOR UPDATE"
// on a server; on SQLite the transaction holds the write lock already.
CString LockingRead(const CString& sql);
// The highest value of an id column (0 when the table is empty), read so that
// on a server the last row stays locked: two writers handing out the next id
// one after the other.
long LockHighestId(CDatabaseConnection& db, const char* table, const char* column);
