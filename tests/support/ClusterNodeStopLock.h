// Tests that stop a cluster node and tests that work through that node keep out of each other's way,
// across the test processes of one run: the stopping test holds the node's lock alone, the others
// share it.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class CClusterNodeStopLock {
public:
    CClusterNodeStopLock(int node, bool stopping) {
        const char* dir = getenv("TVLO_SERVICES_DIR");
        const std::string path =
            std::string(dir && *dir ? dir : "/tmp") + "/galera-node" + std::to_string(node) + ".lock";
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0) flock(m_fd, stopping ? LOCK_EX : LOCK_SH);
    }
    ~CClusterNodeStopLock() {
        if (m_fd >= 0) close(m_fd);
    }
    CClusterNodeStopLock(const CClusterNodeStopLock&) = delete;
    CClusterNodeStopLock& operator=(const CClusterNodeStopLock&) = delete;

private:
    int m_fd = -1;
};
