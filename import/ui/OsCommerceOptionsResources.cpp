// The dialog template of the osCommerce/CRE Loaded options dialog, in dialog units.
#include "import/ui/OsCommerceOptionsResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
const DialogControlData kOsCommerceOptions[] = {
    {WC_STATIC, "&Order status text that means paid for:", IDC_STATIC, 7, 9, 120, 8, SS_LEFT},
    {WC_EDIT, "", IDC_OSC_PAID_STATUS, 130, 7, 183, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {WC_STATIC, "Order &Calculation Method:", IDC_STATIC, 7, 28, 120, 8, SS_LEFT},
    {WC_COMBOBOX, "", IDC_OSC_TAX_MODEL, 130, 26, 183, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {WC_BUTTON, "Date Format:", IDC_STATIC, 7, 46, 306, 44, BS_GROUPBOX},
    {WC_BUTTON, "DD/MM/YYYY HH:MM", IDC_OSC_DATE_DMY, 14, 58, 120, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {WC_STATIC, "e.g. 01/03/2012 13:21", IDC_STATIC, 140, 59, 168, 8, SS_LEFT},
    {WC_BUTTON, "YYYY-MM-DD HH:MM:SS", IDC_OSC_DATE_YMD, 14, 73, 120, 10, BS_AUTORADIOBUTTON},
    {WC_STATIC, "e.g. 2012-02-14 19:58:06", IDC_STATIC, 140, 74, 168, 8, SS_LEFT},
    {WC_BUTTON, "OK", IDOK, 209, 97, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {WC_BUTTON, "Cancel", IDCANCEL, 263, 97, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplateData kOsCommerceDialogs[] = {
    {IDD_OSCOMMERCE_OPTIONS, "osCommerce/CRE Loaded Options", 320, 118, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8,
     kOsCommerceOptions, std::size(kOsCommerceOptions)},
};
}  // namespace

void RegisterOsCommerceOptionsResources() { RegisterResourceTables(kOsCommerceDialogs, std::size(kOsCommerceDialogs)); }
