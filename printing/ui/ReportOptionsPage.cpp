// CReportOptionsPage: a document's print options page (dialog 140).
#include "printing/ui/ReportOptionsPage.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "platform/File.h"
#include "platform/Printers.h"
#include "platform/ui/FileDialog.h"
#include "printing/ui/ReportOptionsResources.h"
#include "views/OptionsSheetState.h"

namespace {

const char* const kRoutes[] = {"Windows", "Microsoft Internet Explorer", "Microsoft Edge", "Google Chrome"};

// A check box over a boolean of the record.
void DDX_CheckBool(CDataExchange* dx, int id, bool& value) {
    int check = value ? 1 : 0;
    DDX_Check(dx, id, check);
    value = check != 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CReportOptionsPage, CPropertyPage)
ON_COMMAND_RANGE(IDC_RO_PAPER_STANDARD, IDC_RO_PAPER_OTHER, OnPaperType)
ON_CBN_SELCHANGE(IDC_RO_REPORT, OnReportChanged)
ON_CBN_SELCHANGE(IDC_RO_PRINT_ROUTE, ArrangeControls)
ON_EN_CHANGE(IDC_RO_TEMPLATE, ArrangeControls)
ON_BN_CLICKED(IDC_RO_BATCHES, ArrangeControls)
ON_BN_CLICKED(IDC_RO_USE_SUPPLIERS, ArrangeControls)
ON_BN_CLICKED(IDC_RO_BROWSE_TEMPLATE, OnBrowseTemplate)
ON_BN_CLICKED(IDC_RO_CHANGE_LAYOUT, OnChangeLayout)
ON_BN_CLICKED(IDC_RO_HIGHLIGHT_CODE, OnEditHighlightCode)
ON_BN_CLICKED(IDC_RO_PER_SITE, OnPerSite)
END_MESSAGE_MAP()

CReportOptionsPage::CReportOptionsPage(const CReportPrintOptions& options)
    : CPropertyPage(IDD_REPORT_OPTIONS, options.m_strDocument + " Options"), m_options(options) {
    RegisterReportOptionsResources();
}

void CReportOptionsPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    CReportPrintOptions& o = m_options;
    DDX_Control(dx, IDC_RO_PRINTER, m_printers);
    DDX_Control(dx, IDC_RO_PRINT_ROUTE, m_routes);
    DDX_Control(dx, IDC_RO_REPORT, m_reports);
    DDX_Control(dx, IDC_RO_SUPPLIER_TO_USE, m_suppliers);
    DDX_Control(dx, IDC_RO_NOTE, m_note);
    DDX_Control(dx, IDC_RO_PAPER_LINK, m_link);
    // The per-site switch changes only through OnPerSite.
    if (!dx->m_bSaveAndValidate) CheckDlgButton(IDC_RO_PER_SITE, o.m_bUseDifferentReport ? BST_CHECKED : 0);
    DDX_CBString(dx, IDC_RO_PRINTER, o.m_strPrinter);
    DDX_CBIndex(dx, IDC_RO_PRINT_ROUTE, o.m_nPrintMode);
    DDX_Text(dx, IDC_RO_TEMPLATE, o.m_strTemplate);
    DDX_Radio(dx, IDC_RO_PAPER_STANDARD, o.m_nPaperType);
    DDX_CheckBool(dx, IDC_RO_AUTO_CLOSE, o.m_bDismissPrintDialog);
    DDX_CheckBool(dx, IDC_RO_ONLY_NOT_PRINTED, o.m_bPrintIfNotPrinted);
    DDX_CheckBool(dx, IDC_RO_INK_SAVER, o.m_bInkSaver);
    DDX_CheckBool(dx, IDC_RO_HIGHLIGHT_QTY, o.m_bHighlightQty);
    DDX_Text(dx, IDC_RO_PAGE_WIDTH, o.m_nPageWidth);
    DDX_Text(dx, IDC_RO_MESSAGE_HEIGHT, o.m_nMessageHeight);
    DDX_Text(dx, IDC_RO_HEADER_HEIGHT, o.m_nHeaderHeight);
    DDX_CheckBool(dx, IDC_RO_BATCHES, o.m_bOutputToPrinterEnabled);
    DDX_Text(dx, IDC_RO_BATCH_PAGES, o.m_nOutputToPrinter);
    DDV_MinMaxInt(dx, o.m_nOutputToPrinter, 1, 10000);
    DDX_Text(dx, IDC_RO_COPIES, o.m_nCopies);
    DDV_MinMaxInt(dx, o.m_nCopies, 1, 100);
    DDX_CheckBool(dx, IDC_RO_USE_REPRINT, o.m_bUseReprint);
    DDX_CheckBool(dx, IDC_RO_USE_HEADER, o.m_bUseHeader);
    DDX_CheckBool(dx, IDC_RO_USE_SUPPLIERS, o.m_bUseSuppliers);
    DDX_CBString(dx, IDC_RO_SUPPLIER_TO_USE, o.m_strSupplierToUse);
    DDX_CheckBool(dx, IDC_RO_REVERSE, o.m_bReversePrint);
    DDX_Check(dx, IDC_RO_RETAIL_VALUES, m_bRetailValues);
    DDX_Check(dx, IDC_RO_INVOICE_AND_PACKING, m_bInvoiceAndPackingList);
}

BOOL CReportOptionsPage::OnInitDialog() {
    try {
        CPropertyPage::OnInitDialog();
        CStringArray names;
        EnumPrinterNames(names);
        for (int i = 0; i < names.GetSize(); ++i) m_printers.AddString(names[i]);
        for (const char* route : kRoutes) m_routes.AddString(route);
        for (const char* n : {"1", "2", "3"}) m_suppliers.AddString(n);
        m_note.SetBackgroundColour(RGB(255, 255, 151), true);
        m_link.SetLink(GetProgramFilePath(TVLO_LABEL_STATIONERY_HELP));
        const CString& document = m_options.m_strDocument;
        GetDlgItem(IDC_RO_PAPER_AVERY)->EnableWindow(HasFileTemplate(document, kPaperAvery));
        GetDlgItem(IDC_RO_PAPER_OTHER)->EnableWindow(HasFileTemplate(document, kPaperOther));
        UpdateData(FALSE);
        // The loaded printer, else the first one; supplier n as entry n - 1.
        const int printer = m_printers.FindStringExact(-1, m_options.m_strPrinter);
        m_printers.SetCurSel(printer < 0 ? 0 : printer);
        const int supplier = atoi(m_options.m_strSupplierToUse);
        m_suppliers.SetCurSel(supplier >= 1 && supplier <= 3 ? supplier - 1 : 0);
        FillReports();
        ArrangeControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

BOOL CReportOptionsPage::OnSetActive() {
    g_nOptionsLastActivePage = m_nPageNumber;
    return CPropertyPage::OnSetActive();
}

void CReportOptionsPage::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        m_options.Save();
    } catch (...) {
        ReportCurrentException();
    }
    CPropertyPage::OnOK();
}

void CReportOptionsPage::FillReports() {
    m_reports.ResetContent();
    m_choices = ListReportChoices(m_options.m_strDocument, m_options.m_nPaperType);
    int selected = 0;
    for (size_t i = 0; i < m_choices.size(); ++i) {
        m_reports.AddString(m_choices[i].name);
        if (m_choices[i].name == m_options.m_strOtherTemplate) selected = static_cast<int>(i);
    }
    if (!m_choices.empty()) m_reports.SetCurSel(selected);
}

void CReportOptionsPage::UseSelectedReport() {
    const int selected = m_reports.GetCurSel();
    if (selected < 0 || selected >= static_cast<int>(m_choices.size())) return;
    m_options.m_strTemplate = "Templates\\" + m_choices[static_cast<size_t>(selected)].file;
    m_options.m_strOtherTemplate = m_choices[static_cast<size_t>(selected)].name;
}

void CReportOptionsPage::OnPaperType(UINT) {
    UpdateData(TRUE);
    FillReports();
    UseSelectedReport();
    UpdateData(FALSE);
    ArrangeControls();
}

void CReportOptionsPage::OnReportChanged() {
    UpdateData(TRUE);
    UseSelectedReport();
    UpdateData(FALSE);
    ArrangeControls();
}

void CReportOptionsPage::OnBrowseTemplate() {
    UpdateData(TRUE);
    CString start = m_options.m_strTemplate.IsEmpty() ? CString() : m_options.GetTemplatePath();
    CFileDialog chooser(FALSE, nullptr, start.IsEmpty() ? nullptr : static_cast<const char*>(start), OFN_PATHMUSTEXIST,
                        "Html Files (*.html)|*.html|All Files (*.*)|*.*|", this);
    if (chooser.DoModal() != IDOK) return;
    // Only the file's name is kept: templates live in the site's "Templates" folder.
    m_options.m_strTemplate = "Templates\\" + GetFileNameFromPath(chooser.GetPathName());
    UpdateData(FALSE);
    ArrangeControls();
}

void CReportOptionsPage::OnChangeLayout() {
    UpdateData(TRUE);
    const CString path = m_options.GetTemplatePath();
    if (!PathFileExists(path)) {
        AfxMessageBox("The template does not exist", MB_ICONEXCLAMATION);
        return;
    }
    CProgramsToRunDlg(path, "ReqPrintEditor", "Select program to edit the printed page", DesktopTextEditor(), this)
        .DoModal();
}

void CReportOptionsPage::OnEditHighlightCode() {
    try {
        UpdateData(TRUE);
        // Made exclusively, so two programs never share the file.
        const CString file = CreateUniqueFile(GetProgramFilePath("_htmlXXXXXX"), 0);
        if (file.IsEmpty()) return;
        if (!WriteFileText(file, m_options.m_strHighlightCode)) return;
        CProgramsToRunDlg(file, "ReportHtmlEdit", "Select program to edit the HTML", DesktopTextEditor(), this)
            .DoModal();
        m_options.m_strHighlightCode = ReadFileText(file);
    } catch (...) {
        ReportCurrentException();
    }
}

void CReportOptionsPage::OnPerSite() {
    UpdateData(TRUE);
    m_options.SetUseDifferentReport(IsDlgButtonChecked(IDC_RO_PER_SITE) == BST_CHECKED);
    UpdateData(FALSE);
    FillReports();
    ArrangeControls();
}

void CReportOptionsPage::ArrangeControls() {
    const CString& document = m_options.m_strDocument;
    const bool purchaseOrder = document == "Purchase Order";
    GetDlgItem(IDC_RO_CHANGE_LAYOUT)->EnableWindow(!GetDlgItemTextString(IDC_RO_TEMPLATE).IsEmpty());
    const bool batches = IsDlgButtonChecked(IDC_RO_BATCHES) == BST_CHECKED;
    GetDlgItem(IDC_RO_BATCH_PAGES)->EnableWindow(batches);
    GetDlgItem(IDC_RO_BATCH_PAGES_LABEL)->EnableWindow(batches);
    GetDlgItem(IDC_RO_USE_REPRINT)->ShowWindow(document == "Invoice" || document == "Packing List" ? SW_SHOW : SW_HIDE);
    const bool suppliers = IsDlgButtonChecked(IDC_RO_USE_SUPPLIERS) == BST_CHECKED;
    for (int id : {IDC_RO_USE_SUPPLIERS, IDC_RO_SUPPLIER_LABEL, IDC_RO_SUPPLIER_TO_USE})
        GetDlgItem(id)->ShowWindow(purchaseOrder ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_RO_SUPPLIER_LABEL)->EnableWindow(suppliers);
    GetDlgItem(IDC_RO_SUPPLIER_TO_USE)->EnableWindow(suppliers);
    GetDlgItem(IDC_RO_INVOICE_AND_PACKING)->ShowWindow(purchaseOrder ? SW_HIDE : SW_SHOW);
    CString report;
    if (m_reports.GetCurSel() >= 0) m_reports.GetLBText(m_reports.GetCurSel(), report);
    GetDlgItem(IDC_RO_PAPER_LINK)
        ->ShowWindow(report.Find("(AP4)") >= 0 || report.Find("(CL1)") >= 0 ? SW_HIDE : SW_SHOW);
    m_printers.EnableWindow(m_routes.GetCurSel() <= 0);
}
