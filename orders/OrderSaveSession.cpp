// One save of an order's details: every page writes through one connection in
// one transaction, after checking that the stored values it loaded are still
// there; a refused or failed write rolls the whole save back.
#include "orders/OrderSaveSession.h"

#include <random>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "database/BoundQuery.h"
#include "database/SqlDialect.h"
#include "platform/Time.h"
#include "platform/odbc/Recordset.h"

namespace {
// Begin opens a transaction, the work checks and writes through StoredValuesUnchanged and Execute,
// and Finish commits or rolls back. One refusal flag links them: once Refuse has set it, further
// checks and statements return false without reaching the database, and Finish rolls back. Begin
// clears the flag and the reason for each new transaction. Run drives this cycle and repeats it,
// up to kSaveTries times, while the connection reports a retryable error.
constexpr int kSaveTries = 6;
constexpr DWORD kFirstPause = 20;
const char* kBusy = "The order could not be saved: other programs kept the database busy. Please try again.";
}  // namespace

bool ReadOrderRow(CDatabaseConnection& connection, const char* sql, const CDBParams& params, CStringArray& values,
                  BOOL quiet) {
    values.RemoveAll();
    if (!connection.IsOpen()) return false;
    CString adapted = AdaptSqlDialect(sql);
    try {
        CRecordset rs(&connection.m_database);
        rs.m_params = params;
        rs.Open(CRecordset::forwardOnly, adapted, CRecordset::none);
        if (rs.IsEOF()) return false;
        for (short i = 0; i < rs.GetODBCFieldCount(); ++i) {
            CString value;
            rs.GetFieldValue(i, value);
            values.Add(value);
        }
        return true;
    } catch (CDBException* e) {
        if (!quiet) {
            CString text;
            text.Format("Unable to run the SQL <%s>", adapted);
            connection.ShowDatabaseError(text, e);
        }
        e->Delete();
        return false;
    }
}

bool ReadOrderRows(CDatabaseConnection& connection, const CString& sql, const CDBParams& params,
                   std::vector<CStringArray>& rows, size_t limit) {
    return QueryBoundRows(connection, sql, params, rows, limit);
}

// A session left without Finish, for example by an early return or an exception, undoes its writes
// here.
COrderSaveSession::~COrderSaveSession() {
    if (m_bActive) m_connection.m_database.Rollback();
}

bool COrderSaveSession::Begin() {
    // A Begin inside a running transaction keeps an earlier refusal, so work that calls it again
    // can't turn a refused save into a commit.
    if (m_bActive) return true;
    m_bRefused = false;
    m_strReason.Empty();
    if (!m_connection.IsOpen()) {
        Refuse("The site's database is not open.");
        return false;
    }
    try {
        m_bActive = m_connection.m_database.BeginTrans() != FALSE;
    } catch (CDBException* e) {
        m_connection.ShowDatabaseError("Unable to start saving the order", e);
        e->Delete();
    }
    if (!m_bActive) Refuse("Unable to start saving the order.");
    return m_bActive;
}

// The query must name its columns in the order in which loaded was filled, since the texts are
// compared by position. The comparison is exact: a stored "2.5" against a loaded "2.50" counts as
// a change, and so does a row that is gone.
bool COrderSaveSession::StoredValuesUnchanged(const char* sql, const CDBParams& params, const CStringArray& loaded) {
    if (m_bRefused || !m_bActive) return false;
    CStringArray now;
    const bool found = ReadOrderRow(m_connection, sql, params, now);
    bool same = found && now.GetSize() == loaded.GetSize();
    for (int i = 0; same && i < now.GetSize(); ++i) same = now[i] == loaded[i];
    if (!same) Refuse(TVLO_ORDER_CHANGED_ELSEWHERE);
    return same;
}

bool COrderSaveSession::Execute(const char* sql, const CDBParams& params) {
    if (m_bRefused || !m_bActive) return false;
    if (ExecuteBound(m_connection, sql, params)) return true;
    Refuse("The order could not be saved: the database refused a change.");
    return false;
}

void COrderSaveSession::Refuse(const CString& reason) {
    // The first reason stays, so the empty one that Run passes after failed work doesn't hide it.
    if (!m_bRefused) m_strReason = reason;
    m_bRefused = true;
}

bool COrderSaveSession::Finish() {
    if (!m_bActive) return false;
    // Cleared before the commit or rollback, so that the destructor doesn't roll back a second
    // time.
    m_bActive = false;
    bool committed = false;
    try {
        if (m_bRefused) {
            m_connection.m_database.Rollback();
        } else {
            committed = m_connection.m_database.CommitTrans() != FALSE;
            if (!committed) Refuse("The order could not be saved.");
        }
    } catch (CDBException* e) {
        m_connection.ShowDatabaseError("Unable to finish saving the order", e);
        e->Delete();
        Refuse("The order could not be saved.");
        try {
            m_connection.m_database.Rollback();
        } catch (CDBException* e2) {
            e2->Delete();
        }
    }
    if (!committed) theLog.AppendLogLine(CString("Order save rolled back: ") + m_strReason, false, true);
    return committed;
}

// The work can run several times, so it must set its results anew on each call and must not depend
// on what an undone try left in memory.
bool COrderSaveSession::Run(const std::function<bool(COrderSaveSession&)>& work) {
    const BYTE quiet = m_connection.m_bQuietRetryableErrors;
    std::minstd_rand random(std::random_device{}());
    DWORD pause = kFirstPause;
    for (int attempt = 1;; ++attempt) {
        m_connection.m_bQuietRetryableErrors = 1;
        m_connection.m_bRetryableError = 0;
        bool committed = false;
        if (Begin()) {
            if (!work(*this)) Refuse(CString());
            // The engine undid the transaction: what ran after that is no part of this save.
            if (m_connection.m_bRetryableError) Refuse(kBusy);
            committed = Finish();
        }
        const bool retry = !committed && m_connection.m_bRetryableError;
        m_connection.m_bQuietRetryableErrors = quiet;
        // Only the errors of a save's last try are logged whole (a caller that holds errors itself decides).
        if (!quiet) {
            if (committed || (retry && attempt < kSaveTries)) m_connection.DropHeldErrors();
            else m_connection.LogHeldErrors();
        }
        if (!retry) return committed;
        if (attempt == kSaveTries) {
            // Set directly, since Refuse would keep the reason already noted, even an empty one.
            m_strReason = kBusy;
            return false;
        }
        // Half the pause plus a random part keeps programs that collided from retrying in step:
        // the first wait is 10 to 29 ms, the fifth 160 to 479 ms.
        Sleep(pause / 2 + random() % pause);
        pause *= 2;
    }
}
