// Work run inside one transaction of a connection.
#pragma once

#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"

// Runs work (returning true on success) in one transaction: committed when it succeeds, rolled back whole when
// it fails or throws. True when committed.
template <class Work>
bool InOneTransaction(CDatabaseConnection& conn, const Work& work) {
    if (!conn.m_database.BeginTrans()) return false;
    bool ok = false;
    try {
        ok = work();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
        ReportCurrentException();
    }
    if (ok && conn.m_database.CommitTrans()) return true;
    conn.m_database.Rollback();
    return false;
}
