// The enabling rule and the data exchange of the shops' tax-split group.
#include "core/ui/TaxSplitControls.h"

#include "core/TaxSplitSettings.h"
#include "core/ui/DialogItems.h"
#include "core/ui/FlagExchange.h"

void EnableTaxSplitControls(CWnd& dialog, bool allowed) {
    EnableDlgItem(dialog, IDC_TAX_SPLIT, allowed);
    EnableDlgItem(dialog, IDC_TAX_DONT_SPLIT, allowed);
    EnableDlgItem(dialog, IDC_TAX_COUNTRIES, allowed && IsDlgItemTicked(dialog, IDC_TAX_SPLIT));
    EnableDlgItem(dialog, IDC_TAX_LOCATIONS, allowed && IsDlgItemTicked(dialog, IDC_TAX_DONT_SPLIT));
}

void ExchangeTaxSplit(CDataExchange* dx, CTaxSplitSettings& s) {
    DDX_Flag(dx, IDC_TAX_DONT_SPLIT, s.bDontSplitVat);
    DDX_Text(dx, IDC_TAX_LOCATIONS, s.strDontSplitVatLocations);
    DDX_Text(dx, IDC_TAX_COUNTRIES, s.strVatCountryCodes);
    DDX_Flag(dx, IDC_TAX_SPLIT, s.bSplitVat);
}
