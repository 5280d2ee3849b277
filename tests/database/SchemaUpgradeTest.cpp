// The schema upgrade on both engines: a site of every older version becomes a
// fresh current site with its data intact, the steps' edge cases, and a
// repeated step that keeps what the program wrote since.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "SiteAtVersion.h"
#include "SiteEngines.h"
#include "core/ImportTypes.h"
#include "core/ProgramProfile.h"
#include "core/WaitWindow.h"
#include "core/IniFile.h"
#include "database/SchemaUpgrade.h"
#include "database/SchemaVersion.h"
#include "database/UpgradeIniDefaults.h"

namespace {

std::vector<std::pair<int, long>> g_hookCalls;
void RecordHook(int step, long item) { g_hookCalls.push_back({step, item}); }

// Whether a column is part of the schema at a version (0 for the base tables).
bool ColumnAt(const char* table, const char* column, int version) {
    for (const SiteTable& t : GetSiteTables()) {
        if (CString(t.name) != table) continue;
        if (t.step > std::max(version, 0)) return false;
        for (const SiteColumn& c : t.columns)
            if (CString(c.name).CompareNoCase(column) == 0) return c.step <= std::max(version, 0);
    }
    return false;
}

// INSERT of the values whose columns the site has at its version.
void Insert(CDatabaseConnection& conn, int version, const char* table,
            std::initializer_list<std::pair<const char*, const char*>> values) {
    CString columns, literals;
    for (const auto& [column, literal] : values) {
        if (!ColumnAt(table, column, version)) continue;
        columns += CString(columns.IsEmpty() ? "" : ", ") + column;
        literals += CString(literals.IsEmpty() ? "" : ", ") + literal;
    }
    ASSERT_TRUE(conn.ExecuteSQL(CString("INSERT INTO ") + table + " (" + columns + ") VALUES (" + literals + ")"));
}

// The tables of a server site without a primary key (the server's own account, where a NOT NULL UNIQUE
// row number stands for one). SQLite is not asked: each of its tables has its row id, and nothing
// replicates its rows by key. Both halves name the site's own schema: a column list of every schema
// opens every table of the server, and a cluster node aborts such a read when it applies another
// node's change to any of them.
std::vector<std::string> TablesWithoutKey(CDatabaseConnection& conn) {
    CStringArray names;
    EXPECT_TRUE(conn.QueryStringList(
        "SELECT t.TABLE_NAME FROM information_schema.TABLES t WHERE t.TABLE_SCHEMA = DATABASE() AND t.TABLE_TYPE = "
        "'BASE TABLE' AND NOT EXISTS (SELECT 1 FROM information_schema.COLUMNS c WHERE c.TABLE_SCHEMA = DATABASE() "
        "AND c.TABLE_NAME = t.TABLE_NAME AND c.COLUMN_KEY = 'PRI') ORDER BY t.TABLE_NAME",
        names));
    std::vector<std::string> out;
    for (int i = 0; i < names.GetSize(); ++i) out.push_back(names[i].str());
    return out;
}

// A site on an engine for the upgrade: made empty by OpenSite, filled by the test.
class SchemaUpgradeFixture : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetProductGeneration(30, true);
        RecordMessageBoxes(boxes);
        SetSchemaUpgradeWaits(false);
        g_hookCalls.clear();
        SetSchemaUpgradeHook(RecordHook);
        WriteWholeFile(Home() + TVLO_TYPES_FILE, "[Import]\r\nType1=eBay\r\nType2=Amazon\r\n");
        ClearImportTypes();
    }
    void TearDown() override {
        SetMessageBoxBackend(nullptr);
        if (!m_other.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_other);
        m_site.reset();
        ProgramStateTest::TearDown();
    }
    virtual Engine engine() const = 0;
    bool Skipped() const { return IsServer(engine()) && !MariaDbServer::FromEnvironment().Available(); }
    void OpenSite(bool schema = false) {
        m_site = std::make_unique<SiteOnEngine>();
        m_site->Make(engine(), Home());
        if (schema) {
            CDatabaseConnection conn;
            ASSERT_TRUE(CreateSiteSchema(conn));
        }
    }
    // The schema of a fresh current site of the engine (made once a process).
    std::vector<std::string> FreshSchema() {
        static std::map<Engine, std::vector<std::string>> known;
        auto it = known.find(engine());
        if (it != known.end()) return it->second;
        CString connect;
        if (engine() == Engine::Sqlite) {
            connect = "ODBC;DRIVER={SQLite3};Database=" + Home() + "fresh.mdb;";
        } else {
            MariaDbServer server = MariaDbServer::FromEnvironment();
            m_other = server.CreateDatabase();
            connect = server.ConnectString(m_other);
        }
        CDatabaseConnection fresh(FALSE, connect);
        EXPECT_TRUE(CreateSiteSchema(fresh));
        return known[engine()] = DescribeSiteSchema(fresh);
    }
    // A site of an older version with orders, lines, a customer, the company,
    // products with old SKU columns and one print macro.
    void BuildOldSite(int version) {
        OpenSite();
        CDatabaseConnection conn;
        BuildSiteAtVersion(conn, version);
        if (version == 0) {
            ASSERT_TRUE(conn.ExecuteSQL("DROP TABLE VN_PROD_VER"));
            ASSERT_TRUE(conn.ExecuteSQL("CREATE TABLE VN_PROD_VER (VNProduct TEXT(255), VNVersion short)"));
        }
        Insert(conn, version, "TOrder",
               {{"nOrderSeq", "1"},
                {"sSalesSource", "'eBay'"},
                {"sSalesNum", "'S-1'"},
                {"dGrandTotal", "12.5"},
                {"sPaymentDate", "'2020-01-02'"},
                {"dTotalPaid", "12.5"},
                {"sTransactionID", "'T1'"},
                {"sOrderID", "'O1'"}});
        Insert(conn, version, "TOrder",
               {{"nOrderSeq", "2"},
                {"sSalesSource", "'Other shop'"},
                {"sSalesNum", "'S-2'"},
                {"dGrandTotal", "7"},
                {"sPaymentDate", "''"},
                {"dTotalPaid", "0"}});
        Insert(conn, version, "TOrder",
               {{"nOrderSeq", "3"},
                {"sSalesSource", "'Amazon'"},
                {"sSalesNum", "'S-3'"},
                {"dGrandTotal", "20"},
                {"sPaymentDate", "'2020-02-02'"},
                {"dTotalPaid", "99"},
                {"sTrackingID", "'TRK-3'"},
                {"nConnectID", "5"},
                {"bPII", "0"}});
        Insert(conn, version, "TOrder", {{"nOrderSeq", "4"}, {"sSalesSource", "'Other shop'"}, {"sSalesNum", "'S-4'"}});
        for (auto [order, line, qty] :
             {std::tuple{"1", "11", "2"}, {"1", "12", "3"}, {"3", "31", "1"}, {"4", "41", "5"}})
            Insert(conn, version, "TOrderLine", {{"nOrderSeq", order}, {"nOrderLineSeq", line}, {"nQty", qty}});
        Insert(conn, version, "TCustomer", {{"nCustSeq", "1"}, {"sName", "'Jane \xC3\x9F\xC2\xA3'"}});
        if (version >= 23)
            ASSERT_TRUE(conn.ExecuteSQL("UPDATE TCompany SET sInvoiceID = '00000042', sProductID = 'SKU000077'"));
        else Insert(conn, version, "TCompany", {{"sCompany", "'My Shop'"}});
        if (version >= 4) {
            Insert(conn, version, "TProductMain",
                   {{"nID", "100"},
                    {"sSKU", "'P-100'"},
                    {"sActinic", "'A-100'"},
                    {"sEbay", "'E-100'"},
                    {"sXCart", "'X-100'"}});
            Insert(conn, version, "TProductMain", {{"nID", "101"}, {"sSKU", "'P-101'"}, {"sEbay", "'E-101'"}});
            Insert(conn, version, "TProductMinor", {{"nID", "100"}, {"nSubID", "1"}, {"sTitle", "'Hundred'"}});
            Insert(conn, version, "TProductMinor", {{"nID", "101"}, {"nSubID", "1"}, {"sTitle", "'Hundred and one'"}});
        }
        Insert(conn, version, "TText",
               {{"sField", "'[%LABEL_LOGO%]'"}, {"sValue", "'logo.gif'"}, {"sDesc", "'Label logo'"}, {"nType", "0"}});
    }
    std::vector<CString> boxes;
    std::unique_ptr<SiteOnEngine> m_site;
    CString m_other;
};

class UpgradeFromEveryVersionTest : public SchemaUpgradeFixture,
                                    public ::testing::WithParamInterface<std::tuple<Engine, int>> {
protected:
    Engine engine() const override { return std::get<0>(GetParam()); }
    int Version() const { return std::get<1>(GetParam()); }
};

TEST_P(UpgradeFromEveryVersionTest, BecomesAFreshSiteWithItsDataIntact) {
    SKIP_SITE_WITHOUT_MARIADB();
    const int version = Version();
    BuildOldSite(version);
    std::vector<std::string> fresh = FreshSchema();
    UpgradeDatabase();

    CDatabaseConnection conn;
    EXPECT_EQ(DescribeSiteSchema(conn), fresh);
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER WHERE VNProduct = 'TVLO'"), CURRENT_SCHEMA_VERSION);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM VN_PROD_VER"), 1);
    // The steps that ran: every one above the version, in order.
    ASSERT_FALSE(g_hookCalls.empty());
    int first = version < 1 ? 1 : version + 1 + (version == 33 || version == 42 || version == 58);
    EXPECT_EQ(g_hookCalls.front(), std::make_pair(first, -1L));
    EXPECT_EQ(g_hookCalls.back(), std::make_pair(CURRENT_SCHEMA_VERSION, -2L));

    auto text = [&](const char* sql) {
        CString v;
        conn.QueryString(sql, v);
        return v.str();
    };
    EXPECT_EQ(text("SELECT sSalesNum FROM TOrder WHERE nOrderSeq = 1"), "S-1");
    EXPECT_EQ(text("SELECT sName FROM TCustomer WHERE nCustSeq = 1"), "Jane \xC3\x9F\xC2\xA3");
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TOrderLine"), 4);
    double paid = 0;
    conn.QueryDouble("SELECT dTotalPaid FROM TOrder WHERE nOrderSeq = 1", paid);
    EXPECT_DOUBLE_EQ(paid, 12.5);
    paid = -1;
    conn.QueryDouble("SELECT dTotalPaid FROM TOrder WHERE nOrderSeq = 3", paid);
    EXPECT_DOUBLE_EQ(paid, version >= 13 ? 99 : 20);
    paid = -1;
    conn.QueryDouble("SELECT dTotalPaid FROM TOrder WHERE nOrderSeq = 2", paid);
    EXPECT_DOUBLE_EQ(paid, 0);
    if (version >= 24) {
        EXPECT_EQ(text("SELECT sTrackingID FROM TOrder WHERE nOrderSeq = 3"), "TRK-3");
    }
    if (version < 38 && version >= 24) {
        EXPECT_EQ(text("SELECT sTrackingInfoAct FROM TOrder WHERE nOrderSeq = 3"), "");
    }
    EXPECT_EQ(conn.QueryLong("SELECT bPII FROM TOrder WHERE nOrderSeq = 3"), version >= 62 ? 0 : -1);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TOrder WHERE bPII = -1"), version >= 62 ? 0 : 4);
    EXPECT_EQ(text("SELECT sInvoiceID FROM TCompany"), version >= 23 ? "00000042" : "00000001");
    EXPECT_EQ(text("SELECT sProductID FROM TCompany"), version >= 23 ? "SKU000077" : " SKU000001");
    if (version < 45) {
        // nOrderType2 is the source's place in the import types, -1 for a source not listed.
        CUIntArray lines, types;
        conn.QueryIntPairs("SELECT nOrderLineSeq, nOrderType2 + 10 FROM TOrderLine ORDER BY nOrderLineSeq", lines,
                           types);
        ASSERT_EQ(types.GetSize(), 4);
        EXPECT_EQ(types[0], 10u);
        EXPECT_EQ(types[1], 10u);
        EXPECT_EQ(types[2], 11u);
        EXPECT_EQ(types[3], 9u);
        EXPECT_EQ(conn.QueryLong("SELECT nConnectID2 FROM TOrderLine WHERE nOrderLineSeq = 31"), version >= 24 ? 5 : 0);
        EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TOrderLine WHERE nLineType = 0"), 4);
        CUIntArray orders, totals;
        conn.QueryIntPairs("SELECT nOrderSeq, nTotalLines FROM TOrder ORDER BY nOrderSeq", orders, totals);
        ASSERT_EQ(totals.GetSize(), 4);
        EXPECT_EQ(totals[0], 2u);
        EXPECT_EQ(totals[1], 0u);
        EXPECT_EQ(totals[2], 1u);
        EXPECT_EQ(totals[3], 1u);
    }
    // The old SKU columns became mappings, in the columns' order.
    CStringArray maps;
    conn.QueryStringList(
        "SELECT nProductID & ':' & nSellingPlatform & ':' & sSKU FROM TProductMap ORDER BY nProductID, "
        "nSellingPlatform",
        maps);
    std::vector<std::string> got;
    for (int i = 0; i < maps.GetSize(); ++i) got.push_back(maps[i].str());
    std::vector<std::string> want;
    if (version >= 8 && version < 30) {
        want = {"100:1:E-100", "100:9:A-100"};
        if (version >= 12) want.push_back("100:13:X-100");
        want.push_back("101:1:E-101");
    }
    EXPECT_EQ(got, want);
    // The macro rows of the steps that ran, the logo from the label logo.
    long macros = 1 + (version < 25) + (version < 53 ? 2 : 0) + (version < 54 ? 7 : 0) + (version < 58);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TText"), macros);
    if (version < 25) {
        EXPECT_EQ(text("SELECT sValue FROM TText WHERE sField = '[%LOGO%]'"), "logo.gif");
    }
    // The SQLite file was copied before the first step.
    if (engine() == Engine::Sqlite) {
        CString backup = GetUpgradeBackupPath(Home() + "websites/Test Site/QW_Orders.mdb", version);
        ASSERT_TRUE(PathFileExists(backup)) << backup.GetString();
        CDatabaseConnection old(FALSE, "ODBC;DRIVER={SQLite3};ReadOnly=1;Database=" + backup + ";");
        CString v;
        BOOL hasTable = old.QueryString("SELECT VNVersion FROM VN_PROD_VER", v, TRUE);
        EXPECT_EQ(hasTable, version >= 0);
        if (version > 0) {
            EXPECT_EQ(v.str(), std::to_string(version));
        }
    }
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

class SchemaUpgradeTest : public SchemaUpgradeFixture, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const override { return GetParam(); }
    void SetVersion(CDatabaseConnection& conn, int version) {
        CString sql;
        sql.Format("UPDATE VN_PROD_VER SET VNVersion = %d", version);
        ASSERT_TRUE(conn.ExecuteSQL(sql));
    }
    CString Text(CDatabaseConnection& conn, const char* sql) {
        CString v;
        conn.QueryString(sql, v);
        return v;
    }
};

TEST_P(SchemaUpgradeTest, AtTheCurrentVersionNoStepRunsButTheSettingsDefaultsAreTested) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite(true);
    UpgradeDatabase();
    EXPECT_TRUE(g_hookCalls.empty());
    CIniCache couriers(UPGRADE_COURIER_SERVICES_FILE, true, false, false);
    CString value;
    EXPECT_TRUE(couriers.GetString("Courier5", "ID208", value));
    EXPECT_EQ(value, "1");
    EXPECT_FALSE(PathFileExists(GetUpgradeBackupPath(Home() + "websites/Test Site/QW_Orders.mdb", CURRENT_SCHEMA_VERSION)));
    EXPECT_TRUE(boxes.empty());
}

// A column of a step that is there already stops none of the others.
TEST_P(SchemaUpgradeTest, AColumnThatIsThereStopsNoOtherOfItsStep) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection conn;
        BuildSiteAtVersion(conn, 0);
        ASSERT_TRUE(conn.ExecuteSQL("ALTER TABLE TOrder ADD bEmailSent Bit"));
    }
    UpgradeDatabase();
    CDatabaseConnection conn;
    CString probe;
    EXPECT_TRUE(conn.QueryString("SELECT bEmailFeedback, bEmailExtra2 FROM TOrder", probe, TRUE));
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// A default left in the version cache by another reader skips no step.
TEST_P(SchemaUpgradeTest, ACachedDefaultVersionSkipsNoStep) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection conn;
        BuildSiteAtVersion(conn, -1);
    }
    CSchemaVersion cached;
    ASSERT_EQ(cached.GetVersion("TVLO", 50), 50);
    UpgradeDatabase();
    ASSERT_FALSE(g_hookCalls.empty());
    EXPECT_EQ(g_hookCalls.front(), std::make_pair(1, -1L));
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER WHERE VNProduct = 'TVLO'"), CURRENT_SCHEMA_VERSION);
    EXPECT_EQ(cached.GetVersion("TVLO", -1), CURRENT_SCHEMA_VERSION);
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// Steps run again after the version was lowered: the counters, tracking data,
// totals, flags and macros that the program wrote since are kept, and no
// default row comes twice.
TEST_P(SchemaUpgradeTest, RepeatedStepsKeepWhatTheProgramWrote) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite(true);
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.ExecuteSQL(
            "INSERT INTO TOrder (nOrderSeq, sSalesSource, sInvoiceNumber, dGrandTotal, dTotalPaid, "
            "dOriginalGrandTotal, sPaymentDate, sCourierAct, sTrackingIDAct, sTrackingID, nCourier, nService, bPII, "
            "nTotalLines, nPrintOrder) VALUES (1, 'eBay', 'INV-9', 30, 10, 25, '2021-01-01', 'DPD', 'TRK-1', "
            "'TRK-1', 4, 7, 0, 2, 3)"));
        ASSERT_TRUE(
            conn.ExecuteSQL("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, nQty, nOrigQty, nLineType, nOrderType2, "
                            "nConnectID2) VALUES (1, 11, 2, 5, 0, 4, 8)"));
        ASSERT_TRUE(
            conn.ExecuteSQL("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, nQty, nOrigQty, nLineType, nOrderType2, "
                            "nConnectID2) VALUES (1, 12, 1, 1, 1, 4, 8)"));
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TCompany SET sInvoiceID = '00000042', sProductID = 'SKU000077'"));
        ASSERT_TRUE(
            conn.ExecuteSQL("INSERT INTO TText (sField, sValue, sDesc, nType) VALUES "
                            "('[%INVOICE_ORDER_LINES%]', 'mine', 'Lines', 0)"));
        ASSERT_TRUE(
            conn.ExecuteSQL("INSERT INTO TProductMain (nID, sSKU, sEbay, bLogStock, nSellPackSize) VALUES "
                            "(100, 'P-100', 'E-100', 0, 6)"));
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TProductMinor (nID, nSubID) VALUES (100, 1)"));
        ASSERT_TRUE(
            conn.ExecuteSQL("INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform) VALUES "
                            "(100, 3, 'MINE', 2)"));
        SetVersion(conn, 10);
    }
    UpgradeDatabase();
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    EXPECT_EQ(Text(conn, "SELECT sInvoiceID & '/' & sProductID FROM TCompany"), "00000042/SKU000077");
    EXPECT_EQ(Text(conn,
                   "SELECT sInvoiceNumber & '/' & sCourierAct & '/' & sTrackingIDAct & '/' & nCourier & '/' & "
                   "nService & '/' & bPII & '/' & nTotalLines & '/' & nPrintOrder FROM TOrder"),
              "INV-9/DPD/TRK-1/4/7/0/2/3");
    double paid = 0, original = 0;
    conn.QueryDouble("SELECT dTotalPaid FROM TOrder", paid);
    conn.QueryDouble("SELECT dOriginalGrandTotal FROM TOrder", original);
    EXPECT_DOUBLE_EQ(paid, 10);
    EXPECT_DOUBLE_EQ(original, 25);
    EXPECT_EQ(Text(conn,
                   "SELECT nOrigQty & '/' & nLineType & '/' & nOrderType2 & '/' & nConnectID2 FROM TOrderLine "
                   "WHERE nOrderLineSeq = 12"),
              "1/1/4/8");
    EXPECT_EQ(Text(conn, "SELECT bLogStock & '/' & nSellPackSize FROM TProductMain"), "0/6");
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TProductMap"), 1);
    EXPECT_EQ(Text(conn, "SELECT sValue FROM TText WHERE sField = '[%INVOICE_ORDER_LINES%]'"), "mine");
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TText WHERE sField = '[%INVOICE_ORDER_LINES%]'"), 1);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TText"), 11);  // its own row, the logo and nine more defaults
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// An empty TText gets no macro row; a product that has a mapping gets no
// migrated one.
TEST_P(SchemaUpgradeTest, EmptyTextAndMappedProductsGetNothingAdded) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection conn;
        BuildSiteAtVersion(conn, 20);
        ASSERT_TRUE(
            conn.ExecuteSQL("INSERT INTO TProductMain (nID, sSKU, sActinic, sEbay, sXCart) VALUES "
                            "(100, 'P-100', 'A', 'B', 'C')"));
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TProductMinor (nID, nSubID) VALUES (100, 1)"));
        ASSERT_TRUE(conn.ExecuteSQL(
            "CREATE TABLE TProductMap (nProductID long, nID long, sSKU varchar(255),nSellingPlatform short,sItem "
            "varchar(255), nConnectID long, sName varchar(50))"));
        ASSERT_TRUE(
            conn.ExecuteSQL("INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform) VALUES "
                            "(100, -1, 'OLD', 5)"));
    }
    UpgradeDatabase();
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TText"), 0);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TProductMap"), 1);
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// A column that an earlier run should have made is named, the version goes
// back to before its step, and the next run makes it.
TEST_P(SchemaUpgradeTest, AMissingColumnIsNamedAndTheNextRunMakesIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection conn;
        BuildSiteAtVersion(conn, 38);
        SetVersion(conn, 40);
    }
    UpgradeDatabase();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("TOrder.nCourier"), -1) << boxes[0].GetString();
    EXPECT_NE(boxes[0].Find("TOrder.nService"), -1) << boxes[0].GetString();
    {
        CDatabaseConnection conn;
        EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), 38);
    }
    boxes.clear();
    UpgradeDatabase();
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    CString probe;
    EXPECT_TRUE(conn.QueryString("SELECT nCourier FROM TOrder", probe, TRUE));
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// A statement that fails for another reason than "already there" stops the
// upgrade: the steps before it stay recorded, none after it runs, and the
// next run, once the cause is gone, completes. (SQLite: the print macros'
// table is gone at step 25; MariaDB, whose set-up script would make that
// table again: a source name too long for the sales name of step 21.)
TEST_P(SchemaUpgradeTest, AFailingStepIsReportedAndRecordsNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    const bool sqlite = engine() == Engine::Sqlite;
    {
        CDatabaseConnection conn;
        BuildSiteAtVersion(conn, 20);
        if (sqlite) {
            ASSERT_TRUE(conn.ExecuteSQL("DROP TABLE TText"));
        }
        else
            ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesSource) VALUES (1, '" +
                                        CString(std::string(60, 'x')) + "')"));
    }
    UpgradeDatabase();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes[0].Find(sqlite ? "TText" : "sSalesName"), -1) << boxes[0].GetString();
    {
        CDatabaseConnection conn;
        EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), sqlite ? 24 : 20);
        CString probe;
        EXPECT_EQ(conn.QueryString("SELECT nConnectID FROM TOrder", probe, TRUE), sqlite);
        EXPECT_FALSE(conn.QueryString("SELECT sOrigSKU FROM TOrderLine", probe, TRUE));
        if (sqlite)
            ASSERT_TRUE(
                conn.ExecuteSQL("CREATE TABLE TText (ID COUNTER, sField TEXT(255), sValue memo, sDesc "
                                "TEXT(255), nType long, sCheckField varchar(50), sCheckValue varchar(255))"));
        else ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET sSalesSource = 'eBay'"));
    }
    boxes.clear();
    UpgradeDatabase();
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// A server site at 62 gets the steps after it alone; a new server database is
// set up by the script and then gets steps 63 to 65.
TEST_P(SchemaUpgradeTest, ServerSitesFromTheScriptGetOnlyTheLaterSteps) {
    if (!IsServer(engine())) GTEST_SKIP() << "server sites only";
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    UpgradeDatabase();
    std::vector<std::pair<int, long>> steps = {{63, -1}, {63, -2}, {64, -1}, {64, -2}, {65, -1}, {65, -2}};
    EXPECT_EQ(g_hookCalls, steps);
    CDatabaseConnection conn;
    EXPECT_EQ(TablesWithoutKey(conn), std::vector<std::string>{});
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TCompany"), 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

std::vector<std::string> g_waitTexts;
int g_openWaits = 0;
CWnd* RecordWait(HWND, UINT, const char* text, BOOL, const char*) {
    g_waitTexts.push_back(text);
    ++g_openWaits;
    return reinterpret_cast<CWnd*>(&g_openWaits);
}
void CloseWait(CWnd*) {}
void DestroyWait(CWnd*) { --g_openWaits; }
void NoProgress(CWnd*, int, UINT) {}
const MessageWindowFunctions kRecordedWaits = {RecordWait, CloseWait, DestroyWait, NoProgress, NoProgress};
void ThrowInStep45(int step, long item) {
    if (step == 45 && item == 0) throw std::runtime_error("order upgrade stopped");
}

// From version 29 both programs run the same steps to the last; only the main program shows the three
// please-wait windows.
TEST_P(SchemaUpgradeTest, TheAutomationUpgradesWithoutWaitWindows) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetMessageWindowFunctions(&kRecordedWaits);
    std::vector<std::vector<std::pair<int, long>>> stepsRun;
    for (ProgramProfile p : {ProgramProfile::MainProgram, ProgramProfile::Automation}) {
        CScopedProgramProfile profile(p);
        g_waitTexts.clear();
        g_hookCalls.clear();
        OpenSite();
        {
            CDatabaseConnection conn;
            BuildSiteAtVersion(conn, 29);
            Insert(conn, 29, "TOrder", {{"nOrderSeq", "1"}, {"sSalesSource", "'eBay'"}, {"sSalesNum", "'S-1'"}});
        }
        UpgradeDatabase();
        CDatabaseConnection conn;
        EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
        EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
        stepsRun.push_back(g_hookCalls);
        // A server site also gets the set-up script's window, in both programs.
        std::vector<std::string> want;
        if (IsServer(engine())) want.push_back("Please wait while the site is setup");
        if (p == ProgramProfile::MainProgram)
            want.insert(want.end(), {"Please wait while the products are validated",
                                     "Please wait while the orders are upgraded",
                                     "Please wait while the order details are upgraded"});
        EXPECT_EQ(g_waitTexts, want);
        EXPECT_EQ(g_openWaits, 0);
    }
    EXPECT_EQ(stepsRun[0], stepsRun[1]);
    SetMessageWindowFunctions(nullptr);
}

// An exception in step 45 in the automation is reported, keeps the version and leaves no window;
// the next run does steps 45 to the last.
TEST_P(SchemaUpgradeTest, AnExceptionInStep45KeepsTheVersionInTheAutomation) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetMessageWindowFunctions(&kRecordedWaits);
    CScopedProgramProfile profile(ProgramProfile::Automation);
    OpenSite();
    {
        CDatabaseConnection conn;
        BuildSiteAtVersion(conn, 44);
        Insert(conn, 44, "TOrder", {{"nOrderSeq", "1"}, {"sSalesSource", "'eBay'"}, {"sSalesNum", "'S-1'"}});
    }
    SetSchemaUpgradeHook(ThrowInStep45);
    UpgradeDatabase();
    ASSERT_FALSE(boxes.empty());
    {
        CDatabaseConnection conn;
        EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), 44);
    }
    for (const std::string& text : g_waitTexts) EXPECT_EQ(text, "Please wait while the site is setup");
    EXPECT_EQ(g_openWaits, 0);
    g_hookCalls.clear();
    SetSchemaUpgradeHook(RecordHook);
    UpgradeDatabase();
    ASSERT_FALSE(g_hookCalls.empty());
    EXPECT_EQ(g_hookCalls.front(), std::make_pair(45, -1L));
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    SetMessageWindowFunctions(nullptr);
}

TEST_P(SchemaUpgradeTest, EveryTableOfAFreshOrUpgradedServerSiteHasAPrimaryKey) {
    if (!IsServer(engine())) GTEST_SKIP() << "server sites only";
    SKIP_SITE_WITHOUT_MARIADB();
    FreshSchema();
    {
        CDatabaseConnection fresh(FALSE, MariaDbServer::FromEnvironment().ConnectString(m_other));
        EXPECT_EQ(TablesWithoutKey(fresh), std::vector<std::string>{});
    }
    // The oldest site, with the work tables that features made on first use, their rows twice over.
    BuildOldSite(-1);
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.ExecuteSQL("CREATE TABLE TRomanCartV (sName char(255), nValue short)"));
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TRomanCartV (sName, nValue) VALUES ('a', 1), ('a', 1), (NULL, 2)"));
        ASSERT_TRUE(conn.ExecuteSQL("CREATE TABLE VN_ML_TEMP_PRINTING_TABLE (Name Memo, nOrderID long)"));
        const std::vector<std::string> keyless = {"TRomanCartV", "VN_ML_TEMP_PRINTING_TABLE"};
        ASSERT_EQ(TablesWithoutKey(conn), keyless);
    }
    UpgradeDatabase();
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    EXPECT_EQ(TablesWithoutKey(conn), std::vector<std::string>{});
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(DISTINCT ID) FROM TRomanCartV"), 3);
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// Old rows that repeat the program's own numbers or lack them keep every row, each with a row number of its own,
// the same on every node of a cluster.
TEST_P(SchemaUpgradeTest, RowsWithRepeatedOrEmptyNumbersGetRowNumbersOfTheirOwn) {
    SKIP_SITE_WITHOUT_MARIADB();
    BuildOldSite(64);
    {
        CDatabaseConnection conn;
        for (const char* sql : {"INSERT INTO TProductMain (nID, sSKU) VALUES (100, 'again')",
                                "INSERT INTO TProductMain (sSKU) VALUES ('no number')",
                                "INSERT INTO TProductMinor (nID, nSubID, sTitle) VALUES (100, 1, 'Hundred')",
                                "INSERT INTO TProductMap (nProductID, nID, sSKU) VALUES (100, 1, 'm'), (100, 1, 'm')",
                                "INSERT INTO TConnect (nConnectID, sConnect) VALUES (1, 'x'), (1, 'x'), (NULL, NULL)"})
            ASSERT_TRUE(conn.ExecuteSQL(sql)) << sql;
    }
    UpgradeDatabase();
    CDatabaseConnection conn;
    ASSERT_EQ(conn.QueryLong("SELECT VNVersion FROM VN_PROD_VER"), CURRENT_SCHEMA_VERSION);
    const struct {
        const char* table;
        long rows;
    } tables[] = {{"TProductMain", 4}, {"TProductMinor", 3}, {"TProductMap", 2}, {"TConnect", 3}, {"VN_PROD_VER", 1}};
    for (const auto& t : tables) {
        EXPECT_EQ(conn.QueryLong(CString("SELECT COUNT(*) FROM ") + t.table), t.rows) << t.table;
        if (!IsServer(engine())) continue;
        EXPECT_EQ(conn.QueryLong(CString("SELECT COUNT(DISTINCT ID) FROM ") + t.table), t.rows) << t.table;
    }
    if (engine() == Engine::Galera) {
        // The nodes numbered the rows alike: a row is found by its number on each.
        CString numbered;
        conn.QueryString("SELECT GROUP_CONCAT(CONCAT(ID, ':', COALESCE(sSKU, '')) ORDER BY ID) FROM TProductMain",
                         numbered);
        for (int node : {2, 3}) {
            CDatabaseConnection other(FALSE, MariaDbServer::Node(node).ConnectString(m_site->name));
            ASSERT_TRUE(other.ExecuteSQL("SET SESSION wsrep_sync_wait = 1"));
            CString there;
            other.QueryString("SELECT GROUP_CONCAT(CONCAT(ID, ':', COALESCE(sSKU, '')) ORDER BY ID) FROM TProductMain",
                              there);
            EXPECT_EQ(there, numbered) << "node " << node;
        }
    }
    // New rows are numbered by the database.
    ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TConnect (nConnectID, sConnect) VALUES (2, 'y')"));
    if (IsServer(engine())) {
        EXPECT_EQ(conn.QueryLong("SELECT COUNT(DISTINCT ID) FROM TConnect"), 4);
    }
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgradeTest, ALL_ENGINES, EngineName);

INSTANTIATE_TEST_SUITE_P(Versions, UpgradeFromEveryVersionTest,
                         ::testing::Combine(ALL_ENGINES,
                                            ::testing::Range(-1, CURRENT_SCHEMA_VERSION)),
                         [](const auto& info) {
                             int v = std::get<1>(info.param);
                             return std::string(EngineLabel(std::get<0>(info.param))) +
                                    (v < 0 ? "_NoVersionTable" : "_V" + std::to_string(v));
                         });

}  // namespace
