// CSubstData: the document join and its bound columns.
#include "database/recordsets/SubstDataRecordset.h"

namespace {

// The custom values joined from the order's side (a LEFT JOIN rather than the
// equal RIGHT JOIN), so SQLite reaches the rows of one order by its indexes
// instead of building the whole join for every query.
const char kJoinWithProduct[] =
    "((TOrderLine INNER JOIN (((TCustomer AS Invoice INNER JOIN TOrder ON Invoice.nCustSeq = TOrder.nInvoiceSeq) "
    "INNER JOIN TCustomer AS Delivery ON TOrder.nDeliverySeq = Delivery.nCustSeq) LEFT JOIN TCustomValues ON "
    "TCustomValues.nOrderSeq = TOrder.nOrderSeq) ON TOrderLine.nOrderSeq = TOrder.nOrderSeq) LEFT JOIN TProductMain "
    "ON TOrderLine.nProductSeq = TProductMain.nID) LEFT JOIN TProductMinor ON TOrderLine.nProductSeq = "
    "TProductMinor.nID";
// The same join without the two product tables. GetDefaultSQL edits either constant by exact text,
// so the wording around the Invoice and Delivery joins must stay the same in both.
const char kJoinWithoutProduct[] =
    " TOrderLine INNER JOIN (((TCustomer AS Invoice INNER JOIN TOrder ON Invoice.nCustSeq = TOrder.nInvoiceSeq) "
    "INNER JOIN TCustomer AS Delivery ON TOrder.nDeliverySeq = Delivery.nCustSeq) LEFT JOIN TCustomValues ON "
    "TCustomValues.nOrderSeq = TOrder.nOrderSeq) ON TOrderLine.nOrderSeq = TOrder.nOrderSeq";

// The fifteen customer columns under one name of TCustomer.
void RFX_Customer(CFieldExchange* fx, const char* alias, CSubstDataCustomer& c) {
    // Pairs a column name with a member pointer, so one table of columns serves both the invoice
    // and the delivery customer.
    struct Column {
        const char* name;
        CString CSubstDataCustomer::*member;
    };
    // The order of these entries is their order in the SELECT list. An entry added here adds two
    // columns to the statement, one per customer, so both field count constants must rise by two.
    static const Column columns[] = {
        {"sName", &CSubstDataCustomer::m_sName},
        {"sTel", &CSubstDataCustomer::m_sTel},
        {"sFax", &CSubstDataCustomer::m_sFax},
        {"sEmail", &CSubstDataCustomer::m_sEmail},
        {"sAddress1", &CSubstDataCustomer::m_sAddress1},
        {"sAddress2", &CSubstDataCustomer::m_sAddress2},
        {"sAddress3", &CSubstDataCustomer::m_sAddress3},
        {"sAddress4", &CSubstDataCustomer::m_sAddress4},
        {"sCounty", &CSubstDataCustomer::m_sCounty},
        {"sPostCode", &CSubstDataCustomer::m_sPostCode},
        {"sCountry", &CSubstDataCustomer::m_sCountry},
        {"sBuyerID", &CSubstDataCustomer::m_sBuyerID},
        {"sCode", &CSubstDataCustomer::m_sCode},
        {"sCompany", &CSubstDataCustomer::m_sCompany},
        {"sVATNumber", &CSubstDataCustomer::m_sVATNumber},
    };
    for (const Column& column : columns) {
        CString name;
        // With the alias "Invoice" the first entry becomes "[Invoice].[sName]". The alias is
        // required, as TCustomer is joined twice and its bare column names would be ambiguous.
        name.Format("[%s].[%s]", alias, column.name);
        RFX_Text(fx, name, c.*column.member);
    }
}

// Numbered columns prefix + n + suffix, n from 1, into the elements of values.
template <class T, size_t N, class Exchange>
void RFX_Numbered(CFieldExchange* fx, const char* prefix, const char* suffix, T (&values)[N], Exchange exchange) {
    // The array's own size N sets how many columns are bound, so resizing a member array also
    // changes the field count.
    for (size_t i = 0; i < N; ++i) {
        CString name;
        // Names count from 1 while the array counts from 0: "[C" and "]" give "[C1]" for values[0]
        // and "[C50]" for values[49]. The cast is there because %d expects an int, not a size_t.
        name.Format("%s%d%s", prefix, static_cast<int>(i + 1), suffix);
        exchange(fx, name, values[i]);
    }
}

}  // namespace

CSubstData::CSubstData(CDatabase* database) : CSiteRecordset(database) {
    // Only a starting value; GetDefaultSQL sets the count again from the switches when the
    // statement is built.
    m_nFields = kFieldsWithProduct;
    m_nDefaultType = snapshot;
}

CString CSubstData::GetDefaultSQL() {
    // Assigned afresh on each call, so the addition below cannot pile up when the record is opened
    // again. The results are 166 or 184, and 168 or 186 with the customer keys.
    m_nFields = m_bProductColumns ? kFieldsWithProduct : kFieldsWithoutProduct;
    CString join = m_bProductColumns ? kJoinWithProduct : kJoinWithoutProduct;
    if (m_bKeepMissingCustomers) {
        m_nFields += 2;
        // Turns the pair round so that TOrder is on the left and its rows survive without an
        // invoice customer. Replace changes nothing when the text is not found, so rewording a
        // join constant would silently leave the inner join in place.
        join.Replace("TCustomer AS Invoice INNER JOIN TOrder ON", "TOrder LEFT JOIN TCustomer AS Invoice ON");
        // Does the same for the delivery customer; here the orders are already on the left, so
        // only the join word changes.
        join.Replace("INNER JOIN TCustomer AS Delivery", "LEFT JOIN TCustomer AS Delivery");
    }
    return join;
}

// The calls run in SELECT order and must add up to m_nFields. Without products that is 30 customer
// columns, 50 custom values, 67 order and line columns, 5 item fields and 14 closing ones, 166 in
// all. Both switches are read again on every pass, so changing one while the set is open would no
// longer fit its statement.
void CSubstData::DoFieldExchange(CFieldExchange* fx) {
    // RFX_Text has an optional length, and default arguments are lost when a function is passed as
    // a value; the lambda gives RFX_Numbered a plain three-argument call.
    auto text = [](CFieldExchange* f, const char* name, CString& value) { RFX_Text(f, name, value); };
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Customer(fx, "Invoice", m_Invoice);
    RFX_Customer(fx, "Delivery", m_Delivery);
    RFX_Numbered(fx, "[C", "]", m_C, text);
    // Columns without a table name work only while a single joined table has that name. Qualify a
    // new column if any other table in the join has it too.
    RFX_Text(fx, "[sSalesSource]", m_sSalesSource);
    RFX_Text(fx, "[sSalesName]", m_sSalesName);
    RFX_Text(fx, "[sSalesNum]", m_sSalesNum);
    RFX_Double(fx, "[dSubTotal]", m_dSubTotal);
    RFX_Double(fx, "[dSubTotalTax]", m_dSubTotalTax);
    RFX_Double(fx, "[dTotalPnP]", m_dTotalPnP);
    RFX_Double(fx, "[dTotalPnPTax]", m_dTotalPnPTax);
    RFX_Double(fx, "[dInsurance]", m_dInsurance);
    RFX_Double(fx, "[dInsuranceTax]", m_dInsuranceTax);
    RFX_Double(fx, "[dGrandTotal]", m_dGrandTotal);
    RFX_Double(fx, "[dTotalPaid]", m_dTotalPaid);
    // Read as a double in spite of its n prefix; binding it as a long would lose any fraction.
    RFX_Double(fx, "[nFees]", m_nFees);
    RFX_Text(fx, "[sPaymentMethod]", m_sPaymentMethod);
    RFX_Long(fx, "[nPaymentStatus]", m_nPaymentStatus);
    RFX_Text(fx, "[sOrderDate]", m_sOrderDate);
    RFX_Text(fx, "[sCheckoutDate]", m_sCheckoutDate);
    RFX_Text(fx, "[sPaymentDate]", m_sPaymentDate);
    RFX_Text(fx, "[sDispatchDate]", m_sDispatchDate);
    RFX_Text(fx, "[sImportDate]", m_sImportDate);
    RFX_Text(fx, "[sInvoiceDate]", m_sInvoiceDate);
    RFX_Text(fx, "[sInvoiceNumber]", m_sInvoiceNumber);
    RFX_Text(fx, "[sFeedbackLeft]", m_sFeedbackLeft);
    RFX_Text(fx, "[sFeedbackReceived]", m_sFeedbackReceived);
    // Passes its own length in place of the default for text columns, as do the item title and
    // some of the tracking columns below.
    RFX_Text(fx, "[mNotes]", m_mNotes, 20000);
    RFX_Text(fx, "[sListedOn]", m_sListedOn);
    RFX_Text(fx, "[sPostalService]", m_sPostalService);
    RFX_Text(fx, "[sTransactionID]", m_sTransactionID);
    RFX_Text(fx, "[sOrderID]", m_sOrderID);
    RFX_Text(fx, "[TOrder].[sCurrency]", m_sCurrency);
    RFX_Text(fx, "[sShippingInstructions]", m_sShippingInstructions);
    // Both customers have an sVATNumber as well, so the order's own needs its table name and a
    // member name of its own.
    RFX_Text(fx, "[TOrder].[sVATNumber]", m_sOrderVATNumber);
    RFX_Text(fx, "[sPaypalID]", m_sPaypalID);
    RFX_Text(fx, "[sPurchaseOrderNum]", m_sPurchaseOrderNum);
    RFX_Double(fx, "[TOrder].[dWeight]", m_dOrderWeight);
    RFX_Text(fx, "[TOrderLine].[sItemID]", m_sItemID);
    RFX_Text(fx, "[TOrderLine].[sItemTitle]", m_sItemTitle, 1024);
    RFX_Text(fx, "[TOrderLine].[sSKU]", m_sSKU);
    RFX_Text(fx, "[TOrderLine].[sOrigSKU]", m_sOrigSKU);
    RFX_Long(fx, "[TOrderLine].[nQty]", m_nQty);
    RFX_Long(fx, "[TOrderLine].[nOrigQty]", m_nOrigQty);
    RFX_Double(fx, "[TOrderLine].[dPrice]", m_dPrice);
    RFX_Double(fx, "[TOrderLine].[dVAT]", m_dVAT);
    RFX_Double(fx, "[TOrderLine].[dTax]", m_dTax);
    RFX_Double(fx, "[TOrderLine].[dTotal]", m_dTotal);
    RFX_Double(fx, "[TOrderLine].[dWeight]", m_dLineWeight);
    RFX_Long(fx, "[TOrderLine].[nShipped]", m_nShipped);
    RFX_Long(fx, "[TOrder].[nOrderSeq]", m_nOrderSeq);
    RFX_Long(fx, "[TOrderLine].[nOrderLineSeq]", m_nOrderLineSeq);
    RFX_Double(fx, "[TOrderLine].[dPnP]", m_dPnP);
    RFX_Double(fx, "[TOrderLine].[dPnPTax]", m_dPnPTax);
    RFX_Long(fx, "[TOrderLine].[nProductSeq]", m_nProductSeq);
    RFX_Text(fx, "[sCourier]", m_sCourier);
    RFX_Text(fx, "[sTrackingID]", m_sTrackingID);
    RFX_Text(fx, "[sTrackingInfo]", m_sTrackingInfo);
    RFX_Text(fx, "[sCourierAct]", m_sCourierAct);
    RFX_Text(fx, "[sTrackingIDAct]", m_sTrackingIDAct, 2048);
    RFX_Text(fx, "[sTrackingImage]", m_sTrackingImage, 2048);
    RFX_Text(fx, "[sTrackingInfoAct]", m_sTrackingInfoAct, 2048);
    RFX_Text(fx, "[sLabelPrintDate]", m_sLabelPrintDate);
    RFX_Text(fx, "[sLabelCourierDate]", m_sLabelCourierDate);
    RFX_Long(fx, "[TOrder].[nCourier]", m_nCourier);
    RFX_Long(fx, "[TOrder].[nService]", m_nService);
    RFX_Long(fx, "[TOrder].[nLabelStatus]", m_nLabelStatus);
    RFX_Long(fx, "[TOrder].[nOrderType]", m_nOrderType);
    RFX_Long(fx, "[TOrder].[nPackingListStatus]", m_nPackingListStatus);
    RFX_Long(fx, "[TOrder].[nInvoiceStatus]", m_nInvoiceStatus);
    RFX_Text(fx, "[TOrderLine].[sMessage]", m_sMessage);
    // Binds "[TOrderLine].[sItemField1]" to "[TOrderLine].[sItemField5]".
    RFX_Numbered(fx, "[TOrderLine].[sItemField", "]", m_sItemField, text);
    // Must follow the same switch as the join, since these columns name tables that are joined
    // only when it is on. The block adds 18 columns, the difference between 184 and 166.
    if (m_bProductColumns) {
        RFX_Text(fx, "[TProductMain].[sSupplier]", m_sSupplier);
        RFX_Text(fx, "[TProductMain].[sSupplier2]", m_sSupplier2);
        RFX_Text(fx, "[TProductMain].[sSupplier3]", m_sSupplier3);
        RFX_Numbered(fx, "[TProductMinor].[sImage", "]", m_sImage,
                     [](CFieldExchange* f, const char* name, CString& value) { RFX_Text(f, name, value, 2000); });
        // The number falls inside the name here, as in "[TProductMain].[dImage1Scale]", which is
        // why RFX_Numbered takes a suffix. RFX_Double fits the three-argument call and needs no
        // lambda.
        RFX_Numbered(fx, "[TProductMain].[dImage", "Scale]", m_dImageScale, RFX_Double);
        RFX_Text(fx, "[TProductMinor].[sTitle]", m_sProductTitle);
        RFX_Text(fx, "[TProductMain].[sHarmonCode]", m_sHarmonCode);
        RFX_Double(fx, "[TProductMain].[dWidth]", m_dProductWidth);
        RFX_Double(fx, "[TProductMain].[dHeight]", m_dProductHeight);
        RFX_Double(fx, "[TProductMain].[dDepth]", m_dProductDepth);
    }
    // This is column 153 without the product block and column 171 with it.
    RFX_Long(fx, "[nTotalItems]", m_nTotalItems);
    RFX_Long(fx, "[nTotalLines]", m_nTotalLines);
    RFX_Int(fx, "bEmailSent", m_bEmailSent);
    RFX_Int(fx, "bEmailFeedback", m_bEmailFeedback);
    RFX_Int(fx, "bEmailExtra1", m_bEmailExtra1);
    RFX_Int(fx, "bEmailExtra2", m_bEmailExtra2);
    RFX_Long(fx, "[nConnectID]", m_nConnectID);
    // A second column into the same member; it still counts as a field of its own in the totals.
    RFX_Long(fx, "[TOrderLine].[nConnectID2]", m_nConnectID);
    RFX_Double(fx, "[TOrder].[dWidth]", m_dWidth);
    RFX_Double(fx, "[TOrder].[dHeight]", m_dHeight);
    RFX_Double(fx, "[TOrder].[dDepth]", m_dDepth);
    RFX_Text(fx, "[TOrderLine].[sOrigOrderID]", m_sOrigOrderID);
    RFX_Long(fx, "[TOrderLine].[nLineType]", m_nLineType);
    RFX_Double(fx, "[TOrderLine].[dPCostPrice]", m_dPCostPrice);
    // These are the two fields that GetDefaultSQL adds to the count, and they stay last so that
    // the other positions do not move. The keys tell a missing customer row from one whose texts
    // are merely empty.
    if (m_bKeepMissingCustomers) {
        RFX_Long(fx, "[Invoice].[nCustSeq]", m_nInvoiceCustSeq);
        RFX_Long(fx, "[Delivery].[nCustSeq]", m_nDeliveryCustSeq);
    }

    // A line without a product has no product numbers, whatever a join matched.
    if (m_nProductSeq < 1) {
        // Comes after the exchange, which fills both the product number and these values. With
        // m_nProductSeq 0 a width read as 12.5 becomes 0; with 1 it stays 12.5. Only the scales
        // and sizes are cleared: supplier, image, title and code texts stay as they were read.
        for (double& scale : m_dImageScale) scale = 0;
        m_dProductWidth = m_dProductHeight = m_dProductDepth = 0;
    }
}
