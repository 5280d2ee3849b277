// The tax-split group the shops' options dialogs share: "&Split out TAX for
// the following countries:" (1561) with its list (1562) and "&Don't split out
// ... " (1563) with its places (1564).
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Wnd.h"

struct CTaxSplitSettings;

enum {
    IDC_TAX_SPLIT = 1561,
    IDC_TAX_COUNTRIES = 1562,
    IDC_TAX_DONT_SPLIT = 1563,
    IDC_TAX_LOCATIONS = 1564,
};

// The two boxes only when the Import Orders dialog's "Split TAX out at &:" is ticked (allowed); each list only
// while its box is ticked too.
void EnableTaxSplitControls(CWnd& dialog, bool allowed);
// The data exchange of the group's two boxes and two lists with the settings.
void ExchangeTaxSplit(CDataExchange* dx, CTaxSplitSettings& settings);

// The group's template rows for a dialog of the width, from the top (dialog units); 70 high.
#define TVLO_TAX_SPLIT_GROUP_AT(top, width, dontSplitText)                                                     \
    {WC_BUTTON, "Tax handling based on location:", IDC_STATIC, 7, top, width - 14, 70, BS_GROUPBOX},           \
        {WC_BUTTON, "&Split out TAX for the following countries:", IDC_TAX_SPLIT, 14, top + 12, 250,           \
         10,        BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},                                                  \
        {WC_EDIT, "", IDC_TAX_COUNTRIES, 14, top + 24, width - 28, 12, ES_AUTOHSCROLL | WS_TABSTOP},           \
        {WC_BUTTON, dontSplitText, IDC_TAX_DONT_SPLIT, 14, top + 40, 250, 10, BS_AUTOCHECKBOX | WS_TABSTOP}, { \
        WC_EDIT, "", IDC_TAX_LOCATIONS, 14, top + 52, width - 28, 12, ES_AUTOHSCROLL | WS_TABSTOP              \
    }
#define TVLO_TAX_SPLIT_GROUP(width, dontSplitText) TVLO_TAX_SPLIT_GROUP_AT(7, width, dontSplitText)
