// Ids of the label count dialog (362), the keep-labels dialog (361) and the
// shipping label note dialog (367).
#pragma once

#define IDD_COURIER_LABEL_COUNT 362
#define IDD_KEEP_LABELS 361
#define IDD_SHIPPING_LABEL_NOTE 367

#define IDC_LC_LIST 2336
#define IDC_LC_RESET_DAILY 2337
#define IDC_LC_RESET 2338

#define IDC_KL_DAYS 2196
#define IDC_KL_REMOVE 1807
#define IDC_KL_NOTE 1347

#define IDC_LN_ROTATE 2392
#define IDC_LN_MAX_WIDTH 2393
#define IDC_LN_MAX_LENGTH 2394
#define IDC_LN_SIZE 2395
#define IDC_LN_X_START 2396
#define IDC_LN_Y_START 2397
