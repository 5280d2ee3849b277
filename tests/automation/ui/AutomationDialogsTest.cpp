// The automation program's window and its dialogs offscreen: opened, driven through their controls, pictured and
// grown; the tray states and menu, the scheduler page with 200 tasks, the 45-second rule, Cancel, the default task
// through edit and delete, the task editor's refusals, the exception dates and the task chooser.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "MenuStates.h"
#include "automation/ui/ActionToRunDlg.h"
#include "automation/ui/AutomationApp.h"
#include "automation/ui/AutomationDlg.h"
#include "automation/ui/AutomationResources.h"
#include "automation/ui/ScheduleOptionsPage.h"
#include "automation/ui/TaskExceptionDateDlg.h"
#include "automation/ui/TaskExceptionsDlg.h"
#include "automation/ui/TaskToRunDlg.h"
#include "core/ui/DialogBase.h"
#include "email/ui/EmailSetupDlg.h"
#include "resources/tvlo/EmailResource.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/MutexLock.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/System.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/TrayIcon.h"
#include "platform/ui/UiApp.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

CString Text(CWnd& d, int id) { return d.GetDlgItem(id)->GetWindowTextString(); }
bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

CScheduleTask Task(const char* name, int timeType = TimeOnDemand) {
    CScheduleTask t;
    t.TaskName = name;
    t.TimeType = timeType;
    t.Tasks = TaskDownloadImport;
    t.TaskSite = "Shop";
    t.TaskType = "Drop [Native]";
    return t;
}

class AutomationDialogsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterAutomationResources();
        SetMessageBoxHook([this](const CString& text, const CString&, UINT type) {
            said.push_back(text);
            return (type & 0xF) == MB_YESNOCANCEL || (type & 0xF) == MB_YESNO ? answer : IDOK;
        });
    }
    void TearDown() override {
        ClearUiTestHooks();
        theLog.SetListBox(nullptr);
        theLog.SetQuiet(false);
        UiTest::TearDown();
    }
    void Picture(CWnd& d, const char* name) {
        CString png;
        png.Format("%s/Automation%s.png", TVLO_TEST_OUTPUT_DIR, name);
        EXPECT_TRUE(SaveWindowImage(&d, png)) << name;
        ExpectSoundLayout(d, name, "opened");
        ResizeWindowClient(&d, 900, 700);
        ExpectSoundLayout(d, name, "enlarged");
    }
    static void Fill(CScheduleOptions& options, int count) {
        for (int i = 0; i < count; ++i) {
            CString name;
            name.Format("Task %d", i + 1);
            options.m_Tasks[i] = Task(name);
        }
        options.m_nNumTasks = count;
    }
    static CScheduleOptionsPage& PageOf(CDialog& d) {
        return *static_cast<CScheduleOptionsPage*>(static_cast<CPropertySheet&>(d).GetActivePage());
    }
    std::vector<CString> said;
    int answer = IDYES;
};

TEST_F(AutomationDialogsTest, MainWindowTrayMenuStatusListAndClosing) {
    // Noon of a Monday, so the day has runs left.
    struct tm noon = {};
    noon.tm_year = 125;
    noon.tm_mon = 2;
    noon.tm_mday = 3;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    CManualClock clock(static_cast<LONGLONG>(mktime(&noon)) * 1000);
    SetAutomationClock(&clock);
    CAutomationDlg window;
    CScheduleTask every = Task("Every ten minutes", TimeMainIntervals);
    every.Days = DAYS_EVERY_DAY;
    window.GetOptions().AddTask(every);
    bool checked = false;
    CString statusWhileOptions;
    SetModalDialogHook([&](CDialog& d) {
        if (dynamic_cast<CPropertySheet*>(&d)) {
            statusWhileOptions = window.m_strStatus;
            ClickDlgButton(&d, IDCANCEL);
            return;
        }
        if (d.GetTemplateId() != IDD_AUTOMATION) return;
        checked = true;
        EXPECT_EQ(d.GetWindowTextString(), TVLO_AUTOMATION_TITLE);
        // The scheduler starts off: tray state 2 with the status as its tip.
        EXPECT_EQ(Text(d, IDC_AU_STATUS_TEXT), "Scheduler not running");
        EXPECT_EQ(window.GetTrayState(), TrayNotRunning);
        EXPECT_EQ(window.GetTrayTip(), "Scheduler not running");
        // Offscreen there is no tray: the window keeps its task-bar button.
        EXPECT_EQ(HasTrayIcon(&d, IDI_AUTOMATION_TRAY), IsTrayAvailable());
        EXPECT_FALSE(HasSkipTaskBarHint(&d));
        Picture(d, "MainWindow");

        // Esc never closes the window; an empty list copies an empty text.
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(d.IsRunningModal());
        ClickDlgButton(&d, IDC_AU_COPY);
        EXPECT_EQ(GetClipboardText(), "");

        // Starting the scheduler plans the task: tray state 0, the next run in the status and the tip.
        ClickDlgButton(&d, IDC_AU_SCHEDULER);
        EXPECT_EQ(Text(d, IDC_AU_SCHEDULER), "&Pause Scheduler");
        EXPECT_EQ(Text(d, IDC_AU_STATUS_TEXT).Left(36), "Next run scheduled for Every ten min");
        EXPECT_EQ(window.GetTrayState(), TrayWaiting);
        EXPECT_GT(window.GetTimerPeriod(TIMER_UPLOAD_DOWNLOAD), 0u);
        // A tip longer than 63 characters is cut; shorter ones stay whole.
        EXPECT_EQ(window.GetTrayTip().GetLength(), 63);
        EXPECT_EQ(window.GetTrayTip(), Text(d, IDC_AU_STATUS_TEXT).Left(63));

        // The log's lines land in the status list; a double-click shows exactly the line; the copy has them all.
        theLog.AppendLogLine("first line", true, false);
        theLog.AppendLogLine("second line", true, false);
        const int last = window.m_statusList.GetCount() - 1;
        CString line;
        window.m_statusList.GetText(last, line);
        EXPECT_NE(line.Find("second line"), -1);
        said.clear();
        window.m_statusList.SetCurSel(last);
        d.SendMessage(WM_COMMAND, MAKELONG(IDC_AU_STATUS_LIST, LBN_DBLCLK), 0);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], line);
        ClickDlgButton(&d, IDC_AU_COPY);
        EXPECT_EQ(GetClipboardText(), window.GetStatusListText());
        EXPECT_EQ(GetClipboardText().Right(static_cast<int>(line.GetLength()) + 2), line + "\r\n");

        // "&Log Tasks" of the system menu writes the task list at once.
        d.SendMessage(WM_SYSCOMMAND, IDM_AUTOMATION_LOG_TASKS, 0);
        EXPECT_TRUE(window.IsStoreTasksToFile());
        const std::string tasks = ReadWholeFile(GetProgramFilePath("QW_Tasks.txt"));
        EXPECT_NE(tasks.find("run Every ten minutes\r\n"), std::string::npos) << tasks;

        // The tray's right-click menu: the scheduler item names what it does; idle and enabled, nothing greyed.
        std::string menu;
        SetPopupMenuHook([&](const CMenu& m) {
            menu = MenuStates(m);
            EXPECT_TRUE(SaveMenuImage(m, TVLO_TEST_OUTPUT_DIR "/AutomationTrayMenu.png"));
            return 0u;
        });
        EXPECT_EQ(d.SendMessage(WM_AUTOMATION_TRAY, IDI_AUTOMATION_TRAY, 0x0204), 1);
        EXPECT_EQ(menu, "&Run Default Now &Pause Scheduler &Options &Close");
        // While a dialog of the program has the window disabled, all four are greyed.
        d.EnableWindow(FALSE);
        d.SendMessage(WM_AUTOMATION_TRAY, IDI_AUTOMATION_TRAY, 0x0204);
        EXPECT_EQ(menu, "&Run Default Now~ &Pause Scheduler~ &Options~ &Close~");
        d.EnableWindow(TRUE);

        // Pausing from the tray menu, then closing from the window menu answered No: the window stays.
        SetPopupMenuHook([](const CMenu&) { return UINT(ID_AUTOMATION_SCHEDULER); });
        d.SendMessage(WM_AUTOMATION_TRAY, IDI_AUTOMATION_TRAY, 0x0204);
        EXPECT_EQ(Text(d, IDC_AU_SCHEDULER), "&Start Scheduler");
        EXPECT_EQ(window.GetTrayState(), TrayNotRunning);
        // "&Options" stops the timer while the sheet is open and plans again when it closes.
        ClickDlgButton(&d, IDC_AU_OPTIONS);
        EXPECT_EQ(statusWhileOptions, "Setting Options .... ");
        EXPECT_EQ(Text(d, IDC_AU_STATUS_TEXT), "Scheduler not running");
        answer = IDNO;
        d.SendMessage(WM_CLOSE, 0, 0);
        EXPECT_TRUE(d.IsRunningModal());
        // The tray menu's "&Close" closes without a question.
        said.clear();
        SetPopupMenuHook([](const CMenu&) { return UINT(IDOK); });
        d.SendMessage(WM_AUTOMATION_TRAY, IDI_AUTOMATION_TRAY, 0x0204);
        EXPECT_TRUE(said.empty());
    });
    EXPECT_EQ(window.DoModal(), IDOK);
    EXPECT_TRUE(checked);
    EXPECT_EQ(window.GetTrayState(), -1);
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "StoreTasksToFile", 0), 1);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\Run", "Run", 0), 1);
    // A closed window leaves no scheduler record in the queue.
    EXPECT_EQ(window.GetRunner().TakeNotice("!SCM2!"), "");
    SetAutomationClock(nullptr);
}

TEST_F(AutomationDialogsTest, StartUpRunsOneCopyAndTheMutexIsFreeOnceTheWindowCloses) {
    int windows = 0;
    CString caption;
    SetMessageBoxHook([&](const CString& text, const CString& title, UINT) {
        said.push_back(text);
        caption = title;
        return IDOK;
    });
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() != IDD_AUTOMATION) return;
        ++windows;
        EXPECT_TRUE(CMutexLock("TVLOTVLOTVLAMUTEX", 0).AlreadyExisted());
        ClickDlgButton(&d, IDOK);
    });
    {
        // Another copy holds the mutex: the message, and no window.
        CMutexLock running("TVLOTVLOTVLAMUTEX", 0);
        EXPECT_EQ(CAutomationApp().InitInstance(), FALSE);
        EXPECT_EQ(windows, 0);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], "Automation is already running");
        EXPECT_EQ(caption, TVLO_AUTOMATION_TITLE);
    }
    said.clear();
    EXPECT_EQ(CAutomationApp().InitInstance(), FALSE);
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(said.empty());
    EXPECT_FALSE(CMutexLock("TVLOTVLOTVLAMUTEX", 0).AlreadyExisted());
}

TEST_F(AutomationDialogsTest, SchedulerPageLimitsIntervalCancelAndTwoHundredTasks) {
    CScheduleOptions options;
    Fill(options, MAX_SCHEDULE_TASKS);
    options.m_nScheduleRuns = 1;
    int opened = 0;
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_TASK_TO_RUN) {
            ++opened;
            return;
        }
        if (!dynamic_cast<CPropertySheet*>(&d)) return;
        CScheduleOptionsPage& page = PageOf(d);
        EXPECT_EQ(d.GetWindowTextString(), "Options");
        EXPECT_FALSE(d.GetDlgItem(ID_APPLY_NOW) && d.GetDlgItem(ID_APPLY_NOW)->IsWindowVisible());
        EXPECT_EQ(page.m_list.GetItemCount(), 200);
        EXPECT_EQ(page.m_list.GetItemText(0, 0), "*");
        EXPECT_EQ(page.m_list.GetItemText(199, 1), "Task 200");
        EXPECT_EQ(page.m_list.GetItemText(199, 3), "On demand");
        // With 200 tasks New is off, and a forced New opens no editor.
        EXPECT_FALSE(Enabled(page, IDC_SO_NEW));
        page.OnNew();
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(options.m_nNumTasks, 200);
        Picture(d, "SchedulerPage");
        // 30 seconds is refused and the sheet stays open; 30 minutes is taken.
        TypeDlgItemText(&page, IDC_SO_DELAY, "30");
        static_cast<CComboBox*>(page.GetDlgItem(IDC_SO_UNIT))->SetCurSel(1);
        said.clear();
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], "The schedule interval must be at least 45 seconds");
        static_cast<CComboBox*>(page.GetDlgItem(IDC_SO_UNIT))->SetCurSel(0);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(RunScheduleOptionsSheet(options, nullptr), IDOK);
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "Delay", 0), 30);
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "Num Tasks", 0), 200);

    // Cancel puts back the table the sheet opened with, deleted tasks and interval included.
    answer = IDYES;
    SetModalDialogHook([&](CDialog& d) {
        if (!dynamic_cast<CPropertySheet*>(&d)) return;
        CScheduleOptionsPage& page = PageOf(d);
        SelectListItem(&page, IDC_SO_TASKS, 3);
        ClickDlgButton(&page, IDC_SO_DELETE);
        EXPECT_EQ(options.m_nNumTasks, 199);
        EXPECT_TRUE(Enabled(page, IDC_SO_NEW));
        TypeDlgItemText(&page, IDC_SO_DELAY, "99");
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(RunScheduleOptionsSheet(options, nullptr), IDCANCEL);
    EXPECT_EQ(options.m_nNumTasks, 200);
    EXPECT_EQ(options.m_Tasks[3].TaskName, "Task 4");
    EXPECT_EQ(options.m_nDelay, 30);
}

TEST_F(AutomationDialogsTest, TheDefaultTaskFollowsEditAndDelete) {
    CScheduleOptions options;
    Fill(options, 4);  // Task 1 .. Task 4, on demand
    options.SetDefaultTask(2);
    answer = IDYES;
    auto marked = [&](CScheduleOptionsPage& page) {
        std::string names;
        for (int i = 0; i < page.m_list.GetItemCount(); ++i)
            if (page.m_list.GetItemText(i, 0) == "*") names += page.m_list.GetItemText(i, 1).GetString();
        return names;
    };
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_TASK_TO_RUN) {
            ClickDlgButton(&d, IDOK);
            return;
        }
        if (!dynamic_cast<CPropertySheet*>(&d)) return;
        CScheduleOptionsPage& page = PageOf(d);
        // Deleting a task before the default keeps the same task the default.
        SelectListItem(&page, IDC_SO_TASKS, 0);
        ClickDlgButton(&page, IDC_SO_DELETE);
        EXPECT_EQ(options.m_nDefaultTask, 1);
        EXPECT_EQ(marked(page), "Task 3");
        // Editing the default moves it to the end, still the default.
        SelectListItem(&page, IDC_SO_TASKS, 1);
        ClickDlgButton(&page, IDC_SO_EDIT);
        EXPECT_EQ(options.m_nDefaultTask, 2);
        EXPECT_EQ(page.m_list.GetItemText(2, 1), "Task 3");
        EXPECT_EQ(marked(page), "Task 3");
        // Deleting the last task while it is the default makes the new last one the default.
        SelectListItem(&page, IDC_SO_TASKS, 2);
        ClickDlgButton(&page, IDC_SO_DELETE);
        EXPECT_EQ(options.m_nDefaultTask, 1);
        EXPECT_EQ(marked(page), "Task 4");
        // The last task can not be deleted.
        SelectListItem(&page, IDC_SO_TASKS, 0);
        ClickDlgButton(&page, IDC_SO_DELETE);
        EXPECT_FALSE(Enabled(page, IDC_SO_DELETE));
        EXPECT_EQ(options.m_nNumTasks, 1);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(RunScheduleOptionsSheet(options, nullptr), IDOK);
    EXPECT_EQ(options.m_Tasks[0].TaskName, "Task 4");
}

TEST_F(AutomationDialogsTest, TaskEditorRefusesAndBuildsTheTask) {
    ASSERT_TRUE(MakeFolders(GetProgramFilePath("websites/Shop One")));
    ASSERT_TRUE(MakeFolders(GetProgramFilePath("websites/x;DATABASE=y")));
    CScheduleTask stored = Task("Edited");
    stored.TimeType = TimeSelected;
    stored.Tasks = TaskExternalProcessing | TaskFlag7 | TaskFlag1;
    stored.OrderProcessingOptions = "/usr/bin/true";
    stored.TaskType = "Gone [type]";
    stored.TaskSite = "Shop One";
    stored.Days = 0;
    stored.Hour = 7;
    stored.Min = 5;
    CTaskToRun editor(stored);
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() != IDD_TASK_TO_RUN) return;
        // Only sites that pass the name check are listed; the stored type is no longer listed.
        EXPECT_EQ(editor.m_sites.GetCount(), 1);
        EXPECT_EQ(editor.m_sites.GetCurSel(), 0);
        EXPECT_EQ(editor.m_types.GetCurSel(), -1);
        EXPECT_TRUE(Enabled(d, IDC_TT_TIME));
        EXPECT_TRUE(Enabled(d, IDC_TT_COMMAND));
        EXPECT_FALSE(Enabled(d, IDC_TT_MINUTES));
        EXPECT_FALSE(Enabled(d, IDC_TT_EMAIL));
        Picture(d, "TaskEditor");
        struct Refusal {
            std::vector<int> clicks;
            const char* text;
        } refusals[] = {
            // Selected time without a day.
            {{}, "You must select at least 1 day"},
            // The e-mail check comes before the processing one.
            {{IDC_TT_MON, IDC_TT_ON_ORDERS, IDC_TT_ORDER_PROCESSING}, "You must enter an email address"},
            {{IDC_TT_ON_ORDERS}, "You must select Download and Import Orders when using Order Processing Tasks"},
            // A task interval below one minute is refused too.
            {{IDC_TT_ORDER_PROCESSING, IDC_TT_TASK_INTERVALS}, "The task interval must be at least 1 minute"},
        };
        for (const Refusal& r : refusals) {
            for (int id : r.clicks) ClickDlgButton(&d, id);
            said.clear();
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(d.IsRunningModal()) << r.text;
            ASSERT_EQ(said.size(), 1u) << r.text;
            EXPECT_EQ(said[0], r.text);
        }
        // On demand needs no day; the external command goes with its box.
        ClickDlgButton(&d, IDC_TT_ON_DEMAND);
        ClickDlgButton(&d, IDC_TT_EXTERNAL);
        EXPECT_FALSE(Enabled(d, IDC_TT_COMMAND));
        EXPECT_FALSE(Enabled(d, IDC_TT_MON));
        said.clear();
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(said.empty());
    });
    ASSERT_EQ(editor.DoModal(), IDOK);
    const CScheduleTask& t = editor.m_task;
    EXPECT_EQ(t.TimeType, TimeOnDemand);
    EXPECT_EQ(t.Tasks, static_cast<DWORD>(TaskFlag7));  // bit 7 kept, bit 1 cleared
    EXPECT_EQ(t.Days, 2);  // Monday, as checked; the table drops the days of an on-demand task
    EXPECT_TRUE(t.OrderProcessingOptions.IsEmpty());
    EXPECT_EQ(t.TaskSite, "Shop One");
    EXPECT_TRUE(t.TaskType.IsEmpty());
    EXPECT_EQ(t.LastRun, 0);
}

TEST_F(AutomationDialogsTest, ExceptionDatesListedDeletedAndAdded) {
    CTaskExceptions exceptions;
    exceptions.m_strExceptions = "[45651][45660]";
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_TASK_EXCEPTION_DATE) {
            auto& pick = static_cast<CTaskExceptionDate&>(d);
            Picture(d, "ExceptionDate");
            pick.m_picker.SetTime(COleDateTime(2025, 2, 14, 18, 30, 0));
            ClickDlgButton(&d, IDOK);
            return;
        }
        if (d.GetTemplateId() != IDD_TASK_EXCEPTIONS) return;
        ASSERT_EQ(exceptions.m_list.GetCount(), 2);
        CString first, second;
        exceptions.m_list.GetText(0, first);
        exceptions.m_list.GetText(1, second);
        EXPECT_EQ(first, "Wednesday 25 December 2024");
        EXPECT_EQ(second, "Friday 03 January 2025");
        EXPECT_EQ(exceptions.m_list.GetCurSel(), 0);
        Picture(d, "Exceptions");
        // No keeps the row; Yes removes it and selects the row now in its place.
        answer = IDNO;
        ClickDlgButton(&d, IDC_TE_DELETE);
        EXPECT_EQ(exceptions.m_list.GetCount(), 2);
        answer = IDYES;
        ClickDlgButton(&d, IDC_TE_DELETE);
        EXPECT_EQ(exceptions.m_list.GetCount(), 1);
        EXPECT_EQ(exceptions.m_list.GetCurSel(), 0);
        // A date added with its time of day counts as its whole day, at the end.
        ClickDlgButton(&d, IDC_TE_ADD);
        EXPECT_EQ(exceptions.m_list.GetCount(), 2);
        EXPECT_EQ(exceptions.m_list.GetCurSel(), 1);
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(exceptions.DoModal(), IDOK);
    EXPECT_EQ(exceptions.m_strExceptions, "[45660][45702]");
}

// A dialog-text file that renames and hides a control of each dialog: the main program applies it to the
// automation window; under the automation profile the window, the options, the task editor and its e-mail
// setup keep their designed captions, pictured and grown.
TEST_F(AutomationDialogsTest, DialogTextsLeaveTheAutomationsCaptionsAsDesigned) {
    WriteWholeFile(GetProgramFilePath(TVLO_DIALOG_TEXT_FILE),
                   "[ID1001]\r\nName=Options\r\nNewName=Settings\r\nHide=1\r\n"
                   "[ID1026]\r\nName=New\r\nNewName=Add\r\nHide=1\r\n"
                   "[ID1099]\r\nName=Setup Email\r\nNewName=Mail\r\nHide=1\r\n"
                   "[ID1147]\r\nName=Test\r\nNewName=Try\r\nHide=1\r\n");
    auto expectDesigned = [](CWnd& d, int id, const char* caption, const char* name) {
        EXPECT_EQ(d.GetDlgItem(id)->GetWindowTextString(), caption) << name;
        EXPECT_TRUE(d.GetDlgItem(id)->IsWindowVisible()) << name;
    };
    auto openWindow = [&](bool automation) {
        CAutomationDlg window;
        bool seen = false;
        SetModalDialogHook([&](CDialog& d) {
            if (d.GetTemplateId() != IDD_AUTOMATION) return;
            seen = true;
            if (automation) {
                Picture(d, "MainWindowAsDesigned");
                expectDesigned(d, IDC_AU_OPTIONS, "&Options", "502");
            } else {
                EXPECT_EQ(Text(d, IDC_AU_OPTIONS), "Settings");
                EXPECT_FALSE(d.GetDlgItem(IDC_AU_OPTIONS)->IsWindowVisible());
            }
            window.EndDialog(IDOK);
        });
        window.DoModal();
        EXPECT_TRUE(seen);
    };
    openWindow(false);
    CScopedProgramProfile profile(ProgramProfile::Automation);
    openWindow(true);

    CScheduleOptions options;
    Fill(options, 2);
    std::vector<CString> opened;
    SetModalDialogHook([&](CDialog& d) {
        if (dynamic_cast<CEmailSetupDlg*>(&d)) {
            opened.push_back("301");
            Picture(d, "EmailSetupAsDesigned");
            expectDesigned(d, IDC_EMAIL_TEST, "T&est", "301");
            ClickDlgButton(&d, IDCANCEL);
            return;
        }
        if (d.GetTemplateId() == IDD_TASK_TO_RUN) {
            opened.push_back("563");
            Picture(d, "TaskEditorAsDesigned");
            expectDesigned(d, IDC_TT_SETUP_EMAIL, "Setup Ema&il", "563");
            d.GetDlgItem(IDC_TT_SETUP_EMAIL)->EnableWindow(TRUE);
            ClickDlgButton(&d, IDC_TT_SETUP_EMAIL);
            ClickDlgButton(&d, IDCANCEL);
            return;
        }
        if (!dynamic_cast<CPropertySheet*>(&d)) return;
        opened.push_back("554");
        CScheduleOptionsPage& page = PageOf(d);
        Picture(d, "OptionsAsDesigned");
        expectDesigned(page, IDC_SO_NEW, "&New", "554");
        ClickDlgButton(&page, IDC_SO_NEW);
        ClickDlgButton(&d, IDCANCEL);
    });
    RunScheduleOptionsSheet(options, nullptr);
    EXPECT_EQ(opened, (std::vector<CString>{"554", "563", "301"}));
}

TEST_F(AutomationDialogsTest, ChooserSelectsTheDefaultAndWantsARow) {
    CScheduleOptions options;
    Fill(options, 3);
    options.SetDefaultTask(1);
    CActionToRun chooser(options);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(chooser.m_list.GetNextItem(-1, LVNI_SELECTED), 1);
        Picture(d, "ActionToRun");
        chooser.m_list.SetItemState(1, 0, LVIS_SELECTED);
        said.clear();
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], "You must select a task to run");
        SelectListItem(&d, IDC_SO_TASKS, 2);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(chooser.DoModal(), IDOK);
    EXPECT_EQ(chooser.m_nChosen, 2);
}

}  // namespace
