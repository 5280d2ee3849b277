// CInterspireOptions: the four tax-split settings of a Bigcommerce/Interspire
// import type; written on OK only, as entered.
#include "connectors/shopfiles/ui/InterspireOptionsDlg.h"

#include "connectors/shopfiles/ui/ShopFileOptionsResources.h"
#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/ui/TaxSplitControls.h"

BEGIN_MESSAGE_MAP(CInterspireOptions, CDialog)
ON_BN_CLICKED(IDC_TAX_SPLIT, UpdateControls)
ON_BN_CLICKED(IDC_TAX_DONT_SPLIT, UpdateControls)
END_MESSAGE_MAP()

CInterspireOptions::CInterspireOptions(bool optionsEnabled, long importTypeId, CWnd* parent)
    : CDialog(IDD_INTERSPIRE_OPTIONS, parent), m_bOptionsEnabled(optionsEnabled), m_nTypeId(importTypeId) {
    RegisterShopFileOptionsResources();
    m_settings.Load(importTypeId);
}

void CInterspireOptions::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    ExchangeTaxSplit(dx, m_settings);
}

BOOL CInterspireOptions::OnInitDialog() {
    CDialog::OnInitDialog();
    try {
        g_nErrorCode = 161161;
        UpdateControls();
        CString caption;
        caption.Format("%s Options", ReadImportTypes(11, -1, -1).GetString());
        SetWindowText(caption);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CInterspireOptions::UpdateControls() { EnableTaxSplitControls(*this, m_bOptionsEnabled); }

void CInterspireOptions::OnOK() {
    try {
        g_nErrorCode = 161162;
        if (!UpdateData(TRUE)) return;
        m_settings.Save(m_nTypeId);
    } catch (...) {
        ReportCurrentException();
        return;
    }
    EndDialog(IDOK);
}
