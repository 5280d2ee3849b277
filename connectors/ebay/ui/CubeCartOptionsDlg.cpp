// CCubeCartOptions: the five CubeCart settings of an import type; written on OK only.
#include "connectors/ebay/ui/CubeCartOptionsDlg.h"

#include "connectors/ebay/ui/EbayOptionsResources.h"
#include "core/ui/FlagExchange.h"
#include "core/ui/TaxSplitControls.h"

// Loads the settings in the constructor, so that the first data exchange already has the stored
// values to show. DoDataExchange moves them between m_settings and the controls, and SaveSettings
// stores them under the import type's id.
CCubeCartOptions::CCubeCartOptions(bool taxSplitAllowed, long importTypeId, CWnd* parent)
    : CTaxSplitOptionsDlg(IDD_CUBECART_OPTIONS, {10, 141041, 141042}, taxSplitAllowed, importTypeId, parent) {
    RegisterEbayOptionsResources();
    m_settings.Load(importTypeId);
}

void CCubeCartOptions::DoDataExchange(CDataExchange* dx) {
    CTaxSplitOptionsDlg::DoDataExchange(dx);
    ExchangeTaxSplit(dx, m_settings);
    DDX_Flag(dx, IDC_CCO_QTY_ADJUST, m_settings.bQtyAdjust);
}
