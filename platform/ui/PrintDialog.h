// The print dialog of the layer: printer, paper, orientation, copies and collation; a print job's page range.
#pragma once

#include "platform/PrintDlg.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

// Template and control ids of the print-setup dialog.
#define PRINT_SETUP_TEMPLATE 1538
#define PRINT_SETUP_COLLATE 1041
#define PRINT_SETUP_TO_FILE 1040
#define PRINT_SETUP_PORTRAIT 1056
#define PRINT_SETUP_LANDSCAPE 1057
#define PRINT_SETUP_PAPER_GROUP 1073
#define PRINT_SETUP_ORIENTATION_GROUP 1072
#define PRINT_SETUP_COPIES_GROUP 1074
#define PRINT_SETUP_PORT 1093
#define PRINT_SETUP_DRIVER 1095
#define PRINT_SETUP_PRINTER 1136
#define PRINT_SETUP_PAPER 1137
#define PRINT_SETUP_COPIES 1154
// The page range of a print job (hidden in the setup of a printer and with PD_NOPAGENUMS).
#define PRINT_JOB_RANGE_GROUP 1075
#define PRINT_JOB_ALL_PAGES 1058
#define PRINT_JOB_PAGES 1059
#define PRINT_JOB_FROM 1152
#define PRINT_JOB_TO 1153
#define PRINT_JOB_TO_LABEL 1089

class CPrintDialog : public CDialog {
public:
    CPrintDialog(BOOL printSetupOnly, DWORD flags = 0, CWnd* parent = nullptr);

    // The no-printer message when CUPS lists none; IDOK with m_pd filled from the choice.
    INT_PTR DoModal() override;
    // m_pd from the default printer, no window shown.
    BOOL GetDefaults();
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPrinterChange();
    void OnPageNumberChange();

    CString GetDeviceName() const { return m_pd.devNames.deviceName; }
    CString GetDriverName() const { return m_pd.devNames.driverName; }
    CString GetPortName() const { return m_pd.devNames.outputName; }
    const DEVMODE* GetDevMode() const { return ::GetDevMode(m_pd.devMode); }
    int GetCopies() const { return m_pd.nCopies; }
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }

    PRINTDLG m_pd;
    DECLARE_MESSAGE_MAP()

private:
    void ShowPrinter(const CString& printer);
    bool HasPageRange() const;
    void ShowPageRange();
    // The typed pages, within the record's min and max; false after saying what is wrong.
    bool ReadPageRange(UINT& from, UINT& to);
    bool m_bShowingPages = false;
    PrinterDetails m_details;
    CComboBox m_printers, m_paper;
};

// Makes PrintDlg show this dialog (the layer does it when it starts).
void InstallPrintDialog();
