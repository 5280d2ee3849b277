// Named ids of the order details sheet's pages and their controls.
#pragma once

#define IDD_ORDER_MEMO_PAGE 168
#define IDD_CUSTOM_VALUES_PAGE 174
#define IDD_CUSTOM_VALUE_NAME 262

// Controls shared by the pages.
#define IDC_EDIT_ORDER_DETAILS 1217

// Memo page.
#define IDC_ORDER_MEMO 1190
#define IDC_MEMO_ADD_STAMP 1570

// Custom values page: name button and value edit of value n (1 to 50).
#define IDC_CUSTOM_NAME_FIRST 4200
#define IDC_CUSTOM_VALUE_FIRST 4300
#define IDC_HIDE_UNUSED_CUSTOM 1286
#define IDC_CUSTOM_VALUES_INFO 1347

// Custom value name dialog.
#define IDC_CUSTOM_VALUE_NAME 1005
