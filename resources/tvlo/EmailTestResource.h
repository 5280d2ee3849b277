// Named ids of the "Test Email Settings" dialog and its controls.
#pragma once

#define IDD_TEST_EMAIL_SETTINGS 302

#define IDC_TEST_EMAIL_ADDRESS 1148
#define IDC_TEST_EMAIL_LOG 1149
#define IDC_TEST_EMAIL_HTML 1151
