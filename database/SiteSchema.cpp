// The site database at schema version 63: every table with its columns in
// order, the indexes and the default rows, written in Access SQL so that the
// one definition serves the SQLite file and the MariaDB server.
#include "database/SiteSchema.h"

#include <deque>
#include <string>

#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"
#include "database/SchemaVersion.h"

namespace {

// Base columns that the master database brings have no declaration of the
// program's; these are the types this build gives them.
#define TXT "TEXT(255)"
#define LNG "long"
#define DBL "double"
#define MEMO "memo"
#define ROWNO "COUNTER"

// prefix + number + suffix for each number; the names live for the process.
std::vector<SiteColumn> Numbered(const char* prefix, int from, int to, const char* type, const char* suffix = "") {
    static std::deque<std::string> names;
    std::vector<SiteColumn> out;
    for (int i = from; i <= to; ++i) {
        names.push_back(std::string(prefix) + std::to_string(i) + suffix);
        out.push_back({names.back().c_str(), type});
    }
    return out;
}

std::vector<SiteColumn> Join(std::initializer_list<std::vector<SiteColumn>> parts) {
    std::vector<SiteColumn> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<SiteTable> MakeTables() {
    std::vector<SiteTable> t;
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
                  {"sFeedbackLeft", "varchar(255)"},
                  {"sFeedbackReceived", "varchar(255)"},
                  {"mNotes", MEMO},
                  {"sListedOn", TXT},
                  {"sPostalService", TXT},
                  {"sTransactionID", TXT},
                  {"sOrderID", TXT},
                  {"sCurrency", TXT},
                  {"sShippingInstructions", "TEXT(255)"},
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
                  {"bEmailSent", "Bit"},
                  {"bEmailFeedback", "Bit"},
                  {"bEmailExtra1", "Bit"},
                  {"bEmailExtra2", "Bit"},
                  {"sImportDate", "varchar(50)"},
                  {"nOrderType", "int"},
                  {"sOrderChangeDate", "varchar(50)"},
                  {"sInvoicePrintDate", "varchar(50)"},
                  {"sPackingListPrintDate", "varchar(50)"},
                  {"dTotalPaid", "double"},
                  {"sPurchaseOrderPrintDate", "varchar(50)"},
                  {"nPurchaseOrderStatus", "long"},
                  {"dOriginalGrandTotal", "double"},
                  {"sSalesName", "varchar(50)"},
                  {"sCourier", "varchar(50)"},
                  {"sTrackingID", "varchar(100)"},
                  {"sTrackingInfo", "varchar(100)"},
                  {"nConnectID", "long"},
                  {"sCourierAct", "varchar(50)"},
                  {"sTrackingIDAct", "memo"},
                  {"sTrackingInfoAct", "memo"},
                  {"nCourier", "long"},
                  {"nService", "long"},
                  {"sTrackingImage", "memo"},
                  {"sLabelPrintDate", "varchar(50)"},
                  {"nLabelStatus", "long"},
                  {"sLabelCourierDate", "varchar(50)"},
                  {"dWidth", "double"},
                  {"dHeight", "double"},
                  {"dDepth", "double"},
                  {"nTotalLines", "int"},
                  {"nPrintOrder", "short"},
                  {"nPrintOrder2", "short"},
                  {"nPrintOrder3", "short"},
                  {"nPrintOrder4", "short"},
                  {"nPrintOrder5", "short"},
                  {"nPrintOrder6", "short"},
                  {"bPII", "Bit"}}});
    t.push_back({"TOrderLine", Join({{{"ID", ROWNO},
                                      {"sItemID", TXT},
                                      {"sItemTitle", "memo"},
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
                                      {"sTransID", "varchar(50)"}},
                                     Numbered("sItemField", 1, 5, "varchar(50)"),
                                     {{"sMessage", "varchar(255)"},
                                      {"nOrigQty", "long"},
                                      {"sOrigOrderID", "varchar(50)"},
                                      {"sOrigSKU", "varchar(50)"},
                                      {"nConnectID2", "long"},
                                      {"nOrderType2", "int"},
                                      {"nLineType", "int"},
                                      {"nPrintOrder", "short"},
                                      {"nPrintOrder2", "short"},
                                      {"nPrintOrder3", "short"},
                                      {"nPrintOrder4", "short"},
                                      {"nPrintOrder5", "short"},
                                      {"nPrintOrder6", "short"},
                                      {"dPCostPrice", "double"}}})});
    t.push_back({"TCustomer", {{"ID", ROWNO},           {"sName", TXT},           {"sTel", TXT},
                               {"sEmail", TXT},         {"sAddress1", TXT},       {"sAddress2", TXT},
                               {"sAddress3", TXT},      {"sAddress4", TXT},       {"sCounty", TXT},
                               {"sPostCode", TXT},      {"sCountry", TXT},        {"sVATNumber", TXT},
                               {"nCustSeq", LNG},       {"nState", LNG},          {"sArchive", TXT},
                               {"sBuyerID", TXT},       {"sCompany", TXT},        {"nType", LNG},
                               {"sFax", "varchar(50)"}, {"sCode", "varchar(50)"}, {"sNotes", "memo"},
                               {"bWholesale", "YESNO"}, {"bIncMailings", "YESNO"}}});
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
                  {"sFax", "varchar(50)"},
                  {"sInvoiceID", "varchar(50)"},
                  {"sProductID", "varchar(50)"}}});
    t.push_back({"TCustomValues",
                 Join({{{"nOrderSeq", LNG}, {"nOrderLineSeq", LNG}, {"ID", ROWNO}}, Numbered("C", 1, 50, TXT)})});
    t.push_back({"TText",
                 {{"ID", ROWNO},
                  {"sField", TXT},
                  {"sValue", MEMO},
                  {"sDesc", TXT},
                  {"nType", LNG},
                  {"sCheckField", "varchar(50)"},
                  {"sCheckValue", "varchar(255)"},
                  {"nCheckOp", "INT"}}});
    t.push_back({"TColour", {{"ID", ROWNO}, {"nColourSeq", LNG}, {"nRGB", LNG}, {"sName", "TEXT(255)"}}});
    t.push_back({"VN_PROD_VER", {{"VNProduct", TXT}, {"VNVersion", "short"}}});
    t.push_back({"TProductMain", Join({{{"nID", "long"},
                                        {"sSKU", "varchar(255)"},
                                        {"sEAN", "varchar(50)"},
                                        {"dWeight", "double"},
                                        {"sType", "varchar(100)"},
                                        {"dCostPrice", "double"},
                                        {"sBinLocation", "varchar(100)"},
                                        {"bUseStockControl", "short"},
                                        {"nCurrentStock", "long"},
                                        {"nReorderStockLvl", "long"},
                                        {"nOutOfStockLvl", "long"},
                                        {"sSupplier", "varchar(255)"},
                                        {"sNotes", "memo"},
                                        {"nState", "int"},
                                        {"dShipCostPrice", "double"},
                                        {"sActinic", "varchar(255)"},
                                        {"sAmazon_mp", "varchar(255)"},
                                        {"sAmazon_sc", "varchar(255)"},
                                        {"sCube_cart", "varchar(255)"},
                                        {"sEbay", "varchar(255)"},
                                        {"sEbid", "varchar(255)"},
                                        {"sTarvello", "varchar(255)"},
                                        {"sOscommerce", "varchar(255)"},
                                        {"sPlaytrade", "varchar(255)"},
                                        {"sRoman_cart", "varchar(255)"},
                                        {"sEdirectory", "varchar(255)"},
                                        {"sInterspire", "varchar(255)"},
                                        {"sSupplier2", "varchar(255)"},
                                        {"sSupplier3", "varchar(255)"},
                                        {"sXCart", "varchar(255)"},
                                        {"bUseStockDays", "short"},
                                        {"nLeadTimeDays", "long"},
                                        {"nReorderDays", "long"},
                                        {"nStockCalcMode", "long"},
                                        {"nStockCalcDays", "long"},
                                        {"nStockPackSize", "long"},
                                        {"bAddLeadTime", "short"},
                                        {"nMinimumLevel", "long"},
                                        {"nSellPackSize", "long"},
                                        {"sComponentID", "varchar(255)"},
                                        {"sComponentQty", "varchar(255)"},
                                        {"bComponentsOnOrder", "short"},
                                        {"dWidth", "double"},
                                        {"dHeight", "double"},
                                        {"dDepth", "double"}},
                                       Numbered("dImage", 1, 5, "double", "Scale"),
                                       {{"bUpdateFromComponents", "short"},
                                        {"nDisplayStockLevel", "int"},
                                        {"bLogStock", "short"},
                                        {"sUpdateDate", "varchar(50)"},
                                        {"sHarmonCode", "varchar(10)"}}})});
    t.push_back(
        {"TProductMinor", Join({{{"sTitle", "varchar(255)"},
                                 {"sDescription", "memo"},
                                 {"dPrice", "double"},
                                 {"dShipCost", "double"},
                                 {"dVATRate", "double"},
                                 {"sCurrency", "varchar(10)"},
                                 {"nSellingPlatform", "short"},
                                 {"sBrand", "varchar(100)"},
                                 {"sManufacturer", "varchar(100)"},
                                 {"sProductType", "varchar(100)"},
                                 {"sCondition", "varchar(50)"}},
                                Numbered("sImage", 1, 5, "memo"),
                                {{"sSearchTerms", "memo"},
                                 {"sWebPage", "memo"},
                                 {"sCategory", "varchar(200)"},
                                 {"sSellingFormat", "varchar(100)"},
                                 {"sDuration", "varchar(50)"},
                                 {"sAvailability", "varchar(100)"},
                                 {"dOriginalPrice", "double"},
                                 {"sShippingDest", "varchar(100)"},
                                 {"ASIN", "varchar(100)"}},
                                Numbered("sCustVal", 1, 20, "memo"),
                                {{"nSubID", "long"}, {"nID", "long"}, {"nSiteStock", "long"}, {"nState", "int"}}})});
    t.push_back({"TProductMap",
                 {{"nProductID", "long"},
                  {"nID", "long"},
                  {"sSKU", "varchar(255)"},
                  {"nSellingPlatform", "short"},
                  {"sItem", "varchar(255)"},
                  {"nConnectID", "long"},
                  {"sName", "varchar(50)"}}});
    t.push_back({"TConnect", {{"nID", "long"}, {"nConnectID", "long"}, {"sConnect", "memo"}}});
    t.push_back({"TStockLog",
                 {{"sSKU", "varchar(255)"},
                  {"nID", "long"},
                  {"nChangeCode", "short"},
                  {"sMsg", "varchar(255)"},
                  {"nCurrentStock", "long"},
                  {"nStockChange", "long"},
                  {"dtDateTime", "DATETIME"},
                  {"nAutoID", "AUTOINCREMENT"}}});
    return t;
}

}  // namespace

const std::vector<SiteTable>& GetSiteTables() {
    static const std::vector<SiteTable> tables = MakeTables();
    return tables;
}

const std::vector<SiteIndex>& GetSiteIndexes() {
    static const std::vector<SiteIndex> indexes = {
        {"VN_PRINT_ORDER_IDX", "TOrder", "nPrintOrder"},
        {"VN_PRINT_ORDER2_IDX", "TOrder", "nPrintOrder2"},
        {"VN_PRINT_ORDER3_IDX", "TOrder", "nPrintOrder3"},
        {"VN_PRINT_ORDERLINE_IDX", "TOrderLine", "nPrintOrder"},
        {"VN_PRINT_ORDERLINE2_IDX", "TOrderLine", "nPrintOrder2"},
        {"VN_PRINT_ORDERLINE3_IDX", "TOrderLine", "nPrintOrder3"},
        {"VN_PRINT_ORDER4_IDX", "TOrder", "nPrintOrder4"},
        {"VN_PRINT_ORDER2_ID5", "TOrder", "nPrintOrder5"},
        {"VN_PRINT_ORDER6_IDX", "TOrder", "nPrintOrder6"},
        {"VN_PRINT_ORDERLINE4_IDX", "TOrderLine", "nPrintOrder4"},
        {"VN_PRINT_ORDERLINE5_IDX", "TOrderLine", "nPrintOrder5"},
        {"VN_PRINT_ORDERLINE6_IDX", "TOrderLine", "nPrintOrder6"},
        {"VN_STOCK_LOG_ID", "TStockLog", "nID"},
        {"IDXTOrdersSalesNum", "TOrder", "sSalesNum"},
        {"IDXTOrdersInvoiceNumber", "TOrder", "sInvoiceNumber"},
        {"IDXTOrdernOrderSeq", "TOrder", "nOrderSeq"},
        {"IDXTOrdernShippedStatus", "TOrder", "nShippedStatus"},
        {"IDXTOrdersOrderDate", "TOrder", "sOrderDate"},
        {"IDXTOrderLinenOrderSeq", "TOrderLine", "nOrderSeq"},
        {"IDXTOrderLinenOrderLineSeq", "TOrderLine", "nOrderLineSeq"},
        {"IDXTOrderLineNProductSeq", "TOrderLine", "nProductSeq"},
        {"IDXTCustomValuesnOrderSeq", "TCustomValues", "nOrderSeq"},
        {"IDXTCustomersBuyerID", "TCustomer", "sBuyerID"},
        {"IDXTCustomernCustSeq", "TCustomer", "nCustSeq"},
        {"IDXTProductMainsSKU", "TProductMain", "sSKU"},
        {"IDXTProductMainsEAN", "TProductMain", "sEAN"},
        {"IDXTProductMainnID", "TProductMain", "nID"},
        {"IDXTProductMainsEbay", "TProductMain", "sEbay"},
        {"IDXTProductMainsAmazon_sc", "TProductMain", "sAmazon_sc"},
        {"IDXTProductMinornID", "TProductMinor", "nID"},
        {"IDXTProductMinornSubID", "TProductMinor", "nSubID"},
        {"IDXTProductMapnConnectID", "TProductMap", "nConnectID"},
        {"IDXTProductMapsSKU", "TProductMap", "sSKU"},
        {"IDXTProductMapnID", "TProductMap", "nID"},
        {"IDXTProductMapnProductID", "TProductMap", "nProductID"},
    };
    return indexes;
}

CString BuildCreateTableSql(const SiteTable& table) {
    CString sql = CString("CREATE TABLE ") + table.name + " (";
    for (size_t i = 0; i < table.columns.size(); ++i)
        sql += CString(i ? ", " : "") + table.columns[i].name + " " + table.columns[i].type;
    return sql + ")";
}

BOOL CreateSiteSchema(CDatabaseConnection& connection) {
    try {
        g_nErrorCode = -3310;
        for (const SiteTable& t : GetSiteTables())
            if (!connection.ExecuteSQL(BuildCreateTableSql(t))) return FALSE;
        g_nErrorCode = -3311;
        for (const SiteIndex& ix : GetSiteIndexes()) {
            CString sql;
            sql.Format("CREATE INDEX %s ON %s (%s)", ix.name, ix.table, ix.column);
            if (!connection.ExecuteSQL(sql)) return FALSE;
        }
        g_nErrorCode = -3312;
        CString version;
        version.Format("INSERT INTO VN_PROD_VER (VNProduct, VNVersion) VALUES ('TVLO', %d)", CURRENT_SCHEMA_VERSION);
        if (!connection.ExecuteSQL(version)) return FALSE;
        if (!connection.ExecuteSQL("INSERT INTO TCompany (sInvoiceID, sProductID) VALUES ('00000001', 'SKU000001')"))
            return FALSE;
        ResetDatabaseModeFlags();
        return TRUE;
    } catch (...) {
        ReportCurrentException();
        return FALSE;
    }
}
