// Dialog 276, "Setup Email Sent Flag Names": renames the four e-mail flags.
#include "email/ui/EmailFlagNamesDlg.h"

#include "core/ErrorReport.h"
#include "email/EmailFlagNames.h"
#include "email/ui/EmailEditorResources.h"

// Edits the four cached flag names in place and keeps cache and store in step: the constructor
// loads the names, OK saves what was typed, and Cancel loads the stored names again.
CEmailFlagNamesDlg::CEmailFlagNamesDlg(CWnd* parent) : CDialog(IDD_EMAIL_FLAG_NAMES, parent) {
    RegisterEmailEditorResources();
    try {
        LoadEmailFlagNames();
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailFlagNamesDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    static const int kIds[4] = {IDC_FLAG_NAME1, IDC_FLAG_NAME2, IDC_FLAG_NAME3, IDC_FLAG_NAME4};
    // EmailFlagName(i) is bound by reference, so an exchange from the controls writes straight
    // into the shared cache; that is why OnCancel has to reload.
    for (int i = 0; i < 4; ++i) DDX_Text(dx, kIds[i], EmailFlagName(i));
}

void CEmailFlagNamesDlg::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        SaveEmailFlagNames();
    } catch (...) {
        ReportCurrentException();
    }
    EndDialog(IDOK);
}

void CEmailFlagNamesDlg::OnCancel() {
    try {
        LoadEmailFlagNames();
    } catch (...) {
        ReportCurrentException();
    }
    CDialog::OnCancel();
}
