// QW_OrderProcessor started as a process in batch, as the other programs start it: no window, its end within a
// time limit, the run's lines in the caller's list box, and the rules applied to the selected orders only, on
// both engines; and the G flow importing an options file or showing the rule list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildRole.h"
#include "SiteEngines.h"
#include "UiTest.h"
#include "UiTestMain.h"
#include "WebPeer.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/SiteServerOptions.h"
#include "orderprocessor/DeliveryOptionsFile.h"
#include "orderprocessor/DeliverySettings.h"
#include "orderprocessor/ui/OrderProcessorApp.h"
#include "orderprocessor/ui/OrderProcessorResources.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/WindowServer.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The program is started as a process of its own and judged by its exit code, the lines it sends
// to a list box here, the site's tables and the registry. The fixture seeds five orders; a test
// saves rules, RunBatch starts the program and waits, and Column reads the tables back. The
// registry store is closed before a child starts and before its settings are read back, so that
// both processes work on the same state. Two tests start this test program again in a child role,
// which ends with exit before the parent's part.
DeliveryRuleRecord Rule(const char* name, int test, const char* value, int action, const char* actionValue,
                        bool deliveryCheck = false) {
    DeliveryRuleRecord r;
    r.Name = name;
    r.Test = test;
    r.Value = value;
    r.DelAction = action;
    r.DelActionValue = actionValue;
    r.DeliveryCheck = deliveryCheck;
    return r;
}

// Whether the process has the file open (one of its descriptors names it).
bool HasFileOpen(DWORD pid, const CString& path) {
    namespace fs = std::filesystem;
    // The error code replaces exceptions: if the process has ended, its folder cannot be read, the
    // loop has nothing to visit and the answer is false.
    std::error_code error;
    // The links under /proc hold resolved absolute paths, so the wanted path is resolved before
    // comparing.
    const fs::path wanted = fs::weakly_canonical(path.GetString(), error);
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        if (fs::read_symlink(fd.path(), error) == wanted) return true;
    return false;
}

// Extends the engine fixture with what a second process needs: files and settings where it will
// look for them, and windows it can reach.
class OrderProcessorProgramTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // A skip in the base class does not stop this function, and the steps below need a site.
        if (Skipped()) return;
        // Done before RunBatch creates the list box whose handle the child is given.
        EnableCrossProcessWindows();
        OpenSite();
        // The child reads the rule texts from its program folder, which is the test's home.
        ASSERT_TRUE(CopyFile(GetResourceFolder() + "QW_OrderStatus.ini", Home() + "QW_OrderStatus.ini", FALSE));
        // An embedded site goes by its name, a server site by the test's own schema; this is what
        // -S is given.
        m_site = GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema;
        CDatabaseConnection db;
        ASSERT_TRUE(db.IsOpen());
        // The numbers follow from the sequence. Order 3 is A-3 of 2024/03/03 10:00, with invoice
        // customer 31 and delivery customer 32. Order 5 alone has state 1 and so is not open.
        for (long seq = 1; seq <= 5; ++seq) {
            CString sql;
            sql.Format(
                "INSERT INTO TOrder (nOrderSeq, sOrderID, sSalesNum, sOrderDate, nState, nColourSeq, nInvoiceSeq, "
                "nDeliverySeq, sSalesSource, mNotes) VALUES (%ld, 'A-%ld', 'S%ld', '2024/03/0%ld 10:00', %d, 0, %ld, "
                "%ld, 'shop', '')",
                seq, seq, seq, seq, seq == 5 ? 1 : 0, seq * 10 + 1, seq * 10 + 2);
            ASSERT_TRUE(db.ExecuteSQL(sql));
            for (long c = 1; c <= 2; ++c) {
                sql.Format("INSERT INTO TCustomer (nCustSeq, sCompany) VALUES (%ld, 'old')", seq * 10 + c);
                ASSERT_TRUE(db.ExecuteSQL(sql));
            }
            for (long l = 1; l <= 2; ++l) {
                sql.Format(
                    "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nShipped, sMessage) VALUES (%ld, %ld, "
                    "'%s', 0, '')",
                    seq, seq * 10 + l, l == 1 ? "TEA" : "MUG");
                ASSERT_TRUE(db.ExecuteSQL(sql));
            }
        }
        CRegistryKey reg;
        // Two tests read VantorelLog.txt afterwards, so logging to the file has to be on.
        reg.WriteInt(REG_PRODUCT_TVLO, "\\Log", "Log to file", 1);
        reg.WriteInt(REG_PRODUCT_TVLO, "\\TarvelloDelivery", "FetchDelay", 0);
        reg.WriteInt(REG_PRODUCT_TVLO, "\\TarvelloDelivery", "CustomRowsPause", 0);
        // The child shares no memory with the test, so the server's data are handed over through
        // the registry.
        if (IsServer(GetParam())) {
            MariaDbServer server = MariaDbServer::FromEnvironment();
            reg.WriteDWord(REG_PRODUCT_TVLO, "", "MySQLDatabase", 1);
            SiteServerOptions options;
            options.server = server.host;
            options.port = atoi(server.port);
            options.user = server.user;
            options.password = server.password;
            WriteSiteServerOptions(options);
        }
    }
    void TearDown() override {
        // The web service is stopped before the base class takes the rest of the test's
        // surroundings away.
        m_peer.Stop();
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // Runs the program with -B -W <list box> and the switches; its exit code (STILL_ACTIVE when it hung).
    DWORD RunBatch(std::vector<CString> switches) {
        // A new list box for each run, so Lines and LineWith speak of the latest run only.
        m_box = std::make_unique<CMemoryListBox>();
        // Settings written so far must be out of this process before the child opens the registry.
        CloseRegistryStore();
        CStringArray argv;
        argv.Add(BuiltProgram("QW_OrderProcessor"));
        CString window;
        // The handle travels as a decimal number on the command line.
        window.Format("%lld", WindowHandleToNumber(m_box->GetSafeHwnd()));
        argv.Add("-B");
        argv.Add("-W");
        argv.Add(window);
        for (const CString& s : switches) argv.Add(s);
        PROCESS_INFORMATION pi;
        EXPECT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi, nullptr));
        CloseHandle(pi.hThread);
        // Up to 60 seconds in steps of 20 ms. The child's lines arrive as messages for a window of
        // this process, so one long wait would leave them unhandled.
        for (int waited = 0; waited < 60000; waited += 20) {
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;
            PumpMessages(20);
        }
        // A child that hangs is ended with STILL_ACTIVE as its exit code, so the caller's
        // comparison with 0 fails instead of the test waiting forever.
        if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, STILL_ACTIVE);
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hProcess);
        // Takes in lines that were still on their way when the child ended.
        PumpMessages(50);
        return code;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const CString& line : m_box->Lines()) out.push_back(line.GetString());
        return out;
    }
    const std::string* LineWith(const char* text) const {
        // Lines builds a new vector for each call, so the hit is copied into a static string. The
        // returned pointer shows the text of the latest hit; copy it before searching again if the
        // old one is still needed.
        static std::string found;
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos) return &(found = line);
        return nullptr;
    }
    // Opens its own connection and joins the first column with commas. Empty values keep their
    // place, so two rows with CN1 and nothing give "CN1,"; no rows give an empty text. The order
    // is certain only with ORDER BY in the statement.
    CString Column(const char* sql) {
        CDatabaseConnection db;
        CStringArray values;
        db.QueryStringList(sql, values);
        CString all;
        for (int i = 0; i < values.GetSize(); ++i) all += (i ? "," : "") + values[i];
        return all;
    }
    void SaveRules(std::vector<DeliveryRuleRecord> rules, const CString& website = kDefaultDeliveryWebsite) {
        DeliverySettings settings;
        settings.rules = std::move(rules);
        settings.Website = website;
        SaveDeliverySettings(settings);
    }
    CString m_site;
    // A member and not a local of RunBatch, because the lines are read after the run.
    std::unique_ptr<CMemoryListBox> m_box;
    CWebPeer m_peer{false};
};

// Nine rules, one for each kind of action or test of interest, run over the same orders, so the
// tables show both what changed and what stayed.
TEST_P(OrderProcessorProgramTest, BatchRunChangesTheSelectedOpenOrdersOnly) {
    SKIP_SITE_WITHOUT_MARIADB();
    // A tracking service that knows order A-1 as delivered.
    m_peer.Server().Get(R"(/pod/(.*))", [](const httplib::Request& req, httplib::Response& res) {
        if (req.matches[1] != "A-1") return res.set_content("<html>unknown</html>", "text/html");
        res.set_content(
            "Con Items<TD><FONT SIZE=2>CN1<BR></FONT></TD><TD><FONT SIZE=2>2024/03/02</FONT></TD>"
            "<TD><FONT SIZE=2>10:00</FONT></TD><TD><FONT SIZE=2>1</FONT></TD><TD><FONT SIZE=2>SIGNER</FONT>"
            "</TD><TD><FONT SIZE=2>porch</FONT></TD>",
            "text/html");
    });
    // In the address the placeholder becomes the order's ID, such as A-1, as the route above
    // expects. In the statement of the Raw rule below it becomes the sequence number, such as 1.
    const CString website = "http://" + m_peer.Start() + "/pod/[%ORD_NUM%]";
    // The text with an apostrophe and a closing backslash checks quoting on both engines. Order
    // A-5 is named and selected but not open, so it must stay unchanged. The rule with the
    // delivery check comes last and can overwrite the first rule's colour.
    SaveRules(
        {Rule("Colour", 2, "A-1,A-2,A-5", 1, "255"), Rule("Custom", 99, "", 2, "O'Brien \\"),
         Rule("Lines", 99, "", 3, "line msg"), Rule("Every line", 6, "TOrderLine2.sSKU = 'TEA'", 8, "3"),
         Rule("Delivery", 99, "", 4, "Deliv"), Rule("Invoice", 99, "", 5, "Inv"),
         Rule("Raw", 99, "", 7, "UPDATE TOrder SET sSalesSource = 'raw [%ORD_NUM%]' WHERE nOrderSeq = [%ORD_NUM%]"),
         Rule("Statement", 6, "UPDATE TOrder SET sSalesNum = 'stmt' WHERE nOrderSeq = 3", 0, ""),
         Rule("Tracked", 99, "", 1, "7", true)},
        website);
    // Order 3 is left out of -O although the Statement rule names it. The password is passed to
    // show that it stays out of the log.
    EXPECT_EQ(RunBatch({"-S", m_site, "-O", "1,2,5", "-D", "-N", "-I", "2", "-P", "topsecret"}), 0u);

    for (const char* line : {"> Options will not be checked automatically", "Starting run...",
                             "Checking orders for Colour", "Processed successfully: A-2", "Run Complete!", "Exiting"})
        EXPECT_NE(LineWith(line), nullptr) << line;
    // The run's lines start again from level 0, one level inside the run, not from I's 2: after the time
    // ("   hh:mm:ss ") one indent of five blanks.
    const std::string* checking = LineWith("Checking orders for Colour");
    ASSERT_NE(checking, nullptr);
    // The time takes 3 + 8 + 1 = 12 characters and the indent 5, so the text starts at 17; a start
    // from level 2 would push it further right.
    EXPECT_EQ(checking->find("Checking"), 17u) << *checking;
    EXPECT_NE(Lines().back().find("Exiting"), std::string::npos);

    // Order 1 first gets 255 and then 7, because it was delivered. Order 2 keeps 255, as the
    // service does not know it. Orders 3 and 4 were not selected and 5 is not open.
    EXPECT_EQ(Column("SELECT nColourSeq FROM TOrder ORDER BY nOrderSeq"), "7,255,0,0,0");
    EXPECT_EQ(Column("SELECT nOrderSeq FROM TCustomValues ORDER BY nOrderSeq"), "1,2");
    EXPECT_EQ(Column("SELECT C1 FROM TCustomValues ORDER BY nOrderSeq"), "O'Brien \\,O'Brien \\");
    // The consignment number comes from the service's answer. Order 2 has a row but no number,
    // hence the closing comma.
    EXPECT_EQ(Column("SELECT C21 FROM TCustomValues ORDER BY nOrderSeq"), "CN1,");
    EXPECT_EQ(Column("SELECT sMessage FROM TOrderLine ORDER BY nOrderLineSeq"),
              "line msg,line msg,line msg,line msg,,,,,,");
    // The condition on TOrderLine2 picks the lines and not just the orders: of orders 1 and 2 the
    // TEA lines change and the MUG lines keep 0.
    EXPECT_EQ(Column("SELECT nShipped FROM TOrderLine ORDER BY nOrderLineSeq"), "3,0,3,0,0,0,0,0,0,0");
    EXPECT_EQ(Column("SELECT sCompany FROM TCustomer ORDER BY nCustSeq"),
              "Inv,Deliv,Inv,Deliv,old,old,old,old,old,old");
    EXPECT_EQ(Column("SELECT sSalesSource FROM TOrder ORDER BY nOrderSeq"), "raw 1,raw 2,shop,shop,shop");
    // A test that is a whole statement runs as written, so it reaches order 3 in spite of -O
    // 1,2,5.
    EXPECT_EQ(Column("SELECT sSalesNum FROM TOrder ORDER BY nOrderSeq"), "S1,S2,stmt,S4,S5");
    EXPECT_NE(Column("SELECT mNotes FROM TOrder WHERE nOrderSeq = 1").Find("SIGNER signed for 1 items"), -1);
    // Order 2 was looked up as well, but an answer without a delivery leaves no note.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM TOrder WHERE mNotes <> ''"), "1");

    // The log file has the order processor's header, without the password.
    const std::string log = ReadWholeFile(Home() + "VantorelLog.txt");
    EXPECT_NE(log.find("QW_OrderProcessor"), std::string::npos);
    EXPECT_NE(log.find(", Version: 2.0.0.53\r\n"), std::string::npos);
    EXPECT_EQ(log.find("topsecret"), std::string::npos);
    EXPECT_EQ(log.find("Build : "), std::string::npos);
    EXPECT_EQ(log.find("Last Compact and Repair"), std::string::npos);

    // B without D and N: the rules select their orders but change none.
    EXPECT_EQ(RunBatch({"-S", m_site, "-O", "3,4"}), 0u);
    EXPECT_EQ(Column("SELECT nColourSeq FROM TOrder ORDER BY nOrderSeq"), "7,255,0,0,0");
    // Still the two rows of the first run; orders 3 and 4 got none.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM TCustomValues WHERE C1 = 'O''Brien \\'"), "2");
    // This looks at the second run's list box, since RunBatch made a new one.
    EXPECT_EQ(LineWith("Processing :"), nullptr);
}

// Three runs build on each other: the first registers the data source, the second finds it by name
// and is limited by dates, the third is refused.
TEST_P(OrderProcessorProgramTest, BaseNameAndDateBounds) {
    SKIP_SITE_WITHOUT_MARIADB();
    if (IsServer(GetParam())) GTEST_SKIP() << "A names an embedded site's data source";
    SaveRules({Rule("Colour", 99, "", 1, "44")});
    // The first run registers the site's own QW_DLO_CHECKER_TestSite30; A reaches the same file through it.
    EXPECT_EQ(RunBatch({"-S", m_site, "-O", "1", "-N"}), 0u);
    // The name is given without the 30 at its end. The dates take in orders 3 and 4 of 10:00 on
    // the 3rd and 4th; neither -S nor -O is given.
    EXPECT_EQ(RunBatch({"-A", "QW_DLO_CHECKER_TestSite", "-F", "2024/03/03 00:00", "-T", "2024/03/04 23:00", "-N"}),
              0u);
    // The 44 of order 1 is left from the first run. Order 2 lies before the From date, and 5 after
    // the To date.
    EXPECT_EQ(Column("SELECT nColourSeq FROM TOrder ORDER BY nOrderSeq"), "44,0,44,44,0");
    // A base name that would change the connect string is refused.
    EXPECT_EQ(RunBatch({"-A", "x;DATABASE=other", "-N"}), 0u);
    // A semicolon would begin a further entry of the connect string. The exit code is 0 even so;
    // the refusal shows in the lines alone.
    EXPECT_NE(LineWith("The data source name is refused"), nullptr);
}

TEST_P(OrderProcessorProgramTest, EditRulesImportsTheOptionsFileWithoutARun) {
    SKIP_SITE_WITHOUT_MARIADB();
    if (IsServer(GetParam())) GTEST_SKIP() << "the rules live in the registry whatever the engine";
    // A rule that the import has to replace: the count of two below shows that the file's rules
    // are not added to it.
    SaveRules({Rule("old", 0, "1", 1, "2")});
    DeliveryOptionsSet file;
    file.rules = {Rule("first", 1, "shop", 1, "255"), Rule("second", 2, "A-1", 2, "x", true)};
    file.Website = "https://track.example/[%ORD_NUM%]";
    const CString path = Home() + "rule files/new rules.vno";
    ASSERT_TRUE(MakeFolders(Home() + "rule files"));
    ASSERT_TRUE(WriteDeliveryOptionsFile(path, file));
    EXPECT_EQ(RunBatch({"-G", "-L", path}), 0u);
    EXPECT_EQ(LineWith("Starting run..."), nullptr);
    EXPECT_NE(LineWith("Exiting"), nullptr);
    // Without this the settings could come from what this process read before the child changed
    // them.
    CloseRegistryStore();
    DeliverySettings loaded = LoadDeliverySettings();
    ASSERT_EQ(loaded.rules.size(), 2u);
    EXPECT_EQ(loaded.rules[1].Name, "second");
    EXPECT_TRUE(loaded.rules[1].DeliveryCheck);
    EXPECT_EQ(loaded.Website, file.Website);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM TOrder WHERE nColourSeq <> 0"), "0");
}

// A second process writing notes, colours and custom values to the same orders while the run writes its own,
// with the site open in this process and in QW_TVLO's window (started as the program itself, offscreen): nothing
// of either is lost and nothing fails as locked.
TEST_P(OrderProcessorProgramTest, RunBesideAnotherWriterLosesNothing) {
    // The parent starts this same test again with a child role, and the second process then plays
    // the writer. It leaves through exit and never gets to the parent's steps.
    if (ChildRole()) {
        const CString arg = std::getenv("TVLO_TEST_ARG");
        // The argument is the parent's home, a bar and the schema. Nothing after the bar means the
        // embedded engine.
        const int bar = arg.Find('|');
        const CString home = arg.Left(bar), schema = arg.Mid(bar + 1);
        // The environment has to be set before the registry store and the program folder are
        // reset, since the next use looks the folder up again.
        setenv("TVLO_HOME", home, 1);
        setenv("ODBCINI", home + "odbc.ini", 1);
        CloseRegistryStore();
        ResetProgramFolderCache();
        if (schema.IsEmpty()) {
            MakeSiteDatabaseName("Test Site", "", "VN", 30);
        } else {
            UseMariaDbServer(MariaDbServer::FromEnvironment());
            MakeSiteDatabaseName(schema, "", "VN", 30);
        }
        CDatabaseConnection db;
        ASSERT_TRUE(db.IsOpen());
        // Five rounds over four orders. The run writes to the same notes and the same rows of
        // custom values, so a stale copy written back by either side would show as a missing line.
        for (int round = 0; round < 5; ++round) {
            for (long seq = 1; seq <= 4; ++seq) {
                CString note;
                note.Format("writer %d", round);
                AppendOrderNote(seq, note, &db);
                ASSERT_TRUE(ExecuteBound(db, "UPDATE TCustomValues SET C2 = ? WHERE nOrderSeq = ?",
                                         {BoundText(note), BoundLong(seq)}));
                // Orders 3 and 4 take 40 to 44 in turn; 1 and 2 are left alone, because the run
                // colours them.
                if (seq >= 3) {
                    ASSERT_TRUE(ExecuteBound(db, "UPDATE TOrder SET nColourSeq = ? WHERE nOrderSeq = ?",
                                             {BoundLong(40 + round), BoundLong(seq)}));
                }
            }
            // The pause spreads the rounds out, which lets the run's writes fall between them.
            Sleep(30);
        }
        // 3 tells the parent that a check failed or that a message box was recorded; a failure
        // inside the child would not reach it otherwise.
        exit(::testing::Test::HasFailure() || !boxes.empty() ? 3 : 0);
    }
    SKIP_SITE_WITHOUT_MARIADB();
    m_peer.Server().Get(R"(/pod/(.*))", [](const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.matches[1];
        res.set_content("Con Items<TD><FONT SIZE=2>CN-" + id +
                            "<BR></FONT></TD><TD><FONT SIZE=2>2024/03/02</FONT></TD><TD><FONT SIZE=2>10:00</FONT>"
                            "</TD><TD><FONT SIZE=2>1</FONT></TD><TD><FONT SIZE=2>SIGNER</FONT></TD><TD><FONT "
                            "SIZE=2>porch</FONT></TD>",
                        "text/html");
    });
    const CString website = "http://" + m_peer.Start() + "/pod/[%ORD_NUM%]";
    // Orders 1 and 2 are the run's to colour, 3 and 4 the writer's.
    SaveRules({Rule("Tracked", 2, "A-1,A-2,A-3,A-4", 0, "", true), Rule("Colour", 2, "A-1,A-2", 1, "33")}, website);
    CDatabaseConnection open;  // the site stays open here, as the main program keeps it
    // The writer updates custom values and does not insert them, so without these rows its first
    // rounds could pass without storing anything.
    for (long seq = 1; seq <= 4; ++seq) {
        CString sql;
        sql.Format("INSERT INTO TCustomValues (nOrderSeq) VALUES (%ld)", seq);
        ASSERT_TRUE(open.ExecuteSQL(sql));
    }
    // The main program's window on the same site, until the run is over.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "Last Site", m_site);
    // A server site has no file to watch, so the connections to the schema are counted before the
    // window starts. The connection opened above is already in the number; a rise means that
    // QW_TVLO has come in.
    const long serverConnections =
        IsServer(GetParam())
            ? QueryBoundLong(open, "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = ?",
                             {BoundText(m_schema)})
            : 0;
    CloseRegistryStore();
    CStringArray tvlo;
    tvlo.Add(BuiltProgram("QW_TVLO"));
    const CString tvloOutput = Home() + "QW_TVLO output.txt";
    PROCESS_INFORMATION window;
    ASSERT_TRUE(CreateProcessArgv(tvlo, 0, nullptr, &window, tvloOutput));
    CloseHandle(window.hThread);
    bool siteOpen = false;
    // The run must not begin before the window has the site open, or the test would miss one of
    // its three users. The wait is at most about 60 seconds and stops early if the program ends.
    for (int waited = 0; !siteOpen && waited < 60000; waited += 50) {
        if (WaitForSingleObject(window.hProcess, 0) == WAIT_OBJECT_0) break;
        siteOpen = IsServer(GetParam())
                       ? QueryBoundLong(open, "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = ?",
                                        {BoundText(m_schema)}) > serverConnections
                       : HasFileOpen(GetProcessId(window.hProcess), Home() + "websites/Test Site/QW_Orders.mdb");
        if (!siteOpen) Sleep(50);
    }
    EXPECT_TRUE(siteOpen) << ReadWholeFile(tvloOutput);

    const CString arg = Home() + "|" + (IsServer(GetParam()) ? m_schema : CString());
    // The filter must spell this test's name and the engine's name exactly; if the test is renamed
    // here but not in the text, the child finds no test to run.
    CString filter = "Engines/OrderProcessorProgramTest.RunBesideAnotherWriterLosesNothing/";
    filter += IsServer(GetParam()) ? "MariaDB" : "SQLite";
    // Started without waiting, so the writer works while RunBatch below is running.
    HANDLE writer = StartChild(filter, "writer", arg, "orderprocessor_ui_tests");
    EXPECT_EQ(RunBatch({"-S", m_site, "-D", "-N"}), 0u);
    EXPECT_EQ(FinishChild(writer), 0u);
    // A window that had ended would no longer have held the site, and the checks below would prove
    // less than they claim.
    EXPECT_NE(WaitForSingleObject(window.hProcess, 0), WAIT_OBJECT_0) << "QW_TVLO ended during the run";
    TerminateProcess(window.hProcess, 0);
    // The output and the log are read once the process is really gone.
    WaitForSingleObject(window.hProcess, 10000);
    CloseHandle(window.hProcess);
    for (const std::string& line : Lines()) {
        EXPECT_EQ(line.find("locked"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error processing"), std::string::npos) << line;
    }
    // The window's output and the shared log are searched as well, since a lock could hit a
    // process other than the run.
    const std::string others = ReadWholeFile(tvloOutput) + ReadWholeFile(Home() + "VantorelLog.txt");
    EXPECT_EQ(others.find("locked"), std::string::npos) << others;
    for (long seq = 1; seq <= 4; ++seq) {
        CString sql;
        sql.Format("SELECT mNotes FROM TOrder WHERE nOrderSeq = %ld", seq);
        const CString notes = Column(sql);
        EXPECT_NE(notes.Find("SIGNER signed for 1 items"), -1) << seq;
        for (int round = 0; round < 5; ++round) {
            CString note;
            // The line end is part of the search, so each round must stand as a complete line of
            // the notes.
            note.Format("writer %d\r\n", round);
            EXPECT_NE(notes.Find(note), -1) << seq << " " << round;
        }
        sql.Format("SELECT C2 FROM TCustomValues WHERE nOrderSeq = %ld", seq);
        // The last round counts from 0 and so is 4. C2 is the writer's and C21 the run's, both in
        // one row: neither may undo the other's column.
        EXPECT_EQ(Column(sql), "writer 4") << seq;
        sql.Format("SELECT C21 FROM TCustomValues WHERE nOrderSeq = %ld", seq);
        EXPECT_EQ(Column(sql), "CN-A-" + CString(std::to_string(seq).c_str())) << seq;
    }
    // 33 comes from the run's Colour rule, 44 from the writer's last round, 40 + 4.
    EXPECT_EQ(Column("SELECT nColourSeq FROM TOrder WHERE nOrderSeq <= 4 ORDER BY nOrderSeq"), "33,33,44,44");
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderProcessorProgramTest, ALL_ENGINES,
                         EngineName);

// -B -G without L shows the rule list; the child adds the sample rule through it and closes it.
class OrderProcessorEditRulesTest : public UiTest {};

// The dialogs have to be driven by a hook, which works only inside the process that opens them.
// The child therefore calls InitInstance itself instead of starting the built program.
TEST_F(OrderProcessorEditRulesTest, RuleListShownAndItsRulesSaved) {
    if (ChildRole()) {
        // The parent's program folder.
        setenv("TVLO_HOME", std::getenv("TVLO_TEST_ARG"), 1);
        CloseRegistryStore();
        ResetProgramFolderCache();
        int opened = 0;
        // Entered first for the rule list and, inside the click on Add, again for the rule dialog;
        // hence the count of two. The sample rule is accepted as offered.
        SetModalDialogHook([&](CDialog& d) {
            ++opened;
            if (d.GetTemplateId() == IDD_DELIVERY_RULE_LIST) {
                ClickDlgButton(&d, IDC_RULES_ADD);
                ClickDlgButton(&d, IDOK);
            } else if (d.GetTemplateId() == IDD_DELIVERY_RULE) {
                ClickDlgButton(&d, IDOK);
            }
        });
        CStringArray args;
        for (const char* a : {"QW_OrderProcessor", "-B", "-G"}) args.Add(a);
        COrderProcessorApp().InitInstance(args);
        EXPECT_EQ(opened, 2);
        // exit does not destroy local objects, so the store is closed here to have the rules
        // written before the parent reads them.
        CloseRegistryStore();
        exit(::testing::Test::HasFailure() ? 3 : 0);
    }
    ASSERT_TRUE(CopyFile(GetResourceFolder() + "QW_OrderStatus.ini", Home() + "QW_OrderStatus.ini", FALSE));
    // The parent lets go of the registry before the child changes it, and reads the rules only
    // after FinishChild has returned.
    CloseRegistryStore();
    EXPECT_EQ(FinishChild(StartChild("OrderProcessorEditRulesTest.RuleListShownAndItsRulesSaved", "edit", Home(),
                                     "orderprocessor_ui_tests")),
              0u);
    DeliverySettings loaded = LoadDeliverySettings();
    ASSERT_EQ(loaded.rules.size(), 1u);
    EXPECT_EQ(loaded.rules[0].Name, "Test Yellow Orders");
    // The sample rule looks for yellow, 65535, and sets 4227072 on delivered orders and red, 255,
    // on the others.
    EXPECT_EQ(loaded.rules[0].Value, "65535");
    EXPECT_EQ(loaded.rules[0].DelActionValue, "4227072");
    EXPECT_EQ(loaded.rules[0].NonDelActionValue, "255");
}

}  // namespace
