// Named ids of the mailing-list pages and their controls.
#pragma once

// Dialogs.
#define IDD_ML_PREVIEW 1131
#define IDD_ML_ORDER_DETAILS 1145

// Order details page.
#define IDC_ML_RESET 1048
#define IDC_ML_ORDERS_PLACED 1091
#define IDC_ML_ORDERS_SETTING 1092
#define IDC_ML_VALUE_SETTING 1093
#define IDC_ML_VALUE 1094
#define IDC_ML_INCLUDE_TAX 1095
#define IDC_ML_INCLUDE_SHIPPING 1096

// Preview page.
#define IDC_ML_PREVIEW_LIST 1006
#define IDC_ML_PRINT 1039
#define IDC_ML_FOUND 1049
#define IDC_ML_FILTERED_BY 1066
