// Named ids of the product dialogs: SKU mapping (293), Product SKUs (6294),
// Product SKU Maps to Remove (337), SKUs for Products to Update (358), stock
// details (255), TAX/VAT details (257) and the stock log window (6300).
#pragma once

#define IDD_SKU_MAPPING 293
#define IDD_PRODUCT_SKUS 6294
#define IDD_SKU_MAPS_TO_REMOVE 337
#define IDD_SKUS_TO_UPDATE 358
#define IDD_UPDATE_STOCK_DETAILS 255
#define IDD_UPDATE_VAT_DETAILS 257
#define IDD_STOCK_LOG 6300

#define IDC_PD_LABEL 1347

// Dialog 293.
#define IDC_SM_FIND 1507
#define IDC_SM_CONNECTION_BUTTON 1807
#define IDC_SM_SKU 1978
#define IDC_SM_TYPE 1979
#define IDC_SM_ITEM 1980
#define IDC_SM_COMMENT 1981
#define IDC_SM_CONNECTION 1982
