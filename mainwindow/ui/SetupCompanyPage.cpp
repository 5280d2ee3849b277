// CInterior1: the Quick Setup Wizard's company page.
#include "mainwindow/ui/SetupCompanyPage.h"

#include "core/ErrorReport.h"
#include "mainwindow/ui/SetupPagesResources.h"
#include "resources/tvlo/SetupPagesResource.h"
#include "resources/tvlo/SetupWizardResource.h"

namespace {

// The edits and their hints, in the order of CCompanyValues::At.
const int kEdits[CCompanyValues::kCount] = {IDC_WC_SELLER_ID, IDC_WC_COMPANY,  IDC_WC_CONTACT,  IDC_WC_PHONE,
                                            IDC_WC_FAX,       IDC_WC_EMAIL,    IDC_WC_WEBSITE,  IDC_WC_VAT,
                                            IDC_WC_REG,       IDC_WC_ADDRESS1, IDC_WC_ADDRESS2, IDC_WC_ADDRESS3,
                                            IDC_WC_ADDRESS4,  IDC_WC_COUNTY,   IDC_WC_POSTCODE, IDC_WC_COUNTRY};
const int kHints[CCompanyValues::kCount] = {
    IDC_WC_HINT_SELLER_ID, IDC_WC_HINT_COMPANY,  IDC_WC_HINT_CONTACT,  IDC_WC_HINT_PHONE,
    IDC_WC_HINT_FAX,       IDC_WC_HINT_EMAIL,    IDC_WC_HINT_WEBSITE,  IDC_WC_HINT_VAT,
    IDC_WC_HINT_REG,       IDC_WC_HINT_ADDRESS1, IDC_WC_HINT_ADDRESS2, IDC_WC_HINT_ADDRESS3,
    IDC_WC_HINT_ADDRESS4,  IDC_WC_HINT_COUNTY,   IDC_WC_HINT_POSTCODE, IDC_WC_HINT_COUNTRY};

}  // namespace

CInterior1::CInterior1()
    : CSetupWizardPage(IDD_WIZ_COMPANY, PSWIZB_BACK | PSWIZB_NEXT, "Enter your business details",
                       "These details will appear on the invoices and packing lists") {
    RegisterSetupPagesResources();
}

void CInterior1::DoDataExchange(CDataExchange* dx) {
    CSetupWizardPage::DoDataExchange(dx);
    for (int i = 0; i < CCompanyValues::kCount; ++i) DDX_Text(dx, kEdits[i], m_company.At(i));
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
        for (int i = 0; i < CCompanyValues::kCount; ++i) {
            m_hints[i].SubclassDlgItem(kHints[i], this);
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
