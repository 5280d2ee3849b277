// The base of event sinks of embedded controls: it holds the connection point
// the sink advised and the advise cookie, and unadvises when it goes.
#pragma once

#include "platform/ComInterfaces.h"

class CConnectionHolder {
public:
    explicit CConnectionHolder(void* owner) : m_pOwner(owner) {}
    virtual ~CConnectionHolder();
    CConnectionHolder(const CConnectionHolder&) = delete;
    CConnectionHolder& operator=(const CConnectionHolder&) = delete;

    void* m_pOwner;
    // Filled by the sink when it advises; the holder owns one reference.
    IConnectionPoint* m_pConnectionPoint = nullptr;
    DWORD m_dwCookie = 0;
};
