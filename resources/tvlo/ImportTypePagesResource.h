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

// The Amazon Seller Central page.
#define IDC_AZ_ACCESS_KEY_LABEL 1009
#define IDC_AZ_SECRET_LABEL 1010
#define IDC_AZ_MARKETPLACE_LABEL 1011
#define IDC_AZ_TOKEN_LABEL 1012
#define IDC_AZ_SOURCE_NOTICE 1350
#define IDC_AZ_ORDERS_GROUP 1430
#define IDC_AZ_DAYS_LABEL 1431
#define IDC_AZ_DAYS_UNIT 1433
#define IDC_AZ_SELLER_ID 1863
#define IDC_AZ_ACCESS_KEY 1864
#define IDC_AZ_SECRET_KEY 1865
#define IDC_AZ_TOKEN 1866
#define IDC_AZ_ACCOUNT_LINK 1868
#define IDC_AZ_MARKETPLACE 1869
#define IDC_AZ_WAIT 1872
#define IDC_AZ_DEVELOPER_ID 1873
#define IDC_AZ_REPORT_STANDARD 1939
#define IDC_AZ_REPORT_FBA 1940
#define IDC_AZ_REPORT_SHIPPING 1941
#define IDC_AZ_REPORT_LABEL 1942
#define IDC_AZ_REPORT_AMTU 1944
#define IDC_AZ_INCLUDE_SHIPPED 2020
#define IDC_AZ_KIND_CUSTOM 2210
#define IDC_AZ_KIND_AMTU 2213
#define IDC_AZ_KIND_FILES 2215
#define IDC_AZ_KIND_STANDARD 2268
#define IDC_AZ_SELLER_LABEL 34000
