// The recordsets over the product, SKU map and stock log tables: bound columns
// and statements.
#include "database/recordsets/ProductRecordsets.h"

#include "database/SqlDialect.h"
#include "platform/odbc/JetSql.h"

// Gives seven record classes their tables and bound columns, so a caller can open one and read the
// current row from its members. On opening, the base class asks GetDefaultSQL for a table, a join
// or a whole statement, and DoFieldExchange then pairs the columns with members in SELECT order.
// The constructors set m_nFields to the number of RFX calls, so a column added to or taken from an
// exchange must change that number too. CDBStockLog alone builds its statement from state, its row
// limit and sort, which must therefore be set before the open.
CDBProductDetailsSmall::CDBProductDetailsSmall(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 2;
    m_nDefaultType = snapshot;
}

CString CDBProductDetailsSmall::GetDefaultSQL() { return "TProductMain"; }

void CDBProductDetailsSmall::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(fx, "[sSKU]", m_sSKU);
    RFX_Text(fx, "[sSupplier]", m_sSupplier);
}

CDBProductDetailsStock::CDBProductDetailsStock(CDatabase* database) : CSiteRecordset(database) {
    // Matches the twenty RFX calls in DoFieldExchange; the two must change together.
    m_nFields = 20;
    m_nDefaultType = snapshot;
}

CString CDBProductDetailsStock::GetDefaultSQL() { return "TProductMain"; }

void CDBProductDetailsStock::DoFieldExchange(CFieldExchange* fx) {
    // Marks the RFX calls that follow as result columns rather than parameters, so it has to come
    // before the first of them.
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Int(fx, "[bUseStockControl]", m_bUseStockControl);
    RFX_Int(fx, "[bUseStockDays]", m_bUseStockDays);
    RFX_Long(fx, "[nReorderStockLvl]", m_nReorderStockLvl);
    RFX_Long(fx, "[nDisplayStockLevel]", m_nDisplayStockLevel);
    RFX_Long(fx, "[nMinimumLevel]", m_nMinimumLevel);
    RFX_Long(fx, "[nOutOfStockLvl]", m_nOutOfStockLvl);
    RFX_Long(fx, "[nLeadTimeDays]", m_nLeadTimeDays);
    RFX_Long(fx, "[nStockPackSize]", m_nStockPackSize);
    RFX_Long(fx, "[nStockCalcMode]", m_nStockCalcMode);
    RFX_Int(fx, "[bAddLeadTime]", m_bAddLeadTime);
    RFX_Long(fx, "[nReorderDays]", m_nReorderDays);
    RFX_Long(fx, "[nStockCalcDays]", m_nStockCalcDays);
    RFX_Long(fx, "[nID]", m_nID);
    RFX_Long(fx, "[nCurrentStock]", m_nCurrentStock);
    RFX_Text(fx, "[sComponentID]", m_sComponentID);
    RFX_Text(fx, "[sComponentQty]", m_sComponentQty);
    RFX_Int(fx, "[bComponentsOnOrder]", m_bComponentsOnOrder);
    RFX_Text(fx, "[sSKU]", m_sSKU);
    RFX_Int(fx, "[bUpdateFromComponents]", m_bUpdateFromComponents);
    RFX_Int(fx, "[bLogStock]", m_bLogStock);
}

CDBProductDetailsPricing::CDBProductDetailsPricing(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 4;
    m_nDefaultType = snapshot;
}

// Prices are kept in TProductMinor, while the stock and supplier columns above come from
// TProductMain. The two tables share nID, which is why it is bound here beside the prices.
CString CDBProductDetailsPricing::GetDefaultSQL() { return "TProductMinor"; }

void CDBProductDetailsPricing::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Double(fx, "[dVATRate]", m_dVATRate);
    RFX_Double(fx, "[dPrice]", m_dPrice);
    RFX_Double(fx, "[dShipCost]", m_dShipCost);
    RFX_Long(fx, "[nID]", m_nID);
}

CDBProductMapping::CDBProductMapping(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 7;
    m_nDefaultType = snapshot;
}

CString CDBProductMapping::GetDefaultSQL() { return "TProductMap"; }

void CDBProductMapping::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(fx, "[nConnectID]", m_nConnectID);
    RFX_Long(fx, "[nID]", m_nID);
    // This is the link to the product, matched with TProductMain.nID in the join further down; nID
    // above is the map row's own number.
    RFX_Long(fx, "[nProductID]", m_nProductID);
    RFX_Int(fx, "[nSellingPlatform]", m_nSellingPlatform);
    RFX_Text(fx, "[sItem]", m_sItem);
    RFX_Text(fx, "[sSKU]", m_sSKU);
    RFX_Text(fx, "[sName]", m_sName);
}

CDBProductMappingAndProduct::CDBProductMappingAndProduct(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 10;
    m_nDefaultType = snapshot;
}

CString CDBProductMappingAndProduct::GetDefaultSQL() {
    // Both joins are inner, so a map row is left out when its product is missing from either
    // TProductMain or TProductMinor. A product with three map rows comes back three times. The
    // parentheses nest the joins in pairs, the form that Access SQL requires.
    return "TProductMap INNER JOIN (TProductMain INNER JOIN TProductMinor ON TProductMain.nID = TProductMinor.nID) ON "
           "TProductMap.nProductID = TProductMain.nID";
}

void CDBProductMappingAndProduct::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // The table names are needed because nID and sSKU occur in more than one joined table; a bare
    // name would be ambiguous.
    RFX_Long(fx, "[TProductMap].[nID]", m_nMapID);
    RFX_Long(fx, "[TProductMain].[nID]", m_nProductID);
    RFX_Int(fx, "[TProductMap].[nSellingPlatform]", m_nSellingPlatform);
    RFX_Text(fx, "[TProductMap].[sSKU]", m_sMapSKU);
    RFX_Text(fx, "[TProductMain].[sSKU]", m_sProductSKU);
    RFX_Text(fx, "[TProductMap].[sName]", m_sName);
    RFX_Text(fx, "[TProductMinor].[sTitle]", m_sTitle);
    RFX_Text(fx, "[TProductMain].[sEbay]", m_sEbay);
    RFX_Text(fx, "[TProductMain].[sAmazon_sc]", m_sAmazon_sc);
    RFX_Text(fx, "[TProductMain].[sTarvello]", m_sTarvello);
}

CDBStockLog::CDBStockLog(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 8;
    m_nDefaultType = snapshot;
}

CString CDBStockLog::GetDefaultSQL() {
    // With -1 only the table name is returned and the SELECT list is made from the bound columns.
    // The other paths return a full SELECT, whose list must keep the order of DoFieldExchange.
    if (m_lRowLimit == -1) return "[TStockLog]";
    // Each engine's statement layer turns TOP into its own limit after the sort; a sort that carries its own LIMIT
    // keeps it alone.
    if (m_lRowLimit < 0 || (IsMySqlMode() && FindWordOutsideLiterals(m_strSort, "LIMIT") >= 0))
        return "SELECT sSKU,nID,nChangeCode,sMsg,nCurrentStock,nStockChange,dtDateTime,nAutoID FROM TStockLog";
    CString sql;
    // A limit of 100 gives "SELECT TOP 100 sSKU,nID,..." and 0 gives "TOP 0". Which rows are kept
    // depends on m_strSort, so a caller after the latest entries has to sort for them.
    sql.Format("SELECT TOP %ld sSKU,nID,nChangeCode,sMsg,nCurrentStock,nStockChange,dtDateTime,nAutoID FROM TStockLog",
               m_lRowLimit);
    return sql;
}

void CDBStockLog::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // The order here repeats the column list written out in GetDefaultSQL; moving a line in one
    // place only would put values into the wrong members.
    RFX_Text(fx, "[sSKU]", m_sSKU);
    RFX_Long(fx, "[nID]", m_nID);
    RFX_Int(fx, "[nChangeCode]", m_nChangeCode);
    RFX_Text(fx, "[sMsg]", m_sMsg);
    RFX_Long(fx, "[nCurrentStock]", m_nCurrentStock);
    RFX_Long(fx, "[nStockChange]", m_nStockChange);
    RFX_Date(fx, "[dtDateTime]", m_dtDateTime);
    RFX_Long(fx, "[nAutoID]", m_nAutoID);
}
