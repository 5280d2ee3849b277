// Ids of the Amazon Shipping Options dialog (6311).
#pragma once

#define IDD_AMAZON_SHIPPING_OPTIONS 6311

#define IDC_ASO_CARRIER_CODES 63110
#define IDC_ASO_SHIP_FROM 63111
#define IDC_ASO_AMTU_GROUP 63112
#define IDC_ASO_CHECK_AMTU 63113
