// Reading eBay's Order, Transaction and address elements into the order
// records; every read takes its element out of the text it searched.
#include <cstdlib>

#include "connectors/ebay/EbayApi.h"
#include "core/ErrorReport.h"

short ParseEbayBool(const CString& text) { return text == "true" ? -1 : 0; }

std::string CEbayApi::Element(std::string& xml, const char* tag) {
    std::vector<std::string> attributes;
    return GetXmlElements(xml, tag, attributes, 0, false);
}

std::string CEbayApi::Element(std::string& xml, const char* tag, const char* attribute, std::string& attributeValue) {
    std::vector<std::string> attributes;
    std::string value = GetXmlElements(xml, tag, attributes, 0, false);
    attributeValue = FindNameValue(attributes, attribute, true);
    return value;
}

void CEbayApi::ParseOrder(std::string x, CEbayOrder& o) {
    try {
        g_nErrorCode = -14121;
        auto text = [&](const char* tag) { return CString(Element(x, tag)); };
        auto number = [&](const char* tag) { return atof(Element(x, tag).c_str()); };
        o.m_sOrderID = text("OrderID");
        o.m_sOrderStatus = text("OrderStatus");
        o.m_dAdjustmentAmount = number("AdjustmentAmount");
        std::string currency;
        o.m_dAmountPaid = atof(Element(x, "AmountPaid", "currencyID", currency).c_str());
        o.m_sCurrency = currency.c_str();
        o.m_dAmountSaved = number("AmountSaved");
        o.m_sBuyerUserID = text("BuyerUserID");
        o.m_sBuyerCheckoutMessage = text("BuyerCheckoutMessage");
        std::string checkout = Element(x, "CheckoutStatus");
        if (checkout.empty()) return;
        o.m_sPaymentStatus = Element(checkout, "eBayPaymentStatus").c_str();
        o.m_sCheckoutStatus = Element(checkout, "Status").c_str();
        o.m_sPaymentMethod = Element(checkout, "PaymentMethod").c_str();
        o.m_tPaidTime = ParseEbayTime(text("PaidTime"));
        Element(x, "PaymentHoldStatus");
        o.m_tShippedTime = ParseEbayTime(text("ShippedTime"));
        std::string service = Element(x, "ShippingServiceSelected");
        const char* costElement = "ShippingServiceCost";
        if (Element(x, "IsMultiLegShipping") == "true") {
            std::string multiLeg = Element(x, "MultiLegShippingDetails");
            if (!multiLeg.empty()) {
                service = Element(multiLeg, "SellerShipmentToLogisticsProvider");
                costElement = "TotalShippingCost";
            }
        }
        if (!service.empty()) {
            o.m_sShippingService = Element(service, "ShippingService").c_str();
            o.m_dShippingServiceCost = atof(Element(service, costElement).c_str());
        }
        o.m_sExtendedOrderID = text("ExtendedOrderID");
        std::string details = Element(x, "ShippingDetails");
        if (details.empty()) return;
        o.m_nSalesRecordNumber = atol(Element(details, "SellingManagerSalesRecordNumber").c_str());
        o.m_dInsuranceFee = atof(Element(details, "InsuranceFee").c_str());
        o.m_fSalesTaxPercent = static_cast<float>(atof(Element(details, "SalesTaxPercent").c_str()));
        o.m_tCreatedTime = ParseEbayTime(text("CreatedTime"));
        for (std::string method = Element(x, "PaymentMethods"); !method.empty(); method = Element(x, "PaymentMethods"))
            o.m_sPaymentMethods += (o.m_sPaymentMethods.IsEmpty() ? "" : ", ") + CString(method);
        o.m_dSubtotal = number("Subtotal");
        o.m_dTotal = number("Total");
        std::string monetary = Element(x, "MonetaryDetails");
        if (!monetary.empty()) {
            if (o.m_sPaymentMethod == "PayPal") o.m_sPayPalReferenceID = Element(monetary, "ReferenceID").c_str();
            for (std::string payment = Element(monetary, "Payment"); !payment.empty();
                 payment = Element(monetary, "Payment")) {
                std::string type;
                Element(payment, "Payee", "type", type);
                if (type == "eBayPartner") o.m_dTotal -= atof(Element(payment, "PaymentAmount").c_str());
            }
        }
        o.m_sSellerUserID = text("SellerUserID");
        o.m_sEbayPlus = text("ContainseBayPlusTransaction") == "true" ? "Yes" : "No";
        o.m_sCancelStatus = text("CancelStatus");
    } catch (...) {
        ReportCurrentException();
    }
}

void CEbayApi::ParseTransactions(std::string array, std::vector<CEbayTransaction>& lines, const CString& orderId,
                                 double& collectedTax) {
    try {
        g_nErrorCode = -14122;
        for (std::string x = Element(array, "Transaction"); !x.empty(); x = Element(array, "Transaction")) {
            CEbayTransaction l;
            std::string buyer = Element(x, "Buyer");
            if (!buyer.empty() && buyer != "Invalid Request") l.m_sBuyerEmail = Element(buyer, "Email").c_str();
            std::string item = Element(x, "Item");
            if (!item.empty()) {
                l.m_sItemID = Element(item, "ItemID").c_str();
                l.m_sSite = Element(item, "Site").c_str();
                l.m_sTitle = Element(item, "Title").c_str();
                l.m_nConditionID = atol(Element(item, "ConditionID").c_str());
                l.m_sConditionDisplayName = Element(item, "ConditionDisplayName").c_str();
                l.m_sSKU = Element(item, "SKU").c_str();
            }
            std::string variation = Element(x, "Variation");
            if (!variation.empty()) {
                std::string specifics = Element(variation, "VariationSpecifics");
                if (specifics.empty()) {
                    l.m_sVariation = Element(variation, "VariationTitle").c_str();
                } else {
                    for (std::string pair = Element(specifics, "NameValueList"); !pair.empty();
                         pair = Element(specifics, "NameValueList")) {
                        const std::string name = Element(pair, "Name"), value = Element(pair, "Value");
                        if (!name.empty() && !value.empty()) l.m_sVariation += ("[" + name + ":" + value + "]").c_str();
                    }
                }
                if (l.m_sSKU.IsEmpty() || m_nCustomSkuToUse != 0) {
                    std::string sku = Element(variation, "SKU");
                    if (!sku.empty() && sku != "null") l.m_sSKU = sku.c_str();
                }
            }
            std::string status = Element(x, "Status");
            if (!status.empty()) l.m_sPaymentHoldStatus = Element(status, "PaymentHoldStatus").c_str();
            Element(x, "SellerDiscounts");
            l.m_sTransactionID = Element(x, "TransactionID").c_str();
            l.m_nSalesRecordNumber = atol(Element(x, "SellingManagerSalesRecordNumber").c_str());
            l.m_sExtendedOrderID = Element(x, "ExtendedOrderID").c_str();
            l.m_tCreatedDate = ParseEbayTime(Element(x, "CreatedDate").c_str());
            l.m_nQuantityPurchased = atol(Element(x, "QuantityPurchased").c_str());
            std::string currency;
            l.m_dTransactionPrice = atof(Element(x, "TransactionPrice", "currencyID", currency).c_str());
            l.m_sCurrency = currency.c_str();
            l.m_sPlatform = Element(x, "Platform").c_str();
            l.m_dActualShippingCost = atof(Element(x, "ActualShippingCost").c_str());
            l.m_dActualHandlingCost = atof(Element(x, "ActualHandlingCost").c_str());
            l.m_sOrderLineItemID = Element(x, "OrderLineItemID").c_str();
            l.m_tShippedTime = ParseEbayTime(Element(x, "ShippedTime").c_str());
            l.m_sOrderID = orderId;
            std::string tracking = Element(x, "ShipmentTrackingDetails");
            if (!tracking.empty()) {
                l.m_sShippingCarrierUsed = Element(tracking, "ShippingCarrierUsed").c_str();
                l.m_sShipmentTrackingNumber = Element(tracking, "ShipmentTrackingNumber").c_str();
            }
            if (Element(x, "eBayCollectAndRemitTax") == "true") {
                l.m_sCollectAndRemit = "Yes";
                std::string taxes = Element(x, "eBayCollectAndRemitTaxes");
                if (!taxes.empty()) {
                    l.m_sTotalTaxAmount = Element(taxes, "TotalTaxAmount").c_str();
                    std::string name;
                    l.m_sTaxReference = Element(taxes, "eBayReference", "name", name).c_str();
                    l.m_sTaxReferenceName = name.c_str();
                    collectedTax += atof(l.m_sTotalTaxAmount);
                }
            }
            lines.push_back(l);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CEbayApi::ParseAddress(std::string x, CEbayAddress& a, bool saleRecordMode) {
    try {
        g_nErrorCode = -14123;
        a.m_sName = Element(x, "Name").c_str();
        a.m_sStreet1 = Element(x, "Street1").c_str();
        a.m_sStreet2 = Element(x, "Street2").c_str();
        if (!saleRecordMode && a.m_sStreet2.IsEmpty()) a.m_sStreet2 = Element(x, "ReferenceID").c_str();
        a.m_sCityName = Element(x, "CityName").c_str();
        a.m_sStateOrProvince = Element(x, "StateOrProvince").c_str();
        a.m_sCountry = Element(x, "Country").c_str();
        if (!saleRecordMode) {
            a.m_sCountryName = Element(x, "CountryName").c_str();
            a.m_sPhone = Element(x, "Phone").c_str();
            if (a.m_sPhone == "Invalid Request") a.m_sPhone.Empty();
        }
        a.m_sPostalCode = Element(x, "PostalCode").c_str();
        if (!saleRecordMode) a.m_sAddressID = Element(x, "AddressID").c_str();
    } catch (...) {
        ReportCurrentException();
    }
}

void CEbayApi::SetPendingAddress(CEbayOrder& order) {
    CEbayAddress& a = order.m_shippingAddress;
    const std::pair<CString*, const char*> fields[] = {{&a.m_sName, "Pending Name"},
                                                       {&a.m_sStreet1, "Pending Address Line 1"},
                                                       {&a.m_sStreet2, "Pending Address Line 2"},
                                                       {&a.m_sCityName, "Pending City"},
                                                       {&a.m_sPostalCode, "Pending Post Code"},
                                                       {&a.m_sStateOrProvince, "Pending County"},
                                                       {&a.m_sPhone, "Pending Telephone Number"},
                                                       {&a.m_sCountry, "Pending Country"}};
    for (const auto& [field, text] : fields)
        if (field->IsEmpty()) *field = text;
}
