// The next invoice number or product id, handed out under the "COMPANY" entry
// of the shared "LDODR" register and kept in TCompany for every computer.
#include "database/NextId.h"

#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/RecordFiles.h"
#include "database/BoundQuery.h"
#include "database/OwnConnection.h"
#include "database/RetryPause.h"
#include "platform/Time.h"

namespace {
DWORD g_dwLockPause = 1000;
// Reads of TCompany while other computers move it on at the same time.
constexpr int kCounterUpdateTries = 30;

void ResetLockPause() { g_dwLockPause = 1000; }
const bool kStateResetRegistered = RegisterProgramStateReset(ResetLockPause);

struct Counter {
    const char* name;    // what the user reads
    const char* select;  // the stored value
    const char* update;  // moved on only while it still holds the value read
    const char* updateEmpty;
    const char* insertRow;  // the company row, made only while there is none; the other counter as a new site's
};
constexpr Counter kInvoiceCounter = {
    "invoice number", "select sInvoiceID from TCompany", "update TCompany set sInvoiceID = ? where sInvoiceID = ?",
    "update TCompany set sInvoiceID = ? where sInvoiceID = '' or sInvoiceID is null",
    "insert into TCompany (sInvoiceID, sProductID) select ?, 'SKU000001' from (select count(*) as nRows from "
    "TCompany) c where c.nRows = 0"};
constexpr Counter kProductCounter = {
    "product id", "select sProductID from TCompany", "update TCompany set sProductID = ? where sProductID = ?",
    "update TCompany set sProductID = ? where sProductID = '' or sProductID is null",
    "insert into TCompany (sInvoiceID, sProductID) select '00000001', ? from (select count(*) as nRows from "
    "TCompany) c where c.nRows = 0"};

void ReportNotAllocated(const Counter& counter, const CString& reason) {
    CString text;
    text.Format("The next %s could not be allocated: %s", counter.name, reason);
    ReportErrorText(text);
}

// Makes the company row holding next; false after the report when that failed.
// made says whether this call made it (another computer may have been first).
bool MakeCompanyRow(CDatabaseConnection& db, const Counter& counter, const CString& next, bool& made) {
    made = false;
    if (!ExecuteBound(db, counter.insertRow, {BoundText(next)}, TRUE)) {
        // Most likely another computer making the row at the same moment: then it is there now.
        CString stored;
        bool hasRow = false;
        if (QueryBound(db, counter.select, {}, stored, &hasRow, TRUE) && hasRow) return true;
        if (!ExecuteBound(db, counter.insertRow, {BoundText(next)})) return false;
    }
    made = RowsAffected(db) > 0;
    return true;
}

// Takes "COMPANY" in the register, trying again while another computer holds it.
bool TakeCompanyLock(CLoggedOnRegister& reg, const CString& folder, const Counter& counter) {
    int result = reg.Update(folder, "COMPANY", false, false, false);
    for (int i = 0; result == RECORD_FILE_HELD && i < kNextIdLockRetries; ++i) {
        Sleep(g_dwLockPause);
        result = reg.Update(folder, "COMPANY", false, false, false);
    }
    if (result == RECORD_FILE_DONE) return true;
    CString reason;
    if (result == RECORD_FILE_HELD)
        reason.Format("the computer %s is still allocating one. Please try again.", reg.GetHolderName());
    else reason.Format("the shared record file %s could not be used.", reg.GetFilePath());
    ReportNotAllocated(counter, reason);
    return false;
}

// The first number from candidate on that no order uses; false (after a
// report or the database error) when there is none in kNextIdMaxSteps.
bool StepPastUsedNumbers(CDatabaseConnection& db, CString& candidate, bool invoice, const Counter& counter) {
    const CString first = candidate;
    for (int step = 0; step < kNextIdMaxSteps; ++step) {
        CString seq;
        bool used = false;
        if (!QueryBound(db, "select nOrderSeq from TOrder where sInvoiceNumber = ? or sSalesNum = ?",
                        {BoundText(candidate), BoundText(candidate)}, seq, &used))
            return false;
        if (!used) return true;
        candidate = IncrementInvoiceNumber(candidate, invoice);
    }
    CString reason;
    reason.Format("orders use all %d numbers from %s.", kNextIdMaxSteps, first);
    ReportNotAllocated(counter, reason);
    return false;
}
}  // namespace

void SetNextIdLockPause(DWORD milliseconds) { g_dwLockPause = milliseconds; }

CString AllocateNextId(CDatabaseConnection* database, const CString& number, bool invoice, bool useCompanyCounter,
                       const CString& recordFolder, bool keepGiven) {
    try {
        g_nErrorCode = -12421;
        const Counter& counter = invoice ? kInvoiceCounter : kProductCounter;
        COwnConnection db(database);
        if (!db->IsOpen()) return CString();
        // Released when it goes, on every way out.
        CLoggedOnRegister reg("LDODR", 30, 20);
        if (useCompanyCounter && !recordFolder.IsEmpty() && !TakeCompanyLock(reg, recordFolder, counter))
            return CString();

        // Computers that share no record folder meet only in TCompany: its
        // update succeeds only while it holds what was read, else read again.
        for (int attempt = 0; attempt < kCounterUpdateTries; ++attempt) {
            g_nErrorCode = -12422;
            CString candidate = number, stored;
            bool hasRow = false;
            if (useCompanyCounter) {
                if (!QueryBound(*db, counter.select, {}, stored, &hasRow)) return CString();
                if (!stored.IsEmpty() && !keepGiven) candidate = stored;
            }
            g_nErrorCode = -12423;
            if (!StepPastUsedNumbers(*db, candidate, invoice, counter)) return CString();
            if (!useCompanyCounter) return candidate;

            g_nErrorCode = -12424;
            // A number handed out is passed in TCompany; a kept one is stored as it is.
            CString next = keepGiven ? candidate : IncrementInvoiceNumber(candidate, invoice);
            if (!hasRow) {
                // Without the company row no number would be reserved: the row is made holding it.
                bool made = false;
                if (!MakeCompanyRow(*db, counter, next, made)) return CString();
                if (made) return candidate;
                Sleep(RetryPause());
                continue;
            }
            if (next == stored) return candidate;
            BOOL ok = stored.IsEmpty() ? ExecuteBound(*db, counter.updateEmpty, {BoundText(next)})
                                       : ExecuteBound(*db, counter.update, {BoundText(next), BoundText(stored)});
            if (!ok) return CString();
            if (RowsAffected(*db) > 0) return candidate;
            // Apart again after a moment that differs between the computers.
            Sleep(RetryPause());
        }
        ReportNotAllocated(counter, "other computers kept changing the company numbers. Please try again.");
    } catch (...) {
        ReportCurrentException();
    }
    return CString();
}
