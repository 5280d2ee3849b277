// A child process importing a large native order file is killed at several
// points, on both engines: the site opens, every order it holds is whole
// (its lines, both customers and its custom values), and a further run
// completes the file with each order once; two processes importing one file
// at once write each order once.
#include <gtest/gtest.h>

#include <csignal>
#include <algorithm>
#include <map>
#include <vector>

#include "AutomaticImport.h"
#include "ChildRole.h"
#include "NativeOrderFixtures.h"
#include "SiteAtVersion.h"
#include "SiteEngines.h"
#include "database/BoundQuery.h"
#include "import/NativeOrderFormat.h"
#include "platform/odbc/Recordset.h"

namespace {
const int kOrders = 1000;

class ImportKillTest : public SiteEngineTest {
protected:
    CString SiteName() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    // Lines of each order in the site, by sales number; orders that lack a
    // customer or their custom values count as -1.
    std::map<CString, long> WholeOrders(CDatabaseConnection& db) {
        std::map<CString, long> out;
        CRecordset rs(&db.m_database);
        rs.Open(CRecordset::forwardOnly,
                "SELECT o.sSalesNum, (SELECT COUNT(*) FROM TOrderLine l WHERE l.nOrderSeq = o.nOrderSeq), "
                "(SELECT COUNT(*) FROM TCustomer c WHERE c.nCustSeq IN (o.nInvoiceSeq, o.nDeliverySeq)), "
                "(SELECT COUNT(*) FROM TCustomValues v WHERE v.nOrderSeq = o.nOrderSeq) FROM TOrder o");
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString number, lines, customers, values;
            rs.GetFieldValue(0, number);
            rs.GetFieldValue(1, lines);
            rs.GetFieldValue(2, customers);
            rs.GetFieldValue(3, values);
            EXPECT_EQ(out.count(number), 0u) << number.GetString() << " written twice";
            out[number] = atol(customers) == 2 && atol(values) == 1 ? atol(lines) : -1;
        }
        return out;
    }
    // The item titles of an order's lines, sorted, each followed by "\n".
    static CString SortedTitles(std::vector<CString> titles) {
        std::sort(titles.begin(), titles.end());
        CString all;
        for (const CString& t : titles) all += t + "\n";
        return all;
    }
    static CString FixtureLineTitles(const NativeFixtureOrder& order) {
        std::vector<CString> titles;
        for (const NativeOrderLine& line : order.lines)
            titles.push_back(line[static_cast<size_t>(FindNativeColumn("Item title", 0) - 1)]);
        return SortedTitles(titles);
    }
    // The sorted line titles of each order in the site, by sales number.
    std::map<CString, CString> LineTitles(CDatabaseConnection& db) {
        std::map<CString, std::vector<CString>> titles;
        CRecordset rs(&db.m_database);
        rs.Open(CRecordset::forwardOnly,
                "SELECT o.sSalesNum, l.sItemTitle FROM TOrder o INNER JOIN TOrderLine l ON l.nOrderSeq = o.nOrderSeq");
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString number, title;
            rs.GetFieldValue(0, number);
            rs.GetFieldValue(1, title);
            titles[number].push_back(title);
        }
        std::map<CString, CString> out;
        for (auto& [number, list] : titles) out[number] = SortedTitles(list);
        return out;
    }
};

TEST_P(ImportKillTest, AKilledImportLeavesWholeOrdersAndTheNextRunCompletesTheFile) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    const CNativeOrderFixture fixture = CNativeOrderFixture::Generate(kOrders, 40, 3);
    std::map<CString, long> expected;
    for (const auto& o : fixture.orders) expected[o.orderId] = static_cast<long>(o.lines.size());
    const CString path = Home() + "large orders.csv";
    ASSERT_TRUE(fixture.Write(path, FixtureEncoding::Utf8));
    CString arg;
    arg.Format("%d|%s|%s", GetParam() == Engine::Sqlite ? 0 : 1, SiteName().GetString(), path.GetString());
    size_t before = 0;
    int killed = 0;
    for (DWORD delay : {400u, 1200u, 2500u}) {
        HANDLE child = StartChild("ImportKillChild.Import", "import", arg, "import_tests");
        Sleep(delay);
        if (child) TerminateProcess(child, 128 + SIGKILL);
        const DWORD code = FinishChild(child);
        if (code == 128u + SIGKILL) ++killed;
        CDatabaseConnection db;
        ASSERT_TRUE(db.IsOpen()) << "after " << delay << " ms";
        const std::map<CString, long> orders = WholeOrders(db);
        for (const auto& [number, lines] : orders) EXPECT_EQ(lines, expected[number]) << number.GetString();
        EXPECT_GE(orders.size(), before) << "a kill took orders back";
        before = orders.size();
    }
    EXPECT_GE(killed, 1) << "no child was still importing when it was killed";
    ASSERT_TRUE(RunAutomaticImport(path, SiteName()));
    CDatabaseConnection db;
    EXPECT_EQ(WholeOrders(db), expected);
}

// On the cluster the second process imports through node 2: each order keeps exactly its own lines.
TEST_P(ImportKillTest, TwoProcessesImportingOneFileAtOnceWriteEachOrderOnce) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    const CNativeOrderFixture fixture = CNativeOrderFixture::Generate(400, 12, 5);
    std::map<CString, CString> expected;
    for (const auto& o : fixture.orders) expected[o.orderId] = FixtureLineTitles(o);
    const CString path = Home() + "shared orders.csv";
    ASSERT_TRUE(fixture.Write(path, FixtureEncoding::Utf8));
    CString arg;
    arg.Format("%d|%s|%s", GetParam() == Engine::Sqlite ? 0 : 1, SiteName().GetString(), path.GetString());
    HANDLE first = StartChild("ImportKillChild.Import", "import", arg, "import_tests");
    HANDLE second = StartChild("ImportKillChild.Import", "import", arg, "import_tests", 2);
    EXPECT_EQ(FinishChild(first, 120000), 0u);
    EXPECT_EQ(FinishChild(second, 120000), 0u);
    CDatabaseConnection db;
    ASSERT_TRUE(db.IsOpen());
    const std::map<CString, long> orders = WholeOrders(db);
    EXPECT_EQ(orders.size(), expected.size());
    for (const auto& [number, lines] : orders) EXPECT_NE(lines, -1) << number.GetString() << " is not whole";
    const std::map<CString, CString> titles = LineTitles(db);
    EXPECT_EQ(titles.size(), expected.size());
    for (const auto& [number, own] : expected) {
        const auto found = titles.find(number);
        EXPECT_STREQ(found == titles.end() ? "" : found->second.GetString(), own.GetString()) << number.GetString();
    }
    // Every row number went to one row, and no customer was written for an order the other process had.
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(DISTINCT nOrderLineSeq) FROM TOrderLine", {}),
              QueryBoundLong(db, "SELECT COUNT(*) FROM TOrderLine", {}));
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TCustomer", {}), 2 * static_cast<long>(expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportKillTest, ALL_ENGINES, EngineName);

TEST(ImportKillChild, Import) {
    SKIP_UNLESS_CHILD();
    const CString arg = getenv("TVLO_TEST_ARG");
    const int first = arg.Find('|'), second = arg.Find('|', first + 1);
    SetProductGeneration(30, true);
    SiteOnEngine site;
    const CString name = arg.Mid(first + 1, second - first - 1);
    site.Attach(atoi(arg.Left(first)) ? Engine::MariaDb : Engine::Sqlite, name);
    RunAutomaticImport(arg.Mid(second + 1), name);
    std::_Exit(0);
}
}  // namespace
