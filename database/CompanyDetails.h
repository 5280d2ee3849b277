// CCompanyValues: the sixteen texts of the seller's company row (TCompany) that the
// setup pages edit, read through the shared copy of the row and written back live.
#pragma once

#include "platform/CString.h"

class CDatabase;

struct CCompanyValues {
    CString sSellerID, sCompany, sContactName, sPhone, sFax, sEmail, sWebsite, sVat, sReg, sAddress1, sAddress2,
        sAddress3, sAddress4, sCounty, sPostcode, sCountry;

    // Copies the company row of the database (none: the current site's) in; false, with the values left as they
    // were, when the table could not be read or has no row.
    bool Load(CDatabase* database = nullptr);
    // Writes the texts into the current site's company row, adding the row when there is none; the invoice and
    // product numbers of the row stay. False after the error report when it could not be written.
    bool Save() const;

    // The texts in the order of the members above (seller id first, country last).
    static constexpr int kCount = 16;
    CString& At(int index);
};
