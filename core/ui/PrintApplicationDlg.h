// Dialog 340, "Application to use for printing": the command line that turns an HTML file into a PDF file.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"

class CPrintApplicationDlg : public CDialogBase {
public:
    explicit CPrintApplicationDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Stores the command line and closes.
    void OnOK() override;

    CString m_strCommandLine;
    CColourLabel m_label;
};
