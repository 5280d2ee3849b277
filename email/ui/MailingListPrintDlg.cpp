// Dialog 142, "Printing": the people of the mailing-list preview as label
// sheets, envelopes or a report, with a campaign message.
#include "email/ui/MailingListPrintDlg.h"

#include "core/ErrorReport.h"
#include "core/PrinterSettings.h"
#include "database/DatabaseConnection.h"
#include "email/ui/MailingListSheetResources.h"
#include "mainwindow/CommandDispatcher.h"
#include "platform/ui/ListCtrl.h"

// Prints or previews the rows of a list control that it is given, and shows the printer stored for
// the chosen template. Each button handler first reads the controls into the members, because the
// enabled controls and the printer text follow from the members. PrintList turns the rows into a
// set of order numbers and passes them to the report as a condition.
BEGIN_MESSAGE_MAP(CMailingListPrintDlg, CDialog)
ON_BN_CLICKED(IDC_MLP_PREVIEW, OnPreview)
ON_BN_CLICKED(IDC_MLP_PRINT, OnPrint)
ON_BN_CLICKED(IDC_MLP_LABEL_SHEETS, OnTypeChanged)
ON_BN_CLICKED(IDC_MLP_ENVELOPES, OnTypeChanged)
ON_BN_CLICKED(IDC_MLP_REPORT, OnTypeChanged)
ON_BN_CLICKED(IDC_MLP_8_PER_SHEET, OnSizeChanged)
ON_BN_CLICKED(IDC_MLP_16_PER_SHEET, OnSizeChanged)
ON_BN_CLICKED(IDC_MLP_C4, OnSizeChanged)
ON_BN_CLICKED(IDC_MLP_C5, OnSizeChanged)
ON_BN_CLICKED(IDC_MLP_C6, OnSizeChanged)
ON_BN_CLICKED(IDC_MLP_DEFAULT, OnDefault)
ON_BN_CLICKED(IDC_MLP_SELECT, OnSelect)
END_MESSAGE_MAP()

CMailingListPrintDlg::CMailingListPrintDlg(CWnd* opener, CListCtrl* list)
    : CDialog(IDD_ML_PRINTING, nullptr), m_pOpener(opener), m_pList(list) {
    RegisterMailingListSheetResources();
    try {
        LoadSettings();
        m_strPrinter = GetPrinterText();
    } catch (...) {
        ReportCurrentException();
    }
}

CString CMailingListPrintDlg::GetPrinterText() const { return CPrinterSettings().GetSummary(GetTemplateName()); }

void CMailingListPrintDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_MLP_PRINTER, m_strPrinter);
    DDX_Text(dx, IDC_MLP_MESSAGE, m_strCampaignMessage);
    DDX_Radio(dx, IDC_MLP_LABEL_SHEETS, m_nPrintType);
    DDX_Radio(dx, IDC_MLP_8_PER_SHEET, m_nLabels);
    DDX_Radio(dx, IDC_MLP_C4, m_nEnvelopeSize);
    if (dx->m_bSaveAndValidate) {
        // A radio group with nothing chosen reads as its first choice.
        for (int* radio : {&m_nPrintType, &m_nLabels, &m_nEnvelopeSize})
            if (*radio < 0) *radio = 0;
    }
}

BOOL CMailingListPrintDlg::OnInitDialog() {
    try {
        LoadSettings();
        m_strPrinter = GetPrinterText();
        CDialog::OnInitDialog();
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CMailingListPrintDlg::UpdateControls() {
    // Works from the member and not from the buttons, so the controls must have been exchanged
    // first. With envelopes chosen the label sizes are disabled and C4 to C6 enabled; with a
    // report both groups are disabled.
    const bool labels = m_nPrintType == ML_PRINT_LABELS, envelopes = m_nPrintType == ML_PRINT_ENVELOPES;
    for (int id : {IDC_MLP_8_PER_SHEET, IDC_MLP_16_PER_SHEET})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(labels);
    for (int id : {IDC_MLP_C4, IDC_MLP_C5, IDC_MLP_C6})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(envelopes);
}

void CMailingListPrintDlg::OnTypeChanged() {
    UpdateData(TRUE);
    UpdateControls();
    // The printer belongs to the template, so another type can bring another printer text; the
    // second exchange shows it.
    m_strPrinter = GetPrinterText();
    UpdateData(FALSE);
}

void CMailingListPrintDlg::OnSizeChanged() {
    UpdateData(TRUE);
    m_strPrinter = GetPrinterText();
    UpdateData(FALSE);
}

void CMailingListPrintDlg::OnDefault() {
    try {
        UpdateData(TRUE);
        // Removes the stored choice first, so that the text read next is the one for a template
        // without a choice.
        CPrinterSettings().Clear(GetTemplateName());
        m_strPrinter = GetPrinterText();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CMailingListPrintDlg::OnSelect() {
    try {
        UpdateData(TRUE);
        CPrinterSettings settings;
        settings.SelectPrinter(GetTemplateName());
        // Read back from the stored settings, so the field shows what is stored even when the
        // selection was cancelled.
        m_strPrinter = GetPrinterText();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CMailingListPrintDlg::OnOK() {
    try {
        // A failed exchange keeps the dialog open, whereas an error while the settings are written
        // is reported and the dialog closes all the same.
        if (!UpdateData(TRUE)) return;
        WriteSettings();
    } catch (...) {
        ReportCurrentException();
    }
    EndDialog(IDOK);
}

std::vector<std::vector<CString>> CMailingListPrintDlg::ListedRows() const {
    std::vector<std::vector<CString>> rows;
    // Without a list window there is nothing to read, and PrintList goes on with an empty set.
    if (!m_pList || !m_pList->m_hWnd) return rows;
    const int columns = m_pList->GetColumnCount();
    for (int i = 0; i < m_pList->GetItemCount(); ++i) {
        std::vector<CString> row;
        for (int c = 0; c < columns; ++c) row.push_back(m_pList->GetItemText(i, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

void CMailingListPrintDlg::PrintList(bool print) {
    try {
        if (!UpdateData(TRUE)) return;
        // Declared outside the block because the report needs it after conn has been destroyed at
        // the block's end.
        CString condition;
        {
            CDatabaseConnection conn;
            // If orders is "12,15" the condition becomes " TOrder.nOrderSeq IN (12,15)"; if it is
            // empty, the list is (0).
            const CString orders = FillMailingListWorkTable(conn, ListedRows());
            // An empty list finds no order rather than breaking the statement.
            condition.Format(" TOrder.nOrderSeq IN (%s)", orders.IsEmpty() ? "0" : orders.GetString());
            StoreCampaignMessage(conn, m_strCampaignMessage);
        }
        CString printer;  // none: a preview
        if (print) printer = m_strPrinter;
        if (!ProduceMailingListReport(condition, GetTemplatePath(), printer)) ReportCommandNotAvailable();
    } catch (...) {
        ReportCurrentException();
    }
}
