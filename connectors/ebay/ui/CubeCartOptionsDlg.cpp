// CCubeCartOptions: the five CubeCart settings of an import type; written on OK only.
#include "connectors/ebay/ui/CubeCartOptionsDlg.h"

#include "connectors/ebay/ui/EbayOptionsResources.h"
#include "core/ErrorReport.h"
#include "core/ui/FlagExchange.h"
#include "core/ui/TaxSplitControls.h"
#include "core/ui/TypeOptionsDialog.h"

BEGIN_MESSAGE_MAP(CCubeCartOptions, CDialog)
ON_BN_CLICKED(IDC_TAX_SPLIT, UpdateControls)
ON_BN_CLICKED(IDC_TAX_DONT_SPLIT, UpdateControls)
END_MESSAGE_MAP()

CCubeCartOptions::CCubeCartOptions(bool taxSplitAllowed, long importTypeId, CWnd* parent)
    : CDialog(IDD_CUBECART_OPTIONS, parent), m_bTaxSplitAllowed(taxSplitAllowed), m_nTypeId(importTypeId) {
    RegisterEbayOptionsResources();
    m_settings.Load(importTypeId);
}

void CCubeCartOptions::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    CCubeCartOptionsSettings& s = m_settings;
    ExchangeTaxSplit(dx, s);
    DDX_Flag(dx, IDC_CCO_QTY_ADJUST, s.bQtyAdjust);
}

BOOL CCubeCartOptions::OnInitDialog() {
    CDialog::OnInitDialog();
    try {
        g_nErrorCode = 141041;
        UpdateControls();
        SetImportTypeOptionsCaption(*this, 10);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CCubeCartOptions::UpdateControls() { EnableTaxSplitControls(*this, m_bTaxSplitAllowed); }

void CCubeCartOptions::OnOK() {
    SaveOptionsOnOK(*this, 141042, [this] { m_settings.Save(m_nTypeId); });
}
