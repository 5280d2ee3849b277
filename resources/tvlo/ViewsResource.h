// Named ids of the dialogs and controls of the views and order-list windows.
#pragma once

// Dialogs.
#define IDD_MESSAGE_WINDOW 158
#define IDD_MESSAGE_WINDOW_PROGRESS 178
#define IDD_MESSAGE_WINDOW_LINK 400

// Message windows.
#define IDC_MESSAGE_WINDOW_TEXT 1174
#define IDC_MESSAGE_WINDOW_LINK 1175
#define IDC_MESSAGE_WINDOW_EXTRA 1176
#define IDC_MESSAGE_WINDOW_PROGRESS 1302
