// CTVLOAddress: the bound columns of TCustomer and the export values of a row.
#include "database/recordsets/CustomerAddressRecordset.h"

// Binds the columns of TCustomer to members and hands out a row's values by position for the
// customer export. kFieldCount must match the number of RFX calls in DoFieldExchange.
// GetExportValue reads only the members, so a row has to be loaded or filled in first.
CTVLOAddress::CTVLOAddress(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = kFieldCount;
    m_nDefaultType = snapshot;
}

CString CTVLOAddress::GetDefaultSQL() { return "[TCustomer]"; }

void CTVLOAddress::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(fx, "[sAddress1]", m_sAddress1);
    RFX_Text(fx, "[sAddress2]", m_sAddress2);
    RFX_Text(fx, "[sAddress3]", m_sAddress3);
    RFX_Text(fx, "[sAddress4]", m_sAddress4);
    RFX_Text(fx, "[sCounty]", m_sCounty);
    RFX_Text(fx, "[sPostCode]", m_sPostCode);
    RFX_Text(fx, "[sName]", m_sName);
    RFX_Text(fx, "[sCompany]", m_sCompany);
    RFX_Text(fx, "[sCountry]", m_sCountry);
    RFX_Long(fx, "[nCustSeq]", m_nCustSeq);
    RFX_Text(fx, "sTel", m_sTel);
    RFX_Text(fx, "sFax", m_sFax);
    RFX_Text(fx, "sEmail", m_sEmail);
    RFX_Text(fx, "sBuyerID", m_sBuyerID);
    RFX_Text(fx, "sVATNumber", m_sVATNumber);
    RFX_Text(fx, "sCode", m_sCode);
    RFX_Text(fx, "sNotes", m_sNotes, 10000);
    RFX_Bool(fx, "bWholesale", m_bWholesale);
    RFX_Bool(fx, "bIncMailings", m_bIncMailings);
    RFX_Long(fx, "[nType]", m_nType);
    // The same column as m_nCustSeq, bound a second time to a member of its own; both bindings
    // count towards the 22.
    RFX_Long(fx, "[nCustSeq]", m_nCustSeq2);
    RFX_Long(fx, "[nState]", m_nState);
}

// The order of the table is the export layout: 0 gives the name, 8 the post code and 13 the email.
// Moving an entry moves the exported column.
CString CTVLOAddress::GetExportValue(int n) const {
    const CString* texts[] = {&m_sName,      &m_sBuyerID,  &m_sCompany, &m_sAddress1, &m_sAddress2,
                              &m_sAddress3,  &m_sAddress4, &m_sCounty,  &m_sPostCode, &m_sCountry,
                              &m_sVATNumber, &m_sFax,      &m_sTel,     &m_sEmail};
    CString value;
    // The 14 is the size of the table above and the first case below; an entry added there shifts
    // all three.
    if (n >= 0 && n < 14) return *texts[n];
    switch (n) {
    case 14: value.Format("%ld", m_nType); break;
    case 15: return m_sCode;
    case 16: return m_sNotes;
    // Any nonzero BOOL is exported as 1.
    case 17: value.Format("%ld", m_bWholesale ? 1L : 0L); break;
    case 18: value.Format("%ld", m_bIncMailings ? 1L : 0L); break;
    default: break;
    }
    return value;
}
