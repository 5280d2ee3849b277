// The SellerDeck import on both engines from catalogs written here in SQLite
// form with the tables and columns of each catalog version: orders, lines,
// components, custom values and date ranges, the catalog never changed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <set>

#include "../database/HelperSite.h"
#include "ActinicCatalog.h"
#include "AutomaticImport.h"
#include "JetSamples.h"
#include "ShopFileFixture.h"
#include "connectors/shopfiles/ActinicOptionsSettings.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "import/ActinicData.h"
#include "import/ActinicImport.h"
#include "platform/odbc/OdbcInstaller.h"

namespace {
using namespace shopfile;

// The file's bytes and change time.
std::pair<std::string, long long> Stamp(const CString& file) {
    // Zeroed first, so a file that cannot be examined gives time 0 and not a random value.
    struct stat st {};
    stat(file, &st);
    // Seconds and nanoseconds are joined into one 64-bit number, so rewriting the file with the
    // same bytes still shows as a change, even within one second.
    return {ReadWholeFile(file), static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// Runs once for each database engine. A test writes a catalog at CatalogFile, saves the settings
// with Options and then calls Import, which reads what was saved last. Site names given to
// CatalogFile and Options must agree, since the import finds the file from the folder and site in
// the settings.
class ActinicImportTest : public ShopFileSiteTest {
protected:
    // The catalog file of a site row: "<folder>/<site>/ActinicCatalog.mdb".
    CString CatalogFile(const char* site = "Shop One") {
        const CString folder = Home() + "Seller Deck/Sites/" + site + "/";
        EXPECT_TRUE(MakeFolders(folder));
        return folder + "ActinicCatalog.mdb";
    }
    // Starts from new settings on each call, so nothing set by an earlier call remains. The
    // callback runs after the defaults and before saving and can override any of them. Choice 11
    // sets no date limits, so by default orders of every date are taken.
    void Options(const char* version, int ordersToImport = 11, const char* site = "Shop One",
                 const std::function<void(CActinicOptionsSettings&)>& more = nullptr) {
        CActinicOptionsSettings o;
        o.rows[0].bInclude = true;
        o.rows[0].strVersion = version;
        o.rows[0].strFolder = Home() + "Seller Deck/Sites";
        o.rows[0].strSite = site;
        o.nOrdersToImport = ordersToImport;
        if (more) more(o);
        o.Save(0);
    }
    // Returns the number of orders imported and gives success separately, because 0 is ambiguous:
    // it comes with true when there is nothing new and with false when the catalog cannot be read.
    // The day is fixed so that choices such as today or yesterday give the same orders whenever
    // the tests run.
    long Import(bool* result = nullptr, CTime today = CTime(2026, 12, 27, 12, 0, 0)) {
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        settings.strSiteName = "Test Site";
        CActinicImport converter(settings);
        converter.SetToday(today);
        const bool ok = converter.ProcessFile();
        if (result) *result = ok;
        return converter.GetOrderCount();
    }
    std::string LogText() {
        // The log is closed before it is read so that the lines written so far are in the file.
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
};

// Runs the same catalog in both encodings and expects the same texts from each. The first four
// rows are one order, with a component, a line of quantity 0 and a line of type 2; the other two
// are orders of their own.
TEST_P(ActinicImportTest, OrdersLinesComponentsAndCustomValuesFromAVersion2016Catalog) {
    SKIP_HELPER_SITE();
    for (bool windows1252 : {false, true}) {
        SCOPED_TRACE(windows1252 ? "Windows-1252" : "UTF-8");
        // Both passes use the same order numbers, so the second has to begin with no orders, or
        // its counts would include those of the first.
        Exec("DELETE FROM TOrderLine");
        Exec("DELETE FROM TOrder");
        Exec("DELETE FROM TCustomValues");
        const CString file = CatalogFile(windows1252 ? "Shop 1252" : "Shop One");
        // Write creates its tables anew and would fail on a catalog left at this path.
        DeleteFile(file);
        Catalog catalog(file, 16, true, windows1252);
        CatalogRow main, component, free, type2, other, longer;
        main.description = "Mug 'Blue'";
        main.report = "Blue mug";
        main.information = "For Ann";
        main.dateInput = "2026-03-05";
        main.custom1 = "Gift; [wrap]";
        // A discount on the order becomes an order line of its own, "DSCNT" at -1.5, which is
        // expected ahead of the products.
        main.discount = -150;
        // Its lines' totals: 32.00 of items with 6.40 of tax, 2.50 of postage with 0.50 of tax.
        main.totalCost = 3200;
        main.taxTotal = 690;
        // 3200 of items + 690 of tax + 250 of postage - 150 of discount = 3990, imported as 39.9.
        // The subtotal is 3200 - 150 = 3050, or 30.5.
        main.grandTotal = 3990;
        component = main;
        // Type 1 joins the line to the product before it. The expected line has the price 10 + 2 =
        // 12 and the tax 2 + 0.4 = 2.4, and the choices in "Handle: Gold, Size: L" extend the item
        // id to "MUG-Gold-L".
        component.lineType = 1;
        component.product = "HANDLE";
        component.description = "Handle: Gold, Size: L";
        component.report = "";
        component.information = "";
        component.dateInput = "";
        component.price = 200;
        component.lineTotal = 200;
        component.tax = 40;
        free = main;
        free.product = "TEA";
        free.description = "Tea";
        free.report = "";
        free.information = "";
        free.dateInput = "";
        // For this line of type 0 a quantity of 0 is expected to arrive as 1. The copy below with
        // type 2 keeps its 0, so the two rows together pin down the difference.
        free.quantity = 0;
        type2 = free;
        type2.product = "NOTE";
        type2.lineType = 2;
        other.order = 2;
        // "100" is the beginning of both "1001" and "10011", so a comparison of order numbers that
        // accepts part of a number would lose or mix up orders here.
        other.number = "100";
        longer.order = 3;
        longer.number = "10011";
        longer.paymentStatus = 0;
        // The database layer throws exceptions as pointers, which the catcher has to free with
        // Delete. Catching here puts the error text into the test result.
        try {
            catalog.Write({main, component, free, type2, other, longer});
        } catch (CException* e) {
            ADD_FAILURE() << e->GetErrorText().GetString();
            e->Delete();
        }
        const auto before = Stamp(file);
        Options("2016", 11, windows1252 ? "Shop 1252" : "Shop One",
                [](CActinicOptionsSettings& o) { o.bCreateUniqueId = true; });
        bool ok = false;
        // "100" is an order of its own beside "1001"; a PSP order (status 0) is left out.
        EXPECT_EQ(Import(&ok), 2);
        EXPECT_TRUE(ok);
        const CDBParams first = BySales("1001");
        EXPECT_STREQ(Rows("SELECT sItemID, sItemTitle, sSKU, nQty, dPrice, dTax, dTotal, dVAT, nLineType FROM "
                          "TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq",
                          first),
                     "DSCNT|Surcharge/Discount|DSCNT|1|-1.5|0|-1.5|0|2;"
                     "MUG-Gold-L|Mug 'Blue' : For Ann : 05-03-2026 - Blue mug - Handle: Gold, Size: L|MUG-Gold-L|1|"
                     "12|2.4|12|20|0;"
                     "TEA|Tea|TEA|1|10|2|10|20|0;"
                     "NOTE|Tea|NOTE|0|10|2|10|20|0;");
        // Currency GBP is expected as the pound sign in UTF-8. The apostrophe of "Friend's tip" is
        // dropped, and the reason "Gift" follows it in the same field. The invoice number is the
        // order number, as the catalog's own invoice number is null.
        EXPECT_STREQ(Rows("SELECT sSalesSource, sPaymentMethod, sOrderDate, sPaymentDate, sInvoiceDate, "
                          "sInvoiceNumber, sFeedbackReceived, mNotes, sListedOn, sCurrency, dGrandTotal, dTotalPnP, "
                          "dTotalTax, dSubTotal, nTotalItems, nColourSeq FROM TOrder WHERE nOrderSeq = ?",
                          first),
                     ReadImportTypes(9, -1, -1) +
                         "|Credit Card|2026/12/27 10:15|2026/12/27 10:20|2026/12/27 11:00|"
                         "1001|Friends tip Gift|Note; [x]|" +
                         (windows1252 ? "Shop 1252" : "Shop One") + "|\xC2\xA3|39.9|2.5|6.9|30.5|3|255;");
        // Name and street must be the same UTF-8 text in both passes, which proves the
        // Windows-1252 bytes were converted. Phone and mobile number are joined with a slash, and
        // the code "I" shows that the invoice person was read.
        EXPECT_STREQ(Rows("SELECT c.sName, c.sTel, c.sAddress1, c.sCounty, c.sCompany, c.sCode FROM TOrder o, "
                          "TCustomer c WHERE c.nCustSeq = o.nInvoiceSeq AND o.nOrderSeq = ?",
                          first),
                     CString(kName) + "|0113 496 0000 / 07700 900000|" + kStreet + "|Yorkshire|O'Brien & Co|I;");
        EXPECT_STREQ(Rows("SELECT C1, C11, C13 FROM TCustomValues WHERE nOrderSeq = ?", first),
                     "Gift; [wrap]|Packed|TRK1;");
        // Again: nothing is added; the catalog is as it was.
        EXPECT_EQ(Import(&ok), 0);
        EXPECT_TRUE(ok);
        EXPECT_EQ(Count("TOrder"), 2);
        // Order "1001" has four lines, since its component is part of the mug's line and the
        // discount adds one. Order "100" has one.
        EXPECT_EQ(Count("TOrderLine"), 5);
        EXPECT_TRUE(Stamp(file) == before);
    }
}

// Checks for each version how many columns the import binds and that a catalog with just those
// columns can be read. Binding a column that the version lacks would make its import fail.
TEST_P(ActinicImportTest, EachVersionBindsItsOwnColumnsAndImports) {
    SKIP_HELPER_SITE();
    struct Case {
        const char* version;
        long number;
        bool custom;
        int columns;
    };
    // The counts follow the columns that Write adds. Version 5 has 65; two more from version 6 and
    // three from version 7 make 70, which "7 MU" shares. The custom table adds 50, so 70 becomes
    // 120 and 77 becomes 127.
    const Case cases[] = {{"5", 5, false, 65},   {"8", 8, true, 120},     {"8", 8, false, 70},    {"9", 9, false, 74},
                          {"11", 11, false, 77}, {"2016", 16, true, 127}, {"7 MU", 75, false, 70}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version + CString(c.custom ? " with" : " without") + " custom fields");
        CActinicData rs(nullptr);
        rs.m_nVersion = c.number;
        rs.m_bCustomTable = c.custom;
        EXPECT_EQ(rs.BoundColumnCount(), c.columns);
        // Each case gets its own site folder and order number, V1 to V7, so the tables need no
        // clearing and an order of an earlier case is never taken for a repeat.
        const CString site = CString("Site ") + std::to_string(++n).c_str();
        const CString file = CatalogFile(site);
        CatalogRow row;
        row.number = std::string("V") + std::to_string(n);
        // Before version 6 a main-product flag does not exist: every row is a line.
        row.noLineForMain = true;
        row.component = false;
        Catalog(file, c.number, c.custom, false).Write({row});
        Options(c.version, 11, site);
        bool ok = false;
        EXPECT_EQ(Import(&ok), 1);
        EXPECT_TRUE(ok);
        EXPECT_STREQ(Value("SELECT count(*) FROM TOrderLine WHERE nOrderSeq = ?", BySales(row.number.c_str())),
                     c.number < 6 ? "1" : "0");
        // The status message and tracking code from version 11 on (not 7 MU).
        const bool status = c.number > 10 && c.number != 75;
        EXPECT_STREQ(Value("SELECT count(*) FROM TCustomValues WHERE nOrderSeq = ?", BySales(row.number.c_str())),
                     status ? "1" : "0");
    }
}

TEST_P(ActinicImportTest, TodayEndsAt2359AndRowsWithoutFolderOrOtherSiteAreSkipped) {
    SKIP_HELPER_SITE();
    CatalogRow early, late, yesterday;
    early.number = "A1";
    early.dateOrdered = "2026-12-27 23:58:10";
    late.order = 2;
    late.number = "A2";
    // Thirty seconds past the end of today's range at 23:59, so this order is left out, while the
    // one at 23:58:10 is imported.
    late.dateOrdered = "2026-12-27 23:59:30";
    yesterday.order = 3;
    yesterday.number = "A3";
    yesterday.dateOrdered = "2026-12-26 09:00:00";
    Catalog(CatalogFile(), 16, false, false).Write({early, late, yesterday});
    // Same-site import on: a SellerDeck site named otherwise (letter case too) is skipped.
    Options("2016", 0, "Shop One", [](CActinicOptionsSettings& o) { o.bUseSameSite = true; });
    EXPECT_EQ(Import(), 0);
    Options("2016", 0, "Shop One", [&](CActinicOptionsSettings& o) {
        // The second row is a full copy, still marked as included, so only its empty folder can be
        // the reason for skipping it.
        o.rows[1] = o.rows[0];
        o.rows[1].strFolder.Empty();
    });
    EXPECT_EQ(Import(), 1);
    EXPECT_STREQ(Rows("SELECT sSalesNum FROM TOrder"), "A1;");
    // The earlier import left order A3 out, so the 1 expected here can only be that order of the
    // day before.
    Options("2016", 1);
    EXPECT_EQ(Import(), 1);
    EXPECT_NE(LogText().find("Importing Yesterday's orders"), std::string::npos);
}

// The range is a pure function of the choice and the day, so no database is needed. When the end
// is not included it is the first midnight after the range, which keeps the last day whole.
TEST(ActinicDateRangeTest, RangesOfEachChoice) {
    struct Case {
        int choice;
        CTime today;
        const char* start;
        const char* end;
        bool included;
    };
    // The days are picked at the edges. Choice 5 covers ten days with today: from 5 March back to
    // 24 February, five days in each month. Choices 8 and 10, taken in January, have to go back
    // into the year before.
    const Case cases[] = {
        {0, CTime(2026, 12, 27, 15, 0, 0), "2026/12/27 00:00", "2026/12/27 23:59", true},
        // A week from Sunday, and from the Saturday six days on.
        {2, CTime(2026, 12, 27, 15, 0, 0), "2026/12/27 00:00", "2027/01/03 00:00", false},
        {2, CTime(2027, 1, 2, 15, 0, 0), "2026/12/27 00:00", "2027/01/03 00:00", false},
        {3, CTime(2027, 1, 2, 15, 0, 0), "2026/12/20 00:00", "2026/12/27 00:00", false},
        {5, CTime(2026, 3, 5, 8, 0, 0), "2026/02/24 00:00", "2026/03/05 23:59", true},
        {6, CTime(2026, 12, 27, 15, 0, 0), "2026/12/01 00:00", "2027/01/01 00:00", false},
        {8, CTime(2027, 1, 15, 15, 0, 0), "2026/12/01 00:00", "2027/01/01 00:00", false},
        {10, CTime(2027, 1, 15, 15, 0, 0), "2026/01/01 00:00", "2027/01/01 00:00", false},
    };
    for (const Case& c : cases) {
        CActinicDateRange range;
        EXPECT_TRUE(GetActinicDateRange(c.choice, c.today, range));
        EXPECT_STREQ(range.start, c.start) << c.choice;
        EXPECT_STREQ(range.end, c.end) << c.choice;
        EXPECT_EQ(range.endIncluded, c.included) << c.choice;
    }
    CActinicDateRange range;
    // False means there are no dates to filter by. The name separates a deliberate "All" from an
    // unknown choice, and the second call has to clear the name that the first one left in the
    // same range.
    EXPECT_FALSE(GetActinicDateRange(11, CTime(2026, 12, 27, 15, 0, 0), range));
    EXPECT_STREQ(range.name, "All");
    EXPECT_FALSE(GetActinicDateRange(12, CTime(2026, 12, 27, 15, 0, 0), range));
    EXPECT_STREQ(range.name, "");
    // Seconds are cut off, not rounded: 23:59:30 becomes 23:59 and does not move to the next day.
    // A date without a time gets 00:00, and an empty one stays empty.
    EXPECT_STREQ(ActinicSiteDate("2026-12-27 23:59:30.000"), "2026/12/27 23:59");
    EXPECT_STREQ(ActinicSiteDate("2026-12-27"), "2026/12/27 00:00");
    EXPECT_STREQ(ActinicSiteDate(""), "");
}

// In an ODBC connection string a value in braces may contain a semicolon, and a closing brace
// within it is doubled. So p;w}d becomes {p;w}}d}; without braces the password would end at the
// semicolon. With nSqlAuth 1 no login is added.
TEST(ActinicServerTest, LoginGivenAtConnectTimeInBraces) {
    CActinicSiteRow row;
    row.strSqlUser = "shop";
    row.strSqlPassword = "p;w}d";
    EXPECT_STREQ(ActinicServerConnectString(row), "ODBC;DSN=QWOPACT;UID={shop};PWD={p;w}}d};");
    row.nSqlAuth = 1;
    EXPECT_STREQ(ActinicServerConnectString(row), "ODBC;DSN=QWOPACT");
}

TEST_P(ActinicImportTest, MissingTablesEndTheImportNamingThem) {
    SKIP_HELPER_SITE();
    const CString file = CatalogFile();
    Catalog catalog(file, 16, false, false);
    catalog.m_noOrderTable = true;
    catalog.Write({CatalogRow()});
    const auto before = Stamp(file);
    Options("2016");
    // Starts as true, so the false expected below must have come from the import.
    bool ok = true;
    EXPECT_EQ(Import(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_NE(LogText().find("Order"), std::string::npos);
    EXPECT_TRUE(Stamp(file) == before);
    // An Access file of another program, read through its private copy, lacks the catalog's tables.
    const CString jet = CatalogFile("Jet Shop");
    WriteWholeFile(jet, ReadWholeFile(JetSample("fruit.mdb")));
    const auto jetBefore = Stamp(jet);
    Options("2016", 11, "Jet Shop");
    EXPECT_EQ(Import(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_NE(LogText().find("OrderDetail"), std::string::npos);
    EXPECT_TRUE(Stamp(jet) == jetBefore);
    // Windows authorisation on an "Enterprise" row is refused with a line, nothing opened.
    Options("2016 Enterprise", 11, "Shop One", [](CActinicOptionsSettings& o) {
        o.rows[0].strSqlServer = "sql.example";
        o.rows[0].nSqlAuth = 1;
    });
    EXPECT_EQ(Import(&ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_NE(LogText().find("Windows authorisation is not available here"), std::string::npos);
}

TEST_P(ActinicImportTest, EnterpriseRowsRegisterTheServerWithoutTheLogin) {
    SKIP_HELPER_SITE();
    // No server listens here: the catalog does not open and the import ends, the login never written or logged.
    Options("2016 Enterprise", 11, "Shop One", [](CActinicOptionsSettings& o) {
        o.rows[0].strSqlServer = "127.0.0.1";
        o.rows[0].strSqlUser = "shop";
        o.rows[0].strSqlPassword = "Secret;pw}1";
    });
    bool ok = true;
    EXPECT_EQ(Import(&ok), 0);
    EXPECT_FALSE(ok);
    // ODBCINI names the file in which unixODBC keeps the user's data sources. It must be set in
    // the environment for this test.
    const std::string dsn = ReadWholeFile(getenv("ODBCINI"));
    const size_t section = dsn.find("[QWOPACT]");
    // Has to stop the test here, because substr would throw if the section were missing.
    ASSERT_NE(section, std::string::npos);
    // Takes the text up to the next section header. If this is the last section, find gives npos,
    // the length exceeds what is left and substr stops at the end of the file.
    const std::string qwopact = dsn.substr(section, dsn.find("\n[", section + 1) - section);
    EXPECT_NE(qwopact.find("127.0.0.1"), std::string::npos) << qwopact;
    EXPECT_NE(qwopact.find("Shop One"), std::string::npos) << qwopact;
    EXPECT_NE(qwopact.find("FreeTDS"), std::string::npos) << qwopact;
    // Searches the whole file, not just this section. "Secret" is the part of the password before
    // its special characters, so it would be found however the rest was quoted.
    for (const char* secret : {"Secret", "UID", "PWD"}) EXPECT_EQ(dsn.find(secret), std::string::npos) << secret;
    EXPECT_EQ(LogText().find("Secret"), std::string::npos);
    // Without a server name an "Enterprise" row is an Access catalog.
    Catalog(CatalogFile(), 16, false, false).Write({CatalogRow()});
    Options("2016 Enterprise");
    EXPECT_EQ(Import(&ok), 1);
    EXPECT_TRUE(ok);
}

TEST_P(ActinicImportTest, TheImportEngineRunsASellerDeckTypeOnItsCatalogs) {
    SKIP_HELPER_SITE();
    // The test's own connection is dropped before the engine runs and made again afterwards to
    // read the result.
    conn.reset();
    Catalog(CatalogFile(), 16, false, false).Write({CatalogRow()});
    // The type's own numbered settings (type 1).
    CActinicOptionsSettings o;
    o.rows[0].bInclude = true;
    o.rows[0].strVersion = "2016";
    o.rows[0].strFolder = Home() + "Seller Deck/Sites";
    o.rows[0].strSite = "Shop One";
    o.nOrdersToImport = 11;
    // Options saves under number 0, so the settings are filled in by hand here to be saved under
    // 1.
    o.Save(1);
    // The site is known by its name on SQLite and by the test's schema on the other engine.
    const CString site = GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema;
    long count = 0;
    EXPECT_TRUE(RunAutomaticImport("", site, false, 9, &count));
    EXPECT_EQ(count, 1);
    conn = std::make_unique<CDatabaseConnection>();
    EXPECT_STREQ(Rows("SELECT sSalesNum, sListedOn FROM TOrder"), "1001|Shop One;");
}

// Runs each TEST_P above once per engine; the date range and connection string tests are plain
// tests and run once.
INSTANTIATE_TEST_SUITE_P(Engines, ActinicImportTest, ALL_ENGINES, EngineName);

}  // namespace
