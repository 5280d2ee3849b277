// The "Order Refund" dialog: how much of an order is refunded and how the
// refund is labelled, remembered under "\RefundOptions".
#pragma once

#include "commands/OrderRefund.h"
#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"

class COrderRefundDlg : public CDialogBase {
public:
    // Loads the remembered options; the order's details are read when it opens.
    COrderRefundDlg(long orderSeq, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Stores the options and ends with IDOK.
    void OnOK() override;
    void OnRefundAmountChoice();
    // The choices as the refund takes them.
    CRefundChoices Choices() const;

    long m_nOrderSeq;
    double m_dAmount = 0;
    int m_nAmountChoice = 0;
    int m_bRestock = 0;
    CString m_strText, m_strSku, m_strPrefix, m_strPrintText;
    int m_bCopyShipping = 0;
    int m_bShowAfter = 1;
    CColourLabel m_hint, m_note;

private:
    void UpdateControls();

    DECLARE_MESSAGE_MAP()
};
