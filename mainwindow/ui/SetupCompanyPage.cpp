// CInterior1: the Quick Setup Wizard's company page.
#include "mainwindow/ui/SetupCompanyPage.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "mainwindow/ui/SetupPagesResources.h"
#include "resources/tvlo/SetupPagesResource.h"
#include "resources/tvlo/SetupWizardResource.h"

namespace {

struct CompanyField {
    int edit;
    int hint;
    CString CCompanyValues::*value;
};

const CompanyField kFields[16] = {
    {IDC_WC_SELLER_ID, IDC_WC_HINT_SELLER_ID, &CCompanyValues::sSellerID},
    {IDC_WC_COMPANY, IDC_WC_HINT_COMPANY, &CCompanyValues::sCompany},
    {IDC_WC_CONTACT, IDC_WC_HINT_CONTACT, &CCompanyValues::sContactName},
    {IDC_WC_PHONE, IDC_WC_HINT_PHONE, &CCompanyValues::sPhone},
    {IDC_WC_FAX, IDC_WC_HINT_FAX, &CCompanyValues::sFax},
    {IDC_WC_EMAIL, IDC_WC_HINT_EMAIL, &CCompanyValues::sEmail},
    {IDC_WC_WEBSITE, IDC_WC_HINT_WEBSITE, &CCompanyValues::sWebsite},
    {IDC_WC_VAT, IDC_WC_HINT_VAT, &CCompanyValues::sVat},
    {IDC_WC_REG, IDC_WC_HINT_REG, &CCompanyValues::sReg},
    {IDC_WC_ADDRESS1, IDC_WC_HINT_ADDRESS1, &CCompanyValues::sAddress1},
    {IDC_WC_ADDRESS2, IDC_WC_HINT_ADDRESS2, &CCompanyValues::sAddress2},
    {IDC_WC_ADDRESS3, IDC_WC_HINT_ADDRESS3, &CCompanyValues::sAddress3},
    {IDC_WC_ADDRESS4, IDC_WC_HINT_ADDRESS4, &CCompanyValues::sAddress4},
    {IDC_WC_COUNTY, IDC_WC_HINT_COUNTY, &CCompanyValues::sCounty},
    {IDC_WC_POSTCODE, IDC_WC_HINT_POSTCODE, &CCompanyValues::sPostcode},
    {IDC_WC_COUNTRY, IDC_WC_HINT_COUNTRY, &CCompanyValues::sCountry},
};

}  // namespace

CInterior1::CInterior1()
    : CSetupWizardPage(IDD_WIZ_COMPANY, PSWIZB_BACK | PSWIZB_NEXT, "Enter your business details",
                       "These details will appear on the invoices and packing lists") {
    RegisterSetupPagesResources();
}

void CInterior1::DoDataExchange(CDataExchange* dx) {
    CSetupWizardPage::DoDataExchange(dx);
    for (const CompanyField& f : kFields) DDX_Text(dx, f.edit, m_company.*f.value);
}

BOOL CInterior1::OnInitDialog() {
    CSetupWizardPage::OnInitDialog();
    LoadCompany();
    return TRUE;
}

BOOL CInterior1::OnKillActive() {
    StoreCompany();
    return CSetupWizardPage::OnKillActive();
}

void CInterior1::LoadCompany() {
    try {
        g_nErrorCode = -17135;
        m_company.Load();
        UpdateData(FALSE);
        for (size_t i = 0; i < std::size(kFields); ++i) {
            m_hints[i].SubclassDlgItem(kFields[i].hint, this);
            m_hints[i].SetItalic(true, true);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CInterior1::StoreCompany() {
    try {
        g_nErrorCode = -17136;
        UpdateData(TRUE);
        m_company.Save();
    } catch (...) {
        ReportCurrentException();
    }
}
