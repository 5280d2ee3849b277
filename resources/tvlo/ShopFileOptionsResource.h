// Ids of the shop-file options dialogs: Roman Cart (207) with its custom
// value number (208), X-Cart (240) and Bigcommerce/Interspire (263); the
// Interspire tax-split group uses the ids of core/ui/TaxSplitControls.h.
#pragma once

#define IDD_ROMANCART_OPTIONS 207
#define IDD_CUSTOM_VALUE_NUMBER 208
#define IDD_XCART_OPTIONS 240
#define IDD_INTERSPIRE_OPTIONS 263

#define IDC_RCO_START_NUMBER 1494
#define IDC_RCO_LIST 1495
#define IDC_RCO_START_LABEL 1497
#define IDC_RCO_EDIT 1400

#define IDC_CVN_NAME 1498
#define IDC_CVN_NUMBER 1499

#define IDC_XCO_NOTE 1347
#define IDC_XCO_USE_MAPPING 1716
#define IDC_XCO_NOTES_AS_SHIPPING 1717
#define IDC_XCO_USE_GIFTS 1718
#define IDC_XCO_GIFTS_CUSTOM 1841
#define IDC_XCO_SITES_GROUP 1712
#define IDC_XCO_FILES_LABEL 1713
#define IDC_XCO_PREFIX_LABEL 1714
// Row r (0 to 14): its order-number prefix, file-name prefix and "Use" button.
#define IDC_XCO_ORDER_PREFIX_0 1730
#define IDC_XCO_FILE_PREFIX_0 1745
#define IDC_XCO_USE_0 1780
