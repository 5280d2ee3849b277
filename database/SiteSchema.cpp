// The site database at schema version 65: every table with its columns in
// order, the indexes and the default rows, written in Access SQL so that the
// one definition serves the SQLite file and the MariaDB server.
#include "database/SiteSchema.h"

#include <deque>
#include <string>

#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"
#include "database/SchemaVersion.h"
#include "platform/odbc/JetSql.h"

namespace {

// Base columns that the master database brings have no declaration of the
// program's; these are the types this build gives them.
#define TXT "TEXT(255)"
#define LNG "long"
// Changing one of these macros retypes the columns that use it at every version BuildSchemaSql can
// build, since none of those columns carries an earlier type. LNG also types nTaken and nExpires
// of the lock tables, so its reach goes beyond the base columns.
#define DBL "double"
#define MEMO "memo"
// Access SQL's auto-number type: the database hands out the value, which is why the inserts
// further down name no ID.
#define ROWNO "COUNTER"

// prefix + number + suffix for each number; the names live for the process.
std::vector<SiteColumn> Numbered(const char* prefix, int from, int to, const char* type, int step = 0,
                                 const char* suffix = "") {
    // A deque, because push_back leaves its existing elements where they are. In a vector of
    // strings, growth would move them, and the c_str() pointers already handed to columns could
    // dangle, above all for short names held inside the string object itself. It is static because
    // the columns keep bare pointers to these names.
    static std::deque<std::string> names;
    std::vector<SiteColumn> out;
    // Both ends are included: from 1 to 5 gives five columns, and a from above to gives an empty
    // list.
    for (int i = from; i <= to; ++i) {
        // With prefix "dImage", suffix "Scale" and the range 1 to 5 this yields dImage1Scale up to
        // dImage5Scale.
        names.push_back(std::string(prefix) + std::to_string(i) + suffix);
        // The pointer must come from the stored string, not from a temporary. The type is kept as
        // a bare pointer too, so callers pass literals. No earlier type is given, so a numbered
        // column has the same type at every version.
        out.push_back({names.back().c_str(), type, step});
    }
    return out;
}

// Strings the parts together in the order given, which becomes the column order of the table. It
// lets a run from Numbered stand between columns written out by hand, as a braced list can not
// take a whole vector in its middle.
std::vector<SiteColumn> Join(std::initializer_list<std::vector<SiteColumn>> parts) {
    std::vector<SiteColumn> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Builds the table list that GetSiteTables keeps. A column reads: name, type, the step that added
// it, then, where the type was changed later, the earlier type and the version of the change. A
// table's own step follows its columns. At least one column must be no later than the table's
// step, or BuildSchemaSql would write an empty column list for that version.
std::vector<SiteTable> MakeTables() {
    std::vector<SiteTable> t;
    // At version 12, for example, sFeedbackLeft is still TEXT(50) because its change came at 20,
    // sShippingInstructions is already TEXT(255) because its change came at 10, and dTotalPaid,
    // added at 13, is left out.
    t.push_back({"TOrder",
                 {{"ID", ROWNO},
                  {"sSalesSource", TXT},
                  {"sSalesNum", TXT},
                  {"nInvoiceSeq", LNG},
                  {"nDeliverySeq", LNG},
                  {"dSubTotal", DBL},
                  {"dSubTotalTax", DBL},
                  {"dTotalPnP", DBL},
                  {"dTotalPnPTax", DBL},
                  {"dInsurance", DBL},
                  {"dInsuranceTax", DBL},
                  {"dGrandTotal", DBL},
                  {"sPaymentMethod", TXT},
                  {"sOrderDate", TXT},
                  {"sCheckoutDate", TXT},
                  {"sPaymentDate", TXT},
                  {"sDispatchDate", TXT},
                  {"sInvoiceDate", TXT},
                  {"sInvoiceNumber", TXT},
                  {"sFeedbackLeft", "varchar(255)", 0, "TEXT(50)", 20},
                  {"sFeedbackReceived", "varchar(255)", 0, "TEXT(50)", 20},
                  {"mNotes", MEMO},
                  {"sListedOn", TXT},
                  {"sPostalService", TXT},
                  {"sTransactionID", TXT},
                  {"sOrderID", TXT},
                  {"sCurrency", TXT},
                  {"sShippingInstructions", "TEXT(255)", 0, "TEXT(100)", 10},
                  {"sVATNumber", TXT},
                  {"nOrderSeq", LNG},
                  {"nColourSeq", LNG},
                  {"sPaypalID", TXT},
                  {"sPurchaseOrderNum", TXT},
                  {"dWeight", DBL},
                  {"nState", LNG},
                  {"sArchive", TXT},
                  {"nPaymentStatus", LNG},
                  {"nShippedStatus", LNG},
                  {"nInvoiceStatus", LNG},
                  {"nPackingListStatus", LNG},
                  {"nTotalItems", LNG},
                  {"nFees", DBL},
                  {"dTotalTax", DBL},
                  {"bEmailSent", "Bit", 1},
                  {"bEmailFeedback", "Bit", 1},
                  {"bEmailExtra1", "Bit", 1},
                  {"bEmailExtra2", "Bit", 1},
                  {"sImportDate", "varchar(50)", 3},
                  {"nOrderType", "int", 3},
                  {"sOrderChangeDate", "varchar(50)", 11},
                  {"sInvoicePrintDate", "varchar(50)", 11},
                  {"sPackingListPrintDate", "varchar(50)", 11},
                  {"dTotalPaid", "double", 13},
                  {"sPurchaseOrderPrintDate", "varchar(50)", 16},
                  {"nPurchaseOrderStatus", "long", 16},
                  {"dOriginalGrandTotal", "double", 16},
                  {"sSalesName", "varchar(50)", 21},
                  {"sCourier", "varchar(50)", 24},
                  {"sTrackingID", "varchar(100)", 24},
                  {"sTrackingInfo", "varchar(100)", 24},
                  {"nConnectID", "long", 24},
                  {"sCourierAct", "varchar(50)", 38},
                  {"sTrackingIDAct", "memo", 38},
                  {"sTrackingInfoAct", "memo", 38},
                  {"nCourier", "long", 39},
                  {"nService", "long", 39},
                  {"sTrackingImage", "memo", 40},
                  {"sLabelPrintDate", "varchar(50)", 41},
                  {"nLabelStatus", "long", 41},
                  {"sLabelCourierDate", "varchar(50)", 41},
                  {"dWidth", "double", 42},
                  {"dHeight", "double", 42},
                  {"dDepth", "double", 42},
                  {"nTotalLines", "int", 45},
                  {"nPrintOrder", "short", 52},
                  {"nPrintOrder2", "short", 52},
                  {"nPrintOrder3", "short", 52},
                  {"nPrintOrder4", "short", 55},
                  {"nPrintOrder5", "short", 55},
                  {"nPrintOrder6", "short", 55},
                  {"bPII", "Bit", 62}}});
    // The five sItemField columns fall between sTransID and sMessage, hence Join. sItemTitle is
    // TEXT(255) below version 15 and memo from there on. nOrderSeq also stands in TOrder and is
    // indexed in both tables from version 63.
    t.push_back({"TOrderLine", Join({{{"ID", ROWNO},
                                      {"sItemID", TXT},
                                      {"sItemTitle", "memo", 0, "TEXT(255)", 15},
                                      {"sSKU", TXT},
                                      {"nQty", LNG},
                                      {"dPrice", DBL},
                                      {"dVAT", DBL},
                                      {"dTax", DBL},
                                      {"dPnP", DBL},
                                      {"dPnPTax", DBL},
                                      {"dTotal", DBL},
                                      {"nOrderSeq", LNG},
                                      {"nOrderLineSeq", LNG},
                                      {"nProductSeq", LNG},
                                      {"dWeight", DBL},
                                      {"nShipped", LNG},
                                      {"sTransID", "varchar(50)", 18}},
                                     Numbered("sItemField", 1, 5, "varchar(50)", 28),
                                     {{"sMessage", "varchar(255)", 28},
                                      {"nOrigQty", "long", 28},
                                      {"sOrigOrderID", "varchar(50)", 35},
                                      {"sOrigSKU", "varchar(50)", 37},
                                      {"nConnectID2", "long", 45},
                                      {"nOrderType2", "int", 45},
                                      {"nLineType", "int", 45},
                                      {"nPrintOrder", "short", 52},
                                      {"nPrintOrder2", "short", 52},
                                      {"nPrintOrder3", "short", 52},
                                      {"nPrintOrder4", "short", 55},
                                      {"nPrintOrder5", "short", 55},
                                      {"nPrintOrder6", "short", 55},
                                      {"dPCostPrice", "double", 57}}})});
    // sBuyerID and nCustSeq get their indexes at version 63, but nothing in the schema makes
    // either unique, so two rows may hold the same value.
    t.push_back({"TCustomer",
                 {{"ID", ROWNO},
                  {"sName", TXT},
                  {"sTel", TXT},
                  {"sEmail", TXT},
                  {"sAddress1", TXT},
                  {"sAddress2", TXT},
                  {"sAddress3", TXT},
                  {"sAddress4", TXT},
                  {"sCounty", TXT},
                  {"sPostCode", TXT},
                  {"sCountry", TXT},
                  {"sVATNumber", TXT},
                  {"nCustSeq", LNG},
                  {"nState", LNG},
                  {"sArchive", TXT},
                  {"sBuyerID", TXT},
                  {"sCompany", TXT},
                  {"nType", LNG},
                  {"sFax", "varchar(50)", 2},
                  {"sCode", "varchar(50)", 14},
                  {"sNotes", "memo", 14},
                  {"bWholesale", "YESNO", 26},
                  {"bIncMailings", "YESNO", 33}}});
    // sInvoiceID and sProductID arrive at step 23, and the default row that BuildMySqlSetupScript
    // and CreateSiteSchema insert names both. A schema built for a version below 23 could not take
    // that row.
    t.push_back({"TCompany",
                 {{"ID", ROWNO},
                  {"sSellerID", TXT},
                  {"sContactName", TXT},
                  {"sCompany", TXT},
                  {"sPhone", TXT},
                  {"sEmail", TXT},
                  {"sWebsite", TXT},
                  {"sVat", TXT},
                  {"sReg", TXT},
                  {"sAddress1", TXT},
                  {"sAddress2", TXT},
                  {"sAddress3", TXT},
                  {"sAddress4", TXT},
                  {"sCounty", TXT},
                  {"sPostcode", TXT},
                  {"sCountry", TXT},
                  {"sFax", "varchar(50)", 2},
                  {"sInvoiceID", "varchar(50)", 23},
                  {"sProductID", "varchar(50)", 23}}});
    // The value columns are C1 to C50, which with the three in front makes 53. They carry no step,
    // so they belong to every version; a higher upper bound here would add columns to old versions
    // as well.
    t.push_back({"TCustomValues",
                 Join({{{"nOrderSeq", LNG}, {"nOrderLineSeq", LNG}, {"ID", ROWNO}}, Numbered("C", 1, 50, TXT)})});
    // The check columns came in two steps: from version 7 to 30 the table has sCheckField and
    // sCheckValue but no nCheckOp, so SQL meant for those versions must not name it.
    t.push_back({"TText",
                 {{"ID", ROWNO},
                  {"sField", TXT},
                  {"sValue", MEMO},
                  {"sDesc", TXT},
                  {"nType", LNG},
                  {"sCheckField", "varchar(50)", 7},
                  {"sCheckValue", "varchar(255)", 7},
                  {"nCheckOp", "INT", 31}}});
    t.push_back({"TColour", {{"ID", ROWNO}, {"nColourSeq", LNG}, {"nRGB", LNG}, {"sName", "TEXT(255)"}}});
    // The tables that had no row number get one at step 65: a cluster replicates rows by their key.
    t.push_back({"VN_PROD_VER", {{"VNProduct", TXT}, {"VNVersion", "short"}, {"ID", ROWNO, 65}}});
    // nID is an ordinary long that the program fills, not the row number; the counter is ID, which
    // is there from version 65. The columns from sActinic to sInterspire, and sXCart, are
    // varchar(30) below version 46 and varchar(255) from 46 on. The closing 4 keeps the whole
    // table out of schemas below version 4.
    t.push_back({"TProductMain",
                 Join({{{"nID", "long", 4},
                        {"sSKU", "varchar(255)", 4},
                        {"sEAN", "varchar(50)", 4},
                        {"dWeight", "double", 4},
                        {"sType", "varchar(100)", 4},
                        {"dCostPrice", "double", 4},
                        {"sBinLocation", "varchar(100)", 4},
                        {"bUseStockControl", "short", 4},
                        {"nCurrentStock", "long", 4},
                        {"nReorderStockLvl", "long", 4},
                        {"nOutOfStockLvl", "long", 4},
                        {"sSupplier", "varchar(255)", 4},
                        {"sNotes", "memo", 4},
                        {"nState", "int", 5},
                        {"dShipCostPrice", "double", 6},
                        {"sActinic", "varchar(255)", 8, "varchar(30)", 46},
                        {"sAmazon_mp", "varchar(255)", 8, "varchar(30)", 46},
                        {"sAmazon_sc", "varchar(255)", 8, "varchar(30)", 46},
                        {"sCube_cart", "varchar(255)", 8, "varchar(30)", 46},
                        {"sEbay", "varchar(255)", 8, "varchar(30)", 46},
                        {"sEbid", "varchar(255)", 8, "varchar(30)", 46},
                        {"sTarvello", "varchar(255)", 8, "varchar(30)", 46},
                        {"sOscommerce", "varchar(255)", 8, "varchar(30)", 46},
                        {"sPlaytrade", "varchar(255)", 8, "varchar(30)", 46},
                        {"sRoman_cart", "varchar(255)", 8, "varchar(30)", 46},
                        {"sEdirectory", "varchar(255)", 9, "varchar(30)", 46},
                        {"sInterspire", "varchar(255)", 9, "varchar(30)", 46},
                        {"sSupplier2", "varchar(255)", 12},
                        {"sSupplier3", "varchar(255)", 12},
                        {"sXCart", "varchar(255)", 12, "varchar(30)", 46},
                        {"bUseStockDays", "short", 17},
                        {"nLeadTimeDays", "long", 17},
                        {"nReorderDays", "long", 17},
                        {"nStockCalcMode", "long", 17},
                        {"nStockCalcDays", "long", 17},
                        {"nStockPackSize", "long", 17},
                        {"bAddLeadTime", "short", 17},
                        {"nMinimumLevel", "long", 17},
                        {"nSellPackSize", "long", 19},
                        {"sComponentID", "varchar(255)", 22},
                        {"sComponentQty", "varchar(255)", 22},
                        {"bComponentsOnOrder", "short", 22},
                        {"dWidth", "double", 30},
                        {"dHeight", "double", 30},
                        {"dDepth", "double", 30}},
                       Numbered("dImage", 1, 5, "double", 30, "Scale"),
                       {{"bUpdateFromComponents", "short", 48},
                        {"nDisplayStockLevel", "int", 49},
                        {"bLogStock", "short", 50},
                        {"sUpdateDate", "varchar(50)", 56},
                        {"sHarmonCode", "varchar(10)", 60},
                        {"ID", ROWNO, 65}}}),
                 4});
    // Two numbered runs, sImage1 to sImage5 and sCustVal1 to sCustVal20, sit among the written
    // columns. The table has 50 columns in all; at version 4 it has 47, since nSiteStock and
    // nState come at 5 and ID at 65.
    t.push_back({"TProductMinor",
                 Join({{{"sTitle", "varchar(255)", 4},
                        {"sDescription", "memo", 4},
                        {"dPrice", "double", 4},
                        {"dShipCost", "double", 4},
                        {"dVATRate", "double", 4},
                        {"sCurrency", "varchar(10)", 4},
                        {"nSellingPlatform", "short", 4},
                        {"sBrand", "varchar(100)", 4},
                        {"sManufacturer", "varchar(100)", 4},
                        {"sProductType", "varchar(100)", 4},
                        {"sCondition", "varchar(50)", 4}},
                       Numbered("sImage", 1, 5, "memo", 4),
                       {{"sSearchTerms", "memo", 4},
                        {"sWebPage", "memo", 4},
                        {"sCategory", "varchar(200)", 4},
                        {"sSellingFormat", "varchar(100)", 4},
                        {"sDuration", "varchar(50)", 4},
                        {"sAvailability", "varchar(100)", 4},
                        {"dOriginalPrice", "double", 4},
                        {"sShippingDest", "varchar(100)", 4},
                        {"ASIN", "varchar(100)", 4}},
                       Numbered("sCustVal", 1, 20, "memo", 4),
                       {{"nSubID", "long", 4},
                        {"nID", "long", 4},
                        {"nSiteStock", "long", 5},
                        {"nState", "int", 5},
                        {"ID", ROWNO, 65}}}),
                 4});
    // nProductID and nID are separate columns, each with an index of its own from version 63.
    // Table and columns share step 30, except for ID, so versions 30 to 64 have seven columns and
    // version 65 has eight.
    t.push_back({"TProductMap",
                 {{"nProductID", "long", 30},
                  {"nID", "long", 30},
                  {"sSKU", "varchar(255)", 30},
                  {"nSellingPlatform", "short", 30},
                  {"sItem", "varchar(255)", 30},
                  {"nConnectID", "long", 30},
                  {"sName", "varchar(50)", 30},
                  {"ID", ROWNO, 65}},
                 30});
    // Appears at step 24, the same step that gives TOrder its nConnectID. Neither nID nor
    // nConnectID is indexed or unique here.
    t.push_back({"TConnect",
                 {{"nID", "long", 24}, {"nConnectID", "long", 24}, {"sConnect", "memo", 24}, {"ID", ROWNO, 65}},
                 24});
    // nAutoID has numbered the rows since the table was added, so no ID column was needed at step
    // 65. The index on nID comes ten steps after the table, at 61.
    t.push_back({"TStockLog",
                 {{"sSKU", "varchar(255)", 51},
                  {"nID", "long", 51},
                  {"nChangeCode", "short", 51},
                  {"sMsg", "varchar(255)", 51},
                  {"nCurrentStock", "long", 51},
                  {"nStockChange", "long", 51},
                  {"dtDateTime", "DATETIME", 51},
                  {"nAutoID", "AUTOINCREMENT", 51}},
                 51});
    // The lock rows of server sites (database/SiteLock.h), one per kind of work, each added by its first taker.
    t.push_back({"TLock", {{"ID", ROWNO, 64}, {"nTaken", LNG, 64}}, 64});
    // The lease of the schema upgrade on a server site (database/SchemaUpgradeLock.h): its holder and the server
    // time at which the lease ends unless renewed.
    t.push_back({"TUpgradeLock", {{"ID", ROWNO, 65}, {"sOwner", "varchar(100)", 65}, {"nExpires", LNG, 65}}, 65});
    return t;
}

}  // namespace

// The list is built on the first call and shared by all later ones; C++ makes that first build
// happen once even when threads meet here. This also guards the static name store in Numbered,
// which has no lock of its own and is filled during this build. The reference stays valid until
// the program ends.
const std::vector<SiteTable>& GetSiteTables() {
    static const std::vector<SiteTable> tables = MakeTables();
    return tables;
}

// An entry reads: index name, table, column, step. The step must not be lower than that of the
// column, or BuildSchemaSql would index a column its tables lack; nPrintOrder4, for instance, has
// 55 in both places. Names must differ over the whole database, not just within a table, because
// SQLite keeps them in one namespace.
const std::vector<SiteIndex>& GetSiteIndexes() {
    static const std::vector<SiteIndex> indexes = {
        {"VN_PRINT_ORDER_IDX", "TOrder", "nPrintOrder", 52},
        {"VN_PRINT_ORDER2_IDX", "TOrder", "nPrintOrder2", 52},
        {"VN_PRINT_ORDER3_IDX", "TOrder", "nPrintOrder3", 52},
        {"VN_PRINT_ORDERLINE_IDX", "TOrderLine", "nPrintOrder", 52},
        {"VN_PRINT_ORDERLINE2_IDX", "TOrderLine", "nPrintOrder2", 52},
        {"VN_PRINT_ORDERLINE3_IDX", "TOrderLine", "nPrintOrder3", 52},
        {"VN_PRINT_ORDER4_IDX", "TOrder", "nPrintOrder4", 55},
        {"VN_PRINT_ORDER2_ID5", "TOrder", "nPrintOrder5", 55},
        {"VN_PRINT_ORDER6_IDX", "TOrder", "nPrintOrder6", 55},
        {"VN_PRINT_ORDERLINE4_IDX", "TOrderLine", "nPrintOrder4", 55},
        {"VN_PRINT_ORDERLINE5_IDX", "TOrderLine", "nPrintOrder5", 55},
        {"VN_PRINT_ORDERLINE6_IDX", "TOrderLine", "nPrintOrder6", 55},
        {"VN_STOCK_LOG_ID", "TStockLog", "nID", 61},
        {"IDXTOrdersSalesNum", "TOrder", "sSalesNum", 63},
        {"IDXTOrdersInvoiceNumber", "TOrder", "sInvoiceNumber", 63},
        {"IDXTOrdernOrderSeq", "TOrder", "nOrderSeq", 63},
        {"IDXTOrdernShippedStatus", "TOrder", "nShippedStatus", 63},
        {"IDXTOrdersOrderDate", "TOrder", "sOrderDate", 63},
        {"IDXTOrderLinenOrderSeq", "TOrderLine", "nOrderSeq", 63},
        {"IDXTOrderLinenOrderLineSeq", "TOrderLine", "nOrderLineSeq", 63},
        {"IDXTOrderLineNProductSeq", "TOrderLine", "nProductSeq", 63},
        {"IDXTCustomValuesnOrderSeq", "TCustomValues", "nOrderSeq", 63},
        {"IDXTCustomersBuyerID", "TCustomer", "sBuyerID", 63},
        {"IDXTCustomernCustSeq", "TCustomer", "nCustSeq", 63},
        {"IDXTProductMainsSKU", "TProductMain", "sSKU", 63},
        {"IDXTProductMainsEAN", "TProductMain", "sEAN", 63},
        {"IDXTProductMainnID", "TProductMain", "nID", 63},
        {"IDXTProductMainsEbay", "TProductMain", "sEbay", 63},
        {"IDXTProductMainsAmazon_sc", "TProductMain", "sAmazon_sc", 63},
        {"IDXTProductMinornID", "TProductMinor", "nID", 63},
        {"IDXTProductMinornSubID", "TProductMinor", "nSubID", 63},
        {"IDXTProductMapnConnectID", "TProductMap", "nConnectID", 63},
        {"IDXTProductMapsSKU", "TProductMap", "sSKU", 63},
        {"IDXTProductMapnID", "TProductMap", "nID", 63},
        {"IDXTProductMapnProductID", "TProductMap", "nProductID", 63},
    };
    return indexes;
}

// Gives one table in its newest form: it looks at no step, takes the current type of each column
// and adds no IF NOT EXISTS. TConnect becomes "CREATE TABLE TConnect (nID long, nConnectID long,
// sConnect memo, ID COUNTER)". The text is still Access SQL.
CString BuildCreateTableSql(const SiteTable& table) {
    CString sql = CString("CREATE TABLE ") + table.name + " (";
    for (size_t i = 0; i < table.columns.size(); ++i)
        sql += CString(i ? ", " : "") + table.columns[i].name + " " + table.columns[i].type;
    return sql + ")";
}

// The change version itself already has the new type: sActinic is varchar(30) at 45 and
// varchar(255) at 46. A column without an earlier type has its one type at any version. Whether
// the column exists yet at that version is not tested here; BuildSchemaSql does that first.
const char* GetColumnTypeAt(const SiteColumn& column, int version) {
    return column.typeBefore && version < column.changedAt ? column.typeBefore : column.type;
}

// Replays the step numbers to give the schema as it stood at the asked version, one Access SQL
// statement per element. All tables come before the first index, since an index needs its table.
std::vector<CString> BuildSchemaSql(int version, BOOL ifNotExists) {
    std::vector<CString> out;
    // The guard lets the statements run over a database that already holds some of the tables. It
    // goes by name alone: an existing table is passed over as it is and gains no missing columns.
    const char* guard = ifNotExists ? "IF NOT EXISTS " : "";
    for (const SiteTable& t : GetSiteTables()) {
        // A step equal to the version is included: TLock, step 64, is built at 64 and not at 63.
        if (t.step > version) continue;
        CString sql = CString("CREATE TABLE ") + guard + t.name + " (";
        // A flag, not the loop position, decides on the comma, because columns can be skipped; a
        // skipped first column would otherwise leave the list opening with a comma.
        bool first = true;
        for (const SiteColumn& c : t.columns) {
            if (c.step > version) continue;
            // The type too must be that of the asked version, or an old schema would come out with
            // columns already widened.
            sql += CString(first ? "" : ", ") + c.name + " " + GetColumnTypeAt(c, version);
            first = false;
        }
        out.push_back(sql + ")");
    }
    for (const SiteIndex& ix : GetSiteIndexes()) {
        // Nothing checks that the table or column was written above; this relies on the step order
        // kept in GetSiteIndexes.
        if (ix.step > version) continue;
        CString sql;
        // With the guard, the stock log entry gives "CREATE INDEX IF NOT EXISTS VN_STOCK_LOG_ID ON
        // TStockLog (nID)". The indexes are plain, not UNIQUE, so they speed up look-ups but
        // refuse no duplicates.
        sql.Format("CREATE INDEX %s%s ON %s (%s)", guard, ix.name, ix.table, ix.column);
        out.push_back(sql);
    }
    return out;
}

// Builds a text that can be run again on the same database: the schema statements are guarded by
// name and both inserts by NOT EXISTS. Nothing is executed here.
CString BuildMySqlSetupScript() {
    // The script has a version constant of its own, and the same constant goes into the version
    // row below. The two uses must stay together, or the row would claim a schema other than the
    // one built.
    std::vector<CString> statements = BuildSchemaSql(MYSQL_SETUP_SCRIPT_VERSION, TRUE);
    // Selecting from DUAL supplies the single row that lets an insert of constants carry a WHERE.
    // Any row already in TCompany, whatever it holds, stops the insert, so a second run adds no
    // second company.
    statements.push_back(
        "INSERT INTO TCompany (sInvoiceID, sProductID) SELECT '00000001', 'SKU000001' FROM DUAL WHERE NOT EXISTS "
        "(SELECT 1 FROM TCompany)");
    CString version;
    // TRIM makes a name stored with blanks around it count as present. An existing version row
    // keeps its number even when that is lower than the script's; the script does not raise it.
    version.Format(
        "INSERT INTO VN_PROD_VER (VNProduct, VNVersion) SELECT 'TVLO', %d FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
        "VN_PROD_VER WHERE TRIM(VNProduct) = 'TVLO')",
        MYSQL_SETUP_SCRIPT_VERSION);
    // Added last, so a run that stops at an earlier statement has not yet recorded a version.
    statements.push_back(version);
    std::string script;
    for (const CString& s : statements) {
        // The translator returns a list, as one Access statement can turn into several for the
        // server; each goes on a line of its own, in order. The two inserts pass through it as
        // well.
        for (const std::string& line : TranslateJetSql(s.str(), SqlTarget::MySql)) script += line + "\n";
    }
    return CString(script);
}

// Fills an empty database with the current schema and its first rows. The tables are created
// without a guard, so one that already exists makes the call fail. No transaction is opened here,
// and a failure part way does not undo the statements that ran before it.
BOOL CreateSiteSchema(CDatabaseConnection& connection) {
    try {
        // The code marks the stage: -3310 while tables and indexes are built, -3312 from the
        // version row on. It has to be set before the statements it covers.
        g_nErrorCode = -3310;
        // The first statement refused ends the build, and the version row is then never written.
        for (const CString& sql : BuildSchemaSql(CURRENT_SCHEMA_VERSION, FALSE))
            if (!connection.ExecuteSQL(sql)) return FALSE;
        g_nErrorCode = -3312;
        CString version;
        // A plain insert without a NOT EXISTS test, unlike the one in the setup script, so each
        // successful call adds a row. It needs VN_PROD_VER from the loop above.
        version.Format("INSERT INTO VN_PROD_VER (VNProduct, VNVersion) VALUES ('TVLO', %d)", CURRENT_SCHEMA_VERSION);
        if (!connection.ExecuteSQL(version)) return FALSE;
        if (!connection.ExecuteSQL("INSERT INTO TCompany (sInvoiceID, sProductID) VALUES ('00000001', 'SKU000001')"))
            return FALSE;
        // Reached after every statement has succeeded; on a failure the mode flags are left as
        // they were.
        ResetDatabaseModeFlags();
        return TRUE;
    } catch (...) {
        // Exceptions of any type end here, are reported and become FALSE, so none reaches the
        // caller. A FALSE from ExecuteSQL takes the returns above and is not reported by this
        // function.
        ReportCurrentException();
        return FALSE;
    }
}
