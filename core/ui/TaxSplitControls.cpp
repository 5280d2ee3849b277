// The enabling rule and the data exchange of the shops' tax-split group.
#include "core/ui/TaxSplitControls.h"

#include "core/TaxSplitSettings.h"
#include "core/ui/FlagExchange.h"

void EnableTaxSplitControls(CWnd& dialog, bool allowed) {
    auto checked = [&](int id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; };
    auto enable = [&](int id, bool on) {
        if (CWnd* w = dialog.GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
    };
    enable(IDC_TAX_SPLIT, allowed);
    enable(IDC_TAX_DONT_SPLIT, allowed);
    enable(IDC_TAX_COUNTRIES, allowed && checked(IDC_TAX_SPLIT));
    enable(IDC_TAX_LOCATIONS, allowed && checked(IDC_TAX_DONT_SPLIT));
}

void ExchangeTaxSplit(CDataExchange* dx, CTaxSplitSettings& s) {
    DDX_Flag(dx, IDC_TAX_DONT_SPLIT, s.bDontSplitVat);
    DDX_Text(dx, IDC_TAX_LOCATIONS, s.strDontSplitVatLocations);
    DDX_Text(dx, IDC_TAX_COUNTRIES, s.strVatCountryCodes);
    DDX_Flag(dx, IDC_TAX_SPLIT, s.bSplitVat);
}
