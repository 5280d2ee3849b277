// CSKUMappingDlg: the "SKU mapping" dialog (293): one SKU map's order type,
// SKU, comment, website item id and website connection.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

class CSKUMappingDlg : public CDialog {
public:
    explicit CSKUMappingDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls();
    void OnWebsiteConnection();
    // The SKU, comment, item id and connection of a map of the product whose SKU contains the SKU typed.
    void OnFind();

    CComboBox m_types;
    CColourLabel m_label;
    CString m_strConnection, m_strComment, m_strItem, m_strSKU;
    int m_nType = 1;  // 1-based import type

    DECLARE_MESSAGE_MAP()
};
