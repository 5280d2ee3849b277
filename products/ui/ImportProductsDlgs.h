// The product import dialogs: CImportProducts (234, or 6292 when imported
// products are linked by SKU) for a product file, and
// CImportProductsFromOrders (236) for products made from order lines.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "platform/ui/ComboBox.h"

class CImportProducts : public CDialogBase {
public:
    // choice: 0 only new products, 1 overwrite by SKU, 2 overwrite by ID (-1
    // reads as 1, and so does 2 in the linking variant).
    CImportProducts(int orderType, const CString& file, int choice, bool updateExisting, bool linking,
                    const CString& fileHeaders, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnOptionClicked();
    void UpdateControls();

    int m_nType;
    CString m_strFile;
    CString m_strHeaders;
    int m_nChoice;
    int m_bUpdate;
    bool m_bLinking;
    CComboBox m_type;
    CColourLabel m_note;

    DECLARE_MESSAGE_MAP()
};

class CImportProductsFromOrders : public CDialog {
public:
    // Reads the last confirmed values.
    explicit CImportProductsFromOrders(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Stores the four values and closes.
    void OnOK() override;
    void OnAddToGroup();
    void OnAutoSku();
    void UpdateControls();
    // What the products are made with: empty when its box is clear.
    CString FirstSku() const { return m_bAutoSku ? m_strFirstSku : CString(); }
    CString Group() const { return m_bAddToGroup ? m_strGroup : CString(); }

    int m_bAutoSku;
    int m_bAddToGroup;
    CString m_strFirstSku;
    CString m_strGroup;
    CColourLabel m_label;

    DECLARE_MESSAGE_MAP()
};
