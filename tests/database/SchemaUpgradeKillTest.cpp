// A child process upgrading a large old site is killed at several points,
// inside the product and order-line migrations among them: the site opens
// after each, and the run that completes it leaves what an uninterrupted
// upgrade leaves.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "ChildRole.h"
#include "SiteAtVersion.h"
#include "SiteEngines.h"
#include "core/ImportTypes.h"
#include "database/SchemaUpgrade.h"

namespace {

const int kOrders = 1000;
const int kProducts = 400;
const int kOldVersion = 20;

int g_killStep = 0;
long g_killItem = 0;
void KillAtPoint(int step, long item) {
    if (step == g_killStep && item == g_killItem) std::raise(SIGKILL);
}

// Orders with two lines each, products with a selling row and two or three
// old SKU columns, a company and a print macro, at version 20.
void BuildLargeOldSite() {
    CDatabaseConnection conn;
    BuildSiteAtVersion(conn, kOldVersion);
    CDatabase& db = conn.m_database;
    ASSERT_TRUE(db.BeginTrans());
    const char* sources[] = {"eBay", "Amazon", "Elsewhere"};
    for (int o = 1; o <= kOrders; ++o) {
        db.ExecuteSQL(
            "INSERT INTO TOrder (nOrderSeq, sSalesSource, sSalesNum, dGrandTotal, sPaymentDate, sTransactionID, "
            "dTotalPaid, dOriginalGrandTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {CDBValue::FromLong(o), CDBValue::FromText(sources[o % 3]), CDBValue::FromText("S-" + std::to_string(o)),
             CDBValue::FromDouble(o * 1.5), CDBValue::FromText(o % 2 ? "2020-01-01" : ""),
             CDBValue::FromText("T" + std::to_string(o)), CDBValue::FromDouble(o % 2 ? o * 1.5 : 0),
             CDBValue::FromDouble(o * 1.5)});
        for (int l = 1; l <= 2; ++l)
            db.ExecuteSQL("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, nQty, sSKU) VALUES (?, ?, ?, ?)",
                          {CDBValue::FromLong(o), CDBValue::FromLong(o * 10 + l), CDBValue::FromLong(l),
                           CDBValue::FromText("SKU-" + std::to_string(o % 50))});
    }
    for (int p = 1; p <= kProducts; ++p) {
        db.ExecuteSQL("INSERT INTO TProductMain (nID, sSKU, sActinic, sEbay, sXCart) VALUES (?, ?, ?, ?, ?)",
                      {CDBValue::FromLong(p), CDBValue::FromText("P-" + std::to_string(p)),
                       CDBValue::FromText("A\\" + std::to_string(p)), CDBValue::FromText("E'" + std::to_string(p)),
                       p % 2 ? CDBValue::FromText("X" + std::to_string(p)) : CDBValue::FromText("")});
        db.ExecuteSQL("INSERT INTO TProductMinor (nID, nSubID, sTitle) VALUES (?, 1, ?)",
                      {CDBValue::FromLong(p), CDBValue::FromText("Product \xC3\xA9 " + std::to_string(p))});
    }
    db.ExecuteSQL("INSERT INTO TCompany (sCompany) VALUES ('My Shop')");
    db.ExecuteSQL("INSERT INTO TText (sField, sValue, sDesc, nType) VALUES ('[%LABEL_LOGO%]', 'logo.gif', 'Logo', 0)");
    ASSERT_TRUE(db.CommitTrans());
}

// The schema and the data that the upgrade writes or must keep.
std::vector<std::string> Fingerprint() {
    CDatabaseConnection conn;
    std::vector<std::string> out = DescribeSiteSchema(conn);
    const char* queries[] = {
        "SELECT nOrderSeq & '|' & sSalesNum & '|' & nTotalLines & '|' & sSalesName & '|' & bPII & '|' & nCourier "
        "FROM TOrder ORDER BY nOrderSeq",
        "SELECT nOrderLineSeq & '|' & nOrderType2 & '|' & nLineType & '|' & nConnectID2 & '|' & nOrigQty & '|' & "
        "sTransID & '|' & sOrigOrderID FROM TOrderLine ORDER BY nOrderLineSeq",
        "SELECT nProductID & '|' & nSellingPlatform & '|' & sSKU & '|' & nID FROM TProductMap ORDER BY nProductID, "
        "nSellingPlatform",
        "SELECT nID & '|' & nSellPackSize & '|' & bLogStock & '|' & sUpdateDate FROM TProductMain ORDER BY nID",
        "SELECT sField & '|' & sValue FROM TText ORDER BY sField",
        "SELECT sCompany & '|' & sInvoiceID & '|' & sProductID FROM TCompany",
        "SELECT VNProduct & '|' & VNVersion FROM VN_PROD_VER",
    };
    for (const char* sql : queries) {
        CStringArray rows;
        EXPECT_TRUE(conn.QueryStringList(sql, rows)) << sql;
        for (int i = 0; i < rows.GetSize(); ++i) out.push_back(rows[i].str());
    }
    EXPECT_DOUBLE_EQ(0, 0);
    CString total;
    conn.QueryString("SELECT SUM(dTotalPaid) FROM TOrder", total);
    out.push_back("paid " + total.str());
    return out;
}

class SchemaUpgradeKillTest : public ProgramStateTest, public ::testing::WithParamInterface<Engine> {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetProductGeneration(30, true);
        SetSchemaUpgradeWaits(false);
        RecordMessageBoxes(boxes);
        WriteWholeFile(Home() + TVLO_TYPES_FILE, "[Import]\r\nType1=eBay\r\nType2=Amazon\r\n");
    }
    void TearDown() override {
        SetMessageBoxBackend(nullptr);
        reference.reset();
        killed.reset();
        ProgramStateTest::TearDown();
    }
    // Runs the upgrade of the killed site in a child, SIGKILLed at the point
    // (step, item) or, with step 0, by this process after a while.
    void RunChild(int step, long item) {
        CString arg;
        arg.Format("%d|%s|%d|%ld", GetParam() == Engine::Sqlite ? 0 : 1, killed->name.GetString(), step, item);
        HANDLE child = StartChild("SchemaUpgradeChild.Upgrade", "upgrade", arg, "database_tests");
        if (step == 0) {
            Sleep(150);
            TerminateProcess(child, 137);
        }
        DWORD code = FinishChild(child);
        EXPECT_EQ(code, 128u + SIGKILL) << "step " << step << " item " << item;
        // The site opens and holds every order.
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TOrder"), kOrders);
        EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TOrderLine"), 2 * kOrders);
        long version = conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER");
        EXPECT_GE(version, m_lastVersion);
        m_lastVersion = version;
    }
    std::vector<CString> boxes;
    std::unique_ptr<SiteOnEngine> reference, killed;
    long m_lastVersion = -1;
};

TEST_P(SchemaUpgradeKillTest, AKilledUpgradeLeavesASiteThatTheNextRunCompletes) {
    SKIP_WITHOUT_MARIADB(GetParam());
    reference = std::make_unique<SiteOnEngine>();
    reference->Make(GetParam(), Home(), "Reference Site");
    BuildLargeOldSite();
    UpgradeDatabase();
    std::vector<std::string> expected = Fingerprint();
    ASSERT_TRUE(boxes.empty()) << boxes[0].GetString();
    {
        // Old SKUs with a backslash and a quote arrive as they were.
        CDatabaseConnection conn;
        CString sku;
        conn.QueryString("SELECT sSKU FROM TProductMap WHERE nProductID = 7 AND nSellingPlatform = 9", sku);
        EXPECT_EQ(sku.str(), "A\\7");
        conn.QueryString("SELECT sSKU FROM TProductMap WHERE nProductID = 7 AND nSellingPlatform = 1", sku);
        EXPECT_EQ(sku.str(), "E'7");
    }

    killed = std::make_unique<SiteOnEngine>();
    killed->Make(GetParam(), Home(), "Killed Site");
    BuildLargeOldSite();
    ClearImportTypes();
    const std::pair<int, long> points[] = {{0, 0},   {30, 150}, {30, kProducts - 1}, {45, 10}, {45, 700}, {46, -1},
                                           {55, -1}, {63, -2}};
    for (auto [step, item] : points) RunChild(step, item);
    killed->Attach(GetParam(), killed->name);
    UpgradeDatabase();
    EXPECT_EQ(Fingerprint(), expected);
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgradeKillTest, ALL_ENGINES,
                         EngineName);

// The child: attaches to the site named in its argument and upgrades it,
// killing itself at the point named there.
TEST(SchemaUpgradeChild, Upgrade) {
    SKIP_UNLESS_CHILD();
    CString arg = getenv("TVLO_TEST_ARG");
    CStringArray parts;
    int start = 0;
    for (int bar = arg.Find('|'); bar >= 0; bar = arg.Find('|', start)) {
        parts.Add(arg.Mid(start, bar - start));
        start = bar + 1;
    }
    parts.Add(arg.Mid(start));
    ASSERT_EQ(parts.GetSize(), 4);
    SetProductGeneration(30, true);
    SiteOnEngine site;
    site.Attach(atoi(parts[0]) ? Engine::MariaDb : Engine::Sqlite, parts[1]);
    g_killStep = atoi(parts[2]);
    g_killItem = atol(parts[3]);
    SetSchemaUpgradeWaits(false);
    SetSchemaUpgradeHook(KillAtPoint);
    // Without a point of its own the child pauses in every step, so the
    // parent's kill meets it early in the work (before the later points).
    if (g_killStep == 0)
        SetSchemaUpgradeHook([](int, long item) {
            if (item == -1) Sleep(30);
        });
    UpgradeDatabase();
    std::_Exit(0);
}

}  // namespace
