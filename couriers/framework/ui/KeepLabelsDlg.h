// CKeepLabelsDlg: "Number of Days to Keep Labels:" (361): how many days label
// files stay, and removing older ones at once.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"

class CKeepLabelsDlg : public CDialogBase {
public:
    explicit CKeepLabelsDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnRemoveLabels();

    int m_nDays = 31;
    CColourLabel m_note;
    DECLARE_MESSAGE_MAP()
};
