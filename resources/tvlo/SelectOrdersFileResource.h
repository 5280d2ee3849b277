// Named ids of the Select orders file dialog (230).
#pragma once

#define IDD_SELECT_ORDERS_FILE 230
#define IDC_SOF_BROWSE 1039
#define IDC_SOF_PATH 1121
#define IDC_SOF_NOTE 1669
