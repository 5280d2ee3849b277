// CCrystalReportHolder: the report the viewer shows.
#include "printing/ui/ReportHolder.h"

#include "printing/ui/ReportEventSink.h"

#include "core/ErrorReport.h"

bool CCrystalReportHolder::SwitchReport() {
    try {
        g_nErrorCode = -3194;
        if (m_pPending && m_pPending != m_pCurrent) m_pCurrent = m_pPending;
        RefreshReportParts();
        m_bSwitchPending = false;
        m_bSinkConnected = m_bConnectAfterSwitch;
    } catch (...) {
        ReportCurrentException();
    }
    return m_pCurrent != nullptr;
}

void CCrystalReportHolder::RefreshReportParts() {
    g_nErrorCode = -3196;
    m_pSections = m_pCurrent.get();
    m_pLastSection = nullptr;
}

CReportObject* CCrystalReportHolder::GetSectionObject(long section, long object) {
    g_nErrorCode = -3203;
    m_pLastSection = GetSection(section);
    if (!m_pLastSection) return nullptr;
    g_nErrorCode = -3223;
    return m_pSections->GetObject(section, object);
}

CReportSection* CCrystalReportHolder::GetSection(long section) {
    g_nErrorCode = -3221;
    return m_pSections ? m_pSections->GetSection(section) : nullptr;
}

void CCrystalReportHolder::Close() {
    try {
        g_nErrorCode = -3195;
        if (m_bSinkConnected && m_pSink) m_pSink->Disconnect(kSectionEventInterface);
        if (m_bSwitchPending) SwitchReport();
        m_bSinkConnected = false;
    } catch (...) {
        ReportCurrentException();
    }
    m_pCurrent.reset();
    m_pPending.reset();
    m_pSections = nullptr;
    m_pLastSection = nullptr;
}
