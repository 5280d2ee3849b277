// CInterspireOptions: the options dialog (263) of a Bigcommerce/Interspire import type.
#pragma once

#include "connectors/shopfiles/InterspireOptionsSettings.h"
#include "platform/ui/Dialog.h"

class CInterspireOptions : public CDialog {
public:
    // optionsEnabled: the Import Orders dialog's "Split TAX out at &:" (it only enables controls).
    CInterspireOptions(bool optionsEnabled, long importTypeId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void UpdateControls();

    bool m_bOptionsEnabled;
    long m_nTypeId;
    CInterspireOptionsSettings m_settings;
    DECLARE_MESSAGE_MAP()
};
