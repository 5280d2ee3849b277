// CAmazonSCOptionsDlg: the Amazon SellerCentral Options dialog (209) of one
// Seller Central import type; its settings are written on OK only.
#pragma once

#include "connectors/amazon/AmazonSCOptions.h"
#include "core/ui/DialogBase.h"

class CAmazonSCOptionsDlg : public CDialogBase {
public:
    CAmazonSCOptionsDlg(bool taxSplitEnabled, long importTypeId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnRetrievePII() { UpdateControls(); }
    void OnBrowseFolder();
    // The reminder shown when a tax option of a shop's options dialog changes.
    static void OnTaxOptionChanged();

    // The state of the Import Orders dialog's tax split box (no tax option here uses it yet).
    bool m_bTaxSplitEnabled;
    long m_nTypeId;
    CAmazonSCOptions m_options;
    DECLARE_MESSAGE_MAP()

private:
    void UpdateControls();
};
