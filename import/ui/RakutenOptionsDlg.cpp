// CRakutenOptions: the seven Rakuten settings of an import type, with the
// enabling rule of the tax and status controls; written on OK only.
#include "import/ui/RakutenOptionsDlg.h"

#include "core/ErrorReport.h"
#include "core/ui/DialogItems.h"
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
    EnableDlgItem(*this, IDC_RAK_SPLIT_TAX, m_bTaxSplitEnabled);
    EnableDlgItem(*this, IDC_RAK_DONT_SPLIT, m_bTaxSplitEnabled);
    EnableDlgItem(*this, IDC_RAK_VAT_COUNTRIES, m_bTaxSplitEnabled && IsDlgItemTicked(*this, IDC_RAK_SPLIT_TAX));
    EnableDlgItem(*this, IDC_RAK_DONT_SPLIT_LOCATIONS,
                  m_bTaxSplitEnabled && IsDlgItemTicked(*this, IDC_RAK_DONT_SPLIT));
    EnableDlgItem(*this, IDC_RAK_STATUS_NOTE, IsDlgItemTicked(*this, IDC_RAK_STATUS_FILTER));
    EnableDlgItem(*this, IDC_RAK_STATUSES, IsDlgItemTicked(*this, IDC_RAK_STATUS_FILTER));
}

void CRakutenOptions::OnOK() {
    try {
        g_nErrorCode = 115302;
        m_settings.bConvertToGbp = IsDlgItemTicked(*this, IDC_RAK_CONVERT_GBP);
        m_settings.bDontSplitVat = IsDlgItemTicked(*this, IDC_RAK_DONT_SPLIT);
        m_settings.bSplitVat = IsDlgItemTicked(*this, IDC_RAK_SPLIT_TAX);
        m_settings.bStatusOverride = IsDlgItemTicked(*this, IDC_RAK_STATUS_FILTER);
        m_settings.strDontSplitLocations = GetDlgItemTextString(IDC_RAK_DONT_SPLIT_LOCATIONS);
        m_settings.strVatCountryCodes = GetDlgItemTextString(IDC_RAK_VAT_COUNTRIES);
        m_settings.strStatus = GetDlgItemTextString(IDC_RAK_STATUSES);
        m_settings.Save(m_nTypeId);
    } catch (...) {
        ReportCurrentException();
    }
    CDialog::OnOK();
}
