// Runs that cannot write every order of their file, on both engines: a value
// longer than a stored text may be, another program holding the site's orders
// locked (a second process), and a server connection dropped in the middle of
// an order (through a loopback relay that cuts it). Each run reports failure
// with its counts, names what it did not import and keeps the file.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "AutomaticImport.h"
#include "ChildRole.h"
#include "ClusterNodeStopLock.h"
#include "FieldArrayConverter.h"
#include "SiteAtVersion.h"
#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "database/OdbcDataSources.h"
#include "import/ImportCommand.h"
#include "import/OrderConverter.h"
#include "platform/File.h"
#include "platform/Time.h"
#include "platform/odbc/Recordset.h"

namespace {
const char kHeader[] = "Order ID,Payment Status,Invoice Customer,Notes,Item title,SKU,Item quantity,Item price\r\n";

// Relays TCP connections from a loopback port to the test server. A connection
// whose client sends the marker is cut there, as a server that went away; with
// refuseAfter set, no connection is taken after that.
class CCuttingRelay {
public:
    CCuttingRelay(const MariaDbServer& server, std::string marker, bool refuseAfter)
        : m_target(atoi(server.port)), m_marker(std::move(marker)), m_refuseAfter(refuseAfter) {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(m_listen, 16) != 0 ||
            getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~CCuttingRelay() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        for (Pair& p : m_pairs) CloseBoth(p);
        if (m_listen >= 0) close(m_listen);
    }
    int Port() const { return m_port; }
    int Cuts() const { return m_cuts; }

private:
    struct Pair {
        int client = -1, server = -1;
        std::string tail;  // the client's last bytes, for a marker split between reads
    };
    static void CloseBoth(Pair& p) {
        if (p.client >= 0) close(p.client);
        if (p.server >= 0) close(p.server);
        p.client = p.server = -1;
    }
    int Connect() const {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(m_target));
        if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(s);
            return -1;
        }
        return s;
    }
    void Run() {
        std::vector<char> buffer(1 << 16);
        while (!m_stop) {
            const size_t pairs = m_pairs.size();
            const bool listening = m_listen >= 0;
            std::vector<pollfd> fds;
            for (Pair& p : m_pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            if (listening) fds.push_back({m_listen, POLLIN, 0});
            if (poll(fds.data(), fds.size(), 50) <= 0) continue;
            for (size_t i = 0; i < pairs; ++i) Relay(m_pairs[i], fds[2 * i].revents, fds[2 * i + 1].revents, buffer);
            if (listening && m_listen >= 0 && (fds.back().revents & POLLIN)) {
                Pair p;
                p.client = accept(m_listen, nullptr, nullptr);
                p.server = p.client >= 0 ? Connect() : -1;
                if (p.server >= 0) m_pairs.push_back(p);
                else CloseBoth(p);
            }
            std::erase_if(m_pairs, [](const Pair& p) { return p.client < 0; });
        }
    }
    void Relay(Pair& p, short clientEvents, short serverEvents, std::vector<char>& buffer) {
        for (int side = 0; side < 2 && p.client >= 0; ++side) {
            if (!((side == 0 ? clientEvents : serverEvents) & (POLLIN | POLLHUP | POLLERR))) continue;
            const int from = side == 0 ? p.client : p.server, to = side == 0 ? p.server : p.client;
            const ssize_t n = read(from, buffer.data(), buffer.size());
            if (n <= 0) {
                CloseBoth(p);
                return;
            }
            if (side == 0) {
                p.tail.append(buffer.data(), static_cast<size_t>(n));
                if (p.tail.find(m_marker) != std::string::npos) {
                    ++m_cuts;
                    CloseBoth(p);
                    if (m_refuseAfter) {
                        close(m_listen);
                        m_listen = -1;
                    }
                    return;
                }
                if (p.tail.size() > m_marker.size()) p.tail.erase(0, p.tail.size() - m_marker.size());
            }
            for (ssize_t sent = 0; sent < n;) {
                const ssize_t w = write(to, buffer.data() + sent, static_cast<size_t>(n - sent));
                if (w <= 0) break;
                sent += w;
            }
        }
    }

    int m_target;
    std::string m_marker;
    bool m_refuseAfter;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_cuts{0};
    std::vector<Pair> m_pairs;
    std::thread m_thread;
};

class ImportLossTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    }
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    // The engine over a file retrieved from a shop (deleted after a whole import).
    bool ImportRetrieved(const CString& path) {
        return RunAutomaticImport(path, Site(), false, kOrderTypeNative, &m_nLastCount, true);
    }
    std::vector<CString> SalesNumbers() {
        std::vector<CString> rows;
        CDatabaseConnection db;
        CRecordset rs(&db.m_database);
        rs.Open(CRecordset::forwardOnly, "SELECT sSalesNum FROM TOrder ORDER BY sSalesNum");
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString value;
            rs.GetFieldValue(static_cast<short>(0), value);
            rows.push_back(value);
        }
        return rows;
    }
    // The site's data source names this server.
    void PointSiteAt(const MariaDbServer& server) {
        CreateMySqlDsn(g_strSiteDsnName, server.host, m_schema, atol(server.port), server.user, server.password);
    }
    static std::string LogText() { return ReadWholeFile(GetProgramFilePath("VantorelLog.txt")); }
    static bool Exists(const CString& path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }
    long m_nLastCount = -1;
};

TEST_P(ImportLossTest, AValueLongerThanAStoredTextMayBeRefusesItsOrderByNameAndTheFileIsKept) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString path = Home() + "shop orders/retrieved file.csv";
    ASSERT_TRUE(MakeFolders(Home() + "shop orders"));
    const std::string lines = std::string("A1,Paid,Ann,short,Mug,M,1,5.00\r\n") + "B1,Paid,Bea," +
                              std::string(20 * 1024 * 1024, 'n') + ",Mug,M,1,5.00\r\n" +
                              "C1,Paid,Cal,,Tea,T,2,4.00\r\n";
    WriteWholeFile(path, kHeader + lines);
    // The file reader's own limits let the note through to the database layer.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeMaxFieldBytes1", 64 << 20);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeMaxLineBytes1", 64 << 20);
    EXPECT_FALSE(ImportRetrieved(path));
    EXPECT_EQ(m_nLastCount, 2);
    EXPECT_EQ(SalesNumbers(), (std::vector<CString>{"A1", "C1"}));
    EXPECT_TRUE(Exists(path)) << "a file whose orders were not all written is kept";
    const std::string log = LogText();
    EXPECT_NE(log.find("Order B1 was not imported"), std::string::npos)
        << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    EXPECT_NE(log.find("2 orders imported, 1 not imported"), std::string::npos);
    // The connection stayed whole: the same file with a short note adds B1, and goes.
    WriteWholeFile(path, std::string(kHeader) +
                             "A1,Paid,Ann,short,Mug,M,1,5.00\r\nB1,Paid,Bea,short,Mug,M,1,5.00\r\n"
                             "C1,Paid,Cal,,Tea,T,2,4.00\r\n");
    EXPECT_TRUE(ImportRetrieved(path));
    EXPECT_EQ(m_nLastCount, 1);
    EXPECT_EQ(SalesNumbers(), (std::vector<CString>{"A1", "B1", "C1"}));
    EXPECT_FALSE(Exists(path)) << "every order is on the site now";
}

TEST_P(ImportLossTest, AProcessedFileIsFiledAwayOnlyOnceEveryOrderInItIsOnTheSite) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString drop = Home() + "Drop Box";
    ASSERT_TRUE(MakeFolders(drop));
    const CString path = drop + "/orders today.csv";
    const std::string tooLong(kMaxStoredTextBytes + 1, 'n');
    WriteWholeFile(path, kHeader + ("A1,Paid,Ann,,Mug,M,1,5.00\r\nB1,Paid,Bea," + tooLong + ",Mug,M,1,5.00\r\n"));
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "Rename On", true);
    auto run = [&] {
        CImportOrders import(false, nullptr, Site(), true, false, "", false);
        ImportTypeEntry entry;
        entry.name = "Drop";
        entry.orderType = kOrderTypeNative;
        entry.typeId = 3;
        entry.file = path;
        import.AddType(entry);
        import.m_bAutomationRun = true;
        import.m_dwWaitAfterFile = 0;
        return RunAutomaticImportCommand(import, "Drop [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]", Site());
    };
    EXPECT_FALSE(run());
    EXPECT_TRUE(Exists(path)) << "the file stays where it was";
    EXPECT_FALSE(Exists(drop + "/Processed"));
    WriteWholeFile(path, std::string(kHeader) + "A1,Paid,Ann,,Mug,M,1,5.00\r\nB1,Paid,Bea,,Mug,M,1,5.00\r\n");
    EXPECT_TRUE(run());
    EXPECT_FALSE(Exists(path));
    EXPECT_TRUE(Exists(drop + "/Processed"));
    EXPECT_EQ(SalesNumbers(), (std::vector<CString>{"A1", "B1"}));
}

TEST_P(ImportLossTest, WhileAnotherProgramHoldsTheSitesOrdersTheRunStopsAtTheFirstWaitAndFails) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString path = Home() + "retrieved.csv";
    std::string lines;
    for (int i = 1; i <= 6; ++i) lines += "L" + std::to_string(i) + ",Paid,Ann,,Mug,M,1,5.00\r\n";
    WriteWholeFile(path, kHeader + lines);
    const CString ready = Home() + "holding", release = Home() + "release";
    CString arg;
    arg.Format("%d|%s|%s|%s", GetParam() == Engine::Sqlite ? 0 : 1, Site().GetString(), ready.GetString(),
               release.GetString());
    HANDLE child = StartChild("ImportLossChild.HoldTheSitesOrders", "hold", arg, "import_tests");
    for (const DWORD start = GetTickCount(); !Exists(ready) && GetTickCount() - start < 60000;) Sleep(50);
    ASSERT_TRUE(Exists(ready)) << "the second process did not take the lock";
    // Each engine's own wait, made short: the lock's wait on a server, the busy time-out of an embedded site.
    SetImportLockWaitSeconds(2);
    const CString ini = getenv("ODBCINI");
    CString dsns(ReadWholeFile(ini).c_str());
    dsns.Replace("Timeout=30000", "Timeout=2000");
    WriteWholeFile(ini, dsns.str());
    const DWORD start = GetTickCount();
    EXPECT_FALSE(ImportRetrieved(path));
    const DWORD took = GetTickCount() - start;
    EXPECT_LT(took, 8000u) << "each order waited again";
    EXPECT_EQ(m_nLastCount, 0);
    EXPECT_TRUE(Exists(path));
    EXPECT_NE(LogText().find("0 orders imported, 6 not imported"), std::string::npos);
    WriteWholeFile(release, "1");
    EXPECT_EQ(FinishChild(child), 0u);
    EXPECT_TRUE(ImportRetrieved(path));
    EXPECT_EQ(m_nLastCount, 6);
    EXPECT_FALSE(Exists(path));
}

// A dropped server connection: opened again once and the import goes on; when
// the server cannot be reached again, the run stops there.
TEST_P(ImportLossTest, ALostConnectionIsOpenedAgainOnceAndTheImportGoesOnElseItStops) {
    SKIP_SITE_WITHOUT_MARIADB();
    if (!IsServer(GetParam())) GTEST_SKIP() << "an embedded site has no connection to lose";
    const CString path = Home() + "retrieved.csv";
    const std::string file = std::string(kHeader) +
                             "A1,Paid,Ann,,Mug,M,1,5.00\r\nB1,Paid,Bea,CUT-THE-LINK,Mug,M,1,5.00\r\n"
                             "C1,Paid,Cal,,Tea,T,2,4.00\r\nD1,Paid,Dan,,Tea,T,1,4.00\r\n";
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "the server stays away" : "the server answers again");
        const MariaDbServer server = MariaDbServer::FromEnvironment();
        CCuttingRelay relay(server, "CUT-THE-LINK", refuse);
        ASSERT_GT(relay.Port(), 0);
        MariaDbServer viaRelay = server;
        viaRelay.port.Format("%d", relay.Port());
        UseMariaDbServer(viaRelay);
        PointSiteAt(viaRelay);
        {
            CDatabaseConnection db;
            ASSERT_TRUE(db.ExecuteSQL("DELETE FROM TOrder"));
        }
        WriteWholeFile(path, file);
        EXPECT_FALSE(ImportRetrieved(path));
        EXPECT_EQ(relay.Cuts(), 1);
        UseMariaDbServer(server);
        PointSiteAt(server);
        const std::vector<CString> written =
            refuse ? std::vector<CString>{"A1"} : std::vector<CString>{"A1", "C1", "D1"};
        EXPECT_EQ(SalesNumbers(), written);
        EXPECT_EQ(m_nLastCount, refuse ? 1 : 3);
        EXPECT_TRUE(Exists(path));
        const std::string log = LogText();
        EXPECT_NE(log.find("Order B1 was not imported"), std::string::npos);
        EXPECT_NE(log.find(refuse ? "1 order imported, 3 not imported" : "3 orders imported, 1 not imported"),
                  std::string::npos);
    }
}

// A cluster node stopped while an import writes through it: the import reports the failure with its counts and
// keeps its file, every order the cluster holds is whole, and the same import through another node then
// completes the file with each order once. The node joins again at the end.
TEST_P(ImportLossTest, ANodeStoppedDuringAnImportKeepsTheFileAndAnotherNodeCompletesIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    if (GetParam() != Engine::Galera) GTEST_SKIP() << "a cluster's node";
    const char* control = getenv("TVLO_GALERA_CONTROL");
    ASSERT_TRUE(control && *control);
    const std::string script = std::string("bash '") + control + "' ";
    // No other test works through node 3 while it is down or joining again.
    CClusterNodeStopLock alone(3, true);
    struct Rejoin {
        std::string start;
        ~Rejoin() { EXPECT_EQ(std::system(start.c_str()), 0) << "node 3 did not join again"; }
    } rejoin{script + "start-node 3 >/dev/null 2>&1"};
    constexpr int kOrders = 500;
    std::string file = kHeader;
    for (int i = 1; i <= kOrders; ++i) file += "N" + std::to_string(i) + ",Paid,Ann,,Mug,M,1,5.00\r\n";
    const CString path = Home() + "retrieved.csv";
    WriteWholeFile(path, file);
    const MariaDbServer stopped = MariaDbServer::Node(3), other = MariaDbServer::Node(2);
    UseMariaDbServer(stopped);
    PointSiteAt(stopped);
    std::thread stopper([&] {
        Sleep(1000);
        std::system((script + "stop-node 3 >/dev/null 2>&1").c_str());
    });
    const bool imported = ImportRetrieved(path);
    stopper.join();
    EXPECT_FALSE(imported);
    EXPECT_TRUE(Exists(path));
    const long first = m_nLastCount;
    EXPECT_GE(first, 1) << "the node stopped before the import began";
    EXPECT_LT(first, kOrders) << "the import ended before the node stopped";
    CString counts;
    counts.Format("%ld order%s imported, %ld not imported", first, first == 1 ? "" : "s", kOrders - first);
    EXPECT_NE(LogText().find(counts.GetString()), std::string::npos) << counts.GetString();
    UseMariaDbServer(other);
    PointSiteAt(other);
    {
        CDatabaseConnection db;
        ASSERT_TRUE(db.IsOpen());
        // The commit on its way when the node stopped may have reached the cluster though the import was told
        // it failed: at most that one order more (the next import finds it stored).
        const long held = db.QueryLong("SELECT COUNT(*) FROM TOrder");
        EXPECT_TRUE(held == first || held == first + 1) << held << " held, " << first << " counted";
        EXPECT_EQ(db.QueryLong("SELECT COUNT(*) FROM TOrder o WHERE NOT EXISTS (SELECT 1 FROM TOrderLine l WHERE "
                               "l.nOrderSeq = o.nOrderSeq)"),
                  0);
    }
    EXPECT_TRUE(ImportRetrieved(path));
    EXPECT_FALSE(Exists(path));
    CDatabaseConnection db;
    EXPECT_EQ(db.QueryLong("SELECT COUNT(*) FROM TOrder"), kOrders);
    EXPECT_EQ(db.QueryLong("SELECT COUNT(DISTINCT sSalesNum) FROM TOrder"), kOrders);
    EXPECT_EQ(db.QueryLong("SELECT COUNT(*) FROM TOrderLine"), kOrders);
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportLossTest, ALL_ENGINES, EngineName);

// The second process: an import that has begun an order and holds the site's
// orders until the parent's release file appears.
TEST(ImportLossChild, HoldTheSitesOrders) {
    SKIP_UNLESS_CHILD();
    const CString arg = getenv("TVLO_TEST_ARG");
    CStringArray parts;
    for (int start = 0;;) {
        const int bar = arg.Find('|', start);
        parts.Add(bar < 0 ? arg.Mid(start) : arg.Mid(start, bar - start));
        if (bar < 0) break;
        start = bar + 1;
    }
    SetProductGeneration(30, true);
    SiteOnEngine site;
    site.Attach(atoi(parts[0]) ? Engine::MariaDb : Engine::Sqlite, parts[1]);
    CFieldArrayConverter converter{CImportSettingsRecord()};
    if (!converter.BeginImportedOrder()) std::_Exit(2);
    WriteWholeFile(parts[2], "1");
    for (const DWORD start = GetTickCount();
         GetFileAttributes(parts[3]) == INVALID_FILE_ATTRIBUTES && GetTickCount() - start < 60000;)
        Sleep(50);
    converter.FinishImportedOrder(false);
    std::_Exit(0);
}
}  // namespace
