// CInterspireOptions: the options dialog (263) of a Bigcommerce/Interspire import type.
#pragma once

#include "connectors/shopfiles/InterspireOptionsSettings.h"
#include "core/ui/TaxSplitOptionsDlg.h"

class CInterspireOptions : public CTaxSplitOptionsDlg {
public:
    // optionsEnabled: the Import Orders dialog's "Split TAX out at &:" (it only enables controls).
    CInterspireOptions(bool optionsEnabled, long importTypeId, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;

    CInterspireOptionsSettings m_settings;

protected:
    void SaveSettings() override { m_settings.Save(m_nTypeId); }
};
