// Named ids of the "Printing Fields" page of the options sheet and its controls.
#pragma once

#define IDD_PRINT_FIELDS_PAGE 193

#define IDC_PF_DELETE 4
#define IDC_PF_MOVE_UP 1002
#define IDC_PF_MOVE_DOWN 1003
#define IDC_PF_ADD 1026
#define IDC_PF_NOTE 1347
#define IDC_PF_COPY 1353
#define IDC_PF_EDIT 1400
#define IDC_PF_LIST 1421
#define IDC_PF_COUNTRY_ALWAYS 1479
#define IDC_PF_COUNTRY_NEVER 1480
#define IDC_PF_COUNTRY_NOT_UK 1481
#define IDC_PF_WIDTH 1744
#define IDC_PF_WIDTH_LABEL 1745
#define IDC_PF_EU_FORMAT 1855
