// The task editor: actions, site and import type, when to run, days and exceptions.
#include "automation/ui/TaskToRunDlg.h"

#include <iterator>

#include "automation/ui/AutomationResources.h"
#include "automation/ui/TaskExceptionsDlg.h"
#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "database/OdbcDataSources.h"
#include "database/SiteNames.h"
#include "database/SiteServerOptions.h"
#include "database/SqlDialect.h"
#include "email/ui/EmailSetupDlg.h"
#include "import/ImportOrders.h"
#include "platform/Time.h"
#include "sites/SiteFolders.h"

namespace {

// Edits one task in m_task, which the caller takes over only after IDOK. The constructors unpack
// its action and day bits into check box values with TakeTask, DoDataExchange moves those and the
// plain fields, and OnOK checks them and packs the bits again. The site and type combo boxes and
// the start time are read by hand in OnOK. UpdateControls only enables and disables controls to
// suit the chosen options.
struct ActionBox {
    int id;
    DWORD bit;
};
// An entry's position is also its index in m_aActions, so a box and its bit must stay in one
// entry.
const ActionBox kActions[] = {
    {IDC_TT_DOWNLOAD, TaskDownloadImport},     {IDC_TT_ORDER_PROCESSING, TaskOrderProcessing},
    {IDC_TT_EXTERNAL, TaskExternalProcessing}, {IDC_TT_ALWAYS, TaskEmailAlways},
    {IDC_TT_ON_ERRORS, TaskEmailOnErrors},     {IDC_TT_ON_ORDERS, TaskEmailOnOrders},
    {IDC_TT_ADVANCED, TaskAdvancedProcessor},  {IDC_TT_DELIVERIES, TaskDeliveries},
    {IDC_TT_OTHER_RULES, TaskOtherRules},      {IDC_TT_ADVANCED_BEFORE, TaskAdvancedBeforeCourier},
};
// Day check boxes by day bit (Sunday first).
const int kDayBoxes[7] = {IDC_TT_SUN, IDC_TT_MON, IDC_TT_TUE, IDC_TT_WED, IDC_TT_THU, IDC_TT_FRI, IDC_TT_SAT};
// ListTaskImportTypes leaves out import types whose order type is not in this table.
const int kListedOrderTypes[] = {0, 1, 3, 6, 9, 18, 21, 25};

}  // namespace

// Takes the databases in MySQL mode and the site folders otherwise, then keeps the names
// CheckSiteName accepts. After an exception the names gathered so far are returned.
CStringArray ListTaskSites() {
    CStringArray found, names;
    try {
        g_nErrorCode = -5321;
        if (IsMySqlMode()) {
            const SiteServerOptions server = ReadSiteServerOptions();
            ListMySqlDatabases(server.server, server.port, server.user, server.password, found, "");
        } else {
            ListSiteFolders("", found);
        }
        for (int i = 0; i < found.GetSize(); ++i) {
            CString reason;
            // The reason is not shown; a refused name is simply left out.
            if (CheckSiteName(found[i], reason)) names.Add(found[i]);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return names;
}

CStringArray ListTaskImportTypes(const CString& site) {
    CStringArray texts;
    try {
        g_nErrorCode = -5322;
        // Built only to read the site's table of import types.
        CImportOrders settings(false, nullptr, site, true, false, "", false);
        for (int i = 0; i < settings.m_nTypeCount; ++i) {
            const ImportTypeEntry& e = settings.m_aTypes[i];
            if (!e.inUse || std::find(std::begin(kListedOrderTypes), std::end(kListedOrderTypes), e.orderType) ==
                                std::end(kListedOrderTypes))
                continue;
            CString text;
            // This whole text is stored as the task's type and matched exactly when the editor
            // opens again, so with another format stored tasks would no longer find their entry.
            text.Format("%s [%s]", e.name.GetString(), ReadImportTypes(e.orderType, -1, -1).GetString());
            texts.Add(text);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return texts;
}

BEGIN_MESSAGE_MAP(CTaskToRun, CDialog)
ON_BN_CLICKED(IDC_TT_EXTERNAL, OnOptionClicked)
ON_BN_CLICKED(IDC_TT_ON_ERRORS, OnOptionClicked)
ON_BN_CLICKED(IDC_TT_ON_ORDERS, OnOptionClicked)
ON_BN_CLICKED(IDC_TT_ALWAYS, OnOptionClicked)
ON_BN_CLICKED(IDC_TT_MAIN_INTERVALS, OnOptionClicked)
ON_BN_CLICKED(IDC_TT_SELECTED_TIME, OnOptionClicked)
ON_BN_CLICKED(IDC_TT_ON_DEMAND, OnOptionClicked)
ON_BN_CLICKED(IDC_TT_TASK_INTERVALS, OnOptionClicked)
ON_BN_CLICKED(IDC_TT_ADVANCED, OnOptionClicked)
ON_BN_CLICKED(IDC_TT_SETUP_EMAIL, OnSetupEmail)
ON_BN_CLICKED(IDC_TT_EXCEPTIONS, OnExceptions)
END_MESSAGE_MAP()

CTaskToRun::CTaskToRun(CWnd* parent) : CDialog(IDD_TASK_TO_RUN, parent) {
    RegisterAutomationResources();
    // A new task starts with every day ticked and the present time; TakeTask comes last because it
    // unpacks Days.
    m_task.Days = DAYS_EVERY_DAY;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_task.Hour = now.GetHour();
    m_task.Min = now.GetMinute();
    TakeTask();
}

CTaskToRun::CTaskToRun(const CScheduleTask& task, CWnd* parent) : CDialog(IDD_TASK_TO_RUN, parent), m_task(task) {
    RegisterAutomationResources();
    TakeTask();
}

void CTaskToRun::TakeTask() {
    // A stored value outside 0 to 3 has no radio button and becomes TimeMainIntervals.
    m_nTimeType = m_task.TimeType >= 0 && m_task.TimeType <= 3 ? m_task.TimeType : TimeMainIntervals;
    for (size_t i = 0; i < std::size(kActions); ++i) m_aActions[i] = (m_task.Tasks & kActions[i].bit) ? 1 : 0;
    // Bit 0 is Sunday: a value of 65 (1 + 64) ticks Sunday and Saturday.
    for (int d = 0; d < 7; ++d) m_aDays[d] = (m_task.Days >> d) & 1;
}

void CTaskToRun::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_TT_TYPE, m_types);
    DDX_Control(dx, IDC_TT_SITE, m_sites);
    DDX_Control(dx, IDC_TT_TIME, m_time);
    DDX_Text(dx, IDC_TT_NAME, m_task.TaskName);
    for (size_t i = 0; i < std::size(kActions); ++i) DDX_Check(dx, kActions[i].id, m_aActions[i]);
    DDX_Text(dx, IDC_TT_COMMAND, m_task.OrderProcessingOptions);
    DDV_MaxChars(dx, m_task.OrderProcessingOptions, 255);
    DDX_Text(dx, IDC_TT_EMAIL, m_task.EmailAddress);
    DDV_MaxChars(dx, m_task.EmailAddress, 255);
    // The value is the button's position in the group that starts at this control.
    DDX_Radio(dx, IDC_TT_MAIN_INTERVALS, m_nTimeType);
    DDX_Text(dx, IDC_TT_MINUTES, m_task.TaskSchedule);
    for (int d = 0; d < 7; ++d) DDX_Check(dx, kDayBoxes[d], m_aDays[d]);
    if (!dx->m_bSaveAndValidate) {
        // Only the hour and minute matter; the date just completes the value. OnOK reads the time
        // back.
        m_time.SetTime(COleDateTime(2000, 1, 1, m_task.Hour, m_task.Min, 0));
    }
}

BOOL CTaskToRun::OnInitDialog() {
    try {
        g_nErrorCode = -5323;
        // Attaches the combo boxes and the time control, so it must come before they are filled.
        CDialog::OnInitDialog();
        m_time.SetFormat("HH:mm");
        const CStringArray sites = ListTaskSites();
        for (int i = 0; i < sites.GetSize(); ++i) m_sites.AddString(sites[i]);
        // A site no longer listed gives -1, which leaves the box without a selection.
        m_sites.SetCurSel(m_sites.FindStringExact(-1, m_task.TaskSite));
        const CStringArray types = ListTaskImportTypes(m_task.TaskSite);
        for (int i = 0; i < types.GetSize(); ++i) m_types.AddString(types[i]);
        m_types.SetCurSel(m_types.FindStringExact(-1, m_task.TaskType));
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CTaskToRun::UpdateControls() {
    try {
        g_nErrorCode = -5324;
        // The buttons are asked directly, because the members are out of date between data
        // exchanges.
        const bool email = IsDlgButtonChecked(IDC_TT_ON_ERRORS) || IsDlgButtonChecked(IDC_TT_ON_ORDERS) ||
                           IsDlgButtonChecked(IDC_TT_ALWAYS);
        const bool advanced = IsDlgButtonChecked(IDC_TT_ADVANCED) != 0;
        const bool selected = IsDlgButtonChecked(IDC_TT_SELECTED_TIME) != 0;
        // Days and exceptions apply to the main intervals and to a selected time, not to on-demand
        // tasks or those with their own interval.
        const bool days = IsDlgButtonChecked(IDC_TT_MAIN_INTERVALS) || selected;
        GetDlgItem(IDC_TT_COMMAND)->EnableWindow(IsDlgButtonChecked(IDC_TT_EXTERNAL) != 0);
        GetDlgItem(IDC_TT_DELIVERIES)->EnableWindow(advanced);
        GetDlgItem(IDC_TT_OTHER_RULES)->EnableWindow(advanced);
        GetDlgItem(IDC_TT_EMAIL)->EnableWindow(email);
        GetDlgItem(IDC_TT_SETUP_EMAIL)->EnableWindow(email);
        m_time.EnableWindow(selected);
        for (int id : kDayBoxes) GetDlgItem(id)->EnableWindow(days);
        GetDlgItem(IDC_TT_EXCEPTIONS)->EnableWindow(days);
        GetDlgItem(IDC_TT_MINUTES)->EnableWindow(IsDlgButtonChecked(IDC_TT_TASK_INTERVALS) != 0);
    } catch (...) {
        ReportCurrentException();
    }
}

void CTaskToRun::OnOptionClicked() { UpdateControls(); }

void CTaskToRun::OnSetupEmail() {
    try {
        g_nErrorCode = -5325;
        CEmailSetupDlg setup(REG_PRODUCT_UTILITIES, "", false, 0, this);
        setup.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

void CTaskToRun::OnExceptions() {
    try {
        g_nErrorCode = -5326;
        CTaskExceptions exceptions(this);
        exceptions.m_strExceptions = m_task.Exceptions;
        // Goes into m_task at once, but is lost with the rest if the editor itself is cancelled.
        if (exceptions.DoModal() == IDOK) m_task.Exceptions = exceptions.m_strExceptions;
    } catch (...) {
        ReportCurrentException();
    }
}

void CTaskToRun::OnOK() {
    try {
        g_nErrorCode = -5327;
        // Writes the text fields straight into m_task; a failed check keeps the dialog open.
        if (!UpdateData(TRUE)) return;
        const int site = m_sites.GetCurSel(), type = m_types.GetCurSel();
        CString siteText, typeText;
        // With nothing selected the text stays empty and is stored so.
        if (site >= 0) m_sites.GetLBText(site, siteText);
        if (type >= 0) m_types.GetLBText(type, typeText);
        bool anyDay = false;
        for (int d = 0; d < 7; ++d) anyDay = anyDay || m_aDays[d];
        // Finds a box by its bit, so the checks below do not depend on the order of kActions.
        auto action = [this](DWORD bit) {
            for (size_t i = 0; i < std::size(kActions); ++i)
                if (kActions[i].bit == bit) return m_aActions[i] != 0;
            return false;
        };
        const bool email = action(TaskEmailAlways) || action(TaskEmailOnErrors) || action(TaskEmailOnOrders);
        // The tests form one chain, so only the first failure is shown. Days are tested only for
        // the two time types that use them.
        const char* refusal = nullptr;
        if ((m_nTimeType == TimeMainIntervals || m_nTimeType == TimeSelected) && !anyDay)
            refusal = "You must select at least 1 day";
        else if (email && m_task.EmailAddress.IsEmpty()) refusal = "You must enter an email address";
        else if (action(TaskOrderProcessing) && !action(TaskDownloadImport))
            refusal = "You must select Download and Import Orders when using Order Processing Tasks";
        else if (m_nTimeType == TimeTaskIntervals && m_task.TaskSchedule < 1)
            refusal = "The task interval must be at least 1 minute";
        if (refusal) {
            AfxMessageBox(refusal, MB_OK | MB_ICONERROR);
            return;
        }
        // TaskFlag7 has no check box here, so it is carried over from the old value; the other
        // bits are rebuilt from the boxes.
        DWORD tasks = m_task.Tasks & TaskFlag7;
        for (size_t i = 0; i < std::size(kActions); ++i)
            if (m_aActions[i]) tasks |= kActions[i].bit;
        WORD days = 0;
        // Reverses TakeTask: Monday and Friday give 2 + 32 = 34.
        for (int d = 0; d < 7; ++d)
            if (m_aDays[d]) days |= static_cast<WORD>(1u << d);
        COleDateTime start;
        // Without a valid time the task keeps its earlier hour and minute.
        if (m_time.GetTime(start) == GDT_VALID) {
            m_task.Hour = start.GetHour();
            m_task.Min = start.GetMinute();
        }
        m_task.TimeType = m_nTimeType;
        m_task.Tasks = tasks;
        m_task.Days = days;
        // A command line is kept only with the external processing action.
        if (!(tasks & TaskExternalProcessing)) m_task.OrderProcessingOptions.Empty();
        m_task.TaskSite = siteText;
        m_task.TaskType = typeText;
        // Each OK clears the last run, even when nothing else was changed.
        m_task.LastRun = 0;
    } catch (...) {
        ReportCurrentException();
        // Leaves the dialog open, so a half-stored task is not handed to the caller as accepted.
        return;
    }
    // The controls were read above; reading them again would undo the emptied command line.
    EndDialog(IDOK);
}
