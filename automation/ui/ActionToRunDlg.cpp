// The task chooser of "&Run Now".
#include "automation/ui/ActionToRunDlg.h"

#include "automation/ui/AutomationResources.h"
#include "automation/ui/TaskListView.h"
#include "core/ErrorReport.h"

namespace {
const UINT kLayout[][2] = {{IDC_SO_TASKS, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
                           {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
                           {IDCANCEL, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN}};
}  // namespace

BEGIN_MESSAGE_MAP(CActionToRun, CDialogBase)
ON_NOTIFY(NM_DBLCLK, IDC_SO_TASKS, OnListDblClk)
END_MESSAGE_MAP()

CActionToRun::CActionToRun(const CScheduleOptions& options, CWnd* parent)
    : CDialogBase(IDD_ACTION_TO_RUN, parent), m_options(options) {
    RegisterAutomationResources();
}

void CActionToRun::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_SO_TASKS, m_list); }

// The base class comes first, as the dialog's controls must exist and m_list must be bound before
// columns and rows go in.
BOOL CActionToRun::OnInitDialog() {
    try {
        g_nErrorCode = -5361;
        CDialogBase::OnInitDialog();
        InitLayout(kLayout, sizeof(kLayout) / sizeof(kLayout[0]));
        SetUpTaskColumns(m_list);
        FillTaskList(m_list, m_options);
        SelectTaskRow(m_list, m_options.m_nDefaultTask);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Goes through OnOK, so a double click with no row selected gets the message and leaves the dialog
// open.
void CActionToRun::OnListDblClk(NMHDR*, LRESULT* result) {
    OnOK();
    *result = 0;
}

// The row number serves as the task index. Cancel leaves m_nChosen at 0, itself a valid index, so
// callers must check for IDOK before they use it.
void CActionToRun::OnOK() {
    const int row = GetSelectedTaskRow(m_list);
    if (row < 0) {
        AfxMessageBox("You must select a task to run", MB_OK | MB_ICONERROR);
        return;
    }
    m_nChosen = row;
    CDialogBase::OnOK();
}
