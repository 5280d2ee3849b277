// The enabling, caption and OK of the tax-split options dialogs.
#include "core/ui/TaxSplitOptionsDlg.h"

#include "core/ErrorReport.h"
#include "core/ui/TaxSplitControls.h"
#include "core/ui/TypeOptionsDialog.h"

BEGIN_MESSAGE_MAP(CTaxSplitOptionsDlg, CDialog)
ON_BN_CLICKED(IDC_TAX_SPLIT, UpdateControls)
ON_BN_CLICKED(IDC_TAX_DONT_SPLIT, UpdateControls)
END_MESSAGE_MAP()

CTaxSplitOptionsDlg::CTaxSplitOptionsDlg(UINT templateId, const Shape& shape, bool taxSplitAllowed, long importTypeId,
                                         CWnd* parent)
    : CDialog(templateId, parent), m_bTaxSplitAllowed(taxSplitAllowed), m_nTypeId(importTypeId), m_shape(shape) {}

BOOL CTaxSplitOptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    try {
        g_nErrorCode = m_shape.nInitErrorCode;
        UpdateControls();
        SetImportTypeOptionsCaption(*this, m_shape.nTypePosition);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CTaxSplitOptionsDlg::UpdateControls() { EnableTaxSplitControls(*this, m_bTaxSplitAllowed); }

void CTaxSplitOptionsDlg::OnOK() {
    SaveOptionsOnOK(*this, m_shape.nOkErrorCode, [this] { SaveSettings(); });
}
