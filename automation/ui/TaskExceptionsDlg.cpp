// The exception dates of a task.
#include "automation/ui/TaskExceptionsDlg.h"

#include <cstdlib>

#include "automation/ui/AutomationResources.h"
#include "automation/ui/TaskExceptionDateDlg.h"
#include "core/ErrorReport.h"
#include "core/TextHelpers.h"

// Turns the text in m_strExceptions into list rows and back again. OnInitDialog splits the text
// into day numbers, the commands change only the list, and OnOK builds the text anew from it. Each
// row shows a formatted date but carries its day number as item data, and that number is what gets
// amended and saved.
BEGIN_MESSAGE_MAP(CTaskExceptions, CDialog)
ON_BN_CLICKED(IDC_TE_ADD, OnAdd)
ON_BN_CLICKED(IDC_TE_AMEND, OnAmend)
ON_BN_CLICKED(IDC_TE_DELETE, OnDelete)
ON_LBN_DBLCLK(IDC_TE_LIST, OnListDblClk)
END_MESSAGE_MAP()

CString FormatExceptionDay(long day) { return COleDateTime(static_cast<double>(day)).Format("%A %d %B %Y"); }

CTaskExceptions::CTaskExceptions(CWnd* parent) : CDialog(IDD_TASK_EXCEPTIONS, parent) { RegisterAutomationResources(); }

void CTaskExceptions::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_TE_LIST, m_list); }

int CTaskExceptions::InsertDay(int index, long day) {
    const int row = m_list.InsertString(index, FormatExceptionDay(day));
    // The number goes with the row so that the text never has to be parsed: 45651 is shown as
    // Wednesday 25 December 2024.
    if (row >= 0) m_list.SetItemData(row, static_cast<DWORD_PTR>(day));
    return row;
}

BOOL CTaskExceptions::OnInitDialog() {
    try {
        g_nErrorCode = -5301;
        CDialog::OnInitDialog();
        // The scan starts at -2 and ends once GetNextDelimited leaves -1.
        int position = -2;
        while (position != -1) {
            const CString item = GetNextDelimited(m_strExceptions, position);
            // An empty item would otherwise be read as day 0.
            if (!item.IsEmpty()) InsertDay(-1, std::atol(item));
        }
        m_list.SetCurSel(0);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CTaskExceptions::OnAdd() {
    try {
        g_nErrorCode = -5302;
        CTaskExceptionDate pick(COleDateTime::GetCurrentTime(), this);
        if (pick.DoModal() != IDOK) return;
        // The cast drops the time of day: 45651.75 becomes 45651.
        m_list.SetCurSel(InsertDay(-1, static_cast<long>(pick.m_date.m_dt)));
    } catch (...) {
        ReportCurrentException();
    }
}

void CTaskExceptions::OnAmend() {
    try {
        g_nErrorCode = -5303;
        const int row = m_list.GetCurSel();
        if (row < 0) return;
        CTaskExceptionDate pick(COleDateTime(static_cast<double>(m_list.GetItemData(row))), this);
        if (pick.DoModal() != IDOK) return;
        // The new row pushes the old one down, so the old one is deleted at row + 1. Amending row
        // 2 puts the new date at 2 and removes 3.
        InsertDay(row, static_cast<long>(pick.m_date.m_dt));
        m_list.DeleteString(static_cast<UINT>(row + 1));
        m_list.SetCurSel(row);
    } catch (...) {
        ReportCurrentException();
    }
}

void CTaskExceptions::OnListDblClk() { OnAmend(); }

void CTaskExceptions::OnDelete() {
    try {
        g_nErrorCode = -5304;
        const int row = m_list.GetCurSel();
        if (row < 0) return;
        if (AfxMessageBox("Do you want to remove this date?", MB_YESNOCANCEL) != IDYES) return;
        m_list.DeleteString(static_cast<UINT>(row));
        const int count = m_list.GetCount();
        // Selects the row that moved up, or the new last one. With the list empty this is -1, no
        // selection.
        m_list.SetCurSel(row < count ? row : count - 1);
    } catch (...) {
        ReportCurrentException();
    }
}

void CTaskExceptions::OnOK() {
    try {
        g_nErrorCode = -5305;
        CString text;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            CString item;
            item.Format("[%ld]", static_cast<long>(m_list.GetItemData(i)));
            text += item;
        }
        // Assigned only when complete, so an exception in the loop leaves the old text.
        m_strExceptions = text;
    } catch (...) {
        ReportCurrentException();
    }
    CDialog::OnOK();
}
