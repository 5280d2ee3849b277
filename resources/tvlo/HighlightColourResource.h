// Named ids of the highlight colour windows: the colour manager and the colour and name dialog.
#pragma once

// Dialogs.
#define IDD_COLOUR_TITLE 130
#define IDD_HIGHLIGHT_COLOURS 191

// Dialog 130.
#define IDC_COLOUR_TITLE_NAME_LABEL 1004
#define IDC_COLOUR_TITLE_NAME 1005
#define IDC_COLOUR_TITLE_COLOUR 1006
#define IDC_COLOUR_TITLE_COLOUR_LABEL 1008

// Dialog 191.
#define IDC_HL_LIST 1001
#define IDC_HL_MOVE_UP 1002
#define IDC_HL_MOVE_DOWN 1003
#define IDC_HL_DELETE 4
#define IDC_HL_SAVE 1007
#define IDC_HL_RESTORE 1009
#define IDC_HL_NEW 1385
#define IDC_HL_EDIT 1400
#define IDC_HL_TOTALS 2205
#define IDC_HL_LABEL 1010
#define IDC_HL_ORDER_GROUP 34000
// The system menu's "&Manage assistant messages...".
#define IDM_HL_ASSISTANT_MESSAGES 160
