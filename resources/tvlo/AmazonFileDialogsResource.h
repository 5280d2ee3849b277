// Named ids of the Amazon file dialogs: "Process File" (372) and the results
// file dialogs after a shipment (373) or a stock upload (6312).
#pragma once

#define IDD_PROCESS_FILE 372
#define IDD_SHIPMENT_RESULTS_FILE 373
#define IDD_STOCK_RESULTS_FILE 6312

#define IDC_RESULTS_BROWSE 1039
#define IDC_RESULTS_FILE 1041
