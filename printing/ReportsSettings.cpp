// CReportsSettings: the summary reports' own settings of the Reports page.
#include "printing/ReportsSettings.h"

#include "core/PrinterSettings.h"
#include "core/RegistryKey.h"

// Keeps the printer, auto close and sort choices of the summary reports in registry values, one
// section per report. Load and Save walk the same report numbers and take each section from
// Section, so the value names in the two must stay identical or a saved choice is not found again.
// The enum order in the header must match the order of the section table: kStock is 2 and gives
// "\Product", while 4 or -1 gives an empty string.
const char* CReportsSettings::Section(int report) {
    static const char* const kSections[] = {"\\PickingList", "\\Sales", "\\Product", "\\Profit"};
    return report >= 0 && report < kReportCount ? kSections[report] : "";
}

void CReportsSettings::Load() {
    CRegistryKey reg;
    for (int r = 0; r < kReportCount; ++r) {
        // The member holds what GetPrinterNameOrFirst returned, and that name, not the raw stored
        // one, is what Save writes back.
        m_strPrinter[r] = GetPrinterNameOrFirst(reg.ReadString(REG_PRODUCT_TVLO, Section(r), "ReportPrinter", ""));
        m_bAutoClose[r] = reg.ReadBool(REG_PRODUCT_TVLO, Section(r), "DisMissPrintDialog", true);
    }
    m_nPickingSortBy = reg.ReadInt(REG_PRODUCT_TVLO, Section(kPickingList), "ReportsSortBy", 0);
    m_nStockSortBy = reg.ReadInt(REG_PRODUCT_TVLO, Section(kStock), "ReportsSortBy", 0);
    m_nSupplierPageBreak = reg.ReadInt(REG_PRODUCT_TVLO, Section(kStock), "ReportsSupplierPageBreak", 0);
}

void CReportsSettings::Save() const {
    CRegistryKey reg;
    for (int r = 0; r < kReportCount; ++r) {
        reg.WriteString(REG_PRODUCT_TVLO, Section(r), "ReportPrinter", m_strPrinter[r]);
        reg.WriteBool(REG_PRODUCT_TVLO, Section(r), "DisMissPrintDialog", m_bAutoClose[r]);
    }
    // The picking list and the stock report use the same value name for their sorts; only the
    // section keeps them apart.
    reg.WriteInt(REG_PRODUCT_TVLO, Section(kPickingList), "ReportsSortBy", m_nPickingSortBy);
    reg.WriteInt(REG_PRODUCT_TVLO, Section(kStock), "ReportsSortBy", m_nStockSortBy);
    reg.WriteInt(REG_PRODUCT_TVLO, Section(kStock), "ReportsSupplierPageBreak", m_nSupplierPageBreak);
}
