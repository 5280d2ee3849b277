// The recordsets over the order tables: orders with their lines, customers and
// custom values (TOrder, TOrderLine, TCustomer, TCustomValues) and the order
// highlight colours.
#pragma once

#include "database/recordsets/SiteRecordset.h"

struct CAllDataCustomer {
    CString m_sName, m_sTel, m_sFax, m_sEmail, m_sAddress1, m_sAddress2, m_sAddress3, m_sAddress4, m_sCounty,
        m_sPostCode, m_sCountry, m_sVATNumber;
    long m_nState = 0;
    CString m_sArchive, m_sBuyerID, m_sCompany;
    long m_nType = 0;
};

// An order with its lines, invoice and delivery customers and custom values; one row per line.
class CAllData : public CSiteRecordset {
public:
    explicit CAllData(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    CString m_sSalesSource;
    CString m_sSalesNum;
    double m_dSubTotal = 0;
    double m_dSubTotalTax = 0;
    double m_dTotalPnP = 0;
    double m_dTotalPnPTax = 0;
    double m_dInsurance = 0;
    double m_dInsuranceTax = 0;
    double m_dGrandTotal = 0;
    double m_dTotalPaid = 0;
    CString m_sPaymentMethod;
    CString m_sOrderDate;
    CString m_sCheckoutDate;
    CString m_sPaymentDate;
    CString m_sDispatchDate;
    CString m_sInvoiceDate;
    CString m_sInvoiceNumber;
    CString m_sFeedbackLeft;
    CString m_sFeedbackReceived;
    CString m_mNotes;
    CString m_sListedOn;
    CString m_sPostalService;
    CString m_sTransactionID;
    CString m_sOrderID;
    CString m_sOrigOrderID;
    CString m_sCurrency;
    CString m_sShippingInstructions;
    CString m_sOrderVATNumber;
    long m_nColourSeq = 0;
    CString m_sPaypalID;
    CString m_sPurchaseOrderNum;
    double m_dOrderWeight = 0;
    double m_dWidth = 0;
    double m_dHeight = 0;
    double m_dDepth = 0;
    long m_nOrderState = 0;
    CString m_sOrderArchive;
    long m_nPaymentStatus = 0;
    long m_nShippedStatus = 0;
    long m_nInvoiceStatus = 0;
    long m_nPackingListStatus = 0;
    long m_nTotalItems = 0;
    long m_nTotalLines = 0;
    double m_nFees = 0;
    double m_dTotalTax = 0;
    CString m_sItemID;
    CString m_sItemTitle;
    CString m_sSKU;
    CString m_sOrigSKU;
    long m_nQty = 0;
    long m_nOrigQty = 0;
    double m_dPrice = 0;
    double m_dVAT = 0;
    double m_dTax = 0;
    double m_dPnP = 0;
    double m_dPnPTax = 0;
    double m_dTotal = 0;
    double m_dLineWeight = 0;
    long m_nShipped = 0;
    long m_nOrderSeq = 0;
    long m_nProductSeq = 0;
    CString m_sTransID;
    CString m_sCourier;
    CString m_sTrackingID;
    CString m_sTrackingInfo;
    CString m_sCourierAct;
    CString m_sTrackingIDAct;
    CString m_sTrackingImage;
    CString m_sTrackingInfoAct;
    long m_nLabelStatus = 0;
    CString m_sLabelPrintDate;
    CString m_sLabelCourierDate;
    long m_nCourier = 0;
    long m_nService = 0;
    long m_nConnectID = 0;
    long m_nConnectID2 = 0;
    CString m_sMessage;
    CString m_sItemField1;
    CString m_sItemField2;
    CString m_sItemField3;
    CString m_sItemField4;
    CString m_sItemField5;
    long m_nOrderType2 = 0;
    long m_nLineType = 0;
    long m_nInvoiceSeq = 0;
    long m_nDeliverySeq = 0;
    CAllDataCustomer m_Invoice;
    CAllDataCustomer m_Delivery;
    CString m_C[50];           // C1 to C50
    long m_nOrderLineSeq = 0;  // NULL (IsFieldNull) on an outer-join row without a line
    double m_dPCostPrice = 0;
    // Every order, also those without lines or customers.
    BOOL m_bOuterJoin = FALSE;
    void SetOuterJoins() { m_bOuterJoin = TRUE; }
};

// Key columns of an order.
class COrderData : public CSiteRecordset {
public:
    explicit COrderData(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    CString m_sSalesSource;
    CString m_sSalesNum;
    CString m_sTrackingID;
    CString m_sOrderID;
    long m_nShippedStatus = 0;
    CString m_sPurchaseOrderNum;
};

// Order lines.
class COrderItemRec : public CSiteRecordset {
public:
    explicit COrderItemRec(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    CString m_sItemID;
    CString m_sItemTitle;
    CString m_sSKU;
    long m_nQty = 0;
    long m_nOrigQty = 0;
    long m_nShipped = 0;
    double m_dPrice = 0;
    double m_dVAT = 0;
    double m_dTax = 0;
    double m_dPnP = 0;
    double m_dPnPTax = 0;
    double m_dTotal = 0;
    long m_nOrderSeq = 0;
    long m_nOrderLineSeq = 0;
    long m_nProductSeq = 0;
    double m_dWeight = 0;
    double m_dPCostPrice = 0;
    CString m_sMessage;
    CString m_sItemField1;
    CString m_sItemField2;
    CString m_sItemField3;
    CString m_sItemField4;
    CString m_sItemField5;
    long m_nLineType = 0;
};

// An order with its lines; the join condition goes into the filter.
class COrderLineDetail : public CSiteRecordset {
public:
    explicit COrderLineDetail(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nOrderSeq = 0;
    long m_nOrderLineSeq = 0;
    CString m_sItemTitle;
    CString m_sItemID;
    CString m_sSKU;
    long m_nQty = 0;
    double m_dPrice = 0;
    double m_dTotal = 0;
    double m_dTax = 0;
    long m_nShipped = 0;
    CString m_sPostalService;
    double m_dTotalPnP = 0;
    double m_dInsurance = 0;
    double m_dTotalPnPTax = 0;
    double m_dInsuranceTax = 0;
    double m_dTotalTax = 0;
    double m_dGrandTotal = 0;
    double m_dTotalPaid = 0;
    long m_nPaymentStatus = 0;
    CString m_sPurchaseOrderNum;
    double m_dSubTotal = 0;
    CString m_sOrderDate;
    CString m_sDispatchDate;
    CString m_sSalesNum;
    CString m_sShippingInstructions;
    CString m_sCurrency;
    double m_dSubTotalTax = 0;
    double m_dPnP = 0;
    double m_dPnPTax = 0;
    CString m_sInvoiceNumber;
    CString m_sPaymentMethod;
    long m_nTotalItems = 0;
    double m_dWeight = 0;
    long m_nColourSeq = 0;
    CString m_sCourier;
    CString m_sTrackingID;
    CString m_sTrackingInfo;
    CString m_sMessage;
    CString m_sItemField1;
    CString m_sItemField2;
    CString m_sItemField3;
    CString m_sItemField4;
    CString m_sItemField5;
    CString m_sCourierAct;
    CString m_sTrackingIDAct;
    CString m_sTrackingImage;
    CString m_sTrackingInfoAct;
    long m_nCourier = 0;
    long m_nService = 0;
    CString m_sLabelPrintDate;
    long m_nLabelStatus = 0;
    CString m_sLabelCourierDate;
    double m_dWidth = 0;
    double m_dHeight = 0;
    double m_dDepth = 0;
    double m_nFees = 0;
};

// The notes of an order (the order number read as text).
class COrderMemo : public CSiteRecordset {
public:
    explicit COrderMemo(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    CString m_mNotes;
    CString m_nOrderSeq;
};

// The custom values of an order.
class CZVCustom : public CSiteRecordset {
public:
    explicit CZVCustom(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nOrderSeq = 0;
    CString m_C[50];  // C1 to C50
};

// The customer links of an order.
class CPelloriRS : public CSiteRecordset {
public:
    explicit CPelloriRS(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nOrderSeq = 0;
    CString m_sSalesNum;
    long m_nInvoiceSeq = 0;
    long m_nDeliverySeq = 0;
};

// Order number, state and id.
class CPelloriSet : public CSiteRecordset {
public:
    explicit CPelloriSet(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nOrderSeq = 0;
    long m_nState = 0;
    CString m_sOrderID;
};

// Order number, state, id, source and connection.
class CPelloriSet2 : public CSiteRecordset {
public:
    explicit CPelloriSet2(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nOrderSeq = 0;
    long m_nState = 0;
    CString m_sOrderID;
    CString m_sSalesSource;
    long m_nConnectID = 0;
};

// Highlight colours (of the site, or of an older shop catalog).
class COrderColours : public CSiteRecordset {
public:
    explicit COrderColours(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nColourSeq = 0;
    long m_nRGB = 0;
    CString m_sStatus;
    CString m_sName;
};
