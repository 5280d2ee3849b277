// The lock of one site database's schema upgrade, held across programs and
// computers, so programs that open an older site together upgrade it once.
#pragma once

#include <memory>

#include "platform/CString.h"
#include "platform/Types.h"

class CLockedFile;
class CSchemaUpgradeRun;

class CSchemaUpgradeLock {
public:
    // Waits at most so long for the upgrade lock of the run's database: on a
    // server a named lock of the server, for a site file a locked file beside it.
    CSchemaUpgradeLock(CSchemaUpgradeRun& run, DWORD timeoutMs);
    ~CSchemaUpgradeLock();
    CSchemaUpgradeLock(const CSchemaUpgradeLock&) = delete;
    CSchemaUpgradeLock& operator=(const CSchemaUpgradeLock&) = delete;
    bool Held() const { return m_bHeld; }

private:
    CSchemaUpgradeRun& m_run;
    std::unique_ptr<CLockedFile> m_file;
    CString m_strServerLock;
    bool m_bHeld = false;
};
