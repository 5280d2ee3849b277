// CAddStock: the "Add Stock" dialog that adds stock to (or takes it from) one
// product found by its SKU or EAN, shows its level and finds it.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "database/DatabaseConnection.h"

class CDBProductDetails;

class CAddStock : public CDialogBase {
public:
    // product: the opener's current product row, or none.
    explicit CAddStock(const CDBProductDetails* product = nullptr, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnCodeKillFocus();
    void OnShowCurrentStock();
    void OnFind();
    void OnAddStock();
    void OnUpdateProductDetails();
    void UpdateButtons();
    // The live product by its id when known, else by the identifier; -1 when none.
    long LookUpProduct(const char* column = "nID");

    int m_nType = 0;
    CString m_strIdentifier, m_strProductName, m_strStockToAdd, m_strCurrentStock;
    int m_bShowLevel = 0;
    int m_bUpdateWebsites = 0;
    long m_nProductId = -1;
    // Stock was added (or the product sheet saved): read by the opener.
    bool m_bChanged = false;

    DECLARE_MESSAGE_MAP()

private:
    CDatabaseConnection m_connection;
    CColourLabel m_hint;
    long m_nOpenerProductId = -1;
    CString m_strOpenerSku, m_strOpenerEan;
};
