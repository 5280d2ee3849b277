// COrderRecord: one order, with its lines and customers, as ready-to-print text.
#pragma once

#include "platform/Collections.h"

// Holds an order's values as text for the document builders, with no logic of its own. Single
// strings describe the order as a whole, while the arrays run in parallel, one index standing for
// the same order line in each. The packing list takes its line count from ITEM_TITLE and reads the
// other arrays at that index.
class COrderRecord {
public:
    COrderRecord() = default;
    // Copying is ruled out, so functions take the record by reference, as the summary blocks do.
    COrderRecord(const COrderRecord&) = delete;
    COrderRecord& operator=(const COrderRecord&) = delete;

    CString INV_CUST_NAME, INV_TEL_NUM, INV_FAX_NUM, INV_EMAIL, INV_ADD_LINE1, INV_ADD_LINE2, INV_ADD_LINE3,
        INV_ADD_LINE4, INV_COUNTY, INV_POSTCODE, INV_COUNTRY, INV_BUYER_ID, INV_CODE, INV_COMPANY;
    CString DEL_CUST_NAME, DEL_TEL_NUM, DEL_FAX_NUM, DEL_EMAIL, DEL_ADD_LINE1, DEL_ADD_LINE2, DEL_ADD_LINE3,
        DEL_ADD_LINE4, DEL_COUNTY, DEL_POSTCODE, DEL_COUNTRY, DEL_BUYER_ID, DEL_CODE, DEL_COMPANY;
    // Indexes run from 0, so CUSTOM_ENTERED1 is at index 0 and CUSTOM_ENTERED50 at 49.
    CString CUSTOM_ENTERED[50];  // CUSTOM_ENTERED1 to CUSTOM_ENTERED50
    CString CUSTOM_FIXED[50];    // CUSTOM_FIXED1 to CUSTOM_FIXED50
    // The items ordered block finds the order's lines in the database by matching ORD_NUM with
    // sSalesNum.
    CString SALES_SOURCE, SALES_NAME, ORD_NUM;
    CString ORD_SUB_TOTAL, ORD_SUB_TOTAL_TAX, ORD_PNP, ORD_PNP_TAX, ORD_INSURANCE, ORD_FEES, ORD_INSURANCE_TAX,
        ORD_TOTAL_TAX, ORD_GRAND_TOTAL, ORD_TOTAL_PAID;
    CString PAYMENT_METHOD, PAYMENT_STATUS;
    CString ORD_DATE, CHECKOUT_DATE, PAY_DATE, DISPATCH_DATE, IMPORT_DATE, INV_DATE;
    CString INVOICE_NUM, FEEDBACK_LEFT, FEEDBACK_RECEIVED, NOTES;
    CString LISTED_ON, POSTAL_SERVICE, ORD_TRANS_ID, ORDER_ID;
    CString CURRENCY;
    CString DELIVERY_INSTRUCTIONS;
    CString VAT_NUMBER, INVOICE_VAT_NUMBER, DELIVERY_VAT_NUMBER;
    CString PAYPAL_ID, PO_NUMBER;
    CString TOTAL_WEIGHT, TOTAL_WIDTH, TOTAL_HEIGHT, TOTAL_DEPTH;
    CStringArray DeliveryAddressLines;  // [%DEL_ADD%]
    CStringArray InvoiceAddressLines;   // [%INV_ADD%]
    // One entry per order line, in line-sequence order.
    CStringArray ITEM_TITLE, ITEM_ID, ITEM_SKU, ITEM_ORIG_SKU, ITEM_HARMON_CODE;
    CUIntArray ProductIds;
    CStringArray LINE_TYPE, ITEM_QTY, ITEM_ORIG_QTY, ITEM_PRICE, ITEM_VAT_RATE, ITEM_TAX, ITEM_TOTAL, ITEM_WEIGHT,
        ITEM_SHIPPED_QTY;
    CStringArray ItemSupplier1, ItemSupplier2, ItemSupplier3;
    CStringArray ORD_ITEM_ID;
    CString ORD_TOTAL_NO_TAX;
    CString COURIER, TRACKING_ID, TRACKING_INFO, COURIER_SENT_WITH, COURIER_LABEL_ID, COURIER_SERVICE;
    CString LabelFileName;
    CString TOTAL_ORDER_QTY, TOTAL_ORDER_LINES, ORD_ID;
    // The first index picks the field and the second the order line: ITEM_FIELD[1][0] is
    // ITEM_FIELD2 of the first line.
    CStringArray ITEM_FIELD[5];  // ITEM_FIELD1 to ITEM_FIELD5
    CStringArray ITEM_MESSAGE;
    CString TemplateFileName;
    // The order's customer rows that a load keeping missing customers did not find.
    bool InvoiceCustomerMissing = false, DeliveryCustomerMissing = false;
};
