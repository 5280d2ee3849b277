// CActinicData: the rows of a SellerDeck catalog read by the order import, one
// per order line joined with its order, its two contacts and, when the shop has
// it, the order's custom-field row; the columns bound depend on the version.
#pragma once

#include "platform/odbc/Recordset.h"

class CActinicData : public CRecordset {
public:
    explicit CActinicData(CDatabase* database);

    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;
    // The number of columns bound for the version and table flag.
    int BoundColumnCount() const;
    // Catalog texts that are not UTF-8 are read as Windows-1252.
    void DecodeTexts();

    // Set before the open.
    bool m_bCustomTable = false;
    long m_nVersion = 9;

    long m_nOrderSequenceNumber = 0;
    CString m_sOrderNumber;
    CString m_sCurrency;
    CString m_sHowFindSite;
    CString m_sReasonForPurchase;
    CString m_sUserDefinedGeneral;
    double m_dTotalCost = 0;
    double m_dShippingTotalCost = 0;
    double m_dShippingTaxCost1 = 0;
    CString m_sUserDefinedShipping;
    double m_dTaxTotalCost1 = 0;
    double m_dOrderTotalCost = 0;
    CString m_sDateOrdered;
    CString m_sDateReceived;
    CString m_sPONumber;
    CString m_sDateOrderFinished;
    CString m_sShippingDescription;
    long m_nPaymentStatus = 0;
    long m_nPaymentOption = 0;
    double m_dHandlingCost = 0;
    double m_dHandlingTax1 = 0;
    CString m_sTax1ExemptionData;
    int m_nLineType = 0;
    BOOL m_bNoOrderLineForMainProduct = FALSE;
    long m_nColor = -1;
    CString m_sJournal;
    CString m_sProductReference;
    long m_nQuantityOrdered = 0;
    double m_dPrice = 0;
    double m_dLineTotalCost = 0;
    CString m_sInformationInput;
    CString m_sDateInput;
    long m_nQuantityShipped = 0;
    double m_dTax1 = 0;
    CString m_sProductDescription;
    CString m_sReportDescription;
    double m_dTax1Rate = 0;
    // Name, Salutation, Title, Company, Address Line 1 to 4, Postal Code, Phone
    // Number, FAX Number, Address Country, Email Address.
    CString m_invoice[13];
    CString m_delivery[13];
    CString m_sDeliveryMobile;
    CString m_sInvoiceMobile;
    CString m_sInvoiceNumber;
    CString m_sTaxPoint;
    CString m_sBarcode;
    CString m_custom[50];
    CString m_sTax1OpaqueData;
    BOOL m_bComponentsAsSepOrderLines = FALSE;
    BOOL m_bIsComponent = FALSE;
    CString m_sDeliveryUserDefined;
    long m_nQuantityCancelled = 0;
    double m_dDiscountCost = 0;
    CString m_sInvoiceUserDefined;
    long m_nCustomMessageStatusID = 0;
    CString m_sTrackingCode;

private:
    // Whether a column of a version condition is bound.
    bool Bound(int condition) const;
    void ResetUnbound();
};

// Indexes of the person columns.
enum ActinicPersonColumn {
    kPersonName = 0,
    kPersonSalutation,
    kPersonTitle,
    kPersonCompany,
    kPersonAddress1,
    kPersonAddress2,
    kPersonAddress3,
    kPersonAddress4,
    kPersonPostalCode,
    kPersonPhone,
    kPersonFax,
    kPersonCountry,
    kPersonEmail
};
