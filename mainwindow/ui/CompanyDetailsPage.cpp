// CCompanyDetails: the options sheet's "Company Details" page.
#include "mainwindow/ui/CompanyDetailsPage.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/CompanyDetailsResource.h"
#include "views/OptionsSheetState.h"

namespace {
#include "resources/tvlo/CompanyDetailsDialogs.inc"

// The edits in the order of CCompanyValues::At.
const int kEdits[CCompanyValues::kCount] = {IDC_CD_SELLER_ID, IDC_CD_COMPANY,  IDC_CD_CONTACT,  IDC_CD_PHONE,
                                            IDC_CD_FAX,       IDC_CD_EMAIL,    IDC_CD_WEBSITE,  IDC_CD_VAT,
                                            IDC_CD_REG,       IDC_CD_ADDRESS1, IDC_CD_ADDRESS2, IDC_CD_ADDRESS3,
                                            IDC_CD_ADDRESS4,  IDC_CD_COUNTY,   IDC_CD_POSTCODE, IDC_CD_COUNTRY};
}  // namespace

CCompanyDetails::CCompanyDetails() : CPropertyPage(IDD_COMPANY_DETAILS) {
    RegisterResourceTables(kCompanyDetailsDialogs, std::size(kCompanyDetailsDialogs));
}

void CCompanyDetails::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // Index i ties control kEdits[i] to text At(i) in both directions, so a change of order on one
    // side alone moves texts into the wrong fields; index 7, for example, is the VAT edit.
    for (int i = 0; i < CCompanyValues::kCount; ++i) DDX_Text(dx, kEdits[i], m_company.At(i));
}

BOOL CCompanyDetails::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    LoadFromDatabase(nullptr);
    // The row is loaded after the base call, so this transfer is what brings its texts into the
    // edits.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CCompanyDetails::OnSetActive() {
    g_nOptionsLastActivePage = m_nPageNumber;
    return CPropertyPage::OnSetActive();
}

void CCompanyDetails::OnOK() {
    try {
        UpdateData(TRUE);
        // Save writes m_company, so the edits have to be transferred first. An exception from
        // either call is reported and the base OnOK still runs.
        SaveToDatabase();
    } catch (...) {
        ReportCurrentException();
    }
    CPropertyPage::OnOK();
}

void CCompanyDetails::LoadFromDatabase(CDatabase* database) {
    // Set before the load, so the code is already in place if Load throws.
    g_nErrorCode = -17143;
    m_company.Load(database);
}

void CCompanyDetails::SaveToDatabase() {
    g_nErrorCode = -17144;
    m_company.Save();
}
