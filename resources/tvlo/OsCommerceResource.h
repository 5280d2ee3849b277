// Ids of the osCommerce/CRE Loaded options dialog.
#pragma once

#define IDD_OSCOMMERCE_OPTIONS 261
#define IDC_OSC_PAID_STATUS 1833
#define IDC_OSC_TAX_MODEL 1834
#define IDC_OSC_DATE_DMY 1533
#define IDC_OSC_DATE_YMD 1535
