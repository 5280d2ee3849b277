// Named ids of the small dialogs of the order list: the name prompt, the
// selected orders, the barcode scanning window, the order type choice and
// "Customise Interface".
#pragma once

#define IDD_CHANGE_NAME 256
#define IDD_SELECT_ORDER_TYPE 280
#define IDD_SELECTED_ORDERS 288
#define IDD_CUSTOMISE_INTERFACE 355
#define IDD_SCAN_BARCODES 366

// Change name (256).
#define IDC_CN_NAME 1005
#define IDC_CN_NAME_LABEL 1006

// Selected Orders (288).
#define IDC_SO_NOTE 1347
#define IDC_SO_LIST 1936
#define IDC_SO_INCLUDE_MEMO 1947

// Select order type to import (280): the radio group in entry order.
#define IDC_OT_FIRST 1840

// Customise Interface (355).
#define IDC_CI_ENABLE_LABEL 1806
#define IDC_CI_ORDER_LIST 1807
#define IDC_CI_ORDER_DISPLAY 1808
#define IDC_CI_THEMES 1809
#define IDC_CI_ORDER_PROCESSING 1810
#define IDC_CI_STANDARD_LABEL 1811
#define IDC_CI_STORED_FILTERS 6400

// Scan Barcodes (366).
#define IDC_SB_LOG 1152
#define IDC_SB_CODE 1624
