// CFormatAddressPage: the "Format Address" options page (dialog 137).
#include "printing/ui/FormatAddressPage.h"

#include "printing/ui/FormatAddressResources.h"
#include "printing/ui/FormatExceptionsDlg.h"
#include "views/OptionsSheetState.h"

namespace {

using R = CFormatAddressRules;

// The four boxes of each field: delivery UPPERCASE, delivery Capitalize, invoice UPPERCASE, invoice Capitalize.
const UINT kBoxes[R::kFieldCount][4] = {
    {IDC_FA_BUYERID_DEL_UPPER, IDC_FA_BUYERID_DEL_CAP, IDC_FA_BUYERID_INV_UPPER, IDC_FA_BUYERID_INV_CAP},
    {IDC_FA_NAME_DEL_UPPER, IDC_FA_NAME_DEL_CAP, IDC_FA_NAME_INV_UPPER, IDC_FA_NAME_INV_CAP},
    {IDC_FA_COMPANY_DEL_UPPER, IDC_FA_COMPANY_DEL_CAP, IDC_FA_COMPANY_INV_UPPER, IDC_FA_COMPANY_INV_CAP},
    {IDC_FA_ADDRESS1_DEL_UPPER, IDC_FA_ADDRESS1_DEL_CAP, IDC_FA_ADDRESS1_INV_UPPER, IDC_FA_ADDRESS1_INV_CAP},
    {IDC_FA_ADDRESS2_DEL_UPPER, IDC_FA_ADDRESS2_DEL_CAP, IDC_FA_ADDRESS2_INV_UPPER, IDC_FA_ADDRESS2_INV_CAP},
    {IDC_FA_ADDRESS3_DEL_UPPER, IDC_FA_ADDRESS3_DEL_CAP, IDC_FA_ADDRESS3_INV_UPPER, IDC_FA_ADDRESS3_INV_CAP},
    {IDC_FA_ADDRESS4_DEL_UPPER, IDC_FA_ADDRESS4_DEL_CAP, IDC_FA_ADDRESS4_INV_UPPER, IDC_FA_ADDRESS4_INV_CAP},
    {IDC_FA_COUNTY_DEL_UPPER, IDC_FA_COUNTY_DEL_CAP, IDC_FA_COUNTY_INV_UPPER, IDC_FA_COUNTY_INV_CAP},
    {IDC_FA_POSTCODE_DEL_UPPER, IDC_FA_POSTCODE_DEL_CAP, IDC_FA_POSTCODE_INV_UPPER, IDC_FA_POSTCODE_INV_CAP},
    {IDC_FA_COUNTRY_DEL_UPPER, IDC_FA_COUNTRY_DEL_CAP, IDC_FA_COUNTRY_INV_UPPER, IDC_FA_COUNTRY_INV_CAP},
};

}  // namespace

// Clicks on the style boxes arrive through one ID range and share OnFlagClicked, which looks the
// ID up in kBoxes to learn the field and the style.
BEGIN_MESSAGE_MAP(CFormatAddressPage, CPropertyPage)
ON_BN_CLICKED(IDC_FA_EXCEPTIONS, OnExceptions)
ON_COMMAND_RANGE(IDC_FA_BUYERID_DEL_UPPER, IDC_FA_ADDRESS1_INV_CAP, OnFlagClicked)
END_MESSAGE_MAP()

CFormatAddressPage::CFormatAddressPage() : CPropertyPage(IDD_FORMAT_ADDRESS) { RegisterFormatAddressResources(); }

BOOL CFormatAddressPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    UpdateData(TRUE);
    // Stored settings may have both styles ticked for one field. The boxes are read into m_rules,
    // the conflict is settled there, and the result is shown again.
    m_rules.ResolveBothTicked();
    UpdateData(FALSE);
    return TRUE;
}

// Carries the ticks between the boxes and m_rules, in the direction dx gives. Index k is 0 for
// delivery and 1 for invoice, and picks a pair of columns in kBoxes: for f = 1 and k = 1 these are
// columns 2 and 3, the name's invoice UPPERCASE and Capitalize boxes. The rows of kBoxes must
// therefore stay in the order of the Field enum.
void CFormatAddressPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    for (int f = 0; f < R::kFieldCount; ++f)
        for (int k = 0; k < 2; ++k) {
            DDX_Check(dx, static_cast<int>(kBoxes[f][2 * k]), m_rules.m_styles[k][f].uppercase);
            DDX_Check(dx, static_cast<int>(kBoxes[f][2 * k + 1]), m_rules.m_styles[k][f].capitalize);
        }
    DDX_Check(dx, IDC_FA_INCLUDE_ALL_DETAILS, m_rules.m_bIncludeAllDetails);
    DDX_Check(dx, IDC_FA_INCLUDE_CR_DETAILS, m_rules.m_bIncludeCRDetails);
}

void CFormatAddressPage::OnOK() {
    // This writes m_rules and does not read the controls, so the ticks must have been exchanged
    // into it beforehand.
    SaveSettings();
    CPropertyPage::OnOK();
}

BOOL CFormatAddressPage::OnSetActive() {
    // The number comes from whoever builds the sheet; a page that was given none records 0.
    g_nOptionsLastActivePage = m_nPageNumber;
    return CPropertyPage::OnSetActive();
}

void CFormatAddressPage::OnFlagClicked(UINT id) {
    for (int f = 0; f < R::kFieldCount; ++f)
        for (int box = 0; box < 4; ++box) {
            if (kBoxes[f][box] != id) continue;
            // The rules must see the new tick before they react to it, and the boxes must be
            // refreshed afterwards to show any tick the rules changed. For the name's invoice
            // Capitalize box, f is 1 and box is 3: 3 is not below 2, so invoice, and odd, so
            // Capitalize. An ID that is not in the table changes nothing.
            UpdateData(TRUE);
            R::Kind kind = box < 2 ? R::kDelivery : R::kInvoice;
            if (box % 2 == 0) m_rules.OnUppercaseClicked(kind, static_cast<R::Field>(f));
            else m_rules.OnCapitalizeClicked(kind, static_cast<R::Field>(f));
            UpdateData(FALSE);
            return;
        }
}

void CFormatAddressPage::OnExceptions() {
    // The dialog edits the arrays inside m_rules directly, so its OK changes the page's rules in
    // memory; storing them is left to SaveSettings.
    CFormatExceptionsDlg dlg(&m_rules.m_partExceptions, &m_rules.m_wholeExceptions, this);
    dlg.DoModal();
}
