// Named ids of the view order and view file dialogs.
#pragma once

#define IDD_VIEW_DISPLAY_ORDER 248
#define IDC_VIEW_ORDER_MOVE_UP 1002
#define IDC_VIEW_ORDER_MOVE_DOWN 1003
#define IDC_VIEW_ORDER_LIST 1753
#define IDC_VIEW_ORDER_LABEL 1754

// The Import / Restore View dialog.
#define IDD_IMPORT_VIEW 177
#define IDC_IMPORT_VIEW_BROWSE 1039
#define IDC_IMPORT_VIEW_PATH 1121
#define IDC_IMPORT_VIEW_LABEL 1122
