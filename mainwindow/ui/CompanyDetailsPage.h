// CCompanyDetails: the options sheet's "Company Details" page (dialog 192), the sixteen
// texts of the site's company row with the placeholder each prints as.
#pragma once

#include "database/CompanyDetails.h"
#include "platform/ui/PropertyPage.h"

class CDatabase;

class CCompanyDetails : public CPropertyPage {
public:
    CCompanyDetails();
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // The sheet's OK, for a page that was shown: the texts into the company row.
    void OnOK() override;

    // The company row of the database (none: the current site's); a site without one leaves the texts.
    void LoadFromDatabase(CDatabase* database);
    void SaveToDatabase();

    CCompanyValues m_company;
    // The page's place in the options sheet, set by the main window.
    int m_nPageNumber = 0;
};
