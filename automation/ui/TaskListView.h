// The task list of the scheduler page and the task chooser: four columns, one row per task.
#pragma once

#include "automation/ScheduleOptions.h"
#include "platform/ui/ListCtrl.h"

// "Def." (12 pixels), "Name", "Actions" and "When to run" (each a third of the rest), full-row selection, grid lines.
void SetUpTaskColumns(CListCtrl& list);
// One row per task in use, each with the four texts of DescribeTask.
void FillTaskList(CListCtrl& list, const CScheduleOptions& options);
// Selects and focuses the row (nothing when it is out of range).
void SelectTaskRow(CListCtrl& list, int row);
int GetSelectedTaskRow(const CListCtrl& list);
