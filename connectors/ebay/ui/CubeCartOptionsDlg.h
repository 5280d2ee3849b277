// CCubeCartOptions: the options dialog (218) of a CubeCart import type.
#pragma once

#include "connectors/ebay/EbayOptionsSettings.h"
#include "core/ui/TaxSplitOptionsDlg.h"

class CCubeCartOptions : public CTaxSplitOptionsDlg {
public:
    // taxSplitAllowed: the Import Orders dialog's "Split TAX out at &:" (it only enables controls).
    CCubeCartOptions(bool taxSplitAllowed, long importTypeId, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;

    CCubeCartOptionsSettings m_settings;

protected:
    void SaveSettings() override { m_settings.Save(m_nTypeId); }
};
