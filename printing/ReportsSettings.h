// CReportsSettings: the Reports page's own settings of the four summary
// reports (picking list, sales, stock, profit): printer, auto close and sorts.
#pragma once

#include "platform/CString.h"

class CReportsSettings {
public:
    enum Report { kPickingList = 0, kSales, kStock, kProfit, kReportCount };

    // Reads them (the printers through GetPrinterNameOrFirst).
    CReportsSettings() { Load(); }
    void Load();
    void Save() const;
    // "\PickingList", "\Sales", "\Product", "\Profit".
    static const char* Section(int report);

    CString m_strPrinter[kReportCount];
    bool m_bAutoClose[kReportCount] = {true, true, true, true};
    int m_nPickingSortBy = 0;  // 0 to 7, as the picking list's "ReportsSortBy"
    int m_nStockSortBy = 0;    // 0 by SKU, 1 by supplier
    int m_nSupplierPageBreak = 0;
};
