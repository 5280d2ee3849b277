// The dialog template of the Rakuten options dialog, in dialog units.
#include "import/ui/RakutenOptionsResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
const DialogControlData kRakutenOptions[] = {
    {WC_BUTTON, "&Convert to Sterling (\xC2\xA3)", IDC_RAK_CONVERT_GBP, 7, 7, 200, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {WC_BUTTON, "&Split out TAX for the following countries:", IDC_RAK_SPLIT_TAX, 7, 24, 306, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {WC_EDIT, "", IDC_RAK_VAT_COUNTRIES, 17, 37, 296, 36, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP},
    {WC_BUTTON, "&Don't split out TAX for the following counties or countries", IDC_RAK_DONT_SPLIT, 7, 80, 306, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {WC_EDIT, "", IDC_RAK_DONT_SPLIT_LOCATIONS, 17, 93, 296, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {WC_BUTTON, "Only import orders with these statuses (separated by a #):", IDC_RAK_STATUS_FILTER, 7, 113, 306, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {WC_EDIT, "", IDC_RAK_STATUSES, 17, 126, 296, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {WC_STATIC, "This option will override the 'On&ly include orders where payment made'", IDC_RAK_STATUS_NOTE, 17, 143,
     296, 10, SS_LEFT},
    {WC_BUTTON, "OK", IDOK, 209, 161, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {WC_BUTTON, "Cancel", IDCANCEL, 263, 161, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplateData kRakutenDialogs[] = {
    {IDD_RAKUTEN_OPTIONS, "Rakuten Options", 320, 182, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kRakutenOptions,
     std::size(kRakutenOptions)},
};
}  // namespace

void RegisterRakutenOptionsResources() { RegisterResourceTables(kRakutenDialogs, std::size(kRakutenDialogs)); }
