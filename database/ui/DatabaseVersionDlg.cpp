// The dialog that takes another schema version number for the current database.
#include "database/ui/DatabaseVersionDlg.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "database/ui/DatabaseResources.h"

// Edits one number: the caller puts it in m_nVersion, and the data exchange moves it to the edit
// box and back. Storing the result is left to the caller.
BEGIN_MESSAGE_MAP(CDatabaseVersionDlg, CDialogBase)
END_MESSAGE_MAP()

CDatabaseVersionDlg::CDatabaseVersionDlg(CWnd* parent) : CDialogBase(IDD_DATABASE_VERSION, parent) {
    // The template must be registered before DoModal looks it up by its id.
    RegisterDatabaseResources();
}

void CDatabaseVersionDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_VERSION_NOTICE, m_notice);
    DDX_Text(dx, IDC_VERSION_NUMBER, m_nVersion);
}

BOOL CDatabaseVersionDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {{IDC_VERSION_NOTICE, ANCHOR_STRETCH_RIGHT},
                                          {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
                                          {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT}};
        InitLayout(kLayout, std::size(kLayout));
        // Follows the base call, whose data exchange binds m_notice to its control.
        m_notice.SetBackgroundColour(RGB(255, 255, 151), true);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}
