// CGenerateSuppliers: the Generate Suppliers from SKUs dialog (252): how a
// supplier id is found in a SKU, a preview of the suppliers found, and
// whether the products take them.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/ui/ListBox.h"
#include "products/SupplierGeneration.h"

class CGenerateSuppliers : public CDialogBase {
public:
    // Reads the settings of section "\Suppliers".
    explicit CGenerateSuppliers(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Both store the settings as shown first.
    void OnOK() override;
    void OnCancel() override;
    void OnPreview();
    void RefreshControls();
    // Builds m_found from the current site's products by the current settings;
    // the supplier list.
    const CStringArray& GenerateList();

    int m_nRule;
    int m_nChars;
    CString m_strLookFor;
    int m_bUpdateProducts;
    int m_bOverwrite;
    CListBox m_list;
    GeneratedSuppliers m_found;

    DECLARE_MESSAGE_MAP()

private:
    bool StoreSettings();
};
