// Named ids of the order details sheet's pages and their controls.
#pragma once

#define IDD_ORDER_MEMO_PAGE 168

// Controls shared by the pages.
#define IDC_EDIT_ORDER_DETAILS 1217

// Memo page.
#define IDC_ORDER_MEMO 1190
#define IDC_MEMO_ADD_STAMP 1570
