// CCrystalReportHolder: the report the viewer shows: a pending report that
// becomes current at the next switch, its sections and objects, and its close.
#pragma once

#include <memory>

#include "printing/ReportFile.h"

class CCrystalEventSink;

class CCrystalReportHolder {
public:
    // The pending report becomes current; whether there is a current report.
    bool SwitchReport();
    void RefreshReportParts();
    CReportObject* GetSectionObject(long section, long object);
    CReportSection* GetSection(long section);
    // Disconnects the event sink, makes a pending switch, ends the use of the report and gives both reports up.
    void Close();

    std::shared_ptr<CReportFile> m_pCurrent, m_pPending;
    // The section whose pictures the event sink fills.
    long m_nSection = 1;
    bool m_bSinkConnected = false, m_bConnectAfterSwitch = false, m_bSwitchPending = false;
    CCrystalEventSink* m_pSink = nullptr;
    // The sections of the current report; the object collection of the section last visited.
    CReportFile* m_pSections = nullptr;
    CReportSection* m_pLastSection = nullptr;
};
