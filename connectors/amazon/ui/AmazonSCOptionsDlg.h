// CAmazonSCOptionsDlg: the Amazon SellerCentral Options dialog (209) of a
// Seller Central import type: its personal-data order files and the stock of
// cancelled orders.
#pragma once

#include "connectors/amazon/AmazonSCOptionsSettings.h"
#include "core/ui/ColourLabel.h"
#include "platform/ui/Dialog.h"

class CAmazonSCOptionsDlg : public CDialog {
public:
    // taxSplitAllowed: the Import Orders dialog's "Split TAX out at &:".
    CAmazonSCOptionsDlg(bool taxSplitAllowed, long importTypeId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void UpdateControls();
    void OnBrowse();
    // The notice of a tax option: "You should make sure that you comply with any VAT/Tax reporting required".
    static void OnTaxOptionChanged();

    bool m_bTaxSplitAllowed;
    long m_nTypeId;
    CAmazonSCOptionsSettings m_settings;
    CColourLabel m_note;
    DECLARE_MESSAGE_MAP()
};
