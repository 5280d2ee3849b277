// QW_TVLA started as a process, tried as a new user would: its default task imports a native file into a site
// still at schema 29 with "print invoices", "ship" and the courier rules on. The run upgrades the site, prints
// the invoices of the orders that are not cancelled through a stand-in lp and ships them.
// QW_TVLO is then opened on the site (in a child process offscreen); while it stays open two more orders come into
// the same file and a second request imports them: the window keeps its list, shows "New orders" and lists them once
// refreshed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "ChildRole.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "NativeOrderFixtures.h"
#include "RunMainWindow.h"
#include "SiteAtVersion.h"
#include "SiteEngines.h"
#include "StoredImportType.h"
#include "UiTest.h"
#include "automation/ScheduleOptions.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/SiteSchema.h"
#include "mainwindow/OrderChangeNotices.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "resources/tvlo/MainWindowResource.h"

namespace {

class AutomationImportAsNewUserTest : public UiTest {
protected:
    static bool WaitFor(const std::function<bool()>& done, int ms) {
        for (int waited = 0; waited < ms; waited += 100) {
            if (done()) return true;
            Sleep(100);
        }
        return done();
    }
    // Asks the running automation for its default task, as QW_TVLO's menu does.
    void RequestDefaultTask() {
        CNoticeFile queue;
        ASSERT_TRUE(queue.ListNotices(Home()));
        queue.PostNotice("!TVLO!||tester~~DLR");
        queue.MakeOwnTextHarmless();
    }
    bool HasNotice(const char* marker) const { return !Notice(marker).IsEmpty(); }
    // The text of the queue's notice of this kind after its marker, "||" first; empty when there is none.
    CString Notice(const char* marker) const {
        CNoticeFile queue;
        if (!queue.ListNotices(Home())) return CString();
        for (int i = 0; i < queue.m_arrNames.GetSize(); ++i)
            if (queue.m_arrNames[i].Find(CString(marker) + "||") == 0)
                return queue.m_arrNames[i].Mid(static_cast<int>(strlen(marker)));
        return CString();
    }
    std::string Jobs() const { return ReadWholeFile(Home() + "printed jobs.txt"); }
    static size_t JobCount(const std::string& jobs) {
        size_t n = 0;
        for (size_t at = jobs.find("<JOB>"); at != std::string::npos; at = jobs.find("<JOB>", at + 1)) ++n;
        return n;
    }
    static std::set<std::string> Invoiced(const std::string& jobs) {
        std::set<std::string> numbers;
        const std::regex mark("\\{I:([^}]*)\\}");
        for (auto it = std::sregex_iterator(jobs.begin(), jobs.end(), mark); it != std::sregex_iterator(); ++it)
            numbers.insert((*it)[1].str());
        return numbers;
    }
    static long Count(const CString& sql) {
        CDatabaseConnection conn;
        return QueryBoundLong(conn, sql, {});
    }
};

TEST_F(AutomationImportAsNewUserTest, DefaultTaskUpgradesImportsPrintsAndShipsWhileTheMainWindowIsOpen) {
    SetProductGeneration(30, true);
    ASSERT_TRUE(MakeFolders(Home() + "websites/Website1"));
    WriteWholeFile(Home() + "websites/Website1/QW_Orders.mdb", "");
    ASSERT_TRUE(CreateSiteDsn("Website1", "", 30, "websites\\Website1\\QW_Orders.mdb"));
    MakeSiteDatabaseName("Website1", "", "VN", 30);
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        BuildSiteAtVersion(conn, 29);
        // The shop has FX10001 cancelled: it stays so whatever the import writes.
        for (const char* when : {"INSERT", "UPDATE"})
            ASSERT_TRUE(conn.ExecuteSQL(CString("CREATE TRIGGER CancelledAtTheShop") + when + " AFTER " + when +
                                        " ON TOrder WHEN NEW.sOrderID = 'FX10001' AND NEW.nShippedStatus <> 8 "
                                        "BEGIN UPDATE TOrder SET nShippedStatus = 8 WHERE nOrderSeq = "
                                        "NEW.nOrderSeq; END"));
    }
    CRegistryKey reg;
    reg.WriteBool(REG_PRODUCT_TVLO, "", "TVLO1stTimeWebsite1", false);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "DBMainMode", 2);
    MarkStartupTipsSeen(true);
    MarkSettingsOfThisVersion();
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    for (const char* step : {"OrderProcessingSelect", "OrderProcessingInvoice", "OrderProcessingShip"})
        reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", step, true);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "AutoRunCRulesOnImport", true);
    WriteWholeFile(GetProgramFilePath("QW_CourierRules.ini"),
                   "[Rule1]\r\nID=1\r\nName=All\r\nCourier=3\r\nService=30\r\n");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "fakepdf <FileName> <OutputFileName>");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate", "Templates\\I.html");
    WriteWholeFile(GetProgramFilePath("Templates/I.html"), "<p>{I:[%ORD_NUM%]}</p>");
    const CString drop = Home() + "Shop Orders/new orders.csv";
    ASSERT_TRUE(MakeFolders(Home() + "Shop Orders"));
    ASSERT_TRUE(CNativeOrderFixture::Generate(3, 1).Write(drop, FixtureEncoding::Utf8));
    StoreNativeImportType(drop);
    {
        CScheduleOptions options;
        CScheduleTask task;
        task.TaskName = "Shop orders";
        task.TimeType = TimeOnDemand;
        task.Tasks = TaskDownloadImport | TaskOrderProcessing;
        task.TaskSite = "Website1";
        task.TaskType = "Shop [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]";
        const int index = options.AddTask(task);
        ASSERT_GE(index, 0);
        options.SetDefaultTask(index);
        ASSERT_TRUE(options.SaveTasks());
    }
    CloseRegistryStore();
    CFakeTools tools;
    ScopedEnv jobs("JOBS", Home() + "printed jobs.txt");
    tools.AddPrinting();

    const CString output = Home() + "automation run.txt";
    CStringArray argv;
    argv.Add(BuiltProgram("QW_TVLA"));
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi, output));
    CloseHandle(pi.hThread);
    struct Stop {
        HANDLE process;
        ~Stop() {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 10000);
            CloseHandle(process);
        }
    } stop{pi.hProcess};

    // The program makes its queue before it takes requests from it.
    ASSERT_TRUE(WaitFor([&] { return HasNotice(NOTICE_SCHEDULER_STATUS); }, 30000)) << ReadWholeFile(output);
    RequestDefaultTask();
    ASSERT_TRUE(WaitFor([&] { return JobCount(Jobs()) >= 1; }, 90000)) << ReadWholeFile(output);
    EXPECT_TRUE(WaitFor([&] { return Count("SELECT COUNT(*) FROM TOrder WHERE nShippedStatus = 1") == 2; }, 30000));
    EXPECT_EQ(Count("SELECT VNVersion FROM VN_PROD_VER"), 63);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE sOrderID = 'FX10001' AND nShippedStatus = 8"), 1);
    // The courier rules ran on the imported orders.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nCourier = 3"), 3);
    {
        CDatabaseConnection conn;
        CString cancelled;
        QueryBound(conn, "SELECT sSalesNum FROM TOrder WHERE sOrderID = 'FX10001'", {}, cancelled);
        const std::set<std::string> invoiced = Invoiced(Jobs());
        EXPECT_EQ(invoiced.size(), 2u) << Jobs();
        EXPECT_EQ(invoiced.count(cancelled.GetString()), 0u) << Jobs();
    }

    // A request that meets a run is refused ("Task can not be run as Automation is busy"), and the run ends only
    // at the next tick of its download wait: the next request waits for the run's end.
    ASSERT_TRUE(WaitFor([&] { return Notice(NOTICE_SCHEDULER_STATUS) == "||Scheduler not running"; }, 30000))
        << ReadWholeFile(output);

    // The main window opens on the site; while it is open two more orders come into the same file and the default
    // task is asked for again.
    struct Child {
        HANDLE process;
        DWORD Finish(DWORD ms) {
            const DWORD code = FinishChild(process, ms);
            process = nullptr;
            return code;
        }
        ~Child() {
            if (process) FinishChild(process, 1000);
        }
    } child{StartChild("AutomationImportAsNewUserTest.Child", "window", Home(), "mainwindow_ui_tests")};
    ASSERT_TRUE(WaitFor([&] { return PathFileExists(Home() + "window open"); }, 150000))
        << "the child's failures are in the output above";
    ASSERT_TRUE(CNativeOrderFixture::Generate(5, 1).Write(drop, FixtureEncoding::Utf8));
    RequestDefaultTask();
    EXPECT_TRUE(WaitFor([&] { return Count("SELECT COUNT(*) FROM TOrder") == 5; }, 90000)) << ReadWholeFile(output);
    EXPECT_TRUE(WaitFor([&] { return Count("SELECT COUNT(*) FROM TOrder WHERE nShippedStatus = 1") == 4; }, 30000));
    EXPECT_TRUE(WaitFor([&] { return Invoiced(Jobs()).size() == 4; }, 30000)) << Jobs();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE sOrderID = 'FX10001' AND nShippedStatus = 8"), 1);
    EXPECT_EQ(child.Finish(150000), 0u) << "the child's failures are in the output above";
}

// A server site: QW_TVLA, which has made no data source yet, takes the server and login the Change Site dialog keeps,
// makes the site's data source and imports into the server's database.
TEST_F(AutomationImportAsNewUserTest, OnAServerSiteTheDefaultTaskImportsIntoTheServersDatabase) {
    MariaDbServer server = MariaDbServer::FromEnvironment();
    if (!server.Available()) GTEST_SKIP() << "the MariaDB server of scripts/test.sh is not running";
    SetProductGeneration(30, true);
    const CString schema = server.CreateDatabase();
    struct DropDatabase {
        MariaDbServer& server;
        CString name;
        ~DropDatabase() { server.DropDatabase(name); }
    } dropDatabase{server, schema};
    UseMariaDbServer(server);
    ASSERT_TRUE(CreateSiteDsn(schema, "", 30, ""));
    MakeSiteDatabaseName(schema, "", "VN", 30);
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        ASSERT_TRUE(CreateSiteSchema(conn));
    }
    ASSERT_TRUE(DeleteFile(Home() + "odbc.ini"));
    StoreMariaDbServerChoice(server);
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    const CString drop = Home() + "Shop Orders/new orders.csv";
    ASSERT_TRUE(MakeFolders(Home() + "Shop Orders"));
    ASSERT_TRUE(CNativeOrderFixture::Generate(2, 1).Write(drop, FixtureEncoding::Utf8));
    StoreNativeImportType(drop);
    {
        CScheduleOptions options;
        CScheduleTask task;
        task.TaskName = "Server orders";
        task.TimeType = TimeOnDemand;
        task.Tasks = TaskDownloadImport;
        task.TaskSite = schema;
        task.TaskType = "Shop [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]";
        const int index = options.AddTask(task);
        ASSERT_GE(index, 0);
        options.SetDefaultTask(index);
        ASSERT_TRUE(options.SaveTasks());
    }
    CloseRegistryStore();

    const CString output = Home() + "automation run.txt";
    CStringArray argv;
    argv.Add(BuiltProgram("QW_TVLA"));
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi, output));
    CloseHandle(pi.hThread);
    struct Stop {
        HANDLE process;
        ~Stop() {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 10000);
            CloseHandle(process);
        }
    } stop{pi.hProcess};
    ASSERT_TRUE(WaitFor([&] { return HasNotice(NOTICE_SCHEDULER_STATUS); }, 30000)) << ReadWholeFile(output);
    RequestDefaultTask();
    // Its data source is the one this test reads through too.
    EXPECT_TRUE(WaitFor([&] { return PathFileExists(Home() + "odbc.ini") && Count("SELECT COUNT(*) FROM TOrder") == 2; },
                        90000))
        << ReadWholeFile(output);
}

TEST_F(AutomationImportAsNewUserTest, Child) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNO ? IDYES : IDOK; });
    RunMainWindow([&](CPellorisDlg& w) {
        auto pumpUntil = [&](const std::function<bool()>& done, int ms) {
            for (int waited = 0; waited < ms && !done(); waited += 100) {
                PumpMessages();
                Sleep(100);
            }
            return done();
        };
        const int listed = w.m_lstOrders.GetItemCount();
        EXPECT_EQ(listed, 3);
        CWnd* label = w.GetDlgItem(IDC_NEW_ORDERS_LABEL);
        ASSERT_NE(label, nullptr);
        WriteWholeFile(home + "window open", "");
        // The second run's orders: "New orders" shows, and the list stays as it was until it is refreshed.
        EXPECT_TRUE(pumpUntil([&] { return label->IsWindowVisible() != FALSE; }, 150000))
            << "\"New orders\" never showed";
        EXPECT_EQ(w.m_lstOrders.GetItemCount(), listed) << "the list was refilled";
        w.SendMessage(WM_COMMAND, MAKELONG(IDC_REFRESH_ORDERS, 0), 0);
        EXPECT_TRUE(pumpUntil([&] { return w.m_lstOrders.GetItemCount() == 5; }, 30000));
        EXPECT_TRUE(pumpUntil([&] { return !label->IsWindowVisible(); }, 30000))
            << "the refreshed list did not take the notice as seen";
    });
    for (int i = 0; i < boxes.GetSize(); ++i) ADD_FAILURE() << "box: " << boxes[i].GetString();
}

}  // namespace
