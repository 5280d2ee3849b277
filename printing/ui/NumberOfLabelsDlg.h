// CNumberOfLabelsDlg: the Number of Labels dialog (363), asking for one whole
// number that the caller presets and reads back.
#pragma once

#include "core/ui/DialogBase.h"

class CNumberOfLabelsDlg : public CDialogBase {
public:
    explicit CNumberOfLabelsDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;

    int m_nNumber = 0;
};
