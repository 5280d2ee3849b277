// COrderWeightDlg: the order notes prompt (6291 "Order Notes") and, asked for
// a weight, a size or both, its variants (6391, 6392, 6393) for one order or
// for every order of a send run; the texts typed are read back after OK.
#pragma once

#include "core/ui/DialogBase.h"

class COrderWeightDlg : public CDialogBase {
public:
    // orderSeq: the order, or -1 for all orders of the run.
    COrderWeightDlg(long orderSeq, bool askWeight, bool askSize, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Refuses a weight or size that is not a number above 0 (the box says so and the dialog stays).
    void OnOK() override;

    CString m_strWeight, m_strWidth, m_strHeight, m_strDepth, m_strNote;

private:
    long m_nOrderSeq;
    bool m_bAskWeight, m_bAskSize;
};

// The prompt table's weight, size and note prompt (couriers/framework/CourierPrompts.h), at QW_TVLO's start-up.
void InstallOrderWeightPrompt();
