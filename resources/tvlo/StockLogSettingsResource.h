// Named ids of the Stock Log Settings dialog (336).
#pragma once

#define IDD_STOCK_LOG_SETTINGS 336

#define IDC_SL_CLEAR 1807
#define IDC_SL_KEEP_DAYS 2196
#define IDC_SL_SHOW_LINES 2197
