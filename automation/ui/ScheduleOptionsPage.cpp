// The scheduler page: its settings, the task list and its commands, the sound.
#include "automation/ui/ScheduleOptionsPage.h"

#include <memory>

#include "automation/ui/AutomationResources.h"
#include "automation/ui/TaskListView.h"
#include "automation/ui/TaskToRunDlg.h"
#include "core/ErrorReport.h"
#include "core/SoundPlayer.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PropertySheet.h"

// Edits the caller's CScheduleOptions in place: the controls and task commands write straight into
// m_options, without a copy of their own. Handlers that change the tasks finish in
// RefreshTaskList, which refills the list and then has UpdateControls set the enabled states. List
// rows and indexes into m_Tasks are the same numbers, so the list must be refilled after a change
// before a row is used again. OnOK saves the tasks, while RunScheduleOptionsSheet holds the
// snapshot that undoes the edits on any other result.
BEGIN_MESSAGE_MAP(CScheduleOptionsPage, CPropertyPage)
ON_BN_CLICKED(IDC_SO_SCHEDULER_ON, OnOptionClicked)
ON_BN_CLICKED(IDC_SO_PLAY_SOUND, OnOptionClicked)
ON_BN_CLICKED(IDC_SO_NEW, OnNew)
ON_BN_CLICKED(IDC_SO_EDIT, OnEdit)
ON_BN_CLICKED(IDC_SO_DELETE, OnDelete)
ON_BN_CLICKED(IDC_SO_SET_DEFAULT, OnSetDefault)
ON_BN_CLICKED(IDC_SO_BROWSE, OnBrowseSound)
ON_BN_CLICKED(IDC_SO_TEST, OnTest)
ON_NOTIFY(NM_DBLCLK, IDC_SO_TASKS, OnListDblClk)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_SO_TASKS, OnListItemChanged)
END_MESSAGE_MAP()

CScheduleOptionsPage::CScheduleOptionsPage(CScheduleOptions& options)
    : CPropertyPage(IDD_SCHEDULE_OPTIONS), m_options(options) {
    // The tables must be registered before the sheet creates the page from its dialog number.
    RegisterAutomationResources();
}

void CScheduleOptionsPage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SO_TASKS, m_list);
    DDX_Check(dx, IDC_SO_SCHEDULER_ON, m_options.m_nScheduleRuns);
    DDX_Text(dx, IDC_SO_DELAY, m_options.m_nDelay);
    DDV_MinMaxInt(dx, m_options.m_nDelay, 1, 10000);
    DDX_CBIndex(dx, IDC_SO_UNIT, m_options.m_nUnitOfDelay);
    // Unit 1 is "seconds", the second string added in OnInitDialog. 30 seconds is refused here,
    // while 30 minutes passes with the range check alone. The fields above are already stored in
    // m_options by then.
    if (dx->m_bSaveAndValidate && m_options.m_nUnitOfDelay == 1 && m_options.m_nDelay < 45) {
        AfxMessageBox("The schedule interval must be at least 45 seconds", MB_OK);
        dx->Fail();
    }
    DDX_Check(dx, IDC_SO_PLAY_SOUND, m_options.m_nPlaySound);
    DDX_Text(dx, IDC_SO_SOUND, m_options.m_strSoundToPlay);
}

BOOL CScheduleOptionsPage::OnInitDialog() {
    try {
        g_nErrorCode = -5341;
        // The strings go in before the base call, because its data exchange selects the unit by
        // index and an empty combo box has nothing to select.
        auto* unit = static_cast<CComboBox*>(GetDlgItem(IDC_SO_UNIT));
        unit->AddString("minutes");
        unit->AddString("seconds");
        CPropertyPage::OnInitDialog();
        SetUpTaskColumns(m_list);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

BOOL CScheduleOptionsPage::OnSetActive() {
    // The tasks are listed here and not in OnInitDialog, so the list is fresh at each activation
    // of the page.
    RefreshTaskList(-1);
    return CPropertyPage::OnSetActive();
}

void CScheduleOptionsPage::UpdateControls() {
    try {
        g_nErrorCode = -5342;
        // A notification can arrive before DoDataExchange has attached the list.
        if (!m_list.GetSafeHwnd()) return;
        // Read from the check boxes, since the members in m_options change only when UpdateData
        // runs.
        const bool on = IsDlgButtonChecked(IDC_SO_SCHEDULER_ON) != 0;
        const bool sound = IsDlgButtonChecked(IDC_SO_PLAY_SOUND) != 0;
        const int selected = GetSelectedTaskRow(m_list);
        GetDlgItem(IDC_SO_DELAY)->EnableWindow(on);
        GetDlgItem(IDC_SO_UNIT)->EnableWindow(on);
        GetDlgItem(IDC_SO_NEW)->EnableWindow(m_options.m_nNumTasks < MAX_SCHEDULE_TASKS);
        // One task must remain; OnDelete makes the same test.
        GetDlgItem(IDC_SO_DELETE)->EnableWindow(selected >= 0 && m_list.GetItemCount() >= 2);
        GetDlgItem(IDC_SO_EDIT)->EnableWindow(selected >= 0);
        GetDlgItem(IDC_SO_SET_DEFAULT)->EnableWindow(selected >= 0);
        GetDlgItem(IDC_SO_SOUND)->EnableWindow(sound);
        GetDlgItem(IDC_SO_BROWSE)->EnableWindow(sound);
    } catch (...) {
        ReportCurrentException();
    }
}

void CScheduleOptionsPage::RefreshTaskList(int row) {
    try {
        g_nErrorCode = -5343;
        if (!m_list.GetSafeHwnd()) return;
        // Read before FillTaskList, which deletes the rows and the selection with them.
        if (row == -1) row = GetSelectedTaskRow(m_list);
        FillTaskList(m_list, m_options);
        // A row past the end falls back to 0: after the last of three tasks is deleted, row 2 is
        // out of range for two rows, so row 0 is selected.
        SelectTaskRow(m_list, row >= 0 && row < m_list.GetItemCount() ? row : 0);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CScheduleOptionsPage::OnOptionClicked() { UpdateControls(); }

// Changes made by code arrive here too, so refilling the list also runs UpdateControls.
void CScheduleOptionsPage::OnListItemChanged(NMHDR*, LRESULT* result) {
    UpdateControls();
    *result = 0;
}

void CScheduleOptionsPage::OnListDblClk(NMHDR*, LRESULT* result) {
    // A double-click with no row selected ends in OnEdit's row test.
    OnEdit();
    *result = 0;
}

void CScheduleOptionsPage::OnNew() {
    try {
        g_nErrorCode = -5344;
        if (m_options.m_nNumTasks >= MAX_SCHEDULE_TASKS) return;
        CTaskToRun editor(this);
        if (editor.DoModal() != IDOK) return;
        // AddTask gives the new task's row, which is then selected.
        RefreshTaskList(m_options.AddTask(editor.m_task));
    } catch (...) {
        ReportCurrentException();
    }
}

void CScheduleOptionsPage::OnEdit() {
    try {
        g_nErrorCode = -5345;
        const int row = GetSelectedTaskRow(m_list);
        // A double-click gets here whatever the state of the Edit button.
        if (row < 0 || row >= m_options.m_nNumTasks) return;
        CTaskToRun editor(m_options.m_Tasks[row], this);
        if (editor.DoModal() != IDOK) return;
        // Taken before the removal, because the tests below compare it with the row numbers as
        // they were.
        const int oldDefault = m_options.m_nDefaultTask;
        // Removing first frees a place, so a full list can still be edited.
        m_options.RemoveTask(row);
        const int added = m_options.AddTask(editor.m_task);
        // The default stays with the same task. With the default at 2, editing row 2 moves it to
        // the new row, editing row 0 gives 1, and editing row 3 leaves 2.
        if (row == oldDefault) m_options.SetDefaultTask(added);
        else if (row < oldDefault && oldDefault != 0) m_options.SetDefaultTask(oldDefault - 1);
        else m_options.SetDefaultTask(oldDefault);
        RefreshTaskList(added);
    } catch (...) {
        ReportCurrentException();
    }
}

void CScheduleOptionsPage::OnDelete() {
    try {
        g_nErrorCode = -5346;
        const int row = GetSelectedTaskRow(m_list);
        if (row < 0 || m_options.m_nNumTasks < 2) return;
        if (AfxMessageBox("Do you want to delete the task?", MB_YESNOCANCEL) != IDYES) return;
        const int oldDefault = m_options.m_nDefaultTask;
        m_options.RemoveTask(row);
        // The default task stays the same task: it moves up when an earlier task goes.
        int next = row < oldDefault ? oldDefault - 1 : oldDefault;
        // When the default itself was the last task, the new last one takes over: of three tasks
        // with default 2, deleting row 2 gives 1.
        if (next > m_options.m_nNumTasks - 1) next = m_options.m_nNumTasks - 1;
        m_options.SetDefaultTask(next < 0 ? 0 : next);
        RefreshTaskList(-1);
    } catch (...) {
        ReportCurrentException();
    }
}

void CScheduleOptionsPage::OnSetDefault() {
    const int row = GetSelectedTaskRow(m_list);
    if (row < 0) return;
    m_options.SetDefaultTask(row);
    RefreshTaskList(-1);
}

void CScheduleOptionsPage::OnBrowseSound() {
    try {
        g_nErrorCode = -5347;
        // Stores the typed path first, so the file dialog opens on it. This also validates the
        // page, so a bad interval stops the browsing.
        if (!UpdateData(TRUE) || !m_options.m_nPlaySound) return;
        CFileDialog dialog(TRUE, "*.wav", m_options.m_strSoundToPlay, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                           "Wav Files (*.wav)|*.wav|All Files (*.*)|*.*|", this);
        if (dialog.DoModal() != IDOK) return;
        m_options.m_strSoundToPlay = dialog.GetPathName();
        UpdateData(FALSE);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CScheduleOptionsPage::OnTest() {
    try {
        g_nErrorCode = -5348;
        // Plays the path as typed, whether or not the sound box is ticked.
        if (!UpdateData(TRUE)) return;
        PlaySoundFile(m_options.m_strSoundToPlay);
    } catch (...) {
        ReportCurrentException();
    }
}

void CScheduleOptionsPage::OnOK() {
    try {
        g_nErrorCode = -5349;
        // The sheet has already had the page's controls stored by the time it calls OnOK.
        m_options.SaveTasks();
    } catch (...) {
        ReportCurrentException();
    }
    CPropertyPage::OnOK();
}

INT_PTR RunScheduleOptionsSheet(CScheduleOptions& options, CWnd* parent) {
    // The settings and tasks as they were, for Cancel.
    auto before = std::make_unique<CScheduleOptions>();
    // Must come before DoModal, as the page changes options from its first data exchange on.
    before->CopySettingsFrom(options);
    CScheduleOptionsPage page(options);
    CPropertySheet sheet("Options", parent);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&page);
    const INT_PTR result = sheet.DoModal();
    // Closing the sheet by other means than OK counts as Cancel.
    if (result != IDOK) options.CopySettingsFrom(*before);
    return result;
}
