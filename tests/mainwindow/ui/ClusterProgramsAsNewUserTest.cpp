// A server site on the three-node cluster, tried as a new user would: two computers import one native file of
// 500 orders at once, one through node 1 and one through node 2, while on a third computer, through node 3,
// QW_OrderProcessor colours orders and QW_TVLO prints the open orders' invoices in batch. Each order is written
// once with exactly its own lines, nothing the processor or the print wrote is lost, and every program ends in
// success.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AutomaticImport.h"
#include "ChildRole.h"
#include "ClusterNodeStopLock.h"
#include "FakeTools.h"
#include "NativeOrderFixtures.h"
#include "SiteAtVersion.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/OdbcDataSources.h"
#include "import/NativeOrderFormat.h"
#include "orderprocessor/DeliveryOptionsFile.h"
#include "orderprocessor/DeliverySettings.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"
#include "platform/odbc/Recordset.h"
#include "platform/ui/UiApp.h"

namespace {

const int kOrders = 500;

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

CString SortedTitles(std::vector<CString> titles) {
    std::sort(titles.begin(), titles.end());
    CString all;
    for (const CString& t : titles) all += t + "\n";
    return all;
}

std::string JoinedLines(CMemoryListBox& box) {
    std::string all;
    for (const CString& line : box.Lines()) all += line.GetString() + std::string("\n");
    return all;
}

class ClusterProgramsAsNewUserTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (!Skipped()) EnableCrossProcessWindows();
    }
    // Starts a program of the third computer (node 3) with -B -W <box> and the switches.
    HANDLE StartOnNode3(const char* program, CMemoryListBox& box, const std::vector<CString>& switches) {
        CStringArray argv;
        argv.Add(BuiltProgram(program));
        CString window;
        window.Format("%lld", WindowHandleToNumber(box.GetSafeHwnd()));
        for (const char* s : {"-B", "-W", window.GetString()}) argv.Add(s);
        for (const CString& s : switches) argv.Add(s);
        const char* ini = getenv("ODBCINI");
        const CString own = ini ? CString(ini) : CString();
        setenv("ODBCINI", m_node3Ini, 1);
        PROCESS_INFORMATION pi{};
        const bool ok = CreateProcessArgv(argv, 0, nullptr, &pi, nullptr);
        setenv("ODBCINI", own, 1);
        EXPECT_TRUE(ok) << program;
        if (!ok) return nullptr;
        CloseHandle(pi.hThread);
        return pi.hProcess;
    }
    long Count(const CString& sql) {
        CDatabaseConnection db;
        return QueryBoundLong(db, sql, {});
    }
    // The sorted line titles of each order in the site, by sales number; orders written twice count twice.
    std::map<CString, CString> LineTitles(std::map<CString, int>& times) {
        CDatabaseConnection db;
        std::map<CString, std::vector<CString>> titles;
        CRecordset orders(&db.m_database);
        orders.Open(CRecordset::forwardOnly, "SELECT sSalesNum FROM TOrder");
        for (; !orders.IsEOF(); orders.MoveNext()) {
            CString number;
            orders.GetFieldValue(static_cast<short>(0), number);
            ++times[number];
        }
        CRecordset rs(&db.m_database);
        rs.Open(CRecordset::forwardOnly,
                "SELECT o.sSalesNum, l.sItemTitle FROM TOrder o INNER JOIN TOrderLine l ON l.nOrderSeq = o.nOrderSeq");
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString number, title;
            rs.GetFieldValue(static_cast<short>(0), number);
            rs.GetFieldValue(1, title);
            titles[number].push_back(title);
        }
        std::map<CString, CString> out;
        for (auto& [number, list] : titles) out[number] = SortedTitles(list);
        return out;
    }
    CString m_node3Ini;
};

TEST_P(ClusterProgramsAsNewUserTest, TwoImportsThroughTwoNodesWhileTheThirdProcessesAndPrintsLoseNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Node 3 is not stopped under this test.
    CClusterNodeStopLock nodeUp(3, false);
    OpenSite();
    const CString site = m_schema;
    ASSERT_TRUE(CopyFile(GetResourceFolder() + "QW_OrderStatus.ini", Home() + "QW_OrderStatus.ini", FALSE));
    // The site as a new user's computers keep it: the server in the settings, the last site, an "Open" filter,
    // invoices through a PDF writer, a colour rule for the processor.
    StoreMariaDbServerChoice(MariaDbServer::Node(3));
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "", "Last Site", site);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\Log", "Log to file", 1);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TarvelloDelivery", "FetchDelay", 0);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TarvelloDelivery", "CustomRowsPause", 0);
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOSQL7",
                    "SELECT * FROM TOrder WHERE TOrder.nShippedStatus = 0");
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOName7", "Open");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "fakepdf <FileName> <OutputFileName>");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate", "Templates\\I.html");
    WriteWholeFile(GetProgramFilePath("Templates/I.html"), "<p>{I:[%ORD_NUM%]}</p>");
    // The third computer's data source names node 3.
    m_node3Ini = Home() + "odbc-node3.ini";
    {
        const char* ini = getenv("ODBCINI");
        const CString own = ini ? CString(ini) : CString();
        WriteWholeFile(m_node3Ini, PathFileExists(own) ? ReadWholeFile(own) : std::string());
        setenv("ODBCINI", m_node3Ini, 1);
        const MariaDbServer node3 = MariaDbServer::Node(3);
        CreateMySqlDsn(MakeSiteDsnName(site, "", 30, FALSE, "VN"), node3.host, site, atol(node3.port), node3.user,
                       node3.password);
        setenv("ODBCINI", own, 1);
    }
    CloseRegistryStore();
    CFakeTools tools;
    tools.AddPrinting();
    ScopedEnv jobsFile("JOBS", Home() + "printed jobs.txt");

    const CNativeOrderFixture fixture = CNativeOrderFixture::Generate(kOrders, 8, 11);
    std::map<CString, CString> expected;
    for (const auto& o : fixture.orders) {
        std::vector<CString> titles;
        for (const NativeOrderLine& line : o.lines)
            titles.push_back(line[static_cast<size_t>(FindNativeColumn("Item title", 0) - 1)]);
        expected[o.orderId] = SortedTitles(titles);
    }
    const CString path = Home() + "Shop Orders/orders of the day.csv";
    ASSERT_TRUE(MakeFolders(Home() + "Shop Orders"));
    ASSERT_TRUE(fixture.Write(path, FixtureEncoding::Utf8));

    const CString arg = site + "|" + path;
    HANDLE first = StartChild("ClusterImportChild.Import", "import", arg, "mainwindow_ui_tests", 1);
    HANDLE second = StartChild("ClusterImportChild.Import", "import", arg, "mainwindow_ui_tests", 2);

    // Once the imports have written some orders, the third computer works on them while they go on.
    long seen = 0;
    for (int waited = 0; waited < 60000 && (seen = Count("SELECT COUNT(*) FROM TOrder")) < 40; waited += 50) Sleep(50);
    ASSERT_GE(seen, 40) << "the imports wrote no orders";
    CStringArray seqs;
    {
        CDatabaseConnection db;
        db.QueryStringList("SELECT nOrderSeq FROM TOrder ORDER BY nOrderSeq", seqs);
    }
    CString processed, ids;
    for (int i = 0; i < seqs.GetSize() && i < 30; ++i) {
        processed += (i ? "," : "") + seqs[i];
        CDatabaseConnection db;
        CString id;
        QueryBound(db, "SELECT sOrderID FROM TOrder WHERE nOrderSeq = ?", {BoundLong(atol(seqs[i]))}, id);
        ids += (i ? "," : "") + id;
    }
    {
        // The processor's rule colours the orders of those order numbers.
        DeliveryRuleRecord colour;
        colour.Name = "Colour";
        colour.Test = 2;
        colour.Value = ids;
        colour.DelAction = 1;
        colour.DelActionValue = "44";
        colour.DeliveryCheck = false;
        DeliverySettings settings;
        settings.rules = {colour};
        SaveDeliverySettings(settings);
        CloseRegistryStore();
    }
    CMemoryListBox processorBox, printBox;
    HANDLE processor = StartOnNode3("QW_OrderProcessor", processorBox, {"-S", site, "-O", processed, "-D", "-N"});
    HANDLE print = StartOnNode3("QW_TVLO", printBox, {"-I", "1", "-F", "Open", "-P", "-Q"});
    const bool importsRanOn =
        WaitForSingleObject(first, 0) != WAIT_OBJECT_0 || WaitForSingleObject(second, 0) != WAIT_OBJECT_0;
    for (int waited = 0; waited < 120000; waited += 20) {
        if (WaitForSingleObject(processor, 0) == WAIT_OBJECT_0 && WaitForSingleObject(print, 0) == WAIT_OBJECT_0) break;
        PumpMessages(20);
    }
    EXPECT_EQ(FinishChild(processor, 1000), 0u) << "QW_OrderProcessor";
    EXPECT_EQ(FinishChild(print, 1000), 0u) << "QW_TVLO";
    PumpMessages(50);
    EXPECT_EQ(FinishChild(first, 120000), 0u) << "the import through node 1";
    EXPECT_EQ(FinishChild(second, 120000), 0u) << "the import through node 2";
    EXPECT_TRUE(importsRanOn) << "the imports had ended before the third computer started";

    // Each order once, with exactly its own lines.
    std::map<CString, int> times;
    const std::map<CString, CString> titles = LineTitles(times);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), kOrders);
    for (const auto& [number, n] : times) EXPECT_EQ(n, 1) << number.GetString() << " written " << n << " times";
    for (const auto& [number, own] : expected) {
        const auto found = titles.find(number);
        EXPECT_STREQ(found == titles.end() ? "" : found->second.GetString(), own.GetString()) << number.GetString();
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCustomer"), 2L * kOrders);
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT nOrderLineSeq) FROM TOrderLine"), Count("SELECT COUNT(*) FROM TOrderLine"));

    // The processor's colours and the print's marks stand.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nColourSeq = 44 AND nOrderSeq IN (" + processed + ")"),
              std::min<long>(30, seqs.GetSize()))
        << ids.GetString() << "\n"
        << JoinedLines(processorBox);
    const std::string jobs =
        PathFileExists(Home() + "printed jobs.txt") ? ReadWholeFile(Home() + "printed jobs.txt") : std::string();
    const int printed = CountOf(jobs, "{I:");
    EXPECT_GT(printed, 0) << "the print took the open orders it saw";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nInvoiceStatus = 1"), printed);

    // Each program's lines and the log say success.
    std::string lines;
    for (const CString& line : processorBox.Lines()) lines += line.GetString() + std::string("\n");
    EXPECT_NE(lines.find("Run Complete!"), std::string::npos) << lines;
    std::string printLines;
    for (const CString& line : printBox.Lines()) printLines += line.GetString() + std::string("\n");
    EXPECT_NE(printLines.find("Exiting"), std::string::npos) << printLines;
    for (const std::string& text : {lines, printLines})
        for (const char* fault : {"Error code", "eadlock", "failed", "locked", "not printed"})
            EXPECT_EQ(CountOf(text, fault), 0) << fault << " in\n" << text;
    // The cluster's turned-back writes, each written again, leave their short lines, not database errors.
    const std::string log = ReadWholeFile(Home() + "VantorelLog.txt");
    const size_t firstError = log.find("Native Error:");
    EXPECT_EQ(CountOf(log, "Native Error:"), 0)
        << log.substr(firstError == std::string::npos || firstError < 3000 ? 0 : firstError - 3000, 4000);
    EXPECT_EQ(CountOf(log, " Orders Imported"), 2) << log;
    // No product or order type SKU written twice.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT sSKU) FROM TProductMain"), Count("SELECT COUNT(*) FROM TProductMain"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM (SELECT DISTINCT nProductID, sSKU, nSellingPlatform, sItem, nConnectID "
                    "FROM TProductMap) m"),
              Count("SELECT COUNT(*) FROM TProductMap"));
    // The third computer's data source still names node 3.
    EXPECT_NE(ReadWholeFile(m_node3Ini).find(MariaDbServer::Node(3).port.GetString()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, ClusterProgramsAsNewUserTest, ::testing::Values(Engine::Galera), EngineName);

// A computer's import of the file into the site, as the automation program's import task runs it; its exit code
// says whether the import succeeded.
TEST(ClusterImportChild, Import) {
    SKIP_UNLESS_CHILD();
    const CString arg = getenv("TVLO_TEST_ARG");
    const int bar = arg.Find('|');
    SetProductGeneration(30, true);
    SiteOnEngine site;
    site.Attach(Engine::Galera, arg.Left(bar));
    long count = 0;
    const bool ok = RunAutomaticImport(arg.Mid(bar + 1), arg.Left(bar), false, kOrderTypeNative, &count);
    printf("imported %ld orders\n", count);
    std::_Exit(ok && !::testing::Test::HasFailure() ? 0 : 1);
}

}  // namespace
