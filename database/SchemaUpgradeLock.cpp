// The lock of one site database's schema upgrade, held across programs and
// computers, so programs that open an older site together upgrade it once.
#include "database/SchemaUpgradeLock.h"

#include "core/Log.h"
#include "database/SchemaUpgradeRun.h"
#include "platform/File.h"
#include "platform/LockedFile.h"
#include "platform/Time.h"

namespace {
const DWORD kPollMs = 100;
}  // namespace

CSchemaUpgradeLock::CSchemaUpgradeLock(CSchemaUpgradeRun& run, DWORD timeoutMs) : m_run(run) {
    CDatabase& db = run.Database();
    if (run.IsMySql()) {
        // Named after the database; the server frees it when the connection ends.
        m_strServerLock = ("tvlo_upgrade_" + db.GetDatabaseName()).Left(64);
        CString got;
        CString sql;
        sql.Format("SELECT GET_LOCK(%s, %lu)", db.QuoteText(m_strServerLock).GetString(),
                   static_cast<unsigned long>((timeoutMs + 999) / 1000));
        m_bHeld = run.Connection().QueryString(sql, got, TRUE) && got == "1";
        return;
    }
    if (!run.IsSqlite()) {
        m_bHeld = true;
        return;
    }
    CString file = db.GetDatabaseName();
    if (!PathFileExists(file)) file += ".mdb";
    const CString path = file + ".upgrading";
    m_file = std::make_unique<CLockedFile>();
    bool logged = false;
    for (DWORD waited = 0;; waited += kPollMs) {
        if (m_file->OpenExclusive(path)) {
            m_bHeld = true;
            return;
        }
        if (waited >= timeoutMs) return;
        if (!logged) theLog.AppendLogLine("Waiting for another program to upgrade the site database", false, false);
        logged = true;
        Sleep(kPollMs);
    }
}

CSchemaUpgradeLock::~CSchemaUpgradeLock() {
    if (!m_bHeld) return;
    try {
        if (m_file) {
            m_file->DeleteAndClose();
        } else if (!m_strServerLock.IsEmpty()) {
            CString released;
            m_run.Connection().QueryString("SELECT RELEASE_LOCK(" + m_run.Database().QuoteText(m_strServerLock) + ")",
                                           released, TRUE);
        }
    } catch (...) {
        // The lock ends with the connection or the process anyway.
    }
}
