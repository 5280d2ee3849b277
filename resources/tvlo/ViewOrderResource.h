// Named ids of the Change View Display Order dialog.
#pragma once

#define IDD_VIEW_DISPLAY_ORDER 248
#define IDC_VIEW_ORDER_MOVE_UP 1002
#define IDC_VIEW_ORDER_MOVE_DOWN 1003
#define IDC_VIEW_ORDER_LIST 1753
#define IDC_VIEW_ORDER_LABEL 1754
