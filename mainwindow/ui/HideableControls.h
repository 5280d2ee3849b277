// The main window's controls the user may hide or rename through "QW_TarvelloDialogText.ini", in the order a
// right click looks for them.
#pragma once

#include "mainwindow/ui/MainWindowResources.h"

inline constexpr int kHideableControls[] = {
    IDC_PRINT_INVOICE,    IDC_PRINT_PACKING_LIST, IDC_SEND_TO_COURIER,  IDC_PRINT_LABELS,
    IDC_SHIP_ORDERS,      IDC_SHIP_DATE,          IDC_MARK_PAID,        IDC_USE_PAID_DATE,
    IDC_PAID_DATE,        IDC_DELETE_ORDERS,      IDC_FORMAT_ADDRESSES, IDC_ADVANCED,
    IDC_ADVANCED_SETUP,   IDC_PRINT_PICKING_LIST, IDC_SEND_EMAIL,       IDC_EMAIL_TEMPLATE_COMBO,
    ID_DATABASE_INFO,     ID_BACKUP_SITE,         ID_BACKUP_OPTIONS,    IDC_DATA_GROUP,
    IDC_PROCESSING_GROUP, IDC_STATUS_MORE,        IDC_LOGGED_ON_USERS,  IDC_SEARCH,
};
