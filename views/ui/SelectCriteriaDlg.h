// CSelectCriteriaDlg: the Select criteria dialog, which date filters the main window's date list offers (the date
// criteria bits) and which order date it filters on.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/Dialog.h"

class CSelectCriteriaDlg : public CDialog {
public:
    CSelectCriteriaDlg(long criteria, bool showDateSource, int dateSource, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The bits 0 to 23 of the ticks after OK.
    long m_nCriteria;
    int m_nDateSource;
    DECLARE_MESSAGE_MAP()

private:
    bool m_bShowDateSource;
    int m_arrTicks[24];
    CColourLabel m_hint;
};
