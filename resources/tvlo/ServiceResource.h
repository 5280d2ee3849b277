// Named ids of the dialogs and controls of the shared services: computers
// logged on, order in use, log files to support, remote server details.
#pragma once

// Dialogs.
#define IDD_LOGGED_ON 159
#define IDD_ORDER_IN_USE 172
#define IDD_SEND_LOGS 346
#define IDD_REMOTE_SERVER_DETAILS 2281

// Computers logged on and order in use.
#define IDC_LOGGED_ON_MESSAGE 1083
#define IDC_LOGGED_ON_LIST 1178
#define IDC_SEND_MESSAGE 1218
#define IDC_REQUEST_GROUP 1219
#define IDC_COMPUTERS_GROUP 1220
#define IDC_RESET_LOGGED_ON 1221
#define IDC_ORDER_IN_USE_PROMPT 1222
#define IDC_SEND_LOCK_MESSAGE 1227
#define IDC_RUN_REQUEST 1228
#define IDC_EDIT_ANYWAY 1228
#define IDC_REQUEST_LABEL 1229
#define IDC_AUTOMATION_REQUEST 1230
#define IDC_ALLOW_AUTOMATION 1231

// Log files to support.
#define IDC_EMAIL_LOGS 1807
#define IDC_SETUP_EMAIL 2237
#define IDC_LOG_TVLO 2238
#define IDC_LOG_EBAY 2239
#define IDC_LOG_AMAZON 2240
#define IDC_LOG_SHOPIFY 2241
#define IDC_LOG_MAGENTO 2242
#define IDC_LOG_MYHERMES 2243
#define IDC_LOG_PARCELHUB 2244
#define IDC_LOG_NETDESPATCH 2245

// Remote server details.
#define IDC_REMOTE_SERVER 1026
#define IDC_REMOTE_TIMEOUT 1027
#define IDC_REMOTE_PORT 1028
#define IDC_REMOTE_TEST_LOG 1075
#define IDC_REMOTE_USERNAME 1091
#define IDC_REMOTE_PASSWORD 1103
#define IDC_REMOTE_FILE 1121
#define IDC_REMOTE_TEST_SEND 1147
#define IDC_REMOTE_PASSIVE 1186
#define IDC_REMOTE_ENCRYPT 1187
#define IDC_REMOTE_REMOVE_AFTER 1188
