// The day's run plan of 200 one-minute tasks (10,000 entries) with its task list
// file QW_Tasks.txt, against a bare baseline: the same entries made in a plain
// vector, stable-sorted and written with the same line format. Both files are
// compared before any time counts; then the median, min and max of the thread
// CPU times and the ratio of the medians are printed. Then the import task (ImportTask.cpp).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ImportTask.h"
#include "automation/AutomationClock.h"
#include "automation/LocalDay.h"
#include "automation/ScheduleOptions.h"
#include "bench/support/RunSpread.h"
#include "bench/support/ThreadCpu.h"
#include "core/FileHelpers.h"
#include "platform/File.h"

namespace {

const int kRuns = 5;
const int kTasks = 200;

// The baseline: the entries of the plan, a stable sort by time and the file written with stdio.
void Baseline(LONGLONG from, const CScheduleOptions& options, const CString& path) {
    const LONGLONG midnight = NextLocalDayStart(from);
    std::vector<std::pair<LONGLONG, int>> entries;
    for (int task = 0; task < kTasks; ++task)
        for (LONGLONG t = from + 60000; t < midnight && entries.size() < MAX_PLAN_TASK_ENTRIES; t += 60000)
            entries.push_back({t, task});
    entries.push_back({midnight + 1000, -1});
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    char line[512];
    const long count = static_cast<long>(entries.size()) - 1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].second < 0) continue;
        std::snprintf(line, sizeof line, "[%04ld/%04ld] : on %s run %s\r\n", static_cast<long>(i + 1), count,
                      CScheduleOptions::FormatPlanTime(entries[i].first).GetString(),
                      options.m_Tasks[entries[i].second].TaskName.GetString());
        text += line;
    }
    FILE* f = std::fopen(path, "wb");
    if (!f) std::exit(1);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

}  // namespace

int main() {
    char folder[] = "/tmp/bench-automation-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    setenv("TVLO_HOME", folder, 1);
    CManualClock clock(LocalMoment(2026, 6, 10, 0, 0, 30));
    SetAutomationClock(&clock);
    auto options = std::make_unique<CScheduleOptions>();
    for (int i = 0; i < kTasks; ++i) {
        CScheduleTask& t = options->m_Tasks[i];
        t.TimeType = TimeTaskIntervals;
        t.TaskSchedule = 1;
        t.TaskName.Format("Task %d", i + 1);
    }
    options->m_nNumTasks = kTasks;
    const CString ours = GetProgramFilePath("QW_Tasks.txt");
    const CString baseline = GetProgramFilePath("baseline.txt");

    auto runOurs = [&] {
        options->ResetPlan();
        CString text;
        options->PlanNextRun(text, true);
    };
    runOurs();
    Baseline(clock.WallMs(), *options, baseline);
    const CString a = ReadFileText(ours), b = ReadFileText(baseline);
    if (a != b || a.IsEmpty() || options->GetPlanCount() != MAX_PLAN_TASK_ENTRIES + 1) {
        std::fprintf(stderr, "the task list files differ (%d and %d bytes, %d entries)\n", a.GetLength(), b.GetLength(),
                     options->GetPlanCount());
        return 1;
    }
    std::vector<double> mine, bare;
    for (int run = 0; run < kRuns; ++run) {
        double start = ThreadCpu();
        runOurs();
        mine.push_back(ThreadCpu() - start);
        start = ThreadCpu();
        Baseline(clock.WallMs(), *options, baseline);
        bare.push_back(ThreadCpu() - start);
    }
    std::printf("%d one-minute tasks, a plan of %d entries; both sides wrote the same task list (%d bytes)\n", kTasks,
                options->GetPlanCount() - 1, a.GetLength());
    auto line = [](const char* what, const Spread& x) {
        std::printf("%-40s median %.4f s  (min %.4f, max %.4f, %d runs, thread CPU)\n", what, x.median, x.min, x.max,
                    kRuns);
    };
    const Spread o = SpreadOf(mine), m = SpreadOf(bare);
    line("plan and QW_Tasks.txt", o);
    line("stable sort and write", m);
    const double ratio = o.median / m.median;
    std::printf("%-40s %.2f (goal 1.5 or less: %s)\n", "plan / baseline", ratio, ratio <= 1.5 ? "met" : "missed");
    SetAutomationClock(nullptr);
    std::filesystem::remove_all(folder);
    return RunImportTaskBench();
}
