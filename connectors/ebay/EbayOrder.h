// The eBay order records a download reads from GetOrders replies: the order,
// its lines, its addresses and the private notes of the sold list.
#pragma once

#include <ctime>
#include <vector>

#include "platform/CString.h"

// Plain records that carry a download's orders from the XML replies to the client's list. An order
// owns its lines and both addresses by value, so copying or moving it takes everything along. The
// notes are gathered separately beforehand and matched to the lines by OrderLineItemID.
struct CEbayAddress {
    CString m_sCityName;
    CString m_sCountry;
    CString m_sCountryName;
    CString m_sAddressID;
    CString m_sPhone;
    CString m_sPostalCode;
    CString m_sStateOrProvince;
    CString m_sStreet1;
    CString m_sStreet2;
    CString m_sName;
};

// One bought item within an order. Numbers and times start at 0, so an absent value cannot be told
// from a real zero.
struct CEbayTransaction {
    // The key by which the download finds this line's private note.
    CString m_sOrderLineItemID;
    double m_dActualHandlingCost = 0;
    double m_dActualShippingCost = 0;
    // An empty address or "Invalid Request" is replaced by the email of the matching note.
    CString m_sBuyerEmail;
    CString m_sConditionDisplayName;
    time_t m_tCreatedDate = 0;
    CString m_sCurrency;
    double m_dExtra = 0;
    int m_nConditionID = 0;
    CString m_sItemID;
    CString m_sSite;
    CString m_sSKU;
    CString m_sTitle;
    CString m_sOrderID;
    CString m_sExtra1;
    double m_dOriginalItemPrice = 0;
    double m_dOriginalItemShippingCost = 0;
    CString m_sOriginalItemCurrency;
    CString m_sPaymentHoldStatus;
    CString m_sPlatform;
    int m_nQuantityPurchased = 0;
    int m_nSalesRecordNumber = 0;
    CString m_sExtendedOrderID;
    time_t m_tShippedTime = 0;
    CString m_sTransactionID;
    double m_dTransactionPrice = 0;
    CString m_sShippingCarrierUsed;
    CString m_sShipmentTrackingNumber;
    CString m_sVariation;
    // Holds the sold list's note; a Selling Manager note to the seller is added after it,
    // separated by " : ".
    CString m_sPrivateNotes;
    CString m_sTotalTaxAmount;
    CString m_sCollectAndRemit;
    CString m_sExtra2;
    CString m_sTaxReferenceName;
    CString m_sTaxReference;
};

struct CEbayOrder {
    double m_dAdjustmentAmount = 0;
    double m_dAmountPaid = 0;
    double m_dAmountSaved = 0;
    CString m_sBuyerCheckoutMessage;
    CString m_sBuyerUserID;
    // Any value but "Complete" makes the download call SetPendingAddress for the order.
    CString m_sCheckoutStatus;
    double m_dCODCost = 0;
    time_t m_tCreatedTime = 0;
    CString m_sCreatingUserRole;
    CString m_sCurrency;
    CString m_sPaymentStatus;
    // Sized for the result of ParseEbayBool, where true is -1: test these flags against 0, as a
    // comparison with 1 would fail.
    short m_bExpeditedService = 0;
    short m_bGetItFast = 0;
    CString m_sOrderID;
    CString m_sInsuranceCurrency;
    double m_dInsuranceFee = 0;
    CString m_sInsuranceOption;
    short m_bInsuranceWanted = 0;
    short m_bIntegratedMerchantCreditCard = 0;
    short m_bInternationalShipping = 0;
    time_t m_tLastModifiedTime = 0;
    CString m_sOrderStatus;
    time_t m_tPaidTime = 0;
    CString m_sPaymentHoldStatus;
    CString m_sPaymentMethod;
    CString m_sPaymentMethods;
    double m_dSalesTaxAmount = 0;
    float m_fSalesTaxPercent = 0;
    CString m_sSalesTaxState;
    int m_nSalesRecordNumber = 0;
    // Identifies the order in the Selling Manager request.
    CString m_sExtendedOrderID;
    time_t m_tShippedTime = 0;
    CString m_sShippingAddressID;
    CString m_sShipToAddressID;
    short m_bShippingIncludedInTax = 0;
    double m_dShippingInsuranceCost = 0;
    double m_dShippingServiceAdditionalCost = 0;
    double m_dShippingServiceCost = 0;
    int m_nShippingServicePriority = 0;
    CString m_sShippingService;
    int m_nShippingTimeMax = 0;
    int m_nShippingTimeMin = 0;
    double m_dSubtotal = 0;
    double m_dTotal = 0;
    CString m_sPayPalReferenceID;
    CString m_sSellerUserID;
    CString m_sEbayPlus;
    CString m_sCancelStatus;
    CEbayAddress m_shippingAddress;
    CEbayAddress m_shipToAddress;
    std::vector<CEbayTransaction> m_lines;
    double m_dCollectedTax = 0;
    // When this is set, the Selling Manager's address does not replace the shipping address.
    CString m_sPickupMethod;
};

// One sold-list line with private notes.
struct CEbayLineNote {
    CString m_sOrderLineItemID;
    CString m_sPrivateNotes;
    // Empty when eBay sent "Invalid Request" in place of an address.
    CString m_sEmail;
};

// -1 for "true", else 0.
short ParseEbayBool(const CString& text);
