// CRakutenOptions: the options dialog of a Rakuten import type.
#pragma once

#include "core/ui/ColourLabel.h"
#include "import/RakutenImport.h"
#include "platform/ui/Dialog.h"

class CRakutenOptions : public CDialog {
public:
    CRakutenOptions(bool taxSplitEnabled, long importTypeId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnSplitTax() { ApplyEnabling(); }
    void OnDontSplitTax() { ApplyEnabling(); }
    void OnStatusFilterClicked() { ApplyEnabling(); }

    bool m_bTaxSplitEnabled;
    long m_nTypeId;
    CRakutenSettings m_settings;
    CColourLabel m_note;
    DECLARE_MESSAGE_MAP()

private:
    void ApplyEnabling();
};
