// Named ids of the "You have received a message" dialog and its controls.
#pragma once

#define IDD_REPLY_MESSAGE 173

#define IDC_REPLY_RECEIVED 1190
#define IDC_REPLY_TEXT 1191
#define IDC_REPLY_RECEIVED_LABEL 1224
#define IDC_REPLY_TEXT_LABEL 1225
