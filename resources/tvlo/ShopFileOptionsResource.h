// Ids of the shop-file options dialogs: Roman Cart (207) with its custom
// value number (208), SellerDeck (219), X-Cart (240) and Bigcommerce/Interspire
// (263); the Interspire tax-split group uses the ids of core/ui/TaxSplitControls.h.
#pragma once

#define IDD_ROMANCART_OPTIONS 207
#define IDD_CUSTOM_VALUE_NUMBER 208
#define IDD_ACTINIC_OPTIONS 219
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

// Row r (0 to 19) of the SellerDeck sites: tick, version, folder, "..." and site.
#define IDC_ACO_INCLUDE_0 2400
#define IDC_ACO_VERSION_0 2000
#define IDC_ACO_FOLDER_0 2100
#define IDC_ACO_BROWSE_0 2200
#define IDC_ACO_SITE_0 2300
#define IDC_ACO_VERSION_LABEL 1583
#define IDC_ACO_FOLDER_LABEL 1584
#define IDC_ACO_SITE_LABEL 1585
#define IDC_ACO_SITES_GROUP 1590
#define IDC_ACO_NOTE 1347
#define IDC_ACO_ORDERS_LABEL 1610
#define IDC_ACO_ORDERS_TO_IMPORT 1611
#define IDC_ACO_REPORT_DESC 1733
#define IDC_ACO_PSP_ORDERS 1734
#define IDC_ACO_SAME_SITE 1735
#define IDC_ACO_UNIQUE_ID 1736
#define IDC_ACO_OPTION_NAMES 1737
#define IDC_ACO_SEPARATOR_LABEL 1908
#define IDC_ACO_SEPARATOR 1893
#define IDC_ACO_COMBINE_COMPONENTS 1738
