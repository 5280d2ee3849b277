// Named ids of the Amazon SellerCentral Options dialog (209).
#pragma once

#define IDD_AMAZON_SC_OPTIONS 209
#define IDC_ASC_RETRIEVE_PII 2411
#define IDC_ASC_PII_FOLDER 2412
#define IDC_ASC_PII_BROWSE 2413
#define IDC_ASC_CANCEL_BACK_IN_STOCK 2414
#define IDC_ASC_PII_NOTE 2415
#define IDC_ASC_PII_GROUP 2416
#define IDC_ASC_CANCELLED_GROUP 2417
