// The order selection of one rule.
#include "orderprocessor/OrdersSet.h"

const char* const kRuleSelectionSource =
    "TCustomValues RIGHT JOIN (TCustomer AS Delivery RIGHT JOIN (TCustomer AS Invoice RIGHT JOIN (TOrderLine RIGHT "
    "JOIN TOrder ON TOrderLine.nOrderSeq = TOrder.nOrderSeq) ON Invoice.nCustSeq = TOrder.nInvoiceSeq) ON "
    "Delivery.nCustSeq = TOrder.nDeliverySeq) ON TCustomValues.nOrderSeq = TOrder.nOrderSeq";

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
