// CSubstData, the values of printed documents: one row per order line with its
// order, both customers, custom values and, when switched on, its product.
#pragma once

#include "database/recordsets/SiteRecordset.h"

// The customer columns of a document row, once for the invoice and once for the delivery customer.
struct CSubstDataCustomer {
    CString m_sName, m_sTel, m_sFax, m_sEmail, m_sAddress1, m_sAddress2, m_sAddress3, m_sAddress4, m_sCounty,
        m_sPostCode, m_sCountry, m_sBuyerID, m_sCode, m_sCompany, m_sVATNumber;
};

class CSubstData : public CSiteRecordset {
public:
    static constexpr UINT kFieldsWithProduct = 184;
    static constexpr UINT kFieldsWithoutProduct = 166;

    explicit CSubstData(CDatabase* database = nullptr);
    // The join, and the field count, of the product-columns switch.
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    // Joins TProductMain and TProductMinor and binds their columns; set before
    // opening and left alone while open. A filter or sort that names a product
    // column needs it.
    bool m_bProductColumns = false;
    // Keeps an order whose invoice or delivery customer row is missing (its columns empty) and binds both
    // customers' keys, 0 for a missing row; set before opening.
    bool m_bKeepMissingCustomers = false;
    long m_nInvoiceCustSeq = 0, m_nDeliveryCustSeq = 0;

    CSubstDataCustomer m_Invoice;
    CSubstDataCustomer m_Delivery;
    CString m_C[50];  // C1 to C50
    CString m_sSalesSource, m_sSalesName, m_sSalesNum;
    double m_dSubTotal = 0, m_dSubTotalTax = 0, m_dTotalPnP = 0, m_dTotalPnPTax = 0, m_dInsurance = 0,
           m_dInsuranceTax = 0, m_dGrandTotal = 0, m_dTotalPaid = 0, m_nFees = 0;
    CString m_sPaymentMethod;
    long m_nPaymentStatus = 0;
    CString m_sOrderDate, m_sCheckoutDate, m_sPaymentDate, m_sDispatchDate, m_sImportDate, m_sInvoiceDate,
        m_sInvoiceNumber, m_sFeedbackLeft, m_sFeedbackReceived;
    CString m_mNotes;
    CString m_sListedOn, m_sPostalService, m_sTransactionID, m_sOrderID, m_sCurrency, m_sShippingInstructions,
        m_sOrderVATNumber, m_sPaypalID, m_sPurchaseOrderNum;
    double m_dOrderWeight = 0;
    // The line
    CString m_sItemID, m_sItemTitle, m_sSKU, m_sOrigSKU;
    long m_nQty = 0, m_nOrigQty = 0;
    double m_dPrice = 0, m_dVAT = 0, m_dTax = 0, m_dTotal = 0, m_dLineWeight = 0;
    long m_nShipped = 0, m_nOrderSeq = 0, m_nOrderLineSeq = 0;
    double m_dPnP = 0, m_dPnPTax = 0;
    long m_nProductSeq = 0;
    // Courier and labels
    CString m_sCourier, m_sTrackingID, m_sTrackingInfo, m_sCourierAct, m_sTrackingIDAct, m_sTrackingImage,
        m_sTrackingInfoAct, m_sLabelPrintDate, m_sLabelCourierDate;
    long m_nCourier = 0, m_nService = 0, m_nLabelStatus = 0, m_nOrderType = 0, m_nPackingListStatus = 0,
         m_nInvoiceStatus = 0;
    CString m_sMessage;
    CString m_sItemField[5];  // sItemField1 to sItemField5
    // The product, with the switch on
    CString m_sSupplier, m_sSupplier2, m_sSupplier3;
    CString m_sImage[5];                        // sImage1 to sImage5
    double m_dImageScale[5] = {0, 0, 0, 0, 0};  // dImage1Scale to dImage5Scale
    CString m_sProductTitle, m_sHarmonCode;
    double m_dProductWidth = 0, m_dProductHeight = 0, m_dProductDepth = 0;
    // The last columns
    long m_nTotalItems = 0, m_nTotalLines = 0;
    int m_bEmailSent = 0, m_bEmailFeedback = 0, m_bEmailExtra1 = 0, m_bEmailExtra2 = 0;
    // Bound from both the order's nConnectID and the line's nConnectID2.
    long m_nConnectID = 0;
    double m_dWidth = 0, m_dHeight = 0, m_dDepth = 0;
    CString m_sOrigOrderID;
    long m_nLineType = 0;
    double m_dPCostPrice = 0;
};
