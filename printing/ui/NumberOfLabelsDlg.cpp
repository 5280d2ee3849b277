// CNumberOfLabelsDlg: the Number of Labels dialog (363).
#include "printing/ui/NumberOfLabelsDlg.h"

#include "printing/ui/ReportsPageResources.h"

// Registers the dialog's resources on construction and exchanges one whole number between the edit
// box and m_nNumber in both directions.
CNumberOfLabelsDlg::CNumberOfLabelsDlg(CWnd* parent) : CDialogBase(IDD_NUMBER_OF_LABELS, parent) {
    RegisterReportsPageResources();
}

void CNumberOfLabelsDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Text(dx, IDC_NL_NUMBER, m_nNumber);
}
