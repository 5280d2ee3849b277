// CReportOptions: the "Reports" page of the options sheet (dialog 216): the
// summary reports' printers, sorts and grouping, and report options of the
// main window that it copies in and out.
#pragma once

#include <vector>

#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertyPage.h"
#include "printing/ReportsSettings.h"

#define TVLO_NO_SALES_GROUPING " Don't group orders"

class CReportOptions : public CPropertyPage {
public:
    // Reads the page's own settings, once.
    CReportOptions();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    // Writes the own settings and takes the grouping of the selected entry.
    void OnOK() override;
    void UpdateControlStates();
    void OnStateClicked(UINT) { UpdateControlStates(); }

    CReportsSettings m_settings;
    // The main window's values shown on the page.
    int m_bPickingIncludeOrders = 0, m_bPickingIncludeTime = 0, m_bPickingListIncludeImages = 0;
    int m_bPickingListSelectSupplier = 0, m_bPickingListGroupBySKU = 0, m_bPickingCompact = 0;
    int m_bSalesIncludeOrders = 0, m_bSalesIncludeTime = 0, m_bProfitIncludeOrders = 0, m_bProfitIncludePandP = 0;
    CString m_strSalesGroupingName, m_strSalesGroupingSQL;
    int m_nPageNumber = 0;

    CComboBox m_printers[CReportsSettings::kReportCount];
    CComboBox m_grouping;

private:
    void FillGroupings();
    // The order fields' display texts and expressions, one pair per grouping entry after the first.
    std::vector<CString> m_groupTexts, m_groupSql;

    DECLARE_MESSAGE_MAP()
};
