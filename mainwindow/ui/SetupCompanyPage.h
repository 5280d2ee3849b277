// CInterior1: the Quick Setup Wizard's company page (dialog 117), the sixteen texts of
// the site's company row, stored each time the page is left.
#pragma once

#include "core/ui/ColourLabel.h"
#include "database/CompanyDetails.h"
#include "mainwindow/ui/SetupWizardPages.h"

class CInterior1 : public CSetupWizardPage {
public:
    CInterior1();
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Next or Back: the fields into the company row, then the base check.
    BOOL OnKillActive() override;

    void LoadCompany();
    void StoreCompany();

    CCompanyValues m_company;
    CColourLabel m_hints[CCompanyValues::kCount];
};
