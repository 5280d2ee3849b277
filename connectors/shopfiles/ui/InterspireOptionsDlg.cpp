// CInterspireOptions: the four tax-split settings of a Bigcommerce/Interspire
// import type; written on OK only, as entered.
#include "connectors/shopfiles/ui/InterspireOptionsDlg.h"

#include "connectors/shopfiles/ui/ShopFileOptionsResources.h"
#include "core/ui/TaxSplitControls.h"

CInterspireOptions::CInterspireOptions(bool optionsEnabled, long importTypeId, CWnd* parent)
    : CTaxSplitOptionsDlg(IDD_INTERSPIRE_OPTIONS, {11, 161161, 161162}, optionsEnabled, importTypeId, parent) {
    RegisterShopFileOptionsResources();
    m_settings.Load(importTypeId);
}

void CInterspireOptions::DoDataExchange(CDataExchange* dx) {
    CTaxSplitOptionsDlg::DoDataExchange(dx);
    ExchangeTaxSplit(dx, m_settings);
}
