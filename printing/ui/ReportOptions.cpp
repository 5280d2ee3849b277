// CReportOptions: the "Reports" page of the options sheet (dialog 216).
#include "printing/ui/ReportOptions.h"

#include "connectors/shopfiles/ExportFieldGroups.h"
#include "core/ErrorReport.h"
#include "core/IniFile.h"
#include "platform/Printers.h"
#include "printing/ui/ReportsPageResources.h"
#include "views/OptionsSheetState.h"

namespace {

const int kPrinterCombos[] = {IDC_RP_PICKING_PRINTER, IDC_RP_SALES_PRINTER, IDC_RP_STOCK_PRINTER,
                              IDC_RP_PROFIT_PRINTER};
const int kAutoCloseBoxes[] = {IDC_RP_PICKING_AUTO_CLOSE, IDC_RP_SALES_AUTO_CLOSE, IDC_RP_STOCK_AUTO_CLOSE,
                               IDC_RP_PROFIT_AUTO_CLOSE};

}  // namespace

BEGIN_MESSAGE_MAP(CReportOptions, CPropertyPage)
ON_COMMAND_RANGE(IDC_RP_PICKING_ORDERS, IDC_RP_PICKING_IMAGES, OnStateClicked)
ON_COMMAND_RANGE(IDC_RP_PICK_SORT_SKU, IDC_RP_PICK_SORT_LIST, OnStateClicked)
END_MESSAGE_MAP()

CReportOptions::CReportOptions() : CPropertyPage(IDD_REPORTS_PAGE) { RegisterReportsPageResources(); }

void CReportOptions::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    for (int r = 0; r < CReportsSettings::kReportCount; ++r) {
        DDX_Control(dx, kPrinterCombos[r], m_printers[r]);
        DDX_CBString(dx, kPrinterCombos[r], m_settings.m_strPrinter[r]);
        int check = m_settings.m_bAutoClose[r] ? 1 : 0;
        DDX_Check(dx, kAutoCloseBoxes[r], check);
        m_settings.m_bAutoClose[r] = check != 0;
    }
    DDX_Control(dx, IDC_RP_SALES_GROUPING, m_grouping);
    DDX_Radio(dx, IDC_RP_PICK_SORT_SKU, m_settings.m_nPickingSortBy);
    DDX_Radio(dx, IDC_RP_STOCK_SORT_SKU, m_settings.m_nStockSortBy);
    DDX_Check(dx, IDC_RP_SUPPLIER_PAGE_BREAK, m_settings.m_nSupplierPageBreak);
    DDX_Check(dx, IDC_RP_PICKING_ORDERS, m_bPickingIncludeOrders);
    DDX_Check(dx, IDC_RP_PICKING_TIME, m_bPickingIncludeTime);
    DDX_Check(dx, IDC_RP_PICKING_IMAGES, m_bPickingListIncludeImages);
    DDX_Check(dx, IDC_RP_SELECT_SUPPLIER, m_bPickingListSelectSupplier);
    DDX_Check(dx, IDC_RP_GROUP_BY_SKU, m_bPickingListGroupBySKU);
    DDX_Check(dx, IDC_RP_PICKING_COMPACT, m_bPickingCompact);
    DDX_Check(dx, IDC_RP_SALES_ORDERS, m_bSalesIncludeOrders);
    DDX_Check(dx, IDC_RP_SALES_TIME, m_bSalesIncludeTime);
    DDX_Check(dx, IDC_RP_PROFIT_PRODUCTS, m_bProfitIncludeOrders);
    DDX_Check(dx, IDC_RP_PROFIT_PANDP, m_bProfitIncludePandP);
}

BOOL CReportOptions::OnInitDialog() {
    try {
        CPropertyPage::OnInitDialog();
        GetDlgItem(IDC_RP_PICKING_COMPACT)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_RP_PROFIT_PANDP)->ShowWindow(SW_HIDE);
        CStringArray names;
        EnumPrinterNames(names);
        for (int r = 0; r < CReportsSettings::kReportCount; ++r) {
            for (int i = 0; i < names.GetSize(); ++i) m_printers[r].AddString(names[i]);
            const int at = m_printers[r].FindStringExact(-1, m_settings.m_strPrinter[r]);
            m_printers[r].SetCurSel(at < 0 && names.GetSize() > 0 ? 0 : at);
        }
        FillGroupings();
        UpdateControlStates();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CReportOptions::FillGroupings() {
    m_grouping.ResetContent();
    m_groupTexts.clear();
    m_groupSql.clear();
    m_grouping.SetItemData(m_grouping.AddString(TVLO_NO_SALES_GROUPING), 0);
    int selected = 0;
    CIniCache fields("QW_TarvelloOrderFields.ini");
    for (long n = 1;; ++n) {
        CString section, id;
        section.Format("Field%ld", n);
        if (!fields.GetString(section, "ID", id) || id.IsEmpty()) break;
        int filterType = 1, fieldClass = 1;
        fields.GetInt(section, "FilterType", filterType, 1);
        fields.GetInt(section, "Class", fieldClass, 1);
        if (filterType != 1 || fieldClass == 11) continue;
        CString name, sql;
        fields.GetString(section, "Name", name);
        fields.GetString(section, "FieldSQL", sql);
        CString text;
        text.Format("%s :: %s", ExportFieldGroupName(fieldClass).GetString(), name.GetString());
        m_groupTexts.push_back(text);
        m_groupSql.push_back(sql);
        const int entry = m_grouping.AddString(text);
        m_grouping.SetItemData(entry, m_groupTexts.size());
        if (text == m_strSalesGroupingName) selected = entry;
    }
    m_grouping.SetCurSel(selected);
}

BOOL CReportOptions::OnSetActive() {
    g_nOptionsLastActivePage = m_nPageNumber;
    return CPropertyPage::OnSetActive();
}

void CReportOptions::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        m_settings.Save();
        const int entry = m_grouping.GetCurSel();
        if (entry >= 0) {
            const size_t at = m_grouping.GetItemData(entry);
            if (at < 1 || at > m_groupTexts.size()) {
                m_strSalesGroupingName = TVLO_NO_SALES_GROUPING;
                m_strSalesGroupingSQL.Empty();
            } else {
                m_strSalesGroupingName = m_groupTexts[at - 1];
                m_strSalesGroupingSQL = m_groupSql[at - 1];
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    CPropertyPage::OnOK();
}

void CReportOptions::UpdateControlStates() {
    auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    GetDlgItem(IDC_RP_PICKING_TIME)->EnableWindow(checked(IDC_RP_PICKING_ORDERS));
    GetDlgItem(IDC_RP_SALES_TIME)->EnableWindow(checked(IDC_RP_SALES_ORDERS));
    GetDlgItem(IDC_RP_SUPPLIER_PAGE_BREAK)->EnableWindow(checked(IDC_RP_STOCK_SORT_SUPPLIER));
    GetDlgItem(IDC_RP_SELECT_SUPPLIER)->EnableWindow(checked(IDC_RP_PICK_SORT_SUPPLIER));
    GetDlgItem(IDC_RP_GROUP_BY_SKU)
        ->EnableWindow(checked(IDC_RP_PICK_SORT_BIN_TEXT) || checked(IDC_RP_PICK_SORT_BIN_NUMBER) ||
                       checked(IDC_RP_PICK_SORT_SUPPLIER));
}
