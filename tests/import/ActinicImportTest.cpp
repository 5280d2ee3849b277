// The SellerDeck import on both engines from catalogs written here in SQLite
// form with the tables and columns of each catalog version: orders, lines,
// components, custom values and date ranges, the catalog never changed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <set>

#include "../database/HelperSite.h"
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

// One order line of a catalog with its order and persons; amounts in hundredths.
struct CatalogRow {
    long order = 1;
    std::string number = "1001";
    std::string dateOrdered = "2026-12-27 10:15:00";
    std::string product = "MUG";
    std::string description = "Mug";
    long quantity = 1;
    long cancelled = 0;
    double price = 1000;
    double lineTotal = 1000;
    double tax = 200;
    int lineType = 0;
    bool noLineForMain = false;
    bool component = false;
    bool separate = false;
    double discount = 0;
    // The order's own totals.
    double totalCost = 1000;
    double taxTotal = 250;
    double grandTotal = 1250;
    std::string name = kName;
    std::string report;
    std::string information;
    std::string dateInput;
    std::string opaque = "1=2000=200";
    long paymentStatus = 10;
    std::string custom1;
};

// A catalog of a version in SQLite form, written once and then only read.
class Catalog {
public:
    Catalog(const CString& file, long version, bool customTable, bool windows1252)
        : m_file(file), m_version(version), m_custom(customTable), m_1252(windows1252) {}

    void Write(const std::vector<CatalogRow>& rows) {
        CDatabase db;
        db.OpenEx("DRIVER={SQLite3};Database=" + m_file + ";JournalMode=DELETE", CDatabase::noOdbcDialog);
        const bool v6 = m_version >= 6, v7 = m_version >= 7, v9 = m_version >= 9 && m_version != 75,
                   v10 = m_version >= 10 && m_version != 75, v11 = m_version >= 11 && m_version != 75;
        CString order =
            "CREATE TABLE [Order] ([Order Sequence Number] LONG, [Order Number] TEXT(50), [Currency] TEXT(10), "
            "[How Find Site] TEXT(50), [Reason For Purchase] TEXT(50), [sUserDefinedGeneral] TEXT(50), [Total Cost] "
            "DOUBLE, [Shipping Total Cost] DOUBLE, [Shipping Tax Cost 1] DOUBLE, [sUserDefinedShipping] TEXT(50), "
            "[Tax Total Cost 1] DOUBLE, [Order Total Cost] DOUBLE, [Date Ordered] TEXT(30), [Date Received] "
            "TEXT(30), [PO Number] TEXT(30), [Date Order Finished] TEXT(30), [sShippingDescription] TEXT(50), "
            "[nPaymentStatus] LONG, [Payment Option] LONG, [dHandlingCost] DOUBLE, [dHandlingTax1] DOUBLE, "
            "[sTax1ExemptionData] TEXT(50), [Discount Cost] DOUBLE, [bOrderIsDeleted] BIT, [InvoiceContactID] LONG, "
            "[DeliverContactID] LONG";
        if (v7) order += ", [nColor] LONG, [sJournal] MEMO";
        if (v9) order += ", [sInvoiceNumber] TEXT(30), [sTaxPoint] TEXT(16)";
        if (v11) order += ", [nCustomMessageStatusID] LONG, [sTrackingCode] TEXT(50)";
        if (!m_noOrderTable) db.ExecuteSQL(order + ")");
        CString detail =
            "CREATE TABLE [OrderDetail] ([OrderDetailID] LONG, [OrderSequenceNumber] LONG, [nSequenceNumber] LONG, "
            "[ProductReference] TEXT(50), [QuantityOrdered] LONG, [Price] DOUBLE, [TotalCost] DOUBLE, "
            "[InformationInput] TEXT(50), [DateInput] TEXT(20), [QuantityShipped] LONG, [Tax 1] DOUBLE, "
            "[sProductDescription] TEXT(255), [sReportDescription] TEXT(255), [dTax1Rate] DOUBLE, "
            "[sTax1OpaqueData] TEXT(50), [bIsComponent] BIT, [QuantityCancelled] LONG";
        if (v6) detail += ", [nLineType] SHORT, [bNoOrderLineForMainProduct] BIT";
        if (v7) detail += ", [bComponentsAsSepOrderLines] BIT";
        if (v10) detail += ", [sBarcode] TEXT(50)";
        db.ExecuteSQL(detail + ")");
        CString person =
            "CREATE TABLE [Person] ([ContactID] LONG, [Name] TEXT(50), [Salutation] TEXT(10), [Title] TEXT(10), "
            "[Company] TEXT(50), [Address Line 1] TEXT(50), [Address Line 2] TEXT(50), [Address Line 3] TEXT(50), "
            "[Address Line 4] TEXT(50), [Postal Code] TEXT(10), [Phone Number] TEXT(20), [FAX Number] TEXT(20), "
            "[Address Country] TEXT(50), [Email Address] TEXT(50), [sUserDefined] TEXT(50)";
        if (v9) person += ", [sMobileNumber] TEXT(20)";
        db.ExecuteSQL(person + ")");
        db.ExecuteSQL(
            "CREATE TABLE [PaymentMethods] ([nID] LONG, [bInBuilt] BIT, [bEnabled] BIT, [bDefault] BIT, "
            "[bAllLocations] BIT, [nSort] LONG, [bDescriptionInPrompts] BIT, [nPromptPhase] LONG, [nPromptID] LONG, "
            "[sDescription] TEXT(50), [bCustomerUseOnly] BIT, [sPreprocessedMethodName] TEXT(50))");
        db.ExecuteSQL(
            "INSERT INTO [PaymentMethods] ([nID], [sDescription], [sPreprocessedMethodName]) VALUES (5, "
            "'Card', 'Credit Card')");
        db.ExecuteSQL("CREATE TABLE [PaymentHistory] ([OrderNumber] LONG, [DateTimeCreated] TEXT(30))");
        db.ExecuteSQL("CREATE TABLE [OrderStatusMessage] ([StatusID] LONG, [CustomStatusMessage] TEXT(50))");
        db.ExecuteSQL("INSERT INTO [OrderStatusMessage] VALUES (3, 'Packed')");
        db.ExecuteSQL("CREATE TABLE [Product] ([Product Reference] TEXT(50), [nCostPrice] LONG)");
        db.ExecuteSQL("INSERT INTO [Product] VALUES ('MUG', 350)");
        if (m_custom) {
            CString custom = "CREATE TABLE [VN_ZVP_OrderDetail] ([VN_OrderSequenceNumber] LONG";
            for (int i = 1; i <= 50; ++i) custom += ", [C" + CString(std::to_string(i).c_str()) + "] TEXT(255)";
            db.ExecuteSQL(custom + ")");
        }
        long detailId = 0;
        std::set<long> orders;
        for (const CatalogRow& r : rows) {
            ++detailId;
            CString sql =
                "INSERT INTO [OrderDetail] ([OrderDetailID], [OrderSequenceNumber], [nSequenceNumber], "
                "[ProductReference], [QuantityOrdered], [Price], [TotalCost], [InformationInput], "
                "[DateInput], [QuantityShipped], [Tax 1], [sProductDescription], [sReportDescription], "
                "[dTax1Rate], [sTax1OpaqueData], [bIsComponent], [QuantityCancelled]";
            CString marks = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
            CDBParams p = {Long(detailId),    Long(r.order),    Long(detailId),      Text(r.product),
                           Long(r.quantity),  Double(r.price),  Double(r.lineTotal), Text(r.information),
                           Text(r.dateInput), Long(r.quantity), Double(r.tax),       Text(r.description),
                           Text(r.report),    Double(2000),     Text(r.opaque),      Long(r.component ? -1 : 0),
                           Long(r.cancelled)};
            if (v6) {
                sql += ", [nLineType], [bNoOrderLineForMainProduct]";
                marks += ", ?, ?";
                p.push_back(Long(r.lineType));
                p.push_back(Long(r.noLineForMain ? -1 : 0));
            }
            if (v7) {
                sql += ", [bComponentsAsSepOrderLines]";
                marks += ", ?";
                p.push_back(Long(r.separate ? -1 : 0));
            }
            db.ExecuteSQL(sql + ") VALUES (" + marks + ")", p);
            if (!orders.insert(r.order).second) continue;
            for (long contact : {r.order * 2, r.order * 2 + 1}) {
                CString personSql =
                    "INSERT INTO [Person] ([ContactID], [Name], [Company], [Address Line 1], "
                    "[Address Line 4], [Postal Code], [Phone Number], [Address Country], "
                    "[Email Address], [sUserDefined]";
                CString personMarks = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
                CDBParams pp = {Long(contact),           Text(contact % 2 ? "Ann Other" : r.name),
                                Text("O'Brien & Co"),    Text(kStreet),
                                Text("Yorkshire"),       Text("LS1 1AA"),
                                Text("0113 496 0000"),   Text("United Kingdom"),
                                Text("zoe@example.com"), Text(contact % 2 ? "D" : "I")};
                if (v9) {
                    personSql += ", [sMobileNumber]";
                    personMarks += ", ?";
                    pp.push_back(Text(contact % 2 ? "" : "07700 900000"));
                }
                db.ExecuteSQL(personSql + ") VALUES (" + personMarks + ")", pp);
            }
            if (m_noOrderTable) continue;
            CString orderSql =
                "INSERT INTO [Order] ([Order Sequence Number], [Order Number], [Currency], [How Find Site], "
                "[Reason For Purchase], [Total Cost], [Shipping Total Cost], [Shipping Tax Cost 1], "
                "[Tax Total Cost 1], [Order Total Cost], [Date Ordered], [Date Received], [Date Order Finished], "
                "[nPaymentStatus], [Payment Option], [dHandlingCost], [dHandlingTax1], [Discount Cost], "
                "[bOrderIsDeleted], [InvoiceContactID], [DeliverContactID]";
            CString orderMarks = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?";
            CDBParams op = {Long(r.order),
                            Text(r.number),
                            Text("GBP"),
                            Text("Friend's tip"),
                            Text("Gift"),
                            Double(r.totalCost),
                            Double(250),
                            Double(50),
                            Double(r.taxTotal),
                            Double(r.grandTotal),
                            Text(r.dateOrdered),
                            Text("2026-12-27 11:00:00"),
                            Text(""),
                            Long(r.paymentStatus),
                            Long(5),
                            Double(0),
                            Double(0),
                            Double(r.discount),
                            Long(r.order * 2),
                            Long(r.order * 2 + 1)};
            if (v7) {
                orderSql += ", [nColor], [sJournal]";
                orderMarks += ", ?, ?";
                op.push_back(Long(255));
                op.push_back(Text("Note; [x]"));
            }
            if (v11) {
                orderSql += ", [nCustomMessageStatusID], [sTrackingCode]";
                orderMarks += ", ?, ?";
                op.push_back(Long(3));
                op.push_back(Text("TRK1"));
            }
            db.ExecuteSQL(orderSql + ") VALUES (" + orderMarks + ")", op);
            if (m_custom && !r.custom1.empty())
                db.ExecuteSQL("INSERT INTO [VN_ZVP_OrderDetail] ([VN_OrderSequenceNumber], [C1]) VALUES (?, ?)",
                              {Long(r.order), Text(r.custom1)});
            db.ExecuteSQL("INSERT INTO [PaymentHistory] VALUES (?, '2026-12-27 10:20:00')", {Long(r.order)});
        }
        // Older catalogs hold Windows-1252 bytes, which the layer would not store as text.
        if (m_1252) {
            for (const char* column : {"[Person].[Name]", "[Person].[Address Line 1]"}) {
                const std::string table = std::string(column).substr(0, std::string(column).find('.'));
                for (const char* value : {kName, kStreet}) {
                    std::string hex;
                    for (unsigned char c : ToWindows1252(value)) {
                        char b[3];
                        std::snprintf(b, sizeof b, "%02X", c);
                        hex += b;
                    }
                    db.ExecuteSQL(CString("UPDATE ") + table.c_str() + " SET " + column + " = CAST(X'" + hex.c_str() +
                                      "' AS TEXT) WHERE " + column + " = ?",
                                  {CDBValue::FromText(value)});
                    if (std::string(column).find("Name") != std::string::npos && value == kName) {
                        EXPECT_GT(db.GetRowsAffected(), 0);
                    }
                }
            }
        }
        db.Close();
    }
    bool m_noOrderTable = false;

private:
    static CDBValue Long(long v) { return CDBValue::FromLong(v); }
    static CDBValue Double(double v) { return CDBValue::FromDouble(v); }
    static CDBValue Text(const std::string& v) { return CDBValue::FromText(v); }

    CString m_file;
    long m_version;
    bool m_custom;
    bool m_1252;
};

// The file's bytes and change time.
std::pair<std::string, long long> Stamp(const CString& file) {
    struct stat st {};
    stat(file, &st);
    return {ReadWholeFile(file), static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

class ActinicImportTest : public ShopFileSiteTest {
protected:
    // The catalog file of a site row: "<folder>/<site>/ActinicCatalog.mdb".
    CString CatalogFile(const char* site = "Shop One") {
        const CString folder = Home() + "Seller Deck/Sites/" + site + "/";
        EXPECT_TRUE(MakeFolders(folder));
        return folder + "ActinicCatalog.mdb";
    }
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
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
};

TEST_P(ActinicImportTest, OrdersLinesComponentsAndCustomValuesFromAVersion2016Catalog) {
    SKIP_HELPER_SITE();
    for (bool windows1252 : {false, true}) {
        SCOPED_TRACE(windows1252 ? "Windows-1252" : "UTF-8");
        Exec("DELETE FROM TOrderLine");
        Exec("DELETE FROM TOrder");
        Exec("DELETE FROM TCustomValues");
        const CString file = CatalogFile(windows1252 ? "Shop 1252" : "Shop One");
        DeleteFile(file);
        Catalog catalog(file, 16, true, windows1252);
        CatalogRow main, component, free, type2, other, longer;
        main.description = "Mug 'Blue'";
        main.report = "Blue mug";
        main.information = "For Ann";
        main.dateInput = "2026-03-05";
        main.custom1 = "Gift; [wrap]";
        main.discount = -150;
        // Its lines' totals: 32.00 of items with 6.40 of tax, 2.50 of postage with 0.50 of tax.
        main.totalCost = 3200;
        main.taxTotal = 690;
        main.grandTotal = 3990;
        component = main;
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
        free.quantity = 0;
        type2 = free;
        type2.product = "NOTE";
        type2.lineType = 2;
        other.order = 2;
        other.number = "100";
        longer.order = 3;
        longer.number = "10011";
        longer.paymentStatus = 0;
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
        EXPECT_STREQ(Rows("SELECT sSalesSource, sPaymentMethod, sOrderDate, sPaymentDate, sInvoiceDate, "
                          "sInvoiceNumber, sFeedbackReceived, mNotes, sListedOn, sCurrency, dGrandTotal, dTotalPnP, "
                          "dTotalTax, dSubTotal, nTotalItems, nColourSeq FROM TOrder WHERE nOrderSeq = ?",
                          first),
                     ReadImportTypes(9, -1, -1) +
                         "|Credit Card|2026/12/27 10:15|2026/12/27 10:20|2026/12/27 11:00|"
                         "1001|Friends tip Gift|Note; [x]|" +
                         (windows1252 ? "Shop 1252" : "Shop One") + "|\xC2\xA3|39.9|2.5|6.9|30.5|3|255;");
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
        EXPECT_EQ(Count("TOrderLine"), 5);
        EXPECT_TRUE(Stamp(file) == before);
    }
}

TEST_P(ActinicImportTest, EachVersionBindsItsOwnColumnsAndImports) {
    SKIP_HELPER_SITE();
    struct Case {
        const char* version;
        long number;
        bool custom;
        int columns;
    };
    const Case cases[] = {{"5", 5, false, 65},   {"8", 8, true, 120},     {"8", 8, false, 70},    {"9", 9, false, 74},
                          {"11", 11, false, 77}, {"2016", 16, true, 127}, {"7 MU", 75, false, 70}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version + CString(c.custom ? " with" : " without") + " custom fields");
        CActinicData rs(nullptr);
        rs.m_nVersion = c.number;
        rs.m_bCustomTable = c.custom;
        EXPECT_EQ(rs.BoundColumnCount(), c.columns);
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
    late.dateOrdered = "2026-12-27 23:59:30";
    yesterday.order = 3;
    yesterday.number = "A3";
    yesterday.dateOrdered = "2026-12-26 09:00:00";
    Catalog(CatalogFile(), 16, false, false).Write({early, late, yesterday});
    // Same-site import on: a SellerDeck site named otherwise (letter case too) is skipped.
    Options("2016", 0, "Shop One", [](CActinicOptionsSettings& o) { o.bUseSameSite = true; });
    EXPECT_EQ(Import(), 0);
    Options("2016", 0, "Shop One", [&](CActinicOptionsSettings& o) {
        o.rows[1] = o.rows[0];
        o.rows[1].strFolder.Empty();
    });
    EXPECT_EQ(Import(), 1);
    EXPECT_STREQ(Rows("SELECT sSalesNum FROM TOrder"), "A1;");
    Options("2016", 1);
    EXPECT_EQ(Import(), 1);
    EXPECT_NE(LogText().find("Importing Yesterday's orders"), std::string::npos);
}

TEST(ActinicDateRangeTest, RangesOfEachChoice) {
    struct Case {
        int choice;
        CTime today;
        const char* start;
        const char* end;
        bool included;
    };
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
    EXPECT_FALSE(GetActinicDateRange(11, CTime(2026, 12, 27, 15, 0, 0), range));
    EXPECT_STREQ(range.name, "All");
    EXPECT_FALSE(GetActinicDateRange(12, CTime(2026, 12, 27, 15, 0, 0), range));
    EXPECT_STREQ(range.name, "");
    EXPECT_STREQ(ActinicSiteDate("2026-12-27 23:59:30.000"), "2026/12/27 23:59");
    EXPECT_STREQ(ActinicSiteDate("2026-12-27"), "2026/12/27 00:00");
    EXPECT_STREQ(ActinicSiteDate(""), "");
}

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
    const std::string dsn = ReadWholeFile(getenv("ODBCINI"));
    const size_t section = dsn.find("[QWOPACT]");
    ASSERT_NE(section, std::string::npos);
    const std::string qwopact = dsn.substr(section, dsn.find("\n[", section + 1) - section);
    EXPECT_NE(qwopact.find("127.0.0.1"), std::string::npos) << qwopact;
    EXPECT_NE(qwopact.find("Shop One"), std::string::npos) << qwopact;
    EXPECT_NE(qwopact.find("FreeTDS"), std::string::npos) << qwopact;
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
    conn.reset();
    Catalog(CatalogFile(), 16, false, false).Write({CatalogRow()});
    // The type's own numbered settings (type 1).
    CActinicOptionsSettings o;
    o.rows[0].bInclude = true;
    o.rows[0].strVersion = "2016";
    o.rows[0].strFolder = Home() + "Seller Deck/Sites";
    o.rows[0].strSite = "Shop One";
    o.nOrdersToImport = 11;
    o.Save(1);
    const CString site = GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema;
    long count = 0;
    EXPECT_TRUE(RunAutomaticImport("", site, false, 9, &count));
    EXPECT_EQ(count, 1);
    conn = std::make_unique<CDatabaseConnection>();
    EXPECT_STREQ(Rows("SELECT sSalesNum, sListedOn FROM TOrder"), "1001|Shop One;");
}

INSTANTIATE_TEST_SUITE_P(Engines, ActinicImportTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
