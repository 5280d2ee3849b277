// The date picker of a task's exception dates.
#include "automation/ui/TaskExceptionDateDlg.h"

#include "automation/ui/AutomationResources.h"

// Shows one date in a picker and hands it back through m_date, which is written when the controls
// are saved.
CTaskExceptionDate::CTaskExceptionDate(const COleDateTime& date, CWnd* parent)
    : CDialog(IDD_TASK_EXCEPTION_DATE, parent), m_date(date) {
    RegisterAutomationResources();
    if (m_date.m_dt == 0) m_date = COleDateTime::GetCurrentTime();
}

void CTaskExceptionDate::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_TD_DATE, m_picker);
    // The time of day may remain; CTaskExceptions cuts it off.
    if (dx->m_bSaveAndValidate) m_picker.GetTime(m_date);
    else m_picker.SetTime(m_date);
}
