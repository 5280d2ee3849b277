// CEbayOptions: the options dialog (217) of an eBay import type.
#pragma once

#include "connectors/ebay/EbayOptionsSettings.h"
#include "core/ui/ColourLabel.h"
#include "platform/ui/Dialog.h"

class CEbayOptions : public CDialog {
public:
    // taxSplitAllowed: the Import Orders dialog's "Split TAX out at &:" (it only enables controls).
    CEbayOptions(bool taxSplitAllowed, long importTypeId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Writes the settings once the three custom field numbers lie in 1 to 50.
    void OnOK() override;
    void UpdateControls();
    void OnTaxTakenChanged();

    bool m_bTaxSplitAllowed;
    long m_nTypeId;
    CEbayOptionsSettings m_settings;
    CColourLabel m_notes[3];
    DECLARE_MESSAGE_MAP()
};
