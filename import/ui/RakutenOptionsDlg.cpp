// CRakutenOptions: the seven Rakuten settings of an import type, with the
// enabling rule of the tax and status controls; written on OK only.
#include "import/ui/RakutenOptionsDlg.h"

#include "core/ErrorReport.h"
#include "core/ui/TypeOptionsDialog.h"
#include "import/ui/RakutenOptionsResources.h"

BEGIN_MESSAGE_MAP(CRakutenOptions, CDialog)
ON_BN_CLICKED(IDC_RAK_SPLIT_TAX, OnSplitTax)
ON_BN_CLICKED(IDC_RAK_DONT_SPLIT, OnDontSplitTax)
ON_BN_CLICKED(IDC_RAK_STATUS_FILTER, OnStatusFilterClicked)
END_MESSAGE_MAP()

CRakutenOptions::CRakutenOptions(bool taxSplitEnabled, long importTypeId, CWnd* parent)
    : CDialog(IDD_RAKUTEN_OPTIONS, parent), m_bTaxSplitEnabled(taxSplitEnabled), m_nTypeId(importTypeId) {
    RegisterRakutenOptionsResources();
    m_settings.Load(importTypeId);
}

void CRakutenOptions::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RAK_STATUS_NOTE, m_note);
}

BOOL CRakutenOptions::OnInitDialog() {
    CDialog::OnInitDialog();
    try {
        g_nErrorCode = 115301;
        SetImportTypeOptionsCaption(*this, 4);
        m_note.SetBackgroundColour(RGB(255, 255, 151), true);
        CheckDlgButton(IDC_RAK_CONVERT_GBP, m_settings.bConvertToGbp ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_RAK_DONT_SPLIT, m_settings.bDontSplitVat ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_RAK_SPLIT_TAX, m_settings.bSplitVat ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_RAK_STATUS_FILTER, m_settings.bStatusOverride ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(IDC_RAK_DONT_SPLIT_LOCATIONS, m_settings.strDontSplitLocations);
        SetDlgItemText(IDC_RAK_VAT_COUNTRIES, m_settings.strVatCountryCodes);
        SetDlgItemText(IDC_RAK_STATUSES, m_settings.strStatus);
        ApplyEnabling();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CRakutenOptions::ApplyEnabling() {
    auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
    };
    enable(IDC_RAK_SPLIT_TAX, m_bTaxSplitEnabled);
    enable(IDC_RAK_DONT_SPLIT, m_bTaxSplitEnabled);
    enable(IDC_RAK_VAT_COUNTRIES, m_bTaxSplitEnabled && checked(IDC_RAK_SPLIT_TAX));
    enable(IDC_RAK_DONT_SPLIT_LOCATIONS, m_bTaxSplitEnabled && checked(IDC_RAK_DONT_SPLIT));
    enable(IDC_RAK_STATUS_NOTE, checked(IDC_RAK_STATUS_FILTER));
    enable(IDC_RAK_STATUSES, checked(IDC_RAK_STATUS_FILTER));
}

void CRakutenOptions::OnOK() {
    try {
        g_nErrorCode = 115302;
        auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
        m_settings.bConvertToGbp = checked(IDC_RAK_CONVERT_GBP);
        m_settings.bDontSplitVat = checked(IDC_RAK_DONT_SPLIT);
        m_settings.bSplitVat = checked(IDC_RAK_SPLIT_TAX);
        m_settings.bStatusOverride = checked(IDC_RAK_STATUS_FILTER);
        m_settings.strDontSplitLocations = GetDlgItemTextString(IDC_RAK_DONT_SPLIT_LOCATIONS);
        m_settings.strVatCountryCodes = GetDlgItemTextString(IDC_RAK_VAT_COUNTRIES);
        m_settings.strStatus = GetDlgItemTextString(IDC_RAK_STATUSES);
        m_settings.Save(m_nTypeId);
    } catch (...) {
        ReportCurrentException();
    }
    CDialog::OnOK();
}
