// The current schema on every engine, and the schema version.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "core/Log.h"
#include "platform/odbc/Recordset.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using SiteSchemaTest = SiteEngineTest;

// The tables of the current schema, column by column in order. Kinds: t<n>
// text of n characters (t alone 255), m long text, l long integer, i int, s
// short, b boolean, d double, dt date and time, id the row number the
// database gives. "C{1-50}" stands for C1 to C50.
struct TableColumns {
    const char* table;
    // The number of columns after expansion, written by hand so that a slip in the columns text
    // shows up as a wrong count.
    size_t count;
    const char* columns;
};
// The order of the entries within a table matters, since the expanded list is compared with the
// engine's columns position by position.
const TableColumns kSchema[] = {
    {"TOrder", 81,
     "ID:id sSalesSource:t sSalesNum:t nInvoiceSeq:l nDeliverySeq:l dSubTotal:d dSubTotalTax:d dTotalPnP:d "
     "dTotalPnPTax:d dInsurance:d dInsuranceTax:d dGrandTotal:d sPaymentMethod:t sOrderDate:t sCheckoutDate:t "
     "sPaymentDate:t sDispatchDate:t sInvoiceDate:t sInvoiceNumber:t sFeedbackLeft:t sFeedbackReceived:t mNotes:m "
     "sListedOn:t sPostalService:t sTransactionID:t sOrderID:t sCurrency:t sShippingInstructions:t sVATNumber:t "
     "nOrderSeq:l nColourSeq:l sPaypalID:t sPurchaseOrderNum:t dWeight:d nState:l sArchive:t nPaymentStatus:l "
     "nShippedStatus:l nInvoiceStatus:l nPackingListStatus:l nTotalItems:l nFees:d dTotalTax:d bEmailSent:b "
     "bEmailFeedback:b bEmailExtra1:b bEmailExtra2:b sImportDate:t50 nOrderType:i sOrderChangeDate:t50 "
     "sInvoicePrintDate:t50 sPackingListPrintDate:t50 dTotalPaid:d sPurchaseOrderPrintDate:t50 "
     "nPurchaseOrderStatus:l dOriginalGrandTotal:d sSalesName:t50 sCourier:t50 sTrackingID:t100 sTrackingInfo:t100 "
     "nConnectID:l sCourierAct:t50 sTrackingIDAct:m sTrackingInfoAct:m nCourier:l nService:l sTrackingImage:m "
     "sLabelPrintDate:t50 nLabelStatus:l sLabelCourierDate:t50 dWidth:d dHeight:d dDepth:d nTotalLines:i "
     "nPrintOrder:s nPrintOrder2:s nPrintOrder3:s nPrintOrder4:s nPrintOrder5:s nPrintOrder6:s bPII:b"},
    {"TOrderLine", 36,
     "ID:id sItemID:t sItemTitle:m sSKU:t nQty:l dPrice:d dVAT:d dTax:d dPnP:d dPnPTax:d dTotal:d nOrderSeq:l "
     "nOrderLineSeq:l nProductSeq:l dWeight:d nShipped:l sTransID:t50 sItemField{1-5}:t50 sMessage:t nOrigQty:l "
     "sOrigOrderID:t50 sOrigSKU:t50 nConnectID2:l nOrderType2:i nLineType:i nPrintOrder:s nPrintOrder2:s "
     "nPrintOrder3:s nPrintOrder4:s nPrintOrder5:s nPrintOrder6:s dPCostPrice:d"},
    {"TCustomer", 23,
     "ID:id sName:t sTel:t sEmail:t sAddress1:t sAddress2:t sAddress3:t sAddress4:t sCounty:t sPostCode:t "
     "sCountry:t sVATNumber:t nCustSeq:l nState:l sArchive:t sBuyerID:t sCompany:t nType:l sFax:t50 sCode:t50 "
     "sNotes:m bWholesale:b bIncMailings:b"},
    {"TCompany", 19,
     "ID:id sSellerID:t sContactName:t sCompany:t sPhone:t sEmail:t sWebsite:t sVat:t sReg:t sAddress1:t "
     "sAddress2:t sAddress3:t sAddress4:t sCounty:t sPostcode:t sCountry:t sFax:t50 sInvoiceID:t50 "
     "sProductID:t50"},
    {"TCustomValues", 53, "nOrderSeq:l nOrderLineSeq:l ID:id C{1-50}:t"},
    {"TText", 8, "ID:id sField:t sValue:m sDesc:t nType:l sCheckField:t50 sCheckValue:t nCheckOp:i"},
    {"TColour", 4, "ID:id nColourSeq:l nRGB:l sName:t"},
    {"VN_PROD_VER", 3, "VNProduct:t VNVersion:s ID:id"},
    {"TProductMain", 56,
     "nID:l sSKU:t sEAN:t50 dWeight:d sType:t100 dCostPrice:d sBinLocation:t100 bUseStockControl:s "
     "nCurrentStock:l nReorderStockLvl:l nOutOfStockLvl:l sSupplier:t sNotes:m nState:i dShipCostPrice:d "
     "sActinic:t sAmazon_mp:t sAmazon_sc:t sCube_cart:t sEbay:t sEbid:t sTarvello:t sOscommerce:t sPlaytrade:t "
     "sRoman_cart:t sEdirectory:t sInterspire:t sSupplier2:t sSupplier3:t sXCart:t bUseStockDays:s "
     "nLeadTimeDays:l nReorderDays:l nStockCalcMode:l nStockCalcDays:l nStockPackSize:l bAddLeadTime:s "
     "nMinimumLevel:l nSellPackSize:l sComponentID:t sComponentQty:t bComponentsOnOrder:s dWidth:d dHeight:d "
     "dDepth:d dImage{1-5}Scale:d bUpdateFromComponents:s nDisplayStockLevel:i bLogStock:s sUpdateDate:t50 "
     "sHarmonCode:t10 ID:id"},
    {"TProductMinor", 50,
     "sTitle:t sDescription:m dPrice:d dShipCost:d dVATRate:d sCurrency:t10 nSellingPlatform:s sBrand:t100 "
     "sManufacturer:t100 sProductType:t100 sCondition:t50 sImage{1-5}:m sSearchTerms:m sWebPage:m sCategory:t200 "
     "sSellingFormat:t100 sDuration:t50 sAvailability:t100 dOriginalPrice:d sShippingDest:t100 ASIN:t100 "
     "sCustVal{1-20}:m nSubID:l nID:l nSiteStock:l nState:i ID:id"},
    {"TProductMap", 8, "nProductID:l nID:l sSKU:t nSellingPlatform:s sItem:t nConnectID:l sName:t50 ID:id"},
    {"TConnect", 4, "nID:l nConnectID:l sConnect:m ID:id"},
    {"TStockLog", 8, "sSKU:t nID:l nChangeCode:s sMsg:t nCurrentStock:l nStockChange:l dtDateTime:dt nAutoID:id"},
    {"TLock", 2, "ID:id nTaken:l"},
    {"TUpgradeLock", 3, "ID:id sOwner:t100 nExpires:l"},
};

// "name:kind" entries with the numbered ones spelt out.
std::vector<std::pair<std::string, std::string>> ExpandColumns(const char* columns) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(columns);
    std::string entry;
    // Extraction splits at white space, so the blank that ends a string literal above keeps the
    // joined lines from running two entries together.
    while (in >> entry) {
        size_t colon = entry.find(':');
        std::string name = entry.substr(0, colon), kind = entry.substr(colon + 1);
        size_t open = name.find('{');
        if (open == std::string::npos) {
            out.push_back({name, kind});
            continue;
        }
        // For dImage{1-5}Scale the text before the brace and the text after it are kept, which
        // gives dImage1Scale to dImage5Scale, each of kind d.
        size_t dash = name.find('-', open), close = name.find('}', open);
        // stoi stops at the first character that is no digit, so the upper bound can be cut out
        // with the rest of the name still attached: "50}" reads as 50.
        int from = std::stoi(name.substr(open + 1, dash - open - 1)), to = std::stoi(name.substr(dash + 1));
        for (int n = from; n <= to; ++n)
            out.push_back({name.substr(0, open) + std::to_string(n) + name.substr(close + 1), kind});
    }
    return out;
}

// A kind as the engine reports its column: SQLite keeps the storage class
// (sizes and integer widths are not kept), MariaDB the declared type.
std::string EngineType(Engine engine, const std::string& kind) {
    if (engine == Engine::Sqlite) {
        // Testing the first letter takes t, t50 and t100 alike; no other kind in kSchema starts
        // with t.
        if (kind[0] == 't' || kind == "m") return "TEXT";
        if (kind == "d") return "REAL";
        if (kind == "dt") return "DATETIME";
        // The word "key" is no SQLite type. The test appends it to a column reported as primary
        // key, so both places must spell it the same.
        if (kind == "id") return "INTEGER key";
        return "INTEGER";
    }
    if (kind == "dt") return "datetime";
    // t50 becomes varchar(50), while a bare t has nothing after the letter and becomes
    // varchar(255).
    if (kind[0] == 't') return "varchar(" + (kind.size() > 1 ? kind.substr(1) : std::string("255")) + ")";
    if (kind == "m") return "longtext";
    if (kind == "d") return "double";
    if (kind == "s") return "smallint";
    if (kind == "b") return "tinyint";
    if (kind == "id") return "int auto_increment";
    // Both l and i end here, as the server stores the two kinds in the same integer type.
    return "int";
}

// Checks a fresh site in stages: column counts through the recordset, then names, order and types
// from the engine's own catalogue, then indexes, first rows and the behaviour of inserts. The
// inserts come last because the row checks before them expect the site as it was created.
TEST_P(SiteSchemaTest, CreatesEveryTableColumnAndIndex) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    struct Expect {
        const char* table;
        int columns;
        const char* last;
    };
    const Expect expected[] = {
        {"TOrder", 81, "bPII"},
        {"TOrderLine", 36, "dPCostPrice"},
        {"TCustomer", 23, "bIncMailings"},
        {"TCompany", 19, "sProductID"},
        {"TCustomValues", 53, "C50"},
        {"TText", 8, "nCheckOp"},
        {"TColour", 4, "sName"},
        {"VN_PROD_VER", 3, "ID"},
        {"TProductMain", 56, "ID"},
        {"TProductMinor", 50, "ID"},
        {"TProductMap", 8, "ID"},
        {"TConnect", 4, "ID"},
        {"TStockLog", 8, "nAutoID"},
        {"TLock", 2, "nTaken"},
        {"TUpgradeLock", 3, "nExpires"},
    };
    CDatabaseConnection conn;
    for (const Expect& e : expected) {
        CRecordset rs(&conn.m_database);
        rs.Open(CRecordset::forwardOnly, CString("SELECT * FROM ") + e.table);
        // The count comes from the description of the result, so no row has to be read and an
        // empty table is checked as well.
        EXPECT_EQ(rs.GetODBCFieldCount(), e.columns) << e.table;
    }
    // Every column by name, place and type.
    for (const TableColumns& t : kSchema) {
        auto columns = ExpandColumns(t.columns);
        // An ASSERT ends the test here, because comparing against a wrongly expanded list would
        // report differences that lie in the expectation and not in the site.
        ASSERT_EQ(columns.size(), t.count) << t.table;
        std::vector<std::string> want, got;
        for (const auto& [name, kind] : columns) want.push_back(name + " " + EngineType(GetParam(), kind));
        // Both queries return three columns in the same places: name, type and a marker for the
        // row number, which is pk on SQLite and EXTRA on MariaDB. The ORDER BY gives the declared
        // order that the comparison of the lists relies on.
        CString sql = GetParam() == Engine::Sqlite
                          ? CString("SELECT name, type, pk FROM pragma_table_info('") + t.table + "') ORDER BY cid"
                          : CString(
                                "SELECT COLUMN_NAME, COLUMN_TYPE, EXTRA FROM information_schema.COLUMNS WHERE "
                                "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '") +
                                t.table + "' ORDER BY ORDINAL_POSITION";
        CRecordset rs(&conn.m_database);
        rs.Open(CRecordset::forwardOnly, sql);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString name, type, extra;
            rs.GetFieldValue(0, name);
            rs.GetFieldValue(1, type);
            rs.GetFieldValue(2, extra);
            // The display width of MariaDB's integer types is no part of the type.
            if (type.Find("int(") >= 0) type = type.Left(type.Find('('));
            // After the cut, int(11) reads int and smallint(6) reads smallint, while varchar(50)
            // keeps its length because it does not contain "int(".
            std::string text = name.str() + " " + type.str();
            // pk is 0 for a column outside the key, so the word is added for 1 only. nAutoID of
            // TStockLog thus reads "nAutoID INTEGER key".
            if (GetParam() == Engine::Sqlite && extra == "1") text += " key";
            // EXTRA is empty for an ordinary column and auto_increment for the row number, which
            // yields the "int auto_increment" that EngineType gives.
            if (IsServer(GetParam()) && !extra.IsEmpty()) text += " " + extra.str();
            got.push_back(text);
        }
        // Whole lists are compared, so a missing, surplus, renamed or moved column fails just as a
        // wrong type does.
        EXPECT_EQ(got, want) << t.table;
    }
    // STATISTICS has one row for each column of an index, hence the DISTINCT there; sqlite_master
    // has one row for each index.
    CString indexCount =
        GetParam() == Engine::Sqlite
            ? "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'VN[_]%' OR name LIKE 'IDX%'"
            : "SELECT COUNT(DISTINCT INDEX_NAME) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
              "DATABASE() AND (INDEX_NAME LIKE 'VN[_]%' OR INDEX_NAME LIKE 'IDX%')";
    // The expected number is taken from the definition, so a new index needs no change here,
    // whereas a new column must be added to kSchema and to both column counts by hand.
    EXPECT_EQ(conn.QueryLong(indexCount), static_cast<long>(GetSiteIndexes().size()));
    // Creating the schema also adds a company row with these two IDs, whereas TText starts empty.
    EXPECT_EQ(
        conn.QueryLong("SELECT COUNT(*) FROM TCompany WHERE sInvoiceID = '00000001' AND sProductID = 'SKU000001'"), 1);
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TText"), 0);
    // Text columns compare without regard to case, as Jet's do.
    EXPECT_TRUE(conn.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesNum, mNotes) VALUES (1, 'ABC-1', 'x')"));
    EXPECT_EQ(conn.QueryLong("SELECT nOrderSeq FROM TOrder WHERE sSalesNum = 'abc-1'"), 1);
    // The row number is given by the database.
    EXPECT_TRUE(conn.ExecuteSQL("INSERT INTO TOrder (nOrderSeq) VALUES (2)"));
    // Neither insert names ID. The later row only has to get the higher number, as the exact
    // values are the engine's affair.
    EXPECT_GT(conn.QueryLong("SELECT ID FROM TOrder WHERE nOrderSeq = 2"),
              conn.QueryLong("SELECT ID FROM TOrder WHERE nOrderSeq = 1"));
    // The streamed boxes[0] is evaluated only when the check fails, and then there is a first
    // element to print.
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// Takes one version through the cache and the table: stored, deleted behind the cache's back,
// replaced by a default and stored again. Each step relies on what the one before left cached.
TEST_P(SiteSchemaTest, VersionIsCachedUntilReset) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CSchemaVersion v;
        EXPECT_EQ(v.GetVersion("TVLO", -1), CURRENT_SCHEMA_VERSION);
        v.SetVersion("TVLO", 47);
        EXPECT_EQ(v.GetVersion("TVLO", -1), 47);
    }
    {
        CDatabaseConnection conn;
        conn.ExecuteSQL("DELETE FROM VN_PROD_VER");
    }
    // The row is gone, but the 47 read before is still cached; the reset makes the next lookup go
    // to the table.
    ResetDatabaseModeFlags();
    CSchemaVersion v;
    // The table is there without a row for the product, so the caller's default of 50 is the
    // answer.
    EXPECT_EQ(v.GetVersion("TVLO", 50), 50);
    EXPECT_EQ(v.GetVersion("TVLO", -1), 50);  // the default stays cached
    v.SetVersion("TVLO", 63);                 // an UPDATE of no row
    // SetVersion has dropped the cached 50, and as its update changed nothing, the lookup finds no
    // row and falls back to this call's default.
    EXPECT_EQ(v.GetVersion("TVLO", -1), -1);
    v.SetVersion("TVLO", 63);  // now an INSERT
    // Getting 63 and not the default -1 shows that the second SetVersion took effect where the
    // first did not.
    EXPECT_EQ(v.GetVersion("TVLO", -1), 63);
    EXPECT_TRUE(boxes.empty());
}

TEST_P(SiteSchemaTest, MissingVersionTableGivesTheDefaultQuietly) {
    SKIP_SITE_WITHOUT_MARIADB();
    // With false the site is opened without its tables, so VN_PROD_VER does not exist.
    OpenSite(false);
    CSchemaVersion v;
    EXPECT_EQ(v.GetVersion("TVLO", -1), -1);
    v.SetVersion("TVLO", 63);
    // The write to the absent table is lost without an exception, and the 63 must not linger in
    // the cache as if it had been stored.
    EXPECT_EQ(v.GetVersion("TVLO", -1), -1);
    EXPECT_TRUE(boxes.empty());
    // Closing the log first makes sure that everything written so far is in the file when it is
    // read back.
    theLog.CloseFile();
    // Quiet means without a message box: the failed statement must still leave a trace in the log
    // that names the table.
    EXPECT_NE(ReadWholeFile(Home() + TVLO_LOG_FILE_NAME).find("VN_PROD_VER"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, SiteSchemaTest, ALL_ENGINES, EngineName);

}  // namespace
