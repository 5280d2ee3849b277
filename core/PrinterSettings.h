// Printer settings per report: the printer, its settings and the CUPS options
// chosen in the print-setup dialog, stored under the reports key.
#pragma once

#include <vector>

#include "platform/PrintDlg.h"

// The program's printing name in the settings path ("Default" until the main
// program sets "TVLO2").
CString GetPrintingName();
void SetPrintingName(const char* name);

class CPrinterSettings {
public:
    CPrinterSettings() = default;
    virtual ~CPrinterSettings() = default;

    // The "Printer name" stored for the report; empty when none.
    CString GetStoredPrinterName(const char* report);
    bool IsPrinterAvailable(const char* printerName);
    // The printer's current device mode in place of the held one; its size, or -1 when there is none.
    int RefreshDevMode(const char* printerName);
    // The report's stored settings for the printer of m_strPrinterName; false,
    // changing nothing, when that printer is not installed.
    bool Load(const char* report);
    // The default printer and its settings; no additional data.
    void LoadDefaults();
    // The stored settings of the report, else the default printer's, as one line.
    CString Describe(const char* report);
    // Writes every value for the report; copies -1 means m_nCopies.
    void Save(const char* report, int copies = -1);
    void Clear(const char* report);
    // The line shown beside a report; stores the default printer's settings
    // when the report's own printer is gone.
    CString GetSummary(const char* report);
    // The print-setup dialog on the report's settings; true with the choice
    // taken when the user confirmed, false with nothing changed.
    bool SelectPrinter(const char* report, int copies = -1);
    // Hands the device mode and the printer's names to a print-setup record.
    void FillDevNames(PRINTDLG& record);

    CString m_strDriverName;
    CString m_strPrinterName;
    CString m_strPort;
    int m_nCopies = 1;
    int m_nOrientation = DMORIENT_PORTRAIT;
    int m_nPaperSize = DMPAPER_A4;
    int m_nCollation = DMCOLLATE_TRUE;
    int m_nDefaultSource = 0;
    int m_nPaperType = DMMEDIA_STANDARD;
    DevModeBlock m_devMode;
    // The private part of the chosen device mode (the CUPS options).
    std::vector<BYTE> m_additionalData;
};

// The name when not empty; else the first printer listed; else empty.
CString GetPrinterNameOrFirst(const char* printerName);
// The device names and current device mode of a printer, as a print-setup
// record takes them; false when an out pointer is missing or the printer is not installed.
bool GetPrinterDevice(const char* printerName, DEVNAMES* devNames, DevModeBlock* devMode);
