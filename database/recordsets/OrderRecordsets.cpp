// The recordsets over the order tables: bound columns and statements.
#include "database/recordsets/OrderRecordsets.h"

#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "core/ProductGeneration.h"

namespace {
// The fifty custom value columns C1 to C50 (their names made once: each row's exchange uses them).
void RFX_CustomValues(CFieldExchange* fx, CString* values) {
    // Built on the first call and kept for the process: the list holds "[C1]" to "[C50]". The
    // initialisation of a local static runs once, even when threads arrive together.
    static const std::vector<CString> names = [] {
        std::vector<CString> list;
        for (int i = 1; i <= 50; ++i) list.push_back("[C" + CString(std::to_string(i).c_str()) + "]");
        return list;
    }();
    // The array index is one less than the column number: values[0] takes C1 and values[49] takes
    // C50. The caller must pass an array of at least 50 strings.
    for (int i = 0; i < 50; ++i) RFX_Text(fx, names[static_cast<size_t>(i)], values[i]);
}
}  // namespace

// The 172 fields are 17 for the invoice customer, 17 for the delivery customer, 50 custom values
// and 88 order and line columns. A binding added to or removed from DoFieldExchange has to change
// this number too.
CAllData::CAllData(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 172;
    m_nDefaultType = snapshot;
    // Has the moves fill the members from the bound list, so DoFieldExchange may hold nothing but
    // bindings: code there that depends on the current row would not run for each row.
    m_bPlainFieldExchange = true;
}

// Chooses between two joins of the same tables, both giving a row per order line: an order with
// three lines comes back three times, with its totals repeated. TCustomer is joined twice, as
// Invoice and as Delivery, because an order points to two customer rows.
CString CAllData::GetDefaultSQL() {
    // Every order, its line, customer and custom value rows joined to it (left joins, so the
    // engines look each one up by its index).
    if (m_bOuterJoin)
        return "(((TOrder LEFT JOIN TOrderLine ON TOrderLine.nOrderSeq = TOrder.nOrderSeq) LEFT JOIN TCustomer AS "
               "Invoice ON Invoice.nCustSeq = TOrder.nInvoiceSeq) LEFT JOIN TCustomer AS Delivery ON "
               "Delivery.nCustSeq = TOrder.nDeliverySeq) LEFT JOIN TCustomValues ON TCustomValues.nOrderSeq = "
               "TOrder.nOrderSeq";
    // The inner joins drop an order that has no line, or whose invoice or delivery customer row is
    // missing. The RIGHT JOIN still keeps orders without custom values, whose C columns are then
    // null.
    return "TCustomValues RIGHT JOIN (TCustomer AS Delivery INNER JOIN (TCustomer AS Invoice INNER JOIN (TOrderLine "
           "INNER JOIN "
           "TOrder ON TOrderLine.nOrderSeq = TOrder.nOrderSeq) ON Invoice.nCustSeq = TOrder.nInvoiceSeq) ON "
           "Delivery.nCustSeq = "
           "TOrder.nDeliverySeq) ON TCustomValues.nOrderSeq = TOrder.nOrderSeq";
}

// Bindings only: the moves fill the members from the bound list (m_bPlainFieldExchange).
void CAllData::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // The prefix is the alias given in GetDefaultSQL. Both customer rows have the same column
    // names, so a bare [sName] would be ambiguous, and renaming an alias means changing all 17
    // bindings that use it.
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
    // The same 17 columns as for Invoice, in the same order, from the second join of TCustomer.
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
    // Stands for 50 bindings in one call, which matters when counting the fields for the
    // constructor.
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
    // Notes can be long, so the limit is given explicitly; COrderMemo binds the same column with
    // the same 20000.
    RFX_Text(fx, "[mNotes]", m_mNotes, 20000);
    RFX_Text(fx, "[sListedOn]", m_sListedOn);
    RFX_Text(fx, "[sPostalService]", m_sPostalService);
    RFX_Text(fx, "[sTransactionID]", m_sTransactionID);
    RFX_Text(fx, "[sOrderID]", m_sOrderID);
    RFX_Text(fx, "[TOrderLine].[sOrigOrderID]", m_sOrigOrderID);
    RFX_Text(fx, "[sCurrency]", m_sCurrency);
    RFX_Text(fx, "[sShippingInstructions]", m_sShippingInstructions);
    // The order's own VAT number, next to those of the two customer rows bound above; the table
    // prefix keeps the three apart.
    RFX_Text(fx, "[TOrder].[sVATNumber]", m_sOrderVATNumber);
    RFX_Long(fx, "[nColourSeq]", m_nColourSeq);
    RFX_Text(fx, "[sPaypalID]", m_sPaypalID);
    RFX_Text(fx, "[sPurchaseOrderNum]", m_sPurchaseOrderNum);
    // Both TOrder and TOrderLine have a dWeight. This is the order's, and the line's goes to
    // m_dLineWeight further down.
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
    // A double despite the n in its name, so it needs RFX_Double; RFX_Long would lose the
    // fraction.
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
    RFX_Double(fx, "[TOrderLine].[dWeight]", m_dLineWeight);
    RFX_Long(fx, "[nShipped]", m_nShipped);
    // Taken from TOrder, not from the line or the custom values: with the left joins those rows
    // can be missing and their nOrderSeq null, while the order's is there in every row.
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
    // Tells apart the rows of one order. With the left joins it is null, like the other TOrderLine
    // columns, for an order without lines.
    RFX_Long(fx, "[TOrderLine].[nOrderLineSeq]", m_nOrderLineSeq);
    RFX_Double(fx, "[TOrderLine].[dPCostPrice]", m_dPCostPrice);
}

// A light view of TOrder for code that needs only an order's source, numbers, tracking and shipped
// status. The six fields match the six bindings below. It has no nOrderSeq, so a row can't be tied
// to its lines through it.
COrderData::COrderData(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 6;
    m_nDefaultType = snapshot;
}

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

// The order lines by themselves: 24 fields, one for each binding below. Only one table is read, so
// the column names need no prefix.
COrderItemRec::COrderItemRec(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 24;
    m_nDefaultType = snapshot;
}

CString COrderItemRec::GetDefaultSQL() { return "[TOrderLine]"; }

void COrderItemRec::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(fx, "[sItemID]", m_sItemID);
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
    // The key of the order that the line belongs to; nOrderLineSeq, bound next, identifies the
    // line itself.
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

// The 56 fields match the bindings below, which mix columns of the order and of its line.
COrderLineDetail::COrderLineDetail(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 56;
    m_nDefaultType = snapshot;
}

// Names two tables without a join condition. Whoever opens the recordset has to relate them by
// nOrderSeq in the filter or statement, or every order is paired with every line: 10 orders and 30
// lines would give 300 rows.
CString COrderLineDetail::GetDefaultSQL() { return "[TOrder],[TOrderLine]"; }

void COrderLineDetail::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    // The prefix is needed because both tables have an nOrderSeq. Columns found in only one of
    // them can go without.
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
    // From here the order's totals are mixed with line values such as dPrice and dTotal. They
    // repeat in each line's row, so adding them up over the rows would count an order once per
    // line.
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
    // The order's weight; the line has a dWeight as well, which this recordset doesn't bind.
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
    // This column and the two after it get 2048 characters, the same limit as in CAllData, so a
    // value reads alike through either recordset.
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

// The catch covers only the body: an exception from the base class constructor still reaches the
// caller. One caught here is reported and the object counts as constructed.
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
    // Bound as text, while the other order recordsets here bind nOrderSeq as a long, so it has to
    // be converted before it is compared with theirs.
    RFX_Text(fx, "[nOrderSeq]", m_nOrderSeq);
}

// The 51 fields are the order key and the 50 custom value columns.
CZVCustom::CZVCustom(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 51;
    m_nDefaultType = snapshot;
}

CString CZVCustom::GetDefaultSQL() { return "TCustomValues"; }

void CZVCustom::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(fx, "[nOrderSeq]", m_nOrderSeq);
    // Uses the same helper as CAllData, so a given index means the same column in both.
    RFX_CustomValues(fx, m_C);
}

// An order's key and sales number with the keys of its two customer rows, which match nCustSeq in
// TCustomer. The four fields match the bindings below.
CPelloriRS::CPelloriRS(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 4;
    m_nDefaultType = snapshot;
}

CString CPelloriRS::GetDefaultSQL() { return "[TOrder]"; }

void CPelloriRS::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(fx, "[TOrder].[nOrderSeq]", m_nOrderSeq);
    RFX_Text(fx, "[TOrder].[sSalesNum]", m_sSalesNum);
    RFX_Long(fx, "[TOrder].[nInvoiceSeq]", m_nInvoiceSeq);
    RFX_Long(fx, "[TOrder].[nDeliverySeq]", m_nDeliverySeq);
}

// Three columns of TOrder: the key, the state and the order id.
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

// The columns of CPelloriSet plus the sales source and the connection id, five in all. The two are
// separate classes, so a change to the shared columns has to be made in both.
CPelloriSet2::CPelloriSet2(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 5;
    m_nDefaultType = snapshot;
}

CString CPelloriSet2::GetDefaultSQL() { return "[TOrder]"; }

void CPelloriSet2::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(fx, "[nOrderSeq]", m_nOrderSeq);
    RFX_Long(fx, "[nState]", m_nState);
    RFX_Text(fx, "[sOrderID]", m_sOrderID);
    RFX_Text(fx, "[sSalesSource]", m_sSalesSource);
    RFX_Long(fx, "[nConnectID]", m_nConnectID);
}

// The count of 4 has to hold for both branches of DoFieldExchange, as it is set once whatever the
// table.
COrderColours::COrderColours(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 4;
    m_nDefaultType = snapshot;
}

// The table depends on the running product: [TColour] when IsSellerDeckBefore20 is false, else
// VN_OrderColor for a generation below 7 and [OrderColor] from 7 on. DoFieldExchange makes the
// same first test and must agree with it, since the tables name their columns differently.
CString COrderColours::GetDefaultSQL() {
    if (!IsSellerDeckBefore20()) return "[TColour]";
    return GetProductGeneration() < 7 ? "VN_OrderColor" : "[OrderColor]";
}

void COrderColours::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    if (!IsSellerDeckBefore20()) {
        RFX_Long(fx, "[nColourSeq]", m_nColourSeq);
        RFX_Long(fx, "[nRGB]", m_nRGB);
        // The column sName fills both m_sStatus and m_sName in this branch, so code that reads the
        // status finds a text with either table. It also keeps the number of bindings at four.
        RFX_Text(fx, "[sName]", m_sStatus);
        RFX_Text(fx, "[sName]", m_sName);
    } else {
        // The key is called nID in these tables but goes into the same member, so callers needn't
        // know which table was read.
        RFX_Long(fx, "[nID]", m_nColourSeq);
        RFX_Long(fx, "[nRGB]", m_nRGB);
        RFX_Text(fx, "[sStatus]", m_sStatus);
        RFX_Text(fx, "[sName]", m_sName);
    }
}
