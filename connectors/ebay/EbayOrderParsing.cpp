// Reading eBay's Order, Transaction and address elements into the order
// records; every read takes its element out of the text it searched, and a
// value's entities are decoded when it is read.
#include <cstdlib>
#include <utility>

#include "connectors/ebay/EbayApi.h"
#include "core/ErrorReport.h"
#include "core/TextHelpers.h"
#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"

short ParseEbayBool(const CString& text) { return text == "true" ? -1 : 0; }

namespace {
// The code point of a numeric reference's digits, or 0 when they are none.
unsigned long ReferenceCodePoint(const std::string& digits) {
    if (digits.empty()) return 0;
    const bool hex = digits[0] == 'x' || digits[0] == 'X';
    const std::string number = hex ? digits.substr(1) : digits;
    if (number.empty() || number.size() > 8) return 0;
    for (char c : number)
        if (!(hex ? isxdigit(static_cast<unsigned char>(c)) : isdigit(static_cast<unsigned char>(c)))) return 0;
    const unsigned long cp = strtoul(number.c_str(), nullptr, hex ? 16 : 10);
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return cp;
}
}  // namespace

std::string DecodeXmlText(const std::string& text) {
    if (text.find('&') == std::string::npos) return text;
    static const std::pair<const char*, char> kEntities[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t semicolon = text[i] == '&' ? text.find(';', i + 1) : std::string::npos;
        if (semicolon == std::string::npos || semicolon - i > 12) {
            out += text[i];
            continue;
        }
        const std::string name = text.substr(i + 1, semicolon - i - 1);
        bool decoded = false;
        if (!name.empty() && name[0] == '#') {
            if (unsigned long cp = ReferenceCodePoint(name.substr(1))) {
                Utf8Append(out, static_cast<uint32_t>(cp));
                decoded = true;
            }
        } else {
            for (const auto& [entity, c] : kEntities) {
                if (name == entity) {
                    out += c;
                    decoded = true;
                    break;
                }
            }
        }
        if (decoded) i = semicolon;
        else out += text[i];
    }
    return out;
}

std::string CEbayApi::Element(std::string& xml, const char* tag) { return TakeXmlElement(xml, tag, nullptr, 0, false); }

std::string CEbayApi::Element(std::string& xml, const char* tag, const char* attribute, std::string& attributeValue) {
    std::vector<std::string> attributes;
    std::string value = GetXmlElements(xml, tag, attributes, 0, false);
    attributeValue = DecodeXmlText(FindNameValue(attributes, attribute, true));
    return value;
}

std::vector<std::string> CEbayApi::TakeElements(std::string& xml, const char* tag) {
    const std::string start = std::string("<") + tag;
    const std::string closing = std::string("</") + tag + ">";
    std::vector<std::string> found;
    std::string rest;
    size_t cursor = 0;
    for (size_t open = FindText(xml, start); open != std::string::npos;) {
        // The start tag is the name followed by ">" or a blank.
        const size_t after = open + start.size();
        if (after < xml.size() && xml[after] != '>' && xml[after] != ' ') {
            open = FindText(xml, start, open + 1);
            continue;
        }
        const size_t tagEnd = xml.find('>', open);
        if (tagEnd == std::string::npos) break;
        const size_t close = FindText(xml, closing, tagEnd);
        if (close == std::string::npos) break;
        found.push_back(xml.substr(tagEnd + 1, close - tagEnd - 1));
        rest.append(xml, cursor, open - cursor);
        cursor = close + closing.size();
        open = FindText(xml, start, cursor);
    }
    if (cursor == 0) return found;
    rest.append(xml, cursor, std::string::npos);
    xml.swap(rest);
    return found;
}

std::string CEbayApi::Value(std::string& xml, const char* tag) {
    std::string text = Element(xml, tag);
    return text.find('&') == std::string::npos ? text : DecodeXmlText(text);
}

std::string CEbayApi::Value(std::string& xml, const char* tag, const char* attribute, std::string& attributeValue) {
    return DecodeXmlText(Element(xml, tag, attribute, attributeValue));
}

CString CEbayApi::TextValue(std::string& xml, const char* tag) { return CString(Value(xml, tag)); }

double CEbayApi::NumberValue(std::string& xml, const char* tag) { return AtofClassic(Value(xml, tag).c_str()); }

std::string CEbayApi::UnreadableReplyText() const {
    if (m_nStatusCode >= 400) return FormatClassic("Ebay: Ebay answered with HTTP status %ld", m_nStatusCode).str();
    return "Ebay: The reply from Ebay could not be read";
}

bool CEbayApi::AckIs(std::string& reply, const char* ack) {
    // A refused HTTP exchange is no answer of eBay's, whatever its body says.
    if (m_nStatusCode >= 400) return false;
    return Value(reply, "Ack") == ack;
}

std::string CEbayApi::ErrorText(std::string& reply, std::string* code) {
    std::string errors = Element(reply, "Errors");
    const std::string shortMessage = Value(errors, "ShortMessage");
    const std::string longMessage = Value(errors, "LongMessage");
    const std::string errorCode = Value(errors, "ErrorCode");
    std::string text;
    if (!shortMessage.empty()) text += FormatClassic("Ebay: Error %s : ", shortMessage).str();
    if (!longMessage.empty()) text += FormatClassic("Ebay: Error %s : ", longMessage).str();
    if (!errorCode.empty()) text += FormatClassic("Ebay: Error code %s", errorCode).str();
    if (code) *code = errorCode;
    return text;
}

void CEbayApi::ParseOrder(std::string x, CEbayOrder& o) {
    try {
        g_nErrorCode = -14121;
        auto text = [&](std::string& from, const char* tag) { return TextValue(from, tag); };
        auto number = [&](std::string& from, const char* tag) { return NumberValue(from, tag); };
        auto whole = [&](std::string& from, const char* tag) { return atoi(Value(from, tag).c_str()); };
        auto flag = [&](std::string& from, const char* tag) { return ParseEbayBool(text(from, tag)); };
        o.m_sOrderID = text(x, "OrderID");
        o.m_sOrderStatus = text(x, "OrderStatus");
        o.m_dAdjustmentAmount = number(x, "AdjustmentAmount");
        std::string currency;
        o.m_dAmountPaid = AtofClassic(Value(x, "AmountPaid", "currencyID", currency).c_str());
        o.m_sCurrency = currency.c_str();
        o.m_dAmountSaved = number(x, "AmountSaved");
        o.m_sBuyerUserID = text(x, "BuyerUserID");
        o.m_sBuyerCheckoutMessage = text(x, "BuyerCheckoutMessage");
        // A missing container leaves only its own fields empty.
        std::string checkout = Element(x, "CheckoutStatus");
        if (!checkout.empty()) {
            o.m_sPaymentStatus = text(checkout, "eBayPaymentStatus");
            o.m_sCheckoutStatus = text(checkout, "Status");
            o.m_tLastModifiedTime = ParseEbayTime(text(checkout, "LastModifiedTime"));
            o.m_sPaymentMethod = text(checkout, "PaymentMethod");
            o.m_bIntegratedMerchantCreditCard = flag(checkout, "IntegratedMerchantCreditCardEnabled");
        }
        o.m_tPaidTime = ParseEbayTime(text(x, "PaidTime"));
        o.m_sPaymentHoldStatus = text(x, "PaymentHoldStatus");
        o.m_tShippedTime = ParseEbayTime(text(x, "ShippedTime"));
        std::string service = Element(x, "ShippingServiceSelected");
        const char* costElement = "ShippingServiceCost";
        if (Value(x, "IsMultiLegShipping") == "true") {
            std::string multiLeg = Element(x, "MultiLegShippingDetails");
            if (!multiLeg.empty()) {
                service = Element(multiLeg, "SellerShipmentToLogisticsProvider");
                costElement = "TotalShippingCost";
            }
        }
        if (!service.empty()) {
            o.m_sShippingService = text(service, "ShippingService");
            o.m_dShippingServiceCost = number(service, costElement);
        }
        o.m_sExtendedOrderID = text(x, "ExtendedOrderID");
        std::string details = Element(x, "ShippingDetails");
        if (!details.empty()) {
            o.m_dCODCost = number(details, "CODCost");
            o.m_nSalesRecordNumber = whole(details, "SellingManagerSalesRecordNumber");
            o.m_bGetItFast = flag(details, "GetItFast");
            std::string insuranceCurrency;
            o.m_dInsuranceFee = AtofClassic(Value(details, "InsuranceFee", "currencyID", insuranceCurrency).c_str());
            o.m_sInsuranceCurrency = insuranceCurrency.c_str();
            o.m_sInsuranceOption = text(details, "InsuranceOption");
            o.m_bInsuranceWanted = flag(details, "InsuranceWanted");
            o.m_dSalesTaxAmount = number(details, "SalesTaxAmount");
            o.m_fSalesTaxPercent = static_cast<float>(number(details, "SalesTaxPercent"));
            o.m_sSalesTaxState = text(details, "SalesTaxState");
            o.m_bShippingIncludedInTax = flag(details, "ShippingIncludedInTax");
            o.m_bInternationalShipping = Element(details, "InternationalShippingServiceOption").empty() ? 0 : -1;
            for (std::string option = Element(details, "ShippingServiceOptions"); !option.empty();
                 option = Element(details, "ShippingServiceOptions")) {
                const std::string name = Value(option, "ShippingService");
                if (name != o.m_sShippingService.str()) {
                    // An unmatched option that held nothing else ends the walk.
                    if (option.find('<') == std::string::npos) break;
                    continue;
                }
                o.m_nShippingServicePriority = whole(option, "ShippingServicePriority");
                o.m_bExpeditedService = flag(option, "ExpeditedService");
                o.m_nShippingTimeMin = whole(option, "ShippingTimeMin");
                o.m_nShippingTimeMax = whole(option, "ShippingTimeMax");
                o.m_dShippingInsuranceCost = number(option, "ShippingInsuranceCost");
                o.m_dShippingServiceAdditionalCost = number(option, "ShippingServiceAdditionalCost");
            }
        }
        o.m_sCreatingUserRole = text(x, "CreatingUserRole");
        o.m_tCreatedTime = ParseEbayTime(text(x, "CreatedTime"));
        for (std::string method = Value(x, "PaymentMethods"); !method.empty(); method = Value(x, "PaymentMethods"))
            o.m_sPaymentMethods += (o.m_sPaymentMethods.IsEmpty() ? "" : ", ") + CString(method);
        o.m_dSubtotal = number(x, "Subtotal");
        o.m_dTotal = number(x, "Total");
        std::string monetary = Element(x, "MonetaryDetails");
        if (!monetary.empty()) {
            if (o.m_sPaymentMethod == "PayPal") o.m_sPayPalReferenceID = text(monetary, "ReferenceID");
            for (std::string payment = Element(monetary, "Payment"); !payment.empty();
                 payment = Element(monetary, "Payment")) {
                std::string type;
                Element(payment, "Payee", "type", type);
                if (type == "eBayPartner") o.m_dTotal -= number(payment, "PaymentAmount");
            }
        }
        o.m_sSellerUserID = text(x, "SellerUserID");
        o.m_sEbayPlus = text(x, "ContainseBayPlusTransaction") == "true" ? "Yes" : "No";
        o.m_sCancelStatus = text(x, "CancelStatus");
    } catch (...) {
        ReportCurrentException();
    }
}

void CEbayApi::ParseTransactions(std::string array, std::vector<CEbayTransaction>& lines, const CString& orderId,
                                 double& collectedTax) {
    try {
        g_nErrorCode = -14122;
        auto text = [&](std::string& from, const char* tag) { return TextValue(from, tag); };
        auto number = [&](std::string& from, const char* tag) { return NumberValue(from, tag); };
        std::vector<std::string> elements = TakeElements(array, "Transaction");
        lines.reserve(lines.size() + elements.size());
        for (std::string& x : elements) {
            if (x.empty()) break;
            CEbayTransaction l;
            std::string buyer = Element(x, "Buyer");
            if (!buyer.empty() && buyer != "Invalid Request") l.m_sBuyerEmail = text(buyer, "Email");
            std::string item = Element(x, "Item");
            if (!item.empty()) {
                l.m_sItemID = text(item, "ItemID");
                l.m_sSite = text(item, "Site");
                l.m_sTitle = text(item, "Title");
                l.m_nConditionID = atoi(Value(item, "ConditionID").c_str());
                l.m_sConditionDisplayName = text(item, "ConditionDisplayName");
                l.m_sSKU = text(item, "SKU");
            }
            std::string variation = Element(x, "Variation");
            if (!variation.empty()) {
                std::string specifics = Element(variation, "VariationSpecifics");
                if (specifics.empty()) l.m_sVariation = text(variation, "VariationTitle");
                else l.m_sVariation = NameValueListText(specifics).c_str();
                if (l.m_sSKU.IsEmpty() || m_nCustomSkuToUse != 0) {
                    const std::string sku = Value(variation, "SKU");
                    if (!sku.empty() && sku != "null") l.m_sSKU = sku.c_str();
                }
            }
            std::string status = Element(x, "Status");
            if (!status.empty()) l.m_sPaymentHoldStatus = text(status, "PaymentHoldStatus");
            std::string discounts = Element(x, "SellerDiscounts");
            if (!discounts.empty()) {
                std::string currency;
                l.m_dOriginalItemPrice =
                    AtofClassic(Value(discounts, "OriginalItemPrice", "currencyID", currency).c_str());
                l.m_sOriginalItemCurrency = currency.c_str();
                l.m_dOriginalItemShippingCost = number(discounts, "OriginalItemShippingCost");
            }
            l.m_sTransactionID = text(x, "TransactionID");
            l.m_nSalesRecordNumber = atoi(Value(x, "SellingManagerSalesRecordNumber").c_str());
            l.m_sExtendedOrderID = text(x, "ExtendedOrderID");
            l.m_tCreatedDate = ParseEbayTime(text(x, "CreatedDate"));
            l.m_nQuantityPurchased = atoi(Value(x, "QuantityPurchased").c_str());
            std::string currency;
            l.m_dTransactionPrice = AtofClassic(Value(x, "TransactionPrice", "currencyID", currency).c_str());
            l.m_sCurrency = currency.c_str();
            l.m_sPlatform = text(x, "Platform");
            l.m_dActualShippingCost = number(x, "ActualShippingCost");
            l.m_dActualHandlingCost = number(x, "ActualHandlingCost");
            l.m_sOrderLineItemID = text(x, "OrderLineItemID");
            l.m_tShippedTime = ParseEbayTime(text(x, "ShippedTime"));
            l.m_sOrderID = orderId;
            std::string tracking = Element(x, "ShipmentTrackingDetails");
            if (!tracking.empty()) {
                l.m_sShippingCarrierUsed = text(tracking, "ShippingCarrierUsed");
                l.m_sShipmentTrackingNumber = text(tracking, "ShipmentTrackingNumber");
            }
            if (Value(x, "eBayCollectAndRemitTax") == "true") {
                l.m_sCollectAndRemit = "Yes";
                std::string taxes = Element(x, "eBayCollectAndRemitTaxes");
                if (!taxes.empty()) {
                    l.m_sTotalTaxAmount = text(taxes, "TotalTaxAmount");
                    std::string name;
                    l.m_sTaxReference = Value(taxes, "eBayReference", "name", name).c_str();
                    l.m_sTaxReferenceName = name.c_str();
                    collectedTax += AtofClassic(l.m_sTotalTaxAmount);
                }
            }
            lines.push_back(std::move(l));
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CEbayApi::ParseAddress(std::string x, CEbayAddress& a, bool saleRecordMode) {
    try {
        g_nErrorCode = -14123;
        auto text = [&](const char* tag) { return CString(Value(x, tag)); };
        a.m_sName = text("Name");
        a.m_sStreet1 = text("Street1");
        a.m_sStreet2 = text("Street2");
        if (!saleRecordMode && a.m_sStreet2.IsEmpty()) a.m_sStreet2 = text("ReferenceID");
        a.m_sCityName = text("CityName");
        a.m_sStateOrProvince = text("StateOrProvince");
        a.m_sCountry = text("Country");
        if (!saleRecordMode) {
            a.m_sCountryName = text("CountryName");
            a.m_sPhone = text("Phone");
            if (a.m_sPhone == "Invalid Request") a.m_sPhone.Empty();
        }
        a.m_sPostalCode = text("PostalCode");
        if (!saleRecordMode) a.m_sAddressID = text("AddressID");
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

std::string CEbayApi::NameValueListText(std::string xml) {
    std::string out;
    for (std::string pair = Element(xml, "NameValueList"); !pair.empty(); pair = Element(xml, "NameValueList")) {
        const std::string name = Value(pair, "Name"), value = Value(pair, "Value");
        if (!name.empty() && !value.empty()) out += "[" + name + ":" + value + "]";
    }
    return out;
}
