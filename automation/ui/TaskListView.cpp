// The scheduler's task list.
#include "automation/ui/TaskListView.h"

// Shows the scheduler's tasks in a list whose row numbers equal the task indexes, so callers can
// use a selected row directly as an index.
void SetUpTaskColumns(CListCtrl& list) {
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    list.GetClientRect(&client);
    const int third = client.Width() / 3 - 12;
    list.InsertColumn(0, "Def.", LVCFMT_LEFT, 12);
    list.InsertColumn(1, "Name", LVCFMT_LEFT, third);
    list.InsertColumn(2, "Actions", LVCFMT_LEFT, third);
    list.InsertColumn(3, "When to run", LVCFMT_LEFT, third);
}

void FillTaskList(CListCtrl& list, const CScheduleOptions& options) {
    // Drops the selection too; callers that want to keep it read it first.
    list.DeleteAllItems();
    for (int i = 0; i < options.m_nNumTasks && i < MAX_SCHEDULE_TASKS; ++i) {
        CString mark, name, actions, when;
        options.DescribeTask(i, mark, name, actions, when);
        // Inserting at i keeps row and task index equal.
        list.InsertItem(i, mark);
        list.SetItemText(i, 1, name);
        list.SetItemText(i, 2, actions);
        list.SetItemText(i, 3, when);
    }
}

void SelectTaskRow(CListCtrl& list, int row) {
    if (row < 0 || row >= list.GetItemCount()) return;
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(row, FALSE);
}

// Gives -1 when no row is selected.
int GetSelectedTaskRow(const CListCtrl& list) { return list.GetNextItem(-1, LVNI_SELECTED); }
