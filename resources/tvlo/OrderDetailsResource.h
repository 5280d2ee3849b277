// Named ids of the order details sheet's pages and their controls.
#pragma once

#define IDD_ORDER_CUSTOMER_PAGE 164
#define IDD_ORDER_MEMO_PAGE 168
#define IDD_CUSTOM_VALUES_PAGE 174
#define IDD_CUSTOM_VALUE_NAME 262
#define IDD_CUSTOMER_DETAILS 241

// Controls shared by the pages.
#define IDC_EDIT_ORDER_DETAILS 1217

// Memo page.
#define IDC_ORDER_MEMO 1190
#define IDC_MEMO_ADD_STAMP 1570

// Custom values page: name button and value edit of value n (1 to 50).
#define IDC_CUSTOM_NAME_FIRST 4200
#define IDC_CUSTOM_VALUE_FIRST 4300
#define IDC_HIDE_UNUSED_CUSTOM 1286
#define IDC_CUSTOM_VALUES_INFO 1347

// Custom value name dialog.
#define IDC_CUSTOM_VALUE_NAME 1005

// Customer page: the invoice customer's edits (Buyer ID ... Email) and the delivery customer's.
#define IDC_INV_BUYER_ID 1701
#define IDC_INV_NAME 1688
#define IDC_INV_COMPANY 1691
#define IDC_INV_ADDRESS1 1692
#define IDC_INV_ADDRESS2 1693
#define IDC_INV_ADDRESS3 1694
#define IDC_INV_ADDRESS4 1695
#define IDC_INV_COUNTY 1690
#define IDC_INV_POSTCODE 1696
#define IDC_INV_COUNTRY 1697
#define IDC_INV_PHONE 1698
#define IDC_INV_FAX 1703
#define IDC_INV_VAT 1700
#define IDC_INV_EMAIL 1699
#define IDC_DEL_BUYER_ID 1702
#define IDC_DEL_NAME 1707
#define IDC_DEL_COMPANY 1709
#define IDC_DEL_ADDRESS1 1710
#define IDC_DEL_ADDRESS2 1711
#define IDC_DEL_ADDRESS3 1712
#define IDC_DEL_ADDRESS4 1713
#define IDC_DEL_COUNTY 1708
#define IDC_DEL_POSTCODE 1714
#define IDC_DEL_COUNTRY 1715
#define IDC_DEL_PHONE 1716
#define IDC_DEL_FAX 1719
#define IDC_DEL_VAT 1718
#define IDC_DEL_EMAIL 1717
#define IDC_COPY_INVOICE_ADDRESS 1187
#define IDC_COPY_DELIVERY_ADDRESS 1188
#define IDC_INVOICE_EMAIL_TEMPLATE 1086
#define IDC_DELIVERY_EMAIL_TEMPLATE 1087
#define IDC_SEND_INVOICE_EMAIL 1728
#define IDC_SEND_DELIVERY_EMAIL 1729
#define IDC_EMAIL_FLAG1 1953
#define IDC_EMAIL_FLAG1_NAME 1957
#define IDC_EMAIL_FLAGS_LABEL 1961
// New-order mode: delivery same as invoice, the copy and the search for existing customers.
#define IDC_DELIVERY_SAME_AS_INVOICE 1520
#define IDC_COPY_INVOICE_TO_DELIVERY 1218
#define IDC_INV_SEARCH_TEXT 1521
#define IDC_DEL_SEARCH_TEXT 1522
#define IDC_INV_SEARCH_LABEL 1523
#define IDC_DEL_SEARCH_LABEL 1524
#define IDC_FIND_INVOICE_CUSTOMER 1525
#define IDC_FIND_DELIVERY_CUSTOMER 1034

// Customer details dialog (the address edits share the customer page's invoice ids; the
// customer id text is a button, so a click on it can copy it).
#define IDC_CUSTOMER_CODE 1702
#define IDC_CUSTOMER_NOTES 1621
#define IDC_CUSTOMER_NOTES_LABEL 1622
#define IDC_CUSTOMER_WHOLESALE 1935
#define IDC_CUSTOMER_MAILINGS 1936
#define IDC_CUSTOMER_ID_TEXT 1296
#define IDC_CUSTOMER_COPY_ADDRESS 1187
#define IDC_CUSTOMER_FRAME 1720
