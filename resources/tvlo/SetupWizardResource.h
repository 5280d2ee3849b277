// Named ids of the Quick Setup Wizard's pages: introduction (116), company (117),
// printing (118), e-mail (205), backup options (200) and completion (119).
#pragma once

#define IDD_WIZ_INTRO 116
#define IDD_WIZ_COMPANY 117
#define IDD_WIZ_PRINTING 118
#define IDD_WIZ_COMPLETION 119
#define IDD_BACKUP_OPTIONS 200
#define IDD_WIZ_EMAIL 205

// The sheet's bitmaps.
#define IDB_WIZ_HEADER 197
#define IDB_WIZ_WATERMARK 198

#define IDC_WIZ_TEXT_107 107
#define IDC_WIZ_TEXT_108 108
#define IDC_WIZ_TEXT_109 109
#define IDC_WIZ_TEXT_110 110
#define IDC_WIZ_NOTE 1347
#define IDC_WIZ_SHOW_MESSAGES 1480

// Backup options.
#define IDC_BO_BROWSE_FOLDER 1039
#define IDC_BO_ASK 1453
#define IDC_BO_AUTOMATIC 1454
#define IDC_BO_DAYS 1455
#define IDC_BO_MANUAL 1456
#define IDC_BO_FOLDER 1458
#define IDC_BO_ONLY_CHANGED 1460
#define IDC_BO_ZIP 1461
#define IDC_BO_DAYS_LABEL 1462
#define IDC_BO_SETTINGS_FILE 1463
#define IDC_BO_ORDERS 9003
#define IDC_BO_SETTINGS 9004
#define IDC_BO_BROWSE_FILE 9006
