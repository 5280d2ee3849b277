// The lock of one site database's schema upgrade, held across programs and
// computers, so programs that open an older site together upgrade it once.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/CString.h"
#include "platform/Types.h"

class CLockedFile;
class CSchemaUpgradeRun;

class CSchemaUpgradeLock {
public:
    // Waits at most so long for the upgrade lock of the run's database: on a
    // server the lease row of TUpgradeLock, for a site file a locked file
    // beside it.
    CSchemaUpgradeLock(CSchemaUpgradeRun& run, DWORD timeoutMs);
    ~CSchemaUpgradeLock();
    CSchemaUpgradeLock(const CSchemaUpgradeLock&) = delete;
    CSchemaUpgradeLock& operator=(const CSchemaUpgradeLock&) = delete;
    bool Held() const { return m_bHeld; }

private:
    enum class Lease { Taken, Busy, Failed };
    Lease TakeLease();
    bool HolderGoneFromThisNode(const CString& holder);
    void Renew(const CString& connect);

    CSchemaUpgradeRun& m_run;
    std::unique_ptr<CLockedFile> m_file;
    CString m_strOwner;
    bool m_bHeld = false;
    // The lease as last read while it was taken, and since when (this program's own clock).
    CString m_strSeenLease;
    ULONGLONG m_nSeenSince = 0;
    std::thread m_renewer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bStop = false;
};

// The length of a server lease in seconds (60 unless a test shortens it): a
// program that stops without releasing the lease holds the upgrade no longer.
// The holder renews it every third of that while it upgrades.
void SetSchemaUpgradeLeaseSeconds(long seconds);
