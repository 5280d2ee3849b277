// Several QW_TVLO at once on one site that none has opened before: an
// interactive window beside three batch runs. The site is made and upgraded
// once, every run opens it, and the shared files stay whole.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "SiteEngines.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/SchemaUpgradeRun.h"
#include "database/SchemaVersion.h"
#include "database/SiteServerOptions.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"

namespace {

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

CString IntegrityOf(const CString& path) {
    sqlite3* db = nullptr;
    CString result = "cannot open";
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

class SeveralProgramsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        EnableCrossProcessWindows();
    }
    void TearDown() override {
        if (!m_schema.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_schema);
        UiTest::TearDown();
    }
    void RunTogether(std::string& lines, std::string& log);
    CMemoryListBox m_box;
    CString m_schema;
};

// An interactive window and three batch runs started together on the current site (a new
// local one, or an empty database on the server); the lines the batch runs sent, and the log.
void SeveralProgramsTest::RunTogether(std::string& lines, std::string& log) {
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    CloseRegistryStore();
    std::vector<HANDLE> runs;
    runs.push_back(StartChild("SeveralProgramsTest.ChildWindow", "window", Home(), "mainwindow_ui_tests"));
    for (int i = 0; i < 3; ++i) {
        CStringArray argv;
        argv.Add(BuiltProgram("QW_TVLO"));
        CString window;
        window.Format("%lld", WindowHandleToNumber(m_box.GetSafeHwnd()));
        for (const char* s : {"-B", "-W", window.GetString(), "-I", "1", "-P", "-Q"}) argv.Add(s);
        PROCESS_INFORMATION pi;
        ASSERT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi, nullptr));
        CloseHandle(pi.hThread);
        runs.push_back(pi.hProcess);
    }
    // The batch runs' lines arrive through this process's window server while they run.
    for (int waited = 0; waited < 120000; waited += 20) {
        bool running = false;
        for (HANDLE run : runs) running = running || WaitForSingleObject(run, 0) != WAIT_OBJECT_0;
        if (!running) break;
        PumpMessages(20);
    }
    EXPECT_EQ(FinishChild(runs[0], 1000), 0u) << "the window's failures are in the output above";
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_EQ(FinishChild(runs[i], 1000), 0u) << "batch run " << i;
    PumpMessages(50);

    for (const CString& line : m_box.Lines()) lines += line.GetString() + std::string("\n");
    EXPECT_EQ(CountOf(lines, "Exiting"), 3) << lines;
    log = ReadWholeFile(Home() + "VantorelLog.txt");
    for (const std::string& text : {lines, log}) {
        EXPECT_EQ(CountOf(text, "locked"), 0) << text;
        for (const char* fault : {"could not be made", "connect failed", "not found", "Error code", "stopped at step"})
            EXPECT_EQ(CountOf(text, fault), 0) << fault << " in\n" << text;
    }
    EXPECT_EQ(IntegrityOf(Home() + "registry.db"), "ok");
    const std::string views = ReadWholeFile(Home() + "QW_TarvelloOrderUsrFields.ini");
    EXPECT_NE(views.find("[Views]"), std::string::npos) << views;
    EXPECT_NE(views.find("NumViews=4"), std::string::npos) << views;
}

TEST_F(SeveralProgramsTest, InteractiveAndBatchRunsShareANewSite) {
    SetProductGeneration(30, true);
    ASSERT_FALSE(PathIsDirectory(Home() + "websites/Website1"));
    std::string lines, log;
    RunTogether(lines, log);
    // The window's own lines stay in its window: the site may have been made there.
    EXPECT_LE(CountOf(lines, "New site Website1 made from the master database"), 1) << lines;
    const CString site = Home() + "websites/Website1/QW_Orders.mdb";
    EXPECT_EQ(IntegrityOf(site), "ok");
    CStringArray backups;
    ListFolder(Home() + "websites/Website1/QW_Orders_Backup_V*.mdb", backups, false, false, true);
    EXPECT_LE(backups.GetSize(), 1) << "the site is upgraded once";

    // The version stamp of the upgraded site stands, and the site opens for the next run.
    ResetProgramState();
    SetProductGeneration(30, true);
    ASSERT_TRUE(CreateSiteDsn("Website1", "", 30, "websites\\Website1\\QW_Orders.mdb"));
    MakeSiteDatabaseName("Website1", "", "VN", 30);
    EXPECT_EQ(CSchemaVersion().GetVersion(UPGRADE_PRODUCT, -1), CURRENT_SCHEMA_VERSION);
}

TEST_F(SeveralProgramsTest, InteractiveAndBatchRunsShareANewMariaDbSite) {
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    if (!server.Available()) GTEST_SKIP() << "the MariaDB server of scripts/test.sh is not running";
    SetProductGeneration(30, true);
    m_schema = server.CreateDatabase();
    SiteServerOptions options;
    options.server = server.host;
    options.user = server.user;
    options.password = server.password;
    options.port = atoi(server.port);
    WriteSiteServerOptions(options);
    CRegistryKey reg;
    reg.WriteDWord(REG_PRODUCT_TVLO, "", "MySQLDatabase", 1);
    reg.WriteString(REG_PRODUCT_TVLO, "", "Last Site", m_schema);
    std::string lines, log;
    RunTogether(lines, log);
    EXPECT_FALSE(PathIsDirectory(Home() + "websites/" + m_schema)) << "no site file for a server site";

    // The empty database got the schema once, and its version stands.
    ResetProgramState();
    SetProductGeneration(30, true);
    UseMariaDbServer(server);
    ASSERT_TRUE(CreateSiteDsn(m_schema, "", 30, ""));
    MakeSiteDatabaseName(m_schema, "", "VN", 30);
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM VN_PROD_VER"), 1);
    EXPECT_EQ(CSchemaVersion().GetVersion(UPGRADE_PRODUCT, -1), CURRENT_SCHEMA_VERSION);
}

TEST_F(SeveralProgramsTest, ChildWindow) {
    SKIP_UNLESS_CHILD();
    const CString home = getenv("TVLO_TEST_ARG");
    setenv("TVLO_HOME", home, 1);
    setenv("ODBCINI", home + "odbc.ini", 1);
    // The locks of the batch runs beside it: as programs of one user share theirs.
    setenv("XDG_RUNTIME_DIR", home + ".runtime", 1);
    CloseRegistryStore();
    ResetProgramState();
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        // Reads the list again while the batch runs work on the same site.
        for (int i = 0; i < 10; ++i) {
            window->OnRefreshOrders();
            PumpMessages(20);
        }
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), 0) << "the new site has no orders";
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
