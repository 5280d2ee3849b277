// Ids of the Amazon SellerCentral Options dialog (209).
#pragma once

#define IDD_AMAZON_SC_OPTIONS 209

#define IDC_ASO_RETRIEVE_PII 2450
#define IDC_ASO_PII_FOLDER 2451
#define IDC_ASO_PII_BROWSE 2452
#define IDC_ASO_PII_NOTE 2453
#define IDC_ASO_CANCEL_BACK_IN_STOCK 2454
