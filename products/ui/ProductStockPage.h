// CProductStockPage: the product sheet's Stock page (224): cost prices,
// suppliers, stock control, stock levels and how the reorder level is
// calculated.
#pragma once

#include "products/ui/ProductSheet.h"

class CProductStockPage : public CProductPage {
public:
    explicit CProductStockPage(COurPages& sheet);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void Save(CProductRecord& record) override;
    void UpdateControls();

    void OnUseStockControl();
    void OnFind1() { FindSupplier(m_strSupplier[0]); }
    void OnFind2() { FindSupplier(m_strSupplier[1]); }
    void OnFind3() { FindSupplier(m_strSupplier[2]); }
    void OnCalculateNow();
    void OnViewStockLog();
    void OnUpdateWebsitesWithProductStockLevel();

    CString m_strCost, m_strShipCost, m_strPackSize, m_strBin, m_strSupplier[3], m_strCurrent, m_strReorder,
        m_strMinimum, m_strOutOfStock, m_strAllocated, m_strLeadTime, m_strPackReorder, m_strDisplayMax,
        m_strReorderDays, m_strCalcDays;
    int m_bUseStockControl = 0, m_bFromComponents = 0, m_bAutoReorder = 0, m_bAddLeadTime = 0, m_bLogStock = 0;
    int m_nCalcMode = 0;

    DECLARE_MESSAGE_MAP()

private:
    // The supplier whose buyer id contains the text: taken when it is the only one, else chosen in the manager.
    void FindSupplier(CString& supplier);
};
