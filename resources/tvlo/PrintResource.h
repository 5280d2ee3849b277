// Named ids of the printing dialogs of the core: the application to use for printing.
#pragma once

#define IDD_PRINT_APPLICATION 340

#define IDC_PRINT_APPLICATION_TEXT 1347
#define IDC_PRINT_APPLICATION_COMMAND 2223
