// The label settings every courier page shares, kept in the courier's label
// section: its label printer, whether its labels count in the label total and
// whether imported orders go to it. A page that was never shown writes nothing.
#pragma once

#include "platform/CString.h"

extern const char* const kNoLabelPrinter;  // "No Printer - Do not print"

class CCourierCommonSettings {
public:
    // Courier 0, flags clear, no printer name; reads nothing.
    CCourierCommonSettings() = default;
    // Reads the courier's common label settings.
    explicit CCourierCommonSettings(int courierId);
    virtual ~CCourierCommonSettings() = default;

    // Writes them when the page was shown; the printer only when the page has a printer list.
    void SaveCommonSettings();

    CString m_strPrinterName;
    bool m_bShown = false;
    int m_nCourierId = 0;
    int m_nNoPrinter = 0;
    bool m_bListChanged = false;
    int m_nShowLabelCount = 0;
    int m_nAutoSend = 0;
};
