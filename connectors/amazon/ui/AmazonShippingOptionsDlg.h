// CAmazonShippingOptionsDlg: "Amazon Shipping Options" (6311): how shipping
// updates reach Amazon; it loads and stores its own three settings
// (AmazonShippingUseCarrierCodes, AmazonShippingIncludeShipFrom,
// AmazonShippingCheckAMTU in the product key itself).
#pragma once

#include "platform/ui/Dialog.h"

class CAmazonShippingOptionsDlg : public CDialog {
public:
    explicit CAmazonShippingOptionsDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int m_bUseCarrierCodes = 0;
    int m_bIncludeShipFrom = 0;
    int m_bCheckAmtu = 0;
};

// Makes the shipping options page's "..." open the dialog (at start-up).
void InstallAmazonShippingOptionsOpener();
