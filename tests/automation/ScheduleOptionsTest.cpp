// The scheduler settings and the task table in the registry, and the texts that describe a task.
#include <gtest/gtest.h>

#include "AutomationTestClock.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"

namespace {

// The tests fill or read the registry directly through m_reg and compare that with what
// CScheduleOptions makes of it. Constructing the options loads them, so a second MakeOptions after
// a save shows what was really stored.
class ScheduleOptionsTest : public AutomationClockTest {
protected:
    CRegistryKey m_reg;
    // The fallback of -99 sets a missing value apart from a stored 0; "?" does the same for
    // strings below.
    int ReadInt(const CString& name, int fallback = -99) {
        return m_reg.ReadInt(REG_PRODUCT_TVLO, SCHEDULER_SECTION, name, fallback);
    }
    CString ReadString(const CString& name) { return m_reg.ReadString(REG_PRODUCT_TVLO, SCHEDULER_SECTION, name, "?"); }
};

TEST_F(ScheduleOptionsTest, AnEmptyRegistryGivesTheDefaults) {
    auto o = MakeOptions();
    EXPECT_FALSE(o->IsSchedulerOn());
    EXPECT_EQ(o->GetDelayMinutes(), 10);
    EXPECT_EQ(o->GetDelaySeconds(), 0);
    EXPECT_EQ(o->m_nNumTasks, 0);
    EXPECT_EQ(o->m_nDefaultTask, 0);
    EXPECT_EQ(o->m_nPlaySound, 0);
    EXPECT_EQ(o->m_strSoundToPlay, GetProgramFilePath("neworder.wav"));
    // "Show Task Stats" is written back as read.
    EXPECT_EQ(ReadInt("Show Task Stats"), 0);
}

TEST_F(ScheduleOptionsTest, LoadingFillsDaysAndNamesAndClampsTheCount) {
    // A count in range is kept, 250 is cut to 200 and -4 is raised to 0. Only the corrected counts
    // are logged.
    const struct {
        int stored;
        int loaded;
        bool logged;
    } counts[] = {{3, 3, false}, {250, 200, true}, {-4, 0, true}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.stored);
        // The log is shared by all passes, so it is reset to keep a line from one case from
        // counting in the next.
        theLog.Reset();
        theLog.BeginCapture(true);
        m_reg.WriteInt(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "Num Tasks", c.stored);
        // No days are stored for either task, so the checks below see what loading fills in: every
        // day for the main-interval task, none for the selected time.
        m_reg.WriteInt(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "TimeType0", TimeMainIntervals);
        m_reg.WriteInt(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "TimeType1", TimeSelected);
        // An empty stored name is treated like a missing one. The made-up name counts from one, so
        // index 1 becomes "Task 2".
        m_reg.WriteString(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "TaskName1", "");
        m_reg.WriteString(REG_PRODUCT_TVLO, SCHEDULER_SECTION, "TaskName2", "Named");
        auto o = MakeOptions();
        EXPECT_EQ(o->m_nNumTasks, c.loaded);
        const CStringArray* lines = theLog.GetCapturedLines();
        bool logged = false;
        for (int i = 0; i < lines->GetSize(); ++i) logged |= (*lines)[i].Find("\"Num Tasks\"") >= 0;
        EXPECT_EQ(logged, c.logged);
        // With no tasks loaded there are no fields to check.
        if (c.loaded == 0) continue;
        EXPECT_EQ(o->m_Tasks[0].Days, DAYS_EVERY_DAY);
        EXPECT_EQ(o->m_Tasks[0].TaskName, "Task 1");
        EXPECT_EQ(o->m_Tasks[1].Days, 0);
        EXPECT_EQ(o->m_Tasks[1].TaskName, "Task 2");
        EXPECT_EQ(o->m_Tasks[2].TaskName, "Named");
        EXPECT_EQ(o->m_Tasks[2].TaskSchedule, 10);
    }
}

// Selected times by time of day first, then main intervals, task intervals and
// on-demand tasks; every field and odd text comes back; the default follows its task.
TEST_F(ScheduleOptionsTest, SavingOrdersTheTasksAndTheyComeBack) {
    auto o = MakeOptions();
    o->m_nScheduleRuns = 1;
    // With the unit set to 1 the delay counts in seconds, so 45 comes back from GetDelaySeconds as
    // 45.
    o->m_nDelay = 45;
    o->m_nUnitOfDelay = 1;
    o->m_nPlaySound = 1;
    o->m_strSoundToPlay = "/sounds/new order \"ding\".wav";
    // Put appends the task as it is. AddTask could merge tasks or clear fields that their kind
    // does not use.
    auto add = [&](CScheduleTask t) { Put(*o, t); };
    add(Task(TimeSelected, "Fourteen", 14, 0, 2 | 64));
    add(Task(TimeSelected, "Half nine", 9, 30));
    add(Task(TimeOnDemand, "Demand", 0, 0, 0));
    CScheduleTask main = Task(TimeMainIntervals, "Main");
    main.Tasks = TaskDownloadImport | TaskEmailOnOrders | TaskAdvancedBeforeCourier;
    main.EmailAddress = "a@example.com;b@example.com";
    // The texts mix quotes, semicolons, brackets and backslashes, so storage that used one of
    // these as an unescaped separator would damage them.
    main.OrderProcessingOptions = "C:\\Tools\\run it.exe -x \"a;b]\" <Site>";
    main.TaskSite = "O'Brien; $(x) ]shop[";
    main.TaskType = "Shop [Web \\ orders]";
    main.Exceptions = "[45651][45660]";
    main.LastRun = 45650;
    add(main);
    // Has the same time as "Half nine", so it shows that equal times keep the order in which they
    // were added.
    add(Task(TimeSelected, "Half nine later", 9, 30));
    add(Task(TimeTaskIntervals, "Every 25", 0, 0, 0, 25));
    // A selected time outside the day keeps its place: after the others, not dropped.
    add(Task(TimeSelected, "Odd hour", 25, 0));
    // Index 3 is "Main" in memory. Four selected times are saved ahead of it, so the stored
    // default has to become 4.
    o->SetDefaultTask(3);
    ASSERT_TRUE(o->SaveTasks());
    // The table in memory keeps its order.
    EXPECT_EQ(o->m_Tasks[0].TaskName, "Fourteen");

    // A new object holds only what loading gave it, so nothing checked from here on can come from
    // the table in memory.
    auto back = MakeOptions();
    ASSERT_EQ(back->m_nNumTasks, 7);
    const char* expected[] = {"Half nine", "Half nine later", "Fourteen", "Odd hour", "Main", "Every 25", "Demand"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(back->m_Tasks[i].TaskName, expected[i]) << i;
    EXPECT_EQ(back->m_nDefaultTask, 4);
    EXPECT_EQ(back->m_nScheduleRuns, 1);
    EXPECT_EQ(back->GetDelaySeconds(), 45);
    EXPECT_EQ(back->m_nPlaySound, 1);
    EXPECT_EQ(back->m_strSoundToPlay, o->m_strSoundToPlay);
    const CScheduleTask& m = back->m_Tasks[4];
    EXPECT_EQ(m.Tasks, main.Tasks);
    EXPECT_EQ(m.Days, DAYS_EVERY_DAY);
    EXPECT_EQ(m.LastRun, 45650);
    EXPECT_EQ(m.EmailAddress, main.EmailAddress);
    EXPECT_EQ(m.OrderProcessingOptions, main.OrderProcessingOptions);
    EXPECT_EQ(m.TaskSite, main.TaskSite);
    EXPECT_EQ(m.TaskType, main.TaskType);
    EXPECT_EQ(m.Exceptions, main.Exceptions);
    // Index 2 is now "Fourteen", which was added first: its days and hour must have moved together
    // with its name.
    EXPECT_EQ(back->m_Tasks[2].Days, 2 | 64);
    EXPECT_EQ(back->m_Tasks[2].Hour, 14);
    EXPECT_EQ(back->m_Tasks[5].TaskSchedule, 25);
    // The registry holds the values under the new indices, in the stored order of their writing.
    EXPECT_EQ(ReadString("TaskName0"), "Half nine");
    EXPECT_EQ(ReadInt("Min0"), 30);
}

TEST_F(ScheduleOptionsTest, AddingMergesOnlyEqualMainIntervalTasks) {
    auto o = MakeOptions();
    CScheduleTask first = Task(TimeMainIntervals, "First", 0, 0, 2);
    first.Tasks = TaskDownloadImport;
    first.TaskSite = "Shop";
    first.TaskType = "Amazon [Orders]";
    // AddTask returns the index at which the task ended up, whether it was appended or merged.
    EXPECT_EQ(o->AddTask(first), 0);
    CScheduleTask same = first;
    same.TaskName = "Same";
    // Site, type and kind still match the first task, so this one is merged. The action bits are
    // combined, the days become 2 | 4 = 6, the address is taken over and the first name stays.
    same.Tasks = TaskEmailAlways;
    same.Days = 4;
    same.EmailAddress = "x@example.com";
    same.Hour = 7;  // main-interval tasks have no time
    EXPECT_EQ(o->AddTask(same), 0);
    EXPECT_EQ(o->m_nNumTasks, 1);
    EXPECT_EQ(o->m_Tasks[0].Tasks, TaskDownloadImport | TaskEmailAlways);
    EXPECT_EQ(o->m_Tasks[0].Days, 6);
    EXPECT_EQ(o->m_Tasks[0].EmailAddress, "x@example.com");
    EXPECT_EQ(o->m_Tasks[0].TaskName, "First");
    same.EmailAddress = "y@example.com";
    // Merging again appends the new address after a semicolon and keeps the one already there.
    o->AddTask(same);
    EXPECT_EQ(o->m_Tasks[0].EmailAddress, "x@example.com;y@example.com");
    // Another case of the type text is another task; so is any other kind.
    CScheduleTask otherCase = first;
    otherCase.TaskType = "amazon [Orders]";
    EXPECT_EQ(o->AddTask(otherCase), 1);
    // These copies match the first task in site and type, yet each is appended because only
    // main-interval tasks merge. They land at indices 2, 3 and 4.
    for (int kind : {TimeSelected, TimeOnDemand, TimeTaskIntervals}) {
        CScheduleTask t = first;
        t.TimeType = kind;
        t.Hour = 9;
        const int index = o->AddTask(t);
        EXPECT_EQ(index, o->m_nNumTasks - 1);
    }
    EXPECT_EQ(o->m_nNumTasks, 5);
    // Index 3 is the on-demand copy. It was given days 2 and hour 9, and AddTask cleared both; the
    // selected time at index 2 keeps its hour.
    EXPECT_EQ(o->m_Tasks[3].Days, 0);
    EXPECT_EQ(o->m_Tasks[3].Hour, 0);
    EXPECT_EQ(o->m_Tasks[2].Hour, 9);
    // A full table takes no more.
    while (o->m_nNumTasks < MAX_SCHEDULE_TASKS) o->AddTask(Task(TimeOnDemand, "Filler"));
    EXPECT_EQ(o->AddTask(Task(TimeOnDemand, "One too many")), -1);
    // The later tasks move down by one, so the task from index 1 is now at index 0. Indices held
    // from before a removal are no longer valid.
    o->RemoveTask(0);
    EXPECT_EQ(o->m_nNumTasks, MAX_SCHEDULE_TASKS - 1);
    EXPECT_EQ(o->m_Tasks[0].TaskType, "amazon [Orders]");
}

TEST_F(ScheduleOptionsTest, DescribingATask) {
    auto o = MakeOptions();
    CScheduleTask daily = Task(TimeSelected, "Daily", 7, 5);
    daily.TaskSite = "Shop";
    daily.TaskType = "Web [Orders]";
    daily.Tasks = TaskExternalProcessing | TaskAdvancedProcessor | TaskEmailOnErrors;
    daily.EmailAddress = "ops@example.com";
    Put(*o, daily);
    // The two lowest day bits, described below as "Mon, Sun".
    CScheduleTask two = Task(TimeSelected, "Two days", 18, 0, (1 << 0) | (1 << 1));
    two.Tasks = TaskDownloadImport;
    two.TaskSite = "Shop";
    two.TaskType = "Web [Orders]";
    Put(*o, two);
    Put(*o, Task(TimeTaskIntervals, "Interval"));
    // Only the default task is marked with "*"; task 0 gets an empty mark.
    o->SetDefaultTask(1);
    CString mark, name, actions, when;
    EXPECT_TRUE(o->DescribeTask(0, mark, name, actions, when));
    EXPECT_EQ(mark, "");
    EXPECT_EQ(name, "Daily");
    // The parts are joined with commas, the site and type are put together as one "For" part, and
    // the address appears in brackets because an email action is set.
    EXPECT_EQ(actions,
              "Process orders, Run Order Process Checker, For Shop : Web [Orders], Send Email (ops@example.com)");
    EXPECT_EQ(when, "At 07:05 every day");
    EXPECT_TRUE(o->DescribeTask(1, mark, name, actions, when));
    EXPECT_EQ(mark, "*");
    // The download action adds no words of its own, so only the site and type remain.
    EXPECT_EQ(actions, "For Shop : Web [Orders]");
    EXPECT_EQ(when, "At 18:00 every Mon, Sun");
    EXPECT_TRUE(o->DescribeTask(2, mark, name, actions, when));
    // The text for a task with its own interval does not give the length, here the helper's
    // default of 10.
    EXPECT_EQ(when, "Task Scheduled intervals");
}

}  // namespace
