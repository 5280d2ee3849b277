// A 5,000-order import task with a colour rule on an SQLite site, run through the
// automation's task runner: the import step through the unseen Import Orders object
// and the order processor step as the real QW_OrderProcessor (-B -N over the
// imported orders). Against it the SQLite C API writes the same rows and the colour
// UPDATE in one transaction. Whole rows of both sites are compared before any
// time counts; the median, min and max of 5 runs and the ratio are printed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/BenchTiming.h"
#include "BenchImport.h"
#include "ImportTask.h"
#include "automation/AutomationRunner.h"
#include "bench/support/RunSpread.h"
#include "bench/support/SchemaSiteFile.h"
#include "bench/support/SiteFile.h"
#include "bench/support/WholeRows.h"
#include "core/CurrentSite.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/OdbcDataSources.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "import/ImportOrders.h"
#include "orderprocessor/DeliverySettings.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/Time.h"

namespace fs = std::filesystem;

namespace {

const int kOrders = 5000;
const int kRuns = 5;
// Times of the run itself, not compared.
const std::set<std::string> kLeftOut = {"TOrder.sImportDate", "TProductMain.sUpdateDate"};
// What the colour rule leaves: each open order without a custom-value row gets one, and the colour.
const char* const kRawRule =
    "INSERT INTO TCustomValues (nOrderSeq) SELECT nOrderSeq FROM TOrder WHERE nState = 0 AND nOrderSeq NOT IN "
    "(SELECT nOrderSeq FROM TCustomValues); UPDATE TOrder SET nColourSeq = 255 WHERE nState = 0 AND nColourSeq = -1";

// The window's part of a run: timers kept in a table and fired as they come due
// (the child's poll every few milliseconds), the import on the Import Orders object.
class BenchHost {
public:
    CAutomationHost Host() {
        CAutomationHost h;
        h.startTimer = [this](UINT id, UINT) { m_timers.insert(id); };
        h.killTimer = [this](UINT id) { m_timers.erase(id); };
        // Lines kept short: the order processor's argument line holds every order number.
        h.addStatusLine = [this](const CString& line) { m_lines += line.Left(200) + "\n"; };
        h.startImport = [this](const CAutomationImportRequest& r) {
            m_import = std::make_unique<CImportOrders>(false, nullptr, r.site, true, r.centralisedIds, "", false);
            m_import->SetAutomationRun(r.site, r.importType, r.orderProcessing);
            // The fixed pause after each file is timed apart.
            m_import->m_dwWaitAfterFile = 0;
            // As the window: true whether or not a download was left running.
            m_import->StartAutomatedImport();
            return true;
        };
        h.importRunning = [this] {
            if (m_import && m_import->m_bAutomationRun) m_import->FinishAutomatedImport(false);
            return false;
        };
        h.ordersToProcess = [this] { return m_import ? m_import->m_strRunOrders : CString(); };
        h.clearOrdersToProcess = [this] { m_import.reset(); };
        return h;
    }
    // Fires timers 2 and 5 until the run has ended.
    void RunToEnd(CAutomationRunner& runner) {
        while (runner.GetRunState() != RunStateWaiting) {
            if (m_timers.count(TIMER_DOWNLOAD_ENDDIALOG)) runner.OnTimer(TIMER_DOWNLOAD_ENDDIALOG);
            else if (m_timers.count(TIMER_CHILD_PROCESS)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                runner.OnTimer(TIMER_CHILD_PROCESS);
            } else BenchFail("the run waits for no timer:\n" + m_lines.str());
        }
    }
    CString m_lines;

private:
    std::set<UINT> m_timers;
    std::unique_ptr<CImportOrders> m_import;
};

}  // namespace

int RunImportTaskBench() {
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-importtask-" + std::to_string(getpid()))).string();
    const std::string home = folder + "/home/";
    fs::create_directories(home + "websites/Bench");
    setenv("TVLO_HOME", home.c_str(), 1);
    setenv("ODBCINI", (home + "odbc.ini").c_str(), 1);
    // QW_OrderProcessor in batch needs no screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    SetProductGeneration(30, true);
    const std::string templ = folder + "/template.mdb", site = home + "websites/Bench/QW_Orders.mdb",
                      raw = folder + "/raw.mdb";
    MakeSchemaSiteFile(templ, "bench_importtask_template", BenchFail);
    ReplaceSiteFile(templ, site);
    if (!CreateSiteDsn("Bench", "", 30, "websites\\Bench\\QW_Orders.mdb")) BenchFail("no site data source");
    SetMySqlSetting(FALSE);
    SetUseLocalSites(true);
    SetLocalSiteName("Bench");
    MakeSiteDatabaseName("Bench", "", "VN", 30);
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TarvelloDelivery", "FetchDelay", 0);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TarvelloDelivery", "CustomRowsPause", 0);
    if (!CopyFile(GetResourceFolder() + "QW_OrderStatus.ini", (home + "QW_OrderStatus.ini").c_str(), FALSE))
        BenchFail("no rule file");
    DeliverySettings rules;
    DeliveryRuleRecord colour;
    colour.Name = "Colour the new orders";
    // Rule1, the colour test: the imported orders have none (-1).
    colour.Test = 0;
    colour.Value = "-1";
    colour.DelAction = 1;
    colour.DelActionValue = "255";
    colour.DeliveryCheck = false;
    rules.rules.push_back(colour);
    SaveDeliverySettings(rules);

    CNativeOrderFixture fixture = CNativeOrderFixture::Generate(kOrders, 5, 11);
    FillShopColumns(fixture);
    const CString file = (home + "orders.csv").c_str();
    if (!fixture.Write(file, FixtureEncoding::Utf8)) BenchFail("cannot write the order file");
    {
        CImportOrders settings(false, nullptr, "Bench", true, false, "", true);
        settings.m_nTypeCount = 0;
        ImportTypeEntry entry;
        entry.name = "Bench";
        entry.orderType = kOrderTypeNative;
        entry.typeId = 1;
        entry.file = file;
        entry.lastImport = NeverImportedTime();
        settings.AddType(entry);
        settings.SaveSettings();
    }
    CloseRegistryStore();

    CScheduleOptions options;
    CScheduleTask task;
    task.TaskName = "Import and colour";
    task.TimeType = TimeOnDemand;
    // A colour rule is one of the other rules (-N), not a delivery check.
    task.Tasks = TaskDownloadImport | TaskAdvancedProcessor | TaskOtherRules;
    task.TaskSite = "Bench";
    task.TaskType = "Bench [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]";
    options.AddTask(task);
    theLog.SetQuiet(true);

    std::vector<double> ours, bare;
    long long rows = 0, values = 0;
    for (int run = 0; run < kRuns; ++run) {
        ReplaceSiteFile(templ, site);
        ReplaceSiteFile(templ, raw);
        BenchHost host;
        CAutomationRunner runner(options, host.Host());
        runner.ShowRunState(RunStateWaiting);
        auto start = std::chrono::steady_clock::now();
        runner.OnRunDefaultNow();
        host.RunToEnd(runner);
        ours.push_back(Seconds(start));
        if (runner.GetLastRunFailed()) BenchFail("the task run failed:\n" + host.m_lines.Right(1500).str());
        bare.push_back(InsertRaw(raw, fixture, kRawRule));
        wholerows::Site a = wholerows::ReadSite(site, kLeftOut, BenchFail),
                        b = wholerows::ReadSite(raw, kLeftOut, BenchFail);
        rows = values = 0;
        const std::string differences = wholerows::Compare(a, b, &rows, &values);
        if (!differences.empty()) BenchFail("the task run and the raw side left different rows:\n" + differences);
    }
    auto start = std::chrono::steady_clock::now();
    Sleep(1000);
    const double pause = Seconds(start);

    const Spread o = SpreadOf(ours), m = SpreadOf(bare);
    std::printf(
        "import task of %d orders with a colour rule on SQLite; both sides left the same rows (%lld rows, "
        "%lld values)\n",
        kOrders, rows, values);
    auto line = [](const char* what, const Spread& x) {
        std::printf("%-40s median %.3f s  (min %.3f, max %.3f, %d runs, wall)\n", what, x.median, x.min, x.max, kRuns);
    };
    line("task run: import and QW_OrderProcessor", o);
    line("SQLite C API, inserts and UPDATE", m);
    const double ratio = o.median / m.median;
    std::printf("%-40s %.2f (goal 3 or less: %s)\n", "task run / baseline", ratio, ratio <= 3 ? "met" : "missed");
    std::printf("%-40s %.3f s per file, not in the times above\n", "fixed pause after the order file", pause);
    fs::remove_all(folder);
    return 0;
}
