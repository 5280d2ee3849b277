// The company texts of TCompany: read and written through CCompanyRS.
#include "database/CompanyDetails.h"

#include "core/ErrorReport.h"
#include "database/recordsets/CompanyRecordsets.h"

namespace {

// Pairs each company text with its recordset column through member pointers, so that Load and Save
// copy all of them with one loop over the same table. A text added to the table is thereby both
// read and written.
struct CompanyColumn {
    CString CCompanyValues::*value;
    CString CCompanyRS::*column;
};

// The order matters as well: At uses the position in this table as its index, so inserting or
// moving a line changes what existing indexes mean.
const CompanyColumn kColumns[] = {
    {&CCompanyValues::sSellerID, &CCompanyRS::m_sSellerID},
    {&CCompanyValues::sCompany, &CCompanyRS::m_sCompany},
    {&CCompanyValues::sContactName, &CCompanyRS::m_sContactName},
    {&CCompanyValues::sPhone, &CCompanyRS::m_sPhone},
    {&CCompanyValues::sFax, &CCompanyRS::m_sFax},
    {&CCompanyValues::sEmail, &CCompanyRS::m_sEmail},
    {&CCompanyValues::sWebsite, &CCompanyRS::m_sWebsite},
    {&CCompanyValues::sVat, &CCompanyRS::m_sVat},
    {&CCompanyValues::sReg, &CCompanyRS::m_sReg},
    {&CCompanyValues::sAddress1, &CCompanyRS::m_sAddress1},
    {&CCompanyValues::sAddress2, &CCompanyRS::m_sAddress2},
    {&CCompanyValues::sAddress3, &CCompanyRS::m_sAddress3},
    {&CCompanyValues::sAddress4, &CCompanyRS::m_sAddress4},
    {&CCompanyValues::sCounty, &CCompanyRS::m_sCounty},
    {&CCompanyValues::sPostcode, &CCompanyRS::m_sPostcode},
    {&CCompanyValues::sCountry, &CCompanyRS::m_sCountry},
};

}  // namespace

// The index runs from 0 (sSellerID) to 15 (sCountry) and is not checked, so the caller must keep
// within it.
CString& CCompanyValues::At(int index) { return this->*kColumns[index].value; }

// False means that the table could not be opened, has no row or raised an exception. Without a row
// the texts keep their previous values.
bool CCompanyValues::Load(CDatabase* database) {
    try {
        CCompanyRS rs(database, false);
        if (!rs.Open()) return false;
        const bool found = !rs.IsAtEnd();
        if (found)
            for (const CompanyColumn& c : kColumns) this->*c.value = rs.*c.column;
        rs.Close();
        return found;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

bool CCompanyValues::Save() const {
    try {
        CCompanyRS rs(nullptr, true);
        if (!rs.Open()) return false;
        // The first save adds the row and later ones change it. AddNew or Edit must come before
        // the columns are assigned, because Update writes what was set after them.
        if (rs.IsAtEnd()) rs.AddNew();
        else rs.Edit();
        for (const CompanyColumn& c : kColumns) rs.*c.column = this->*c.value;
        const bool written = rs.Update() != FALSE;
        rs.Close();
        return written;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
