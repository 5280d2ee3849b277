// CCubeCartOptions: the options dialog (218) of a CubeCart import type.
#pragma once

#include "connectors/ebay/EbayOptionsSettings.h"
#include "platform/ui/Dialog.h"

class CCubeCartOptions : public CDialog {
public:
    // taxSplitAllowed: the Import Orders dialog's "Split TAX out at &:" (it only enables controls).
    CCubeCartOptions(bool taxSplitAllowed, long importTypeId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void UpdateControls();

    bool m_bTaxSplitAllowed;
    long m_nTypeId;
    CCubeCartOptionsSettings m_settings;
    DECLARE_MESSAGE_MAP()
};
