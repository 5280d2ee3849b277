// Ids of the courier pages of the web-service couriers: Royal Mail Click &
// Drop (6306), Evri (6305) and Amazon Shipping (6296).
#pragma once

#define IDD_CLICKANDDROP_DEFAULTS 6306
#define IDD_MYHERMES_DEFAULTS 6305
#define IDD_AMAZONPRIME_DEFAULTS 6296

#define IDC_WS_REMOVE_LABELS 63061
#define IDC_WS_LABEL_SETUP 63062
#define IDC_WS_PRINTER_GROUP 63063
#define IDC_WS_SERVICES_GROUP 63064
#define IDC_WS_LABELS_GROUP 63065
