// The bulk dialogs of the product manager: "Update Products Stock Details"
// (255), which also edits the stock defaults of new products, and "Update
// Products TAX/VAT Details" (257).
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/Dialog.h"

class CUpdateStockDetailsDlg : public CDialog {
public:
    // ids: comma list of product ids; empty for every product.
    explicit CUpdateStockDetailsDlg(const CString& ids, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Stores every value shown as the stock defaults, then closes.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUpdateProducts();
    void OnChange();
    void UpdateControls();

    CString m_strIds;
    bool m_bUpdated = false;
    // The ticks, then the values, in the order of UpdateStockSettings.
    int m_bTickUseStock = 0, m_bTickFromComponents = 0, m_bTickAutoReorder = 0, m_bTickReorder = 0, m_bTickMinimum = 0,
        m_bTickOutOfStock = 0, m_bTickLeadTime = 0, m_bTickPackReorder = 0, m_bTickReorderDays = 0,
        m_bTickCalculation = 0, m_bTickDisplayMax = 0, m_bTickLogStock = 0;
    int m_bUseStock = 0, m_bFromComponents = 0, m_bAutoReorder = 0, m_nCalcMode = 0, m_bAddLeadTime = 0,
        m_bLogStock = 0;
    CString m_strReorder, m_strMinimum, m_strOutOfStock, m_strLeadTime, m_strPackReorder, m_strReorderDays,
        m_strCalcDays, m_strDisplayMax;
    CColourLabel m_count;

    DECLARE_MESSAGE_MAP()
};

class CUpdateVATDetailsDlg : public CDialog {
public:
    explicit CUpdateVATDetailsDlg(const CString& ids, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Stores the rates, the percentage and the direction, then closes.
    void OnOK() override;
    void OnUpdateTaxVatRate();
    void OnCalculatePriceAdjustment();
    void OnUpdatePricesAndTaxVatRate();

    CString m_strIds;
    bool m_bUpdated = false;
    CString m_strRate, m_strOldRate, m_strNewRate, m_strPercentage;
    int m_nDirection = 1;  // 0 increase, 1 decrease
    CColourLabel m_count, m_texts[3];

    DECLARE_MESSAGE_MAP()
};

// "All Products will be updated", or "%ld Product%s will be updated" for the ids of the list.
CString ProductsToUpdateText(const CString& ids);
