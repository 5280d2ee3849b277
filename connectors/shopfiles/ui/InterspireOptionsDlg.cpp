// CInterspireOptions: the four tax-split settings of a Bigcommerce/Interspire
// import type; written on OK only, as entered.
#include "connectors/shopfiles/ui/InterspireOptionsDlg.h"

#include "connectors/shopfiles/ui/ShopFileOptionsResources.h"
#include "core/ErrorReport.h"
#include "core/ui/TaxSplitControls.h"
#include "core/ui/TypeOptionsDialog.h"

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
        SetImportTypeOptionsCaption(*this, 11);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CInterspireOptions::UpdateControls() { EnableTaxSplitControls(*this, m_bOptionsEnabled); }

void CInterspireOptions::OnOK() {
    SaveOptionsOnOK(*this, 161162, [this] { m_settings.Save(m_nTypeId); });
}
