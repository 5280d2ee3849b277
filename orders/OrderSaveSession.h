// One save of an order's details: every page writes through one connection in
// one transaction, after checking that the stored values it loaded are still
// there; a refused or failed write rolls the whole save back.
#pragma once

#include <functional>
#include <vector>

#include "database/DatabaseConnection.h"

#define TVLO_ORDER_CHANGED_ELSEWHERE "Your changes can't be saved. Someone else has changed the order."

// The columns of the first row of a query as texts; false when there is no
// row or the query fails (then the error box, unless quiet).
bool ReadOrderRow(CDatabaseConnection& connection, const char* sql, const CDBParams& params, CStringArray& values,
                  BOOL quiet = FALSE);

// Every row of a query as texts, at most limit rows; false when it fails (after the error box).
bool ReadOrderRows(CDatabaseConnection& connection, const CString& sql, const CDBParams& params,
                   std::vector<CStringArray>& rows, size_t limit = static_cast<size_t>(-1));

class COrderSaveSession {
public:
    explicit COrderSaveSession(CDatabaseConnection& connection) : m_connection(connection) {}
    ~COrderSaveSession();

    // Starts the transaction (once; later calls only say whether it runs).
    bool Begin();
    bool IsActive() const { return m_bActive; }
    // Inside the transaction: the query gives the values the page loaded. A
    // difference refuses the save with TVLO_ORDER_CHANGED_ELSEWHERE.
    bool StoredValuesUnchanged(const char* sql, const CDBParams& params, const CStringArray& loaded);
    // A statement of the save; a failure refuses the save.
    bool Execute(const char* sql, const CDBParams& params);
    // Marks the save as refused, with the reason told to the user.
    void Refuse(const CString& reason);
    bool IsRefused() const { return m_bRefused; }
    const CString& GetReason() const { return m_strReason; }
    // Commits when nothing was refused, else rolls back; true when committed.
    // The session can then begin again.
    bool Finish();
    // One save whole: begins, runs work, finishes. A save that the engine undid
    // (a deadlock, a busy engine) is rolled back and run again after a short
    // random pause, a few times, with nothing shown; after the last try it
    // stays refused. True when committed.
    bool Run(const std::function<bool(COrderSaveSession&)>& work);

    CDatabaseConnection& GetConnection() { return m_connection; }

private:
    CDatabaseConnection& m_connection;
    bool m_bActive = false;
    bool m_bRefused = false;
    CString m_strReason;
};
