// The recordsets over the shop catalog tables: bound columns.
#include "database/recordsets/ShopCatalogRecordsets.h"

// Binds two shop catalog tables, one record class for each, with GetDefaultSQL naming the table
// and DoFieldExchange pairing its columns with members. The field count set in each constructor
// must equal the number of RFX calls, four here and twelve for the payment methods.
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
    // Rows can be read only once from first to last, unlike the snapshot used for the status
    // texts; code that needs to move back must reopen the set or change this type.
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
