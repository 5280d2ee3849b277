// COsCommerceOptions: the three "\OsCommerce" settings of an import type, written on OK only.
#include "import/ui/OsCommerceOptionsDlg.h"

#include "core/ErrorReport.h"
#include "core/ui/TypeOptionsDialog.h"
#include "import/ui/OsCommerceOptionsResources.h"

COsCommerceOptions::COsCommerceOptions(long importTypeId, CWnd* parent)
    : CDialog(IDD_OSCOMMERCE_OPTIONS, parent), m_nTypeId(importTypeId) {
    RegisterOsCommerceOptionsResources();
    m_settings.Load(importTypeId);
}

void COsCommerceOptions::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OSC_PAID_STATUS, m_paidStatus);
    DDX_Control(dx, IDC_OSC_TAX_MODEL, m_taxModel);
}

BOOL COsCommerceOptions::OnInitDialog() {
    CDialog::OnInitDialog();
    try {
        g_nErrorCode = 115201;
        SetImportTypeOptionsCaption(*this, 8);
        m_paidStatus.SetWindowText(m_settings.strPaidStatus);
        for (const char* model :
             {"Totals are Tax inclusive", "Values are Tax exclusive", "Totals are Tax inclusive, Items Tax exclusive"})
            m_taxModel.AddString(model);
        m_taxModel.SetCurSel(m_settings.nTaxModel >= 0 && m_settings.nTaxModel <= 2 ? m_settings.nTaxModel : 0);
        CheckRadioButton(IDC_OSC_DATE_DMY, IDC_OSC_DATE_YMD,
                         m_settings.nDateFormat != 0 ? IDC_OSC_DATE_YMD : IDC_OSC_DATE_DMY);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void COsCommerceOptions::OnOK() {
    try {
        g_nErrorCode = 115202;
        m_paidStatus.GetWindowText(m_settings.strPaidStatus);
        const int model = m_taxModel.GetCurSel();
        m_settings.nTaxModel = model < 0 ? 0 : model;
        m_settings.nDateFormat = IsDlgButtonChecked(IDC_OSC_DATE_YMD) == BST_CHECKED ? 1 : 0;
        m_settings.Save(m_nTypeId);
    } catch (...) {
        ReportCurrentException();
    }
    CDialog::OnOK();
}
