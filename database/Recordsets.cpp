/*
 * Reads the site's tables into C++ members through MFC-style recordsets. On an open, the
 * constructor has already set the field count and cursor type, GetDefaultSQL supplies the table,
 * join or SELECT, and DoFieldExchange ties columns to members, which each move to another row
 * fills again. Field count and exchange calls must change together. Some classes choose their
 * source or columns at run time, from the schema version, the database engine or a setting.
 * CCompanyRS also shares one process-wide copy of the company row, so most of its opens need no
 * query.
 */
#include "database/Recordsets.h"

#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/SchemaVersion.h"
#include "database/SqlDialect.h"
#include "core/ProductGeneration.h"

namespace {
// The fifty custom value columns C1 to C50.
void RFX_CustomValues(CFieldExchange* fx, CString* values) {
    // The name is built from i + 1, so values[0] takes [C1] and values[49] takes [C50]. The array
    // passed in must hold at least 50 elements, and each call uses up 50 of the calling class's
    // m_nFields.
    for (int i = 0; i < 50; ++i) {
        CString name;
        name.Format("[C%d]", i + 1);
        RFX_Text(fx, name, values[i]);
    }
}
}  // namespace

// The framework asks for this string when a recordset is opened without a database of its own.
// Having it in the base class lets the derived recordsets be built with a null database.
CString CSiteRecordset::GetDefaultConnect() { return GetDefaultConnectString(); }

CAllData::CAllData(CDatabase* database) : CSiteRecordset(database) {
    // The count is 17 invoice, 17 delivery, 50 custom and 86 order and line columns. It must equal
    // the number of columns exchanged below, since the framework sizes its per-field bookkeeping
    // by it.
    m_nFields = 170;
    m_nDefaultType = snapshot;
}

// The framework runs this several times for one open: to build the column list, to bind the
// columns and to fix up the values after a fetch. Each run must therefore name the same columns in
// the same order.
void CAllData::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // Invoice and Delivery are two aliases of the same TCustomer table, declared in GetDefaultSQL.
    // The prefixes keep the two addresses apart; renaming an alias there means renaming it in
    // these two blocks as well.
    RFX_Text(fx, "[Invoice].[sName]", m_Invoice.m_sName);
    RFX_Text(fx, "[Invoice].[sTel]", m_Invoice.m_sTel);
    RFX_Text(fx, "[Invoice].[sFax]", m_Invoice.m_sFax);
    RFX_Text(fx, "[Invoice].[sEmail]", m_Invoice.m_sEmail);
    RFX_Text(fx, "[Invoice].[sAddress1]", m_Invoice.m_sAddress1);
    RFX_Text(fx, "[Invoice].[sAddress2]", m_Invoice.m_sAddress2);
    RFX_Text(fx, "[Invoice].[sAddress3]", m_Invoice.m_sAddress3);
    RFX_Text(fx, "[Invoice].[sAddress4]", m_Invoice.m_sAddress4);
    RFX_Text(fx, "[Invoice].[sCounty]", m_Invoice.m_sCounty);
    RFX_Text(fx, "[Invoice].[sPostCode]", m_Invoice.m_sPostCode);
    RFX_Text(fx, "[Invoice].[sCountry]", m_Invoice.m_sCountry);
    RFX_Text(fx, "[Invoice].[sVATNumber]", m_Invoice.m_sVATNumber);
    RFX_Long(fx, "[Invoice].[nState]", m_Invoice.m_nState);
    RFX_Text(fx, "[Invoice].[sArchive]", m_Invoice.m_sArchive);
    RFX_Text(fx, "[Invoice].[sBuyerID]", m_Invoice.m_sBuyerID);
    RFX_Text(fx, "[Invoice].[sCompany]", m_Invoice.m_sCompany);
    RFX_Long(fx, "[Invoice].[nType]", m_Invoice.m_nType);
    RFX_Text(fx, "[Delivery].[sName]", m_Delivery.m_sName);
    RFX_Text(fx, "[Delivery].[sTel]", m_Delivery.m_sTel);
    RFX_Text(fx, "[Delivery].[sFax]", m_Delivery.m_sFax);
    RFX_Text(fx, "[Delivery].[sEmail]", m_Delivery.m_sEmail);
    RFX_Text(fx, "[Delivery].[sAddress1]", m_Delivery.m_sAddress1);
    RFX_Text(fx, "[Delivery].[sAddress2]", m_Delivery.m_sAddress2);
    RFX_Text(fx, "[Delivery].[sAddress3]", m_Delivery.m_sAddress3);
    RFX_Text(fx, "[Delivery].[sAddress4]", m_Delivery.m_sAddress4);
    RFX_Text(fx, "[Delivery].[sCounty]", m_Delivery.m_sCounty);
    RFX_Text(fx, "[Delivery].[sPostCode]", m_Delivery.m_sPostCode);
    RFX_Text(fx, "[Delivery].[sCountry]", m_Delivery.m_sCountry);
    RFX_Text(fx, "[Delivery].[sVATNumber]", m_Delivery.m_sVATNumber);
    RFX_Long(fx, "[Delivery].[nState]", m_Delivery.m_nState);
    RFX_Text(fx, "[Delivery].[sArchive]", m_Delivery.m_sArchive);
    RFX_Text(fx, "[Delivery].[sBuyerID]", m_Delivery.m_sBuyerID);
    RFX_Text(fx, "[Delivery].[sCompany]", m_Delivery.m_sCompany);
    RFX_Long(fx, "[Delivery].[nType]", m_Delivery.m_nType);
    // These columns come from TCustomValues, which both joins attach as optional. An order without
    // such a row is still returned, with null custom values.
    RFX_CustomValues(fx, m_C);
    RFX_Text(fx, "[sSalesSource]", m_sSalesSource);
    RFX_Text(fx, "[sSalesNum]", m_sSalesNum);
    RFX_Double(fx, "[dSubTotal]", m_dSubTotal);
    RFX_Double(fx, "[dSubTotalTax]", m_dSubTotalTax);
    RFX_Double(fx, "[dTotalPnP]", m_dTotalPnP);
    RFX_Double(fx, "[dTotalPnPTax]", m_dTotalPnPTax);
    RFX_Double(fx, "[dInsurance]", m_dInsurance);
    RFX_Double(fx, "[dInsuranceTax]", m_dInsuranceTax);
    RFX_Double(fx, "[dGrandTotal]", m_dGrandTotal);
    RFX_Double(fx, "[dTotalPaid]", m_dTotalPaid);
    RFX_Text(fx, "[sPaymentMethod]", m_sPaymentMethod);
    RFX_Text(fx, "[sOrderDate]", m_sOrderDate);
    RFX_Text(fx, "[sCheckoutDate]", m_sCheckoutDate);
    RFX_Text(fx, "[sPaymentDate]", m_sPaymentDate);
    RFX_Text(fx, "[sDispatchDate]", m_sDispatchDate);
    RFX_Text(fx, "[sInvoiceDate]", m_sInvoiceDate);
    RFX_Text(fx, "[sInvoiceNumber]", m_sInvoiceNumber);
    RFX_Text(fx, "[sFeedbackLeft]", m_sFeedbackLeft);
    RFX_Text(fx, "[sFeedbackReceived]", m_sFeedbackReceived);
    // An explicit length replaces RFX_Text's default limit of 255 characters. Without it, long
    // notes would be cut off when read; the titles and tracking texts below carry their own
    // lengths for the same reason.
    RFX_Text(fx, "[mNotes]", m_mNotes, 20000);
    RFX_Text(fx, "[sListedOn]", m_sListedOn);
    RFX_Text(fx, "[sPostalService]", m_sPostalService);
    RFX_Text(fx, "[sTransactionID]", m_sTransactionID);
    RFX_Text(fx, "[sOrderID]", m_sOrderID);
    RFX_Text(fx, "[TOrderLine].[sOrigOrderID]", m_sOrigOrderID);
    RFX_Text(fx, "[sCurrency]", m_sCurrency);
    RFX_Text(fx, "[sShippingInstructions]", m_sShippingInstructions);
    // sVATNumber also exists in both customer aliases, so it needs its table name. The same goes
    // for nState and sArchive, and for dWeight, which TOrder and TOrderLine both have; without the
    // prefix the database would reject the query as ambiguous.
    RFX_Text(fx, "[TOrder].[sVATNumber]", m_sOrderVATNumber);
    RFX_Long(fx, "[nColourSeq]", m_nColourSeq);
    RFX_Text(fx, "[sPaypalID]", m_sPaypalID);
    RFX_Text(fx, "[sPurchaseOrderNum]", m_sPurchaseOrderNum);
    RFX_Double(fx, "[TOrder].[dWeight]", m_dOrderWeight);
    RFX_Double(fx, "[TOrder].[dWidth]", m_dWidth);
    RFX_Double(fx, "[TOrder].[dHeight]", m_dHeight);
    RFX_Double(fx, "[TOrder].[dDepth]", m_dDepth);
    RFX_Long(fx, "[TOrder].[nState]", m_nOrderState);
    RFX_Text(fx, "[TOrder].[sArchive]", m_sOrderArchive);
    RFX_Long(fx, "[nPaymentStatus]", m_nPaymentStatus);
    RFX_Long(fx, "[nShippedStatus]", m_nShippedStatus);
    RFX_Long(fx, "[nInvoiceStatus]", m_nInvoiceStatus);
    RFX_Long(fx, "[nPackingListStatus]", m_nPackingListStatus);
    RFX_Long(fx, "[nTotalItems]", m_nTotalItems);
    RFX_Long(fx, "[nTotalLines]", m_nTotalLines);
    // Despite its prefix this column holds a fractional amount and is exchanged as a double.
    // Reading it as a long would drop the pence.
    RFX_Double(fx, "[nFees]", m_nFees);
    RFX_Double(fx, "[dTotalTax]", m_dTotalTax);
    RFX_Text(fx, "[sItemID]", m_sItemID);
    RFX_Text(fx, "[sItemTitle]", m_sItemTitle, 1024);
    RFX_Text(fx, "[sSKU]", m_sSKU);
    RFX_Text(fx, "[sOrigSKU]", m_sOrigSKU);
    RFX_Long(fx, "[nQty]", m_nQty);
    RFX_Long(fx, "[nOrigQty]", m_nOrigQty);
    RFX_Double(fx, "[dPrice]", m_dPrice);
    RFX_Double(fx, "[dVAT]", m_dVAT);
    RFX_Double(fx, "[dTax]", m_dTax);
    RFX_Double(fx, "[dPnP]", m_dPnP);
    RFX_Double(fx, "[dPnPTax]", m_dPnPTax);
    RFX_Double(fx, "[dTotal]", m_dTotal);
    // This is the weight of the single line, while m_dOrderWeight above holds that of the whole
    // order. A query returns one row per line, so the order's values repeat on each of them.
    RFX_Double(fx, "[TOrderLine].[dWeight]", m_dLineWeight);
    RFX_Long(fx, "[nShipped]", m_nShipped);
    // The key is taken from TOrder and not from TOrderLine, so it is filled even when the outer
    // join returns an order that has no line. m_nProductSeq comes from the line and is null in
    // that case.
    RFX_Long(fx, "[TOrder].[nOrderSeq]", m_nOrderSeq);
    RFX_Long(fx, "[TOrderLine].[nProductSeq]", m_nProductSeq);
    RFX_Text(fx, "[sTransID]", m_sTransID);
    RFX_Text(fx, "[sCourier]", m_sCourier);
    RFX_Text(fx, "[sTrackingID]", m_sTrackingID);
    RFX_Text(fx, "[sTrackingInfo]", m_sTrackingInfo);
    RFX_Text(fx, "[sCourierAct]", m_sCourierAct);
    RFX_Text(fx, "[sTrackingIDAct]", m_sTrackingIDAct, 2048);
    RFX_Text(fx, "[sTrackingImage]", m_sTrackingImage, 2048);
    RFX_Text(fx, "[sTrackingInfoAct]", m_sTrackingInfoAct, 2048);
    RFX_Long(fx, "[nLabelStatus]", m_nLabelStatus);
    RFX_Text(fx, "[sLabelPrintDate]", m_sLabelPrintDate);
    RFX_Text(fx, "[sLabelCourierDate]", m_sLabelCourierDate);
    RFX_Long(fx, "[nCourier]", m_nCourier);
    RFX_Long(fx, "[nService]", m_nService);
    RFX_Long(fx, "[nConnectID]", m_nConnectID);
    RFX_Long(fx, "[TOrderLine].[nConnectID2]", m_nConnectID2);
    RFX_Text(fx, "[TOrderLine].[sMessage]", m_sMessage);
    RFX_Text(fx, "[TOrderLine].[sItemField1]", m_sItemField1);
    RFX_Text(fx, "[TOrderLine].[sItemField2]", m_sItemField2);
    RFX_Text(fx, "[TOrderLine].[sItemField3]", m_sItemField3);
    RFX_Text(fx, "[TOrderLine].[sItemField4]", m_sItemField4);
    RFX_Text(fx, "[TOrderLine].[sItemField5]", m_sItemField5);
    RFX_Long(fx, "[TOrderLine].[nOrderType2]", m_nOrderType2);
    RFX_Long(fx, "[TOrderLine].[nLineType]", m_nLineType);
    RFX_Long(fx, "[TOrder].[nInvoiceSeq]", m_nInvoiceSeq);
    RFX_Long(fx, "[TOrder].[nDeliverySeq]", m_nDeliverySeq);
}

COrderData::COrderData(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 6;
    m_nDefaultType = snapshot;
}

// Only the table is named, so an open without a filter returns every order. The row to work on is
// chosen through the caller's filter.
CString COrderData::GetDefaultSQL() { return "TOrder"; }

void COrderData::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(fx, "[sSalesSource]", m_sSalesSource);
    RFX_Text(fx, "[sSalesNum]", m_sSalesNum);
    RFX_Text(fx, "[sTrackingID]", m_sTrackingID);
    RFX_Text(fx, "[sOrderID]", m_sOrderID);
    RFX_Long(fx, "[nShippedStatus]", m_nShippedStatus);
    RFX_Text(fx, "[sPurchaseOrderNum]", m_sPurchaseOrderNum);
}

CConnectionTable::CConnectionTable(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 3;
    m_nDefaultType = snapshot;
}

CString CConnectionTable::GetDefaultSQL() { return "[TConnect]"; }

void CConnectionTable::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(fx, "[nID]", m_nID);
    RFX_Long(fx, "[nConnectID]", m_nConnectID);
    // Connect texts can be long, hence a limit of 5000 in place of the default 255. A text cut
    // short would lose its last settings.
    RFX_Text(fx, "[sConnect]", m_sConnect, 5000);
}

CDBProductDetailsSmall::CDBProductDetailsSmall(CDatabase* database) : CSiteRecordset(database) {
    // Just two columns are fetched, which spares a caller that needs only SKU and supplier the
    // wide join of CDBProductDetails.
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
    m_nFields = 20;
    m_nDefaultType = snapshot;
}

CString CDBProductDetailsStock::GetDefaultSQL() { return "TProductMain"; }

void CDBProductDetailsStock::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // The columns with a b prefix go through RFX_Int and not RFX_Bool, so a member holds the
    // number as stored. Some engines store true as -1, so test these members for nonzero and not
    // for 1.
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
    // These two are parallel bracketed lists, such as "[7][12]" with "[2][1]" for two of product 7
    // and one of product 12. Code that changes one list must change the other at the same place.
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

// The prices are in TProductMinor, whose nID equals the nID of the product's TProductMain row. The
// id read here can therefore be used to look up the main row directly.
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
    // nID identifies the mapping row itself, while nProductID holds the TProductMain id of the
    // product it leads to. Mixing them up would address an unrelated product.
    RFX_Long(fx, "[nID]", m_nID);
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

// Both joins are inner, so a mapping whose product lacks a main or a minor row isn't returned. A
// product with three mappings appears three times. The parentheses nest the joins in pairs, the
// form Access requires when more than two tables are joined.
CString CDBProductMappingAndProduct::GetDefaultSQL() { return "TProductMap INNER JOIN (TProductMain INNER JOIN TProductMinor ON TProductMain.nID = TProductMinor.nID) ON TProductMap.nProductID = TProductMain.nID"; }

void CDBProductMappingAndProduct::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // nID and sSKU exist in more than one of the joined tables, so the columns carry their table
    // names. m_sMapSKU is the SKU on the mapping row and m_sProductSKU the one on the product; the
    // two may differ.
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

COrderItemRec::COrderItemRec(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 24;
    m_nDefaultType = snapshot;
}

// With TOrderLine as the sole source the columns below need no table names. An open that adds
// TOrder would make nOrderSeq and dWeight ambiguous; COrderLineDetail is the recordset that reads
// both tables.
CString COrderItemRec::GetDefaultSQL() { return "[TOrderLine]"; }

void COrderItemRec::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(fx, "[sItemID]", m_sItemID);
    // The limit of 1024 is the same as in CAllData and COrderLineDetail. Keep the three equal, or
    // the same title could come out at different lengths depending on the recordset used.
    RFX_Text(fx, "[sItemTitle]", m_sItemTitle, 1024);
    RFX_Text(fx, "[sSKU]", m_sSKU);
    RFX_Long(fx, "[nQty]", m_nQty);
    RFX_Long(fx, "[nOrigQty]", m_nOrigQty);
    RFX_Long(fx, "[nShipped]", m_nShipped);
    RFX_Double(fx, "[dPrice]", m_dPrice);
    RFX_Double(fx, "[dVAT]", m_dVAT);
    RFX_Double(fx, "[dTax]", m_dTax);
    RFX_Double(fx, "[dPnP]", m_dPnP);
    RFX_Double(fx, "[dPnPTax]", m_dPnPTax);
    RFX_Double(fx, "[dTotal]", m_dTotal);
    RFX_Long(fx, "[nOrderSeq]", m_nOrderSeq);
    RFX_Long(fx, "[nOrderLineSeq]", m_nOrderLineSeq);
    RFX_Long(fx, "[nProductSeq]", m_nProductSeq);
    RFX_Double(fx, "[dWeight]", m_dWeight);
    RFX_Double(fx, "[dPCostPrice]", m_dPCostPrice);
    RFX_Text(fx, "[sMessage]", m_sMessage);
    RFX_Text(fx, "[sItemField1]", m_sItemField1);
    RFX_Text(fx, "[sItemField2]", m_sItemField2);
    RFX_Text(fx, "[sItemField3]", m_sItemField3);
    RFX_Text(fx, "[sItemField4]", m_sItemField4);
    RFX_Text(fx, "[sItemField5]", m_sItemField5);
    RFX_Long(fx, "[nLineType]", m_nLineType);
}

COrderLineDetail::COrderLineDetail(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 56;
    m_nDefaultType = snapshot;
}

CString COrderLineDetail::GetDefaultSQL() { return "[TOrder],[TOrderLine]"; }

void COrderLineDetail::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // The order columns repeat on each line of the order. For an order of three lines dGrandTotal
    // comes back three times, so a sum over the rows must count it once per order.
    RFX_Long(fx, "[TOrder].[nOrderSeq]", m_nOrderSeq);
    RFX_Long(fx, "[TOrderLine].[nOrderLineSeq]", m_nOrderLineSeq);
    RFX_Text(fx, "[sItemTitle]", m_sItemTitle, 1024);
    RFX_Text(fx, "[sItemID]", m_sItemID);
    RFX_Text(fx, "[sSKU]", m_sSKU);
    RFX_Long(fx, "[nQty]", m_nQty);
    RFX_Double(fx, "[dPrice]", m_dPrice);
    RFX_Double(fx, "[dTotal]", m_dTotal);
    RFX_Double(fx, "[dTax]", m_dTax);
    RFX_Long(fx, "[nShipped]", m_nShipped);
    RFX_Text(fx, "[sPostalService]", m_sPostalService);
    RFX_Double(fx, "[dTotalPnP]", m_dTotalPnP);
    RFX_Double(fx, "[dInsurance]", m_dInsurance);
    RFX_Double(fx, "[dTotalPnPTax]", m_dTotalPnPTax);
    RFX_Double(fx, "[dInsuranceTax]", m_dInsuranceTax);
    RFX_Double(fx, "[dTotalTax]", m_dTotalTax);
    RFX_Double(fx, "[dGrandTotal]", m_dGrandTotal);
    RFX_Double(fx, "[dTotalPaid]", m_dTotalPaid);
    RFX_Long(fx, "[nPaymentStatus]", m_nPaymentStatus);
    RFX_Text(fx, "[sPurchaseOrderNum]", m_sPurchaseOrderNum);
    RFX_Double(fx, "[dSubTotal]", m_dSubTotal);
    RFX_Text(fx, "[sOrderDate]", m_sOrderDate);
    RFX_Text(fx, "[sDispatchDate]", m_sDispatchDate);
    RFX_Text(fx, "[sSalesNum]", m_sSalesNum);
    RFX_Text(fx, "[sShippingInstructions]", m_sShippingInstructions, 256);
    RFX_Text(fx, "[sCurrency]", m_sCurrency);
    RFX_Double(fx, "[dSubTotalTax]", m_dSubTotalTax);
    RFX_Double(fx, "[dPnP]", m_dPnP);
    RFX_Double(fx, "[dPnPTax]", m_dPnPTax);
    RFX_Text(fx, "[sInvoiceNumber]", m_sInvoiceNumber);
    RFX_Text(fx, "[sPaymentMethod]", m_sPaymentMethod);
    RFX_Long(fx, "[nTotalItems]", m_nTotalItems);
    // This is the order's weight; the weight of the line isn't read here. The table name is needed
    // because TOrderLine has a dWeight too.
    RFX_Double(fx, "[TOrder].[dWeight]", m_dWeight);
    RFX_Long(fx, "[nColourSeq]", m_nColourSeq);
    RFX_Text(fx, "[sCourier]", m_sCourier);
    RFX_Text(fx, "[sTrackingID]", m_sTrackingID);
    RFX_Text(fx, "[sTrackingInfo]", m_sTrackingInfo);
    RFX_Text(fx, "[TOrderLine].[sMessage]", m_sMessage);
    RFX_Text(fx, "[TOrderLine].[sItemField1]", m_sItemField1);
    RFX_Text(fx, "[TOrderLine].[sItemField2]", m_sItemField2);
    RFX_Text(fx, "[TOrderLine].[sItemField3]", m_sItemField3);
    RFX_Text(fx, "[TOrderLine].[sItemField4]", m_sItemField4);
    RFX_Text(fx, "[TOrderLine].[sItemField5]", m_sItemField5);
    RFX_Text(fx, "[sCourierAct]", m_sCourierAct);
    RFX_Text(fx, "[sTrackingIDAct]", m_sTrackingIDAct, 2048);
    RFX_Text(fx, "[sTrackingImage]", m_sTrackingImage, 2048);
    RFX_Text(fx, "[sTrackingInfoAct]", m_sTrackingInfoAct, 2048);
    RFX_Long(fx, "[nCourier]", m_nCourier);
    RFX_Long(fx, "[nService]", m_nService);
    RFX_Text(fx, "[sLabelPrintDate]", m_sLabelPrintDate);
    RFX_Long(fx, "[nLabelStatus]", m_nLabelStatus);
    RFX_Text(fx, "[sLabelCourierDate]", m_sLabelCourierDate);
    RFX_Double(fx, "[TOrder].[dWidth]", m_dWidth);
    RFX_Double(fx, "[TOrder].[dHeight]", m_dHeight);
    RFX_Double(fx, "[TOrder].[dDepth]", m_dDepth);
    RFX_Double(fx, "[TOrder].[nFees]", m_nFees);
}

COrderMemo::COrderMemo(CDatabase* database) : CSiteRecordset(database) {
    try {
        g_nErrorCode = -1163;
        m_nFields = 2;
        m_nDefaultType = snapshot;
    } catch (...) {
        ReportCurrentException();
    }
}

CString COrderMemo::GetDefaultSQL() { return "TOrder"; }

void COrderMemo::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(fx, "[mNotes]", m_mNotes, 20000);
    // The order number is read into a text member here, whereas the other recordsets exchange
    // nOrderSeq as a long. It has to be converted before it is compared with their values as a
    // number.
    RFX_Text(fx, "[nOrderSeq]", m_nOrderSeq);
}

COrderStatus::COrderStatus(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 4;
    m_nDefaultType = snapshot;
}

CString COrderStatus::GetDefaultSQL() { return "[OrderStatusMessage]"; }

void COrderStatus::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(fx, "[StatusID]", m_StatusID);
    RFX_Text(fx, "[Message]", m_Message);
    RFX_Text(fx, "[CustomStatusMessage]", m_CustomStatusMessage);
    RFX_Text(fx, "[Status]", m_Status);
}

CPaymentMethodsSet::CPaymentMethodsSet(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 12;
    // A forward-only cursor can be read once from the first row to the last. Code that has to step
    // back or start again must reopen the set, or this type must be changed to snapshot.
    m_nDefaultType = forwardOnly;
}

CString CPaymentMethodsSet::GetDefaultSQL() { return "[PaymentMethods]"; }

void CPaymentMethodsSet::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(fx, "[nID]", m_nID);
    RFX_Bool(fx, "[bInBuilt]", m_bInBuilt);
    RFX_Bool(fx, "[bEnabled]", m_bEnabled);
    RFX_Bool(fx, "[bDefault]", m_bDefault);
    RFX_Bool(fx, "[bAllLocations]", m_bAllLocations);
    RFX_Long(fx, "[nSort]", m_nSort);
    RFX_Bool(fx, "[bDescriptionInPrompts]", m_bDescriptionInPrompts);
    RFX_Long(fx, "[nPromptPhase]", m_nPromptPhase);
    RFX_Long(fx, "[nPromptID]", m_nPromptID);
    RFX_Text(fx, "[sDescription]", m_sDescription);
    RFX_Bool(fx, "[bCustomerUseOnly]", m_bCustomerUseOnly);
    RFX_Text(fx, "[sPreprocessedMethodName]", m_sPreprocessedMethodName);
}

CZVCustom::CZVCustom(CDatabase* database) : CSiteRecordset(database) {
    // The count is the order number plus the 50 columns that RFX_CustomValues adds.
    m_nFields = 51;
    m_nDefaultType = snapshot;
}

CString CZVCustom::GetDefaultSQL() { return "TCustomValues"; }

void CZVCustom::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // The order number ties the row to its order; CAllData joins TCustomValues on the same column.
    RFX_Long(fx, "[nOrderSeq]", m_nOrderSeq);
    RFX_CustomValues(fx, m_C);
}

CPelloriRS::CPelloriRS(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 4;
    m_nDefaultType = snapshot;
}

CString CPelloriRS::GetDefaultSQL() { return "[TOrder]"; }

void CPelloriRS::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // All columns are prefixed with their table, so they stay unambiguous when an open names
    // further tables that also have an nOrderSeq.
    RFX_Long(fx, "[TOrder].[nOrderSeq]", m_nOrderSeq);
    RFX_Text(fx, "[TOrder].[sSalesNum]", m_sSalesNum);
    RFX_Long(fx, "[TOrder].[nInvoiceSeq]", m_nInvoiceSeq);
    RFX_Long(fx, "[TOrder].[nDeliverySeq]", m_nDeliverySeq);
}

CPelloriSet::CPelloriSet(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 3;
    m_nDefaultType = snapshot;
}

CString CPelloriSet::GetDefaultSQL() { return "[TOrder]"; }

void CPelloriSet::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(fx, "[nOrderSeq]", m_nOrderSeq);
    RFX_Long(fx, "[nState]", m_nState);
    RFX_Text(fx, "[sOrderID]", m_sOrderID);
}

CPelloriSet2::CPelloriSet2(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 5;
    m_nDefaultType = snapshot;
}

CString CPelloriSet2::GetDefaultSQL() { return "[TOrder]"; }

// The first three columns are those of CPelloriSet, followed by the sales source and the
// connection number. The set is separate so that code without need of the last two doesn't fetch
// them.
void CPelloriSet2::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(fx, "[nOrderSeq]", m_nOrderSeq);
    RFX_Long(fx, "[nState]", m_nState);
    RFX_Text(fx, "[sOrderID]", m_sOrderID);
    RFX_Text(fx, "[sSalesSource]", m_sSalesSource);
    RFX_Long(fx, "[nConnectID]", m_nConnectID);
}

CTempPrintingWorkerSet::CTempPrintingWorkerSet(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 9;
    // A dynaset, unlike the snapshots used elsewhere, fetches the current values of its rows as it
    // moves, so changes made to the table after the open can be seen.
    m_nDefaultType = dynaset;
}

CString CTempPrintingWorkerSet::GetDefaultSQL() { return "[VN_ML_TEMP_PRINTING_TABLE]"; }

void CTempPrintingWorkerSet::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // Several of these column names contain spaces. The brackets are required for them, since
    // without brackets the name would break the generated SELECT.
    RFX_Text(fx, "[Name]", m_sName);
    RFX_Text(fx, "[Address Line 1]", m_sAddress1);
    RFX_Text(fx, "[Address Line 2]", m_sAddress2);
    RFX_Text(fx, "[Address Line 3]", m_sAddress3);
    RFX_Text(fx, "[Address Line 4]", m_sAddress4);
    RFX_Text(fx, "[Postal Code]", m_sPostalCode);
    RFX_Text(fx, "[Address Country]", m_sAddressCountry);
    RFX_Text(fx, "[Company]", m_sCompany);
    RFX_Long(fx, "[nOrderID]", m_nOrderID);
}

CDBStockLog::CDBStockLog(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 8;
    m_nDefaultType = snapshot;
}

void CDBStockLog::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // The order of these calls must match the column list written out in GetDefaultSQL. With a
    // ready-made SELECT the framework binds by position, so swapping two columns would put values
    // into the wrong members.
    RFX_Text(fx, "[sSKU]", m_sSKU);
    RFX_Long(fx, "[nID]", m_nID);
    RFX_Int(fx, "[nChangeCode]", m_nChangeCode);
    RFX_Text(fx, "[sMsg]", m_sMsg);
    RFX_Long(fx, "[nCurrentStock]", m_nCurrentStock);
    RFX_Long(fx, "[nStockChange]", m_nStockChange);
    RFX_Date(fx, "[dtDateTime]", m_dtDateTime);
    RFX_Long(fx, "[nAutoID]", m_nAutoID);
}
// --- choices made at each open ----------------------------------------------

CString CAllData::GetDefaultSQL() {
    // The outer form keeps every order, also one without lines or without an invoice or delivery
    // customer, and leaves the missing fields null. The inner form returns only orders with at
    // least one line and both customers. An order with three lines yields three rows in either
    // form. The flag is read at each open, so it must be set beforehand.
    if (m_bOuterJoin)
        return "TCustomValues RIGHT JOIN (TCustomer AS Delivery RIGHT JOIN (TCustomer AS Invoice RIGHT JOIN (TOrderLine RIGHT "
               "JOIN TOrder ON TOrderLine.nOrderSeq = TOrder.nOrderSeq) ON Invoice.nCustSeq = TOrder.nInvoiceSeq) ON "
               "Delivery.nCustSeq = TOrder.nDeliverySeq) ON TCustomValues.nOrderSeq = TOrder.nOrderSeq";
    return "TCustomValues RIGHT JOIN (TCustomer AS Delivery INNER JOIN (TCustomer AS Invoice INNER JOIN (TOrderLine INNER JOIN "
           "TOrder ON TOrderLine.nOrderSeq = TOrder.nOrderSeq) ON Invoice.nCustSeq = TOrder.nInvoiceSeq) ON Delivery.nCustSeq = "
           "TOrder.nDeliverySeq) ON TCustomValues.nOrderSeq = TOrder.nOrderSeq";
}

CString CDBStockLog::GetDefaultSQL() {
    // A limit of -1 means no limit: only the table name is returned, and the framework builds the
    // SELECT from the exchange calls.
    if (m_lRowLimit == -1) return "[TStockLog]";
    // MySQL has no TOP clause, so this SELECT carries no row limit and m_lRowLimit has no effect
    // on its text.
    if (IsMySqlMode()) return "SELECT sSKU,nID,nChangeCode,sMsg,nCurrentStock,nStockChange,dtDateTime,nAutoID FROM TStockLog";
    CString sql;
    // For Access and similar engines the limit becomes part of the SELECT: 500 gives "SELECT TOP
    // 500 ...". Which rows those are depends on the sort order the caller sets.
    sql.Format("SELECT TOP %ld sSKU,nID,nChangeCode,sMsg,nCurrentStock,nStockChange,dtDateTime,nAutoID FROM TStockLog",
               m_lRowLimit);
    return sql;
}

// --- COrderColours ----------------------------------------------------------

COrderColours::COrderColours(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 4;
    m_nDefaultType = snapshot;
}

CString COrderColours::GetDefaultSQL() {
    // DoFieldExchange tests the same condition, so that table and column names agree. Both table
    // names below belong to the older layout and share its columns; only the name differs, with
    // generations under 7 using VN_OrderColor.
    if (!IsSellerDeckBefore20()) return "[TColour]";
    return GetProductGeneration() < 7 ? "VN_OrderColor" : "[OrderColor]";
}

void COrderColours::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    if (!IsSellerDeckBefore20()) {
        RFX_Long(fx, "[nColourSeq]", m_nColourSeq);
        RFX_Long(fx, "[nRGB]", m_nRGB);
        // TColour is read without a separate status column, so sName fills both m_sStatus and
        // m_sName. Code written for the older layout thus finds a status text here too, and the
        // field count of 4 holds for both branches.
        RFX_Text(fx, "[sName]", m_sStatus);
        RFX_Text(fx, "[sName]", m_sName);
    } else {
        RFX_Long(fx, "[nID]", m_nColourSeq);
        RFX_Long(fx, "[nRGB]", m_nRGB);
        RFX_Text(fx, "[sStatus]", m_sStatus);
        RFX_Text(fx, "[sName]", m_sName);
    }
}

// --- CCompanyRS ---------------------------------------------------------------

namespace {
// The one shared copy of the company row, or null when none has been read. It is owned here and
// freed only through ReleaseCompanyRS. The object serves as a holder of values and is itself never
// opened.
CCompanyRS* g_pCompanyCache = nullptr;
// The constant exists for the sake of its initialiser, which registers the release during static
// initialisation. A reset of the program state then also drops the company values of the previous
// state.
const bool kStateResetRegistered = RegisterProgramStateReset([] { ReleaseCompanyRS(); });
}

// Returns TRUE only when there was a copy to drop. The pointer is cleared after the delete, so a
// second call does nothing and the next Open reads the table again.
BOOL ReleaseCompanyRS() {
    if (!g_pCompanyCache) return FALSE;
    delete g_pCompanyCache;
    g_pCompanyCache = nullptr;
    return TRUE;
}

// live makes each Open read the table even when a copy exists, and makes Close drop the copy.
// Without it, an object uses the shared copy whenever there is one.
CCompanyRS::CCompanyRS(CDatabase* database, bool live) : CSiteRecordset(database), m_bLive(live) {
    m_nFields = 18;
    m_nDefaultType = snapshot;
}

CString CCompanyRS::GetDefaultSQL() { return "[TCompany]"; }

void CCompanyRS::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(fx, "[sSellerID]", m_sSellerID);
    RFX_Text(fx, "[sContactName]", m_sContactName);
    RFX_Text(fx, "[sCompany]", m_sCompany);
    RFX_Text(fx, "[sPhone]", m_sPhone);
    RFX_Text(fx, "[sFax]", m_sFax);
    RFX_Text(fx, "[sEmail]", m_sEmail);
    RFX_Text(fx, "[sWebsite]", m_sWebsite);
    RFX_Text(fx, "[sVat]", m_sVat);
    RFX_Text(fx, "[sReg]", m_sReg);
    RFX_Text(fx, "[sAddress1]", m_sAddress1);
    RFX_Text(fx, "[sAddress2]", m_sAddress2);
    RFX_Text(fx, "[sAddress3]", m_sAddress3);
    RFX_Text(fx, "[sAddress4]", m_sAddress4);
    RFX_Text(fx, "[sCounty]", m_sCounty);
    RFX_Text(fx, "[sPostcode]", m_sPostcode);
    RFX_Text(fx, "[sCountry]", m_sCountry);
    RFX_Text(fx, "[sInvoiceID]", m_sInvoiceID);
    RFX_Text(fx, "[sProductID]", m_sProductID);
}

// Copies the column values only, leaving m_bLive, m_bOpened and the connection as they are. A new
// column must be added here as well as in DoFieldExchange and m_nFields; if it is forgotten here,
// it reads correctly on the first open and comes back empty from the shared copy.
void CCompanyRS::CopyValuesFrom(const CCompanyRS& o) {
    m_sSellerID = o.m_sSellerID;
    m_sContactName = o.m_sContactName;
    m_sCompany = o.m_sCompany;
    m_sPhone = o.m_sPhone;
    m_sFax = o.m_sFax;
    m_sEmail = o.m_sEmail;
    m_sWebsite = o.m_sWebsite;
    m_sVat = o.m_sVat;
    m_sReg = o.m_sReg;
    m_sAddress1 = o.m_sAddress1;
    m_sAddress2 = o.m_sAddress2;
    m_sAddress3 = o.m_sAddress3;
    m_sAddress4 = o.m_sAddress4;
    m_sCounty = o.m_sCounty;
    m_sPostcode = o.m_sPostcode;
    m_sCountry = o.m_sCountry;
    m_sInvoiceID = o.m_sInvoiceID;
    m_sProductID = o.m_sProductID;
}

BOOL CCompanyRS::Open(UINT openType, const char* sql, DWORD options) {
    // The table is read when there is no copy yet or when this object is live. A failed read
    // returns before the cache is touched, so an earlier copy stays in use.
    if (!g_pCompanyCache || m_bLive) {
        BOOL ok = CRecordset::Open(openType, sql, options);
        if (ok) {
            // The holder gets a null database and live false because it only carries values. It is
            // filled from this object, not from the old copy, which can therefore be released
            // before the new one takes its place.
            auto* cache = new CCompanyRS(nullptr, false);
            cache->CopyValuesFrom(*this);
            ReleaseCompanyRS();
            g_pCompanyCache = cache;
            m_bOpened = true;
        }
        return ok;
    }
    // No query runs on this path, so the open type, SQL, options and any filter have no influence
    // on the values. The recordset underneath stays closed and m_bOpened isn't set, which Close
    // and IsAtEnd rely on.
    CopyValuesFrom(*g_pCompanyCache);
    return TRUE;
}

void CCompanyRS::Close() {
    // After an Open served from the shared copy there is nothing to close, and the base class
    // isn't called.
    if (!m_bOpened) return;
    CRecordset::Close();
    m_bOpened = false;
    // A live object may have been opened to change the row. Dropping the copy makes the next Open
    // fetch the values as they are now.
    if (m_bLive) ReleaseCompanyRS();
}

BOOL CCompanyRS::Update() {
    // The copy is dropped before the write, so it is gone even if Update fails. That costs one
    // extra read, whereas keeping it could serve values the table no longer holds.
    ReleaseCompanyRS();
    return CRecordset::Update();
}

// After an Open from the shared copy the base recordset is closed and can't be asked for its
// position. The answer FALSE then means that the copied row can be read.
BOOL CCompanyRS::IsAtEnd() { return m_bOpened ? IsEOF() : FALSE; }

// --- CDBProductDetails --------------------------------------------------------

CDBProductDetails::CDBProductDetails(CDatabase* database, BOOL mapRequest) : CSiteRecordset(database) {
    // The map members get their defaults before anything else, so they hold usable values even if
    // the object is never opened.
    SetMapDefaults();
    {
        CSchemaVersion version;
        m_nSchemaVersion = version.GetVersion("TVLO", 50);
    }
    // The basic exchange has 98 columns, and schema version 48 brings five more. With the six map
    // columns the count becomes 104 or 109. DoFieldExchange repeats both conditions; if they came
    // to differ from these, the count would no longer match the columns bound.
    m_nFields = m_nSchemaVersion < 48 ? 98 : 103;
    CRegistryKey reg;
    // The caller's request alone isn't enough: the setting must be exactly 1 as well. The decision
    // is made once, here, so a later change of the setting affects only objects built afterwards.
    m_bMapColumns = mapRequest && reg.ReadInt(REG_PRODUCT_TVLO, "", "ShowOrderTypeSKUFields", 0) == 1;
    if (m_bMapColumns) m_nFields += 6;
    m_nDefaultType = snapshot;
}

// These values stand for "no mapping". The connection number is -1, not 0 like the other numbers,
// so that it can be told apart from a connection numbered 0.
void CDBProductDetails::SetMapDefaults() {
    m_nMapSellingPlatform = 0;
    m_nMapID = 0;
    m_nMapConnectID = -1;
    m_sMapSKU.Empty();
    m_sMapItem.Empty();
    m_sMapName.Empty();
}

CString CDBProductDetails::GetDefaultSQL() {
    // The LEFT JOIN keeps products without a mapping, with null map columns. A product with three
    // mappings comes back as three rows, so code that counts or changes products must expect the
    // same m_nID more than once. The filter may name TProductMap only in this form.
    if (m_bMapColumns)
        return "(TProductMain INNER JOIN TProductMinor ON TProductMain.nID = TProductMinor.nID) LEFT JOIN TProductMap ON "
               "TProductMain.nID = TProductMap.nProductID";
    return "TProductMain INNER JOIN TProductMinor ON [TProductMain].[nID] = [TProductMinor].[nID]";
}

void CDBProductDetails::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // The SKU needs its table name because TProductMap has an sSKU too, and the same holds for
    // nID, nState and nSellingPlatform below. Names without a prefix must stay unique across all
    // joined tables.
    RFX_Text(fx, "[TProductMain].[sSKU]", m_sSKU);
    RFX_Text(fx, "[sEAN]", m_sEAN);
    RFX_Text(fx, "[sTitle]", m_sTitle);
    RFX_Text(fx, "[sDescription]", m_sDescription, 20000);
    RFX_Double(fx, "[dPrice]", m_dPrice);
    RFX_Double(fx, "[dShipCost]", m_dShipCost);
    RFX_Double(fx, "[dVATRate]", m_dVATRate);
    RFX_Double(fx, "[dWeight]", m_dWeight);
    RFX_Text(fx, "[sCurrency]", m_sCurrency);
    RFX_Text(fx, "[sType]", m_sType);
    RFX_Double(fx, "[dCostPrice]", m_dCostPrice);
    RFX_Double(fx, "[dShipCostPrice]", m_dShipCostPrice);
    RFX_Text(fx, "[sBinLocation]", m_sBinLocation);
    RFX_Int(fx, "[bUseStockControl]", m_bUseStockControl);
    RFX_Long(fx, "[nCurrentStock]", m_nCurrentStock);
    RFX_Long(fx, "[nSiteStock]", m_nSiteStock);
    RFX_Long(fx, "[nReorderStockLvl]", m_nReorderStockLvl);
    RFX_Long(fx, "[nOutOfStockLvl]", m_nOutOfStockLvl);
    RFX_Text(fx, "[sSupplier]", m_sSupplier);
    RFX_Text(fx, "[sSupplier2]", m_sSupplier2);
    RFX_Text(fx, "[sSupplier3]", m_sSupplier3);
    RFX_Text(fx, "[sNotes]", m_sNotes, 20000);
    RFX_Int(fx, "[TProductMinor].[nSellingPlatform]", m_nSellingPlatform);
    RFX_Text(fx, "[sBrand]", m_sBrand);
    RFX_Text(fx, "[sManufacturer]", m_sManufacturer);
    RFX_Text(fx, "[sProductType]", m_sProductType);
    RFX_Text(fx, "[sCondition]", m_sCondition);
    // The names are fixed strings in a static array, in the order of the member array: images[0]
    // is [sImage1] and fills m_sImage[0]. The custom values and image scales below follow the same
    // pattern.
    static const char* images[] = {"[sImage1]", "[sImage2]", "[sImage3]", "[sImage4]", "[sImage5]"};
    for (int i = 0; i < 5; ++i) RFX_Text(fx, images[i], m_sImage[i], 2000);
    RFX_Text(fx, "[sSearchTerms]", m_sSearchTerms, 2000);
    RFX_Text(fx, "[sWebPage]", m_sWebPage, 2000);
    RFX_Text(fx, "[sCategory]", m_sCategory);
    RFX_Text(fx, "[sSellingFormat]", m_sSellingFormat);
    RFX_Text(fx, "[sDuration]", m_sDuration);
    RFX_Text(fx, "[sAvailability]", m_sAvailability);
    RFX_Double(fx, "[dOriginalPrice]", m_dOriginalPrice);
    RFX_Text(fx, "[sShippingDest]", m_sShippingDest);
    RFX_Text(fx, "[ASIN]", m_sASIN);
    static const char* custom[] = {"[sCustVal1]",  "[sCustVal2]",  "[sCustVal3]",  "[sCustVal4]",  "[sCustVal5]",
                                   "[sCustVal6]",  "[sCustVal7]",  "[sCustVal8]",  "[sCustVal9]",  "[sCustVal10]",
                                   "[sCustVal11]", "[sCustVal12]", "[sCustVal13]", "[sCustVal14]", "[sCustVal15]",
                                   "[sCustVal16]", "[sCustVal17]", "[sCustVal18]", "[sCustVal19]", "[sCustVal20]"};
    for (int i = 0; i < 20; ++i) RFX_Text(fx, custom[i], m_sCustVal[i], 2000);
    RFX_Text(fx, "[sActinic]", m_sActinic);
    RFX_Text(fx, "[sAmazon_mp]", m_sAmazon_mp);
    RFX_Text(fx, "[sAmazon_sc]", m_sAmazon_sc);
    RFX_Text(fx, "[sCube_cart]", m_sCube_cart);
    RFX_Text(fx, "[sEdirectory]", m_sEdirectory);
    RFX_Text(fx, "[sInterspire]", m_sInterspire);
    RFX_Text(fx, "[sXCart]", m_sXCart);
    RFX_Text(fx, "[sEbay]", m_sEbay);
    RFX_Text(fx, "[sEbid]", m_sEbid);
    RFX_Text(fx, "[sTarvello]", m_sTarvello);
    RFX_Text(fx, "[sOscommerce]", m_sOscommerce);
    RFX_Text(fx, "[sPlaytrade]", m_sPlaytrade);
    RFX_Text(fx, "[sRoman_cart]", m_sRoman_cart);
    RFX_Long(fx, "[TProductMain].[nID]", m_nID);
    RFX_Long(fx, "[TProductMain].[nState]", m_nState);
    RFX_Long(fx, "[TProductMinor].[nState]", m_nMinorState);
    RFX_Long(fx, "[nSubID]", m_nSubID);
    RFX_Int(fx, "[bUseStockDays]", m_bUseStockDays);
    RFX_Long(fx, "[nLeadTimeDays]", m_nLeadTimeDays);
    RFX_Long(fx, "[nReorderDays]", m_nReorderDays);
    RFX_Long(fx, "[nStockCalcMode]", m_nStockCalcMode);
    RFX_Long(fx, "[nStockCalcDays]", m_nStockCalcDays);
    RFX_Long(fx, "[nStockPackSize]", m_nStockPackSize);
    RFX_Int(fx, "[bAddLeadTime]", m_bAddLeadTime);
    RFX_Long(fx, "[nMinimumLevel]", m_nMinimumLevel);
    RFX_Long(fx, "[nSellPackSize]", m_nSellPackSize);
    RFX_Text(fx, "[sComponentID]", m_sComponentID);
    RFX_Text(fx, "[sComponentQty]", m_sComponentQty);
    RFX_Int(fx, "[bComponentsOnOrder]", m_bComponentsOnOrder);
    RFX_Double(fx, "[dWidth]", m_dWidth);
    RFX_Double(fx, "[dHeight]", m_dHeight);
    RFX_Double(fx, "[dDepth]", m_dDepth);
    static const char* scales[] = {"[dImage1Scale]", "[dImage2Scale]", "[dImage3Scale]", "[dImage4Scale]", "[dImage5Scale]"};
    for (int i = 0; i < 5; ++i) RFX_Double(fx, scales[i], m_dImageScale[i]);
    // Older databases lack these five columns, and naming them would make the whole SELECT fail.
    // Their members then keep the values they had before the open.
    if (m_nSchemaVersion >= 48) {
        RFX_Int(fx, "[bUpdateFromComponents]", m_bUpdateFromComponents);
        RFX_Long(fx, "[nDisplayStockLevel]", m_nDisplayStockLevel);
        RFX_Int(fx, "[bLogStock]", m_bLogStock);
        RFX_Text(fx, "[sUpdateDate]", m_sUpdateDate);
        RFX_Text(fx, "[sHarmonCode]", m_sHarmonCode);
    }
    // Without the map join the members are reset on each exchange, so they read as "no mapping"
    // and never hold leftovers.
    if (!m_bMapColumns) {
        SetMapDefaults();
        return;
    }
    // The map columns come last, after the optional schema columns, which keeps the positions of
    // the others independent of the map request. Nulls can only be tested once a row has been
    // fetched, hence the check for the Fixup step at the end.
    RFX_Int(fx, "[TProductMap].[nSellingPlatform]", m_nMapSellingPlatform);
    RFX_Long(fx, "[TProductMap].[nID]", m_nMapID);
    RFX_Text(fx, "[TProductMap].[sSKU]", m_sMapSKU);
    RFX_Text(fx, "[TProductMap].[sItem]", m_sMapItem);
    RFX_Long(fx, "[TProductMap].[nConnectID]", m_nMapConnectID);
    RFX_Text(fx, "[TProductMap].[sName]", m_sMapName);
    // A product without a map row: the map columns come back empty.
    if (fx->m_nOperation == CFieldExchange::Fixup && IsFieldNull(&m_nMapSellingPlatform)) SetMapDefaults();
}

// The index is a numbering of its own and not the order of DoFieldExchange: sSupplier2 follows
// sSupplier there, but has number 72 here against 18. Callers depend on these numbers, so a new
// field should take the next free one, from 106 on, and existing ones must not move.
CString CDBProductDetails::GetFieldText(UINT index) {
    CString t;
    // Two decimals, so 4.5 gives "4.50". The sizes and image scales use this format as well.
    auto money = [&](double d) { t.Format("%.02f", d); };
    auto number = [&](long n) { t.Format("%ld", n); };
    // Any nonzero value gives "1", so -1 and 1 look the same in the text.
    auto flag = [&](long n) { t = n ? "1" : "0"; };
    // The array fields are handled before the switch, by subtracting the first index of their
    // range: 25 to 29 are the five images and 27 gives m_sImage[2], which is sImage3. The switch
    // has no cases for these ranges.
    if (index >= 25 && index <= 29) return m_sImage[index - 25];
    // Index 42 gives m_sCustVal[3], the column sCustVal4.
    if (index >= 39 && index <= 58) return m_sCustVal[index - 39];
    if (index >= 86 && index <= 90) {
        money(m_dImageScale[index - 86]);
        return t;
    }
    switch (index) {
    case 0: return m_sSKU;
    case 1: return m_sEAN;
    case 2: return m_sTitle;
    case 3: return m_sDescription;
    case 4: money(m_dPrice); break;
    case 5: money(m_dShipCost); break;
    case 6: money(m_dVATRate); break;
    // Weights keep four decimals because small items would lose too much with two: 0.0375 stays
    // "0.0375" instead of becoming "0.04".
    case 7: t.Format("%.04f", m_dWeight); break;
    case 8: return m_sCurrency;
    case 9: return m_sType;
    case 10: money(m_dCostPrice); break;
    case 11: money(m_dShipCostPrice); break;
    case 12: return m_sBinLocation;
    case 13: flag(m_bUseStockControl); break;
    case 14: number(m_nCurrentStock); break;
    case 15: number(m_nSiteStock); break;
    case 16: number(m_nReorderStockLvl); break;
    case 17: number(m_nOutOfStockLvl); break;
    case 18: return m_sSupplier;
    case 19: return m_sNotes;
    case 20: number(m_nSellingPlatform); break;
    case 21: return m_sBrand;
    case 22: return m_sManufacturer;
    case 23: return m_sProductType;
    case 24: return m_sCondition;
    case 30: return m_sSearchTerms;
    case 31: return m_sWebPage;
    case 32: return m_sCategory;
    case 33: return m_sSellingFormat;
    case 34: return m_sDuration;
    case 35: return m_sAvailability;
    case 36: money(m_dOriginalPrice); break;
    case 37: return m_sShippingDest;
    case 38: return m_sASIN;
    case 59: return m_sActinic;
    case 60: return m_sAmazon_mp;
    case 61: return m_sAmazon_sc;
    case 62: return m_sCube_cart;
    case 63: return m_sEbay;
    case 64: return m_sEbid;
    case 65: return m_sTarvello;
    case 66: return m_sOscommerce;
    case 67: return m_sPlaytrade;
    case 68: return m_sRoman_cart;
    case 69: return m_sInterspire;
    case 70: return m_sEdirectory;
    case 71: return m_sXCart;
    case 72: return m_sSupplier2;
    case 73: return m_sSupplier3;
    case 74: flag(m_bUseStockDays); break;
    case 75: number(m_nLeadTimeDays); break;
    case 76: number(m_nReorderDays); break;
    case 77: number(m_nStockCalcMode); break;
    case 78: number(m_nStockCalcDays); break;
    case 79: number(m_nStockPackSize); break;
    case 80: number(m_bAddLeadTime); break;
    case 81: number(m_nMinimumLevel); break;
    case 82: number(m_nSellPackSize); break;
    case 83: money(m_dWidth); break;
    case 84: money(m_dHeight); break;
    case 85: money(m_dDepth); break;
    // Indices 91 to 94 and 99 belong to the columns of schema version 48. With an older database
    // they return what the members held before the open, not a value from the table.
    case 91: flag(m_bUpdateFromComponents); break;
    case 92: number(m_nDisplayStockLevel); break;
    case 93: flag(m_bLogStock); break;
    case 94: return m_sUpdateDate;
    case 95: return m_sComponentID;
    case 96: return m_sComponentQty;
    case 97: flag(m_bComponentsOnOrder); break;
    case 98: number(m_nID); break;
    case 99: return m_sHarmonCode;
    // Indices 100 to 105 describe the mapping. Without the map columns, or for a product without a
    // mapping, they give "-1", "0", an empty text, "0" and two empty texts.
    case 100: number(m_nMapConnectID); break;
    case 101: number(m_nMapSellingPlatform); break;
    case 102: return m_sMapName;
    case 103: number(m_nMapID); break;
    case 104: return m_sMapSKU;
    case 105: return m_sMapItem;
    // An index outside 0 to 105 leaves t empty, so an unknown field looks like an empty one and
    // raises no error.
    default: break;
    }
    return t;
}
