// The base of event sinks: unadvises and releases its connection point.
#include "core/ConnectionHolder.h"

CConnectionHolder::~CConnectionHolder() {
    if (!m_pConnectionPoint) return;
    m_pConnectionPoint->Unadvise(m_dwCookie);
    m_pConnectionPoint->Release();
    m_pConnectionPoint = nullptr;
    m_dwCookie = 0;
}
