// Named ids of the import type pages: the plain file page (190), the
// remote-file page (272) and the Amazon Seller Central page (268).
#pragma once

#include "resources/tvlo/ImportResource.h"

#define IDD_SITE_PAGE 190
#define IDD_AMAZON_MWS_SITE_PAGE 268
#define IDD_REMOTE_FILE_SITE_PAGE 272

// The remote-file page.
#define IDC_RF_SERVER 1026
#define IDC_RF_TIMEOUT 1027
#define IDC_RF_PORT 1028
#define IDC_RF_USER 1091
#define IDC_RF_PASSWORD 1103
#define IDC_RF_TEST 1147
#define IDC_RF_PASSIVE 1186
#define IDC_RF_REMOTE 1187
#define IDC_RF_REMOVE 1188
#define IDC_RF_USER_LABEL 1429
#define IDC_RF_GROUP_LABEL 1430
#define IDC_RF_PASSWORD_LABEL 1432
#define IDC_RF_TIMEOUT_LABEL 1433
#define IDC_RF_PORT_LABEL 1434
#define IDC_RF_SERVER_LABEL 34000
// A hidden list that collects the test download's log lines.
#define IDC_RF_TEST_LOG 1148
