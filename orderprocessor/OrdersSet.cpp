// The order selection of one rule.
#include "orderprocessor/OrdersSet.h"

// Written with LEFT JOINs from the orders outwards: SQLite runs the same RIGHT JOINs by building the orders' side
// first; the rows are the same.
const char* const kRuleSelectionSource =
    "(((TOrder LEFT JOIN TOrderLine ON TOrderLine.nOrderSeq = TOrder.nOrderSeq) LEFT JOIN TCustomer AS Invoice ON "
    "Invoice.nCustSeq = TOrder.nInvoiceSeq) LEFT JOIN TCustomer AS Delivery ON Delivery.nCustSeq = "
    "TOrder.nDeliverySeq) "
    "LEFT JOIN TCustomValues ON TCustomValues.nOrderSeq = TOrder.nOrderSeq";

const char* const kRuleOrderSelectionSource =
    "((TOrder LEFT JOIN TCustomer AS Invoice ON Invoice.nCustSeq = TOrder.nInvoiceSeq) LEFT JOIN TCustomer AS Delivery "
    "ON Delivery.nCustSeq = TOrder.nDeliverySeq) "
    "LEFT JOIN TCustomValues ON TCustomValues.nOrderSeq = TOrder.nOrderSeq";

COrdersSet::COrdersSet(CDatabase* database) : CSiteRecordset(database) { m_nDefaultType = snapshot; }

void COrdersSet::DoFieldExchange(CFieldExchange* fx) {
    const bool lines = m_strSqlText.Find("TOrderLine") >= 0;
    m_nFields = lines ? 4 : 3;
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(fx, "[TOrder].[nOrderSeq]", m_nOrderSeq);
    RFX_Text(fx, "[TOrder].[sOrderID]", m_sOrderID, 255);
    RFX_Text(fx, "[TOrder].[sSalesNum]", m_sSalesNum, 255);
    if (lines) RFX_Long(fx, "[TOrderLine].[nOrderLineSeq]", m_nOrderLineSeq);
}
