// The caller's site connection, or, when it gives none, one of its own to the
// current site that closes again at the end of the scope.
#pragma once

#include <memory>

#include "database/DatabaseConnection.h"

class COwnConnection {
public:
    explicit COwnConnection(CDatabaseConnection* given) : m_pConnection(given) {
        if (!m_pConnection) {
            m_pOwn = std::make_unique<CDatabaseConnection>();
            m_pConnection = m_pOwn.get();
        }
    }
    CDatabaseConnection& operator*() const { return *m_pConnection; }
    CDatabaseConnection* operator->() const { return m_pConnection; }

private:
    std::unique_ptr<CDatabaseConnection> m_pOwn;
    CDatabaseConnection* m_pConnection;
};
