// The next invoice number or product id, handed out under the "COMPANY" entry
// of the shared "LDODR" register and kept in TCompany for every computer.
#pragma once

#include "database/DatabaseConnection.h"

// Steps tried before the number is given up.
constexpr int kNextIdMaxSteps = 10000;
// Further tries of the lock while another computer holds it.
constexpr int kNextIdLockRetries = 30;

// The first number from the given one on (with the company counter: from the
// stored one unless keepGiven) that no order uses as invoice or sales number.
// With the company counter the lock is taken in recordFolder (when given) and
// TCompany is moved on only while it still holds the value read, so no two
// callers get one number: a plain call hands the number out and stores the
// one after it, a keepGiven call stores the number itself; without a TCompany
// row the row is made holding that number. An empty number
// (after a report) when the lock or a free number could not be had.
// No connection: one of its own.
CString AllocateNextId(CDatabaseConnection* database, const CString& number, bool invoice, bool useCompanyCounter,
                       const CString& recordFolder, bool keepGiven);

// The pause between tries of the lock (1000 ms; tests shorten it).
void SetNextIdLockPause(DWORD milliseconds);
