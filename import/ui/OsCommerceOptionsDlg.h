// COsCommerceOptions: the options dialog of an osCommerce/CRE Loaded import type.
#pragma once

#include "import/OsCommerceImport.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"

class COsCommerceOptions : public CDialog {
public:
    COsCommerceOptions(long importTypeId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    long m_nTypeId;
    COsCommerceSettings m_settings;
    CEdit m_paidStatus;
    CComboBox m_taxModel;
};
