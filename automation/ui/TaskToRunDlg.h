// CTaskToRun: dialog 563 "Task to run", the editor of one scheduler task.
#pragma once

#include "automation/ScheduleOptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Dialog.h"

class CTaskToRun : public CDialog {
public:
    // A new task: every day, main intervals, the start time now, no action, no texts.
    explicit CTaskToRun(CWnd* parent = nullptr);
    // A copy of an existing task.
    CTaskToRun(const CScheduleTask& task, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnOptionClicked();
    void OnSetupEmail();
    void OnExceptions();
    void UpdateControls();

    // The finished task after OK (LastRun 0).
    CScheduleTask m_task;

    CComboBox m_types;
    CComboBox m_sites;
    CDateTimeCtrl m_time;

    DECLARE_MESSAGE_MAP()

private:
    void TakeTask();
    int m_nTimeType = TimeMainIntervals;
    int m_aActions[10] = {};  // the action check boxes, in kActionBits order
    int m_aDays[7] = {};      // Sunday to Saturday
};

// The site names the editor lists: the databases of the MySQL server, else the site folders; names that fail the
// site-name check are left out.
CStringArray ListTaskSites();
// The import types of the site a task can download: enabled, of the order types an automation run can import, as
// "name [order type name]".
CStringArray ListTaskImportTypes(const CString& site);
