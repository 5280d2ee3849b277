// Ids of the order notes dialog (6291) and its weight and size variants.
#pragma once

#define IDD_ORDER_NOTES 6291
#define IDD_ORDER_WEIGHT 6391
#define IDD_ORDER_SIZE 6392
#define IDD_ORDER_WEIGHT_SIZE 6393

#define IDC_OW_NOTE 2391
#define IDC_OW_ORDER 2392
#define IDC_OW_WEIGHT 2393
#define IDC_OW_WIDTH 2394
#define IDC_OW_HEIGHT 2395
#define IDC_OW_DEPTH 2396
#define IDC_OW_NOTE_HINT 2397
#define IDC_OW_NOTE_BLANK 2398
