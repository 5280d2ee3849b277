// The recordset over the mailing-list printing work table: bound columns, named as the table makes them.
#include "database/recordsets/MailingRecordsets.h"

// Binds the nine columns of the mailing-list printing work table to members. It opens as a
// dynaset, so changes that others make to the rows it holds can show when a row is fetched again,
// which a snapshot wouldn't give. The field count must match the RFX calls, and the bracketed
// names must match the table's columns.
CTempPrintingWorkerSet::CTempPrintingWorkerSet(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 9;
    m_nDefaultType = dynaset;
}

CString CTempPrintingWorkerSet::GetDefaultSQL() { return "[VN_ML_TEMP_PRINTING_TABLE]"; }

void CTempPrintingWorkerSet::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(fx, "[Name]", m_sName);
    RFX_Text(fx, "[AddressLine1]", m_sAddress1);
    RFX_Text(fx, "[AddressLine2]", m_sAddress2);
    RFX_Text(fx, "[AddressLine3]", m_sAddress3);
    RFX_Text(fx, "[AddressLine4]", m_sAddress4);
    RFX_Text(fx, "[PostalCode]", m_sPostalCode);
    RFX_Text(fx, "[AddressCountry]", m_sAddressCountry);
    RFX_Text(fx, "[Company]", m_sCompany);
    RFX_Long(fx, "[nOrderID]", m_nOrderID);
}
