// Tests of reading eBay Order and Transaction elements: containers that are
// missing skip only their own fields, values are decoded, shipping options
// and multi-leg services, and the work records' defaults.
#include "connectors/amazon/AmazonFeedItem.h"
#include "connectors/ebay/EbayApi.h"

#include "TestSupport.h"

// ParseOrder gets the inside of an Order element, without the Order tags. The first order has no
// ShippingDetails and the second no CheckoutStatus, and both have further fields beside the gap. A
// reader that gave up at a missing container would lose the total, which both checks would show.
TEST(EbayOrderParsing, AMissingContainerSkipsOnlyItsOwnFields) {
    CEbayApi api;
    CEbayOrder noDetails;
    api.ParseOrder(
        "<OrderID>7</OrderID><CheckoutStatus><Status>Complete</Status><LastModifiedTime>"
        "2024-07-05T14:07:09.000Z</LastModifiedTime><IntegratedMerchantCreditCardEnabled>true"
        "</IntegratedMerchantCreditCardEnabled></CheckoutStatus><ExtendedOrderID>E7</ExtendedOrderID>"
        "<CreatedTime>2024-07-05T14:07:09.000Z</CreatedTime><Total>9.50</Total><SellerUserID>me"
        "</SellerUserID><CancelStatus>CancelComplete</CancelStatus>",
        noDetails);
    EXPECT_EQ("Complete", noDetails.m_sCheckoutStatus);
    // The text ends in Z and is taken as UTC, so this number is the same in whatever time zone the
    // test runs.
    EXPECT_EQ(1720188429, noDetails.m_tLastModifiedTime);
    // Flags are short numbers in which true is -1, not 1. Code that uses them has to test for
    // non-zero or for -1; a comparison with 1 or with true would fail for a flag that is set.
    EXPECT_EQ(-1, noDetails.m_bIntegratedMerchantCreditCard);
    // The sales record number belongs to ShippingDetails, so without that container it keeps its
    // starting 0.
    EXPECT_EQ(0, noDetails.m_nSalesRecordNumber);
    EXPECT_EQ(1720188429, noDetails.m_tCreatedTime);
    EXPECT_DOUBLE_EQ(9.5, noDetails.m_dTotal);
    EXPECT_EQ("me", noDetails.m_sSellerUserID);
    EXPECT_EQ("CancelComplete", noDetails.m_sCancelStatus);
    EXPECT_EQ("E7", noDetails.m_sExtendedOrderID);

    CEbayOrder noCheckout;
    api.ParseOrder(
        "<OrderID>8</OrderID><ShippingDetails><SalesTaxPercent>20</SalesTaxPercent></ShippingDetails>"
        "<Total>3</Total>",
        noCheckout);
    EXPECT_EQ("", noCheckout.m_sCheckoutStatus);
    EXPECT_FLOAT_EQ(20.0f, noCheckout.m_fSalesTaxPercent);
    EXPECT_DOUBLE_EQ(3.0, noCheckout.m_dTotal);
}

// The order in which the shipping values are worked out matters. The service comes first from
// ShippingServiceSelected, a multi-leg order then puts the service and cost of the leg to the
// logistics provider in their place, and the options block is matched against the result. Matching
// any earlier would look for UK_RoyalMail24, which neither block here offers.
TEST(EbayOrderParsing, ShippingOptionsMultiLegServicesAndDecodedValues) {
    CEbayApi api;
    CEbayOrder o;
    api.ParseOrder(
        "<OrderID>1&amp;2</OrderID><BuyerCheckoutMessage>Leave at &quot;No. 5&quot; &#8211; thanks&#x21;"
        "</BuyerCheckoutMessage><CheckoutStatus><PaymentMethod>PayPal</PaymentMethod></CheckoutStatus>"
        "<ShippingServiceSelected><ShippingService>UK_RoyalMail24</ShippingService><ShippingServiceCost>3.10"
        "</ShippingServiceCost></ShippingServiceSelected><IsMultiLegShipping>true</IsMultiLegShipping>"
        "<MultiLegShippingDetails><SellerShipmentToLogisticsProvider><ShippingService>UK_GSP</ShippingService>"
        "<TotalShippingCost>4.20</TotalShippingCost></SellerShipmentToLogisticsProvider></MultiLegShippingDetails>"
        "<ShippingDetails><InsuranceFee currencyID=\"EUR\">1.25</InsuranceFee><GetItFast>true</GetItFast>"
        "<InternationalShippingServiceOption><X>1</X></InternationalShippingServiceOption>"
        "<ShippingServiceOptions><ShippingService>UK_Other</ShippingService><ShippingTimeMin>9</ShippingTimeMin>"
        "</ShippingServiceOptions><ShippingServiceOptions><ShippingService>UK_GSP</ShippingService>"
        "<ShippingServicePriority>2</ShippingServicePriority><ExpeditedService>true</ExpeditedService>"
        "<ShippingTimeMin>1</ShippingTimeMin><ShippingTimeMax>3</ShippingTimeMax><ShippingInsuranceCost>0.40"
        "</ShippingInsuranceCost><ShippingServiceAdditionalCost>0.90</ShippingServiceAdditionalCost>"
        "</ShippingServiceOptions></ShippingDetails><PaymentMethods>PayPal</PaymentMethods><PaymentMethods>"
        "CreditCard</PaymentMethods><Total>20.00</Total>",
        o);
    EXPECT_EQ("1&2", o.m_sOrderID);
    // One value mixes a named entity, a decimal reference and a hexadecimal one. 8211 is the en
    // dash, which takes three bytes in UTF-8, and hexadecimal 21 is the exclamation mark.
    EXPECT_EQ("Leave at \"No. 5\" \xE2\x80\x93 thanks!", o.m_sBuyerCheckoutMessage);
    EXPECT_EQ("UK_GSP", o.m_sShippingService);
    // 4.20 is the cost of the first leg; the 3.10 of the selected service must not be left beside
    // the replaced service name.
    EXPECT_DOUBLE_EQ(4.2, o.m_dShippingServiceCost);
    EXPECT_EQ("EUR", o.m_sInsuranceCurrency);
    EXPECT_DOUBLE_EQ(1.25, o.m_dInsuranceFee);
    EXPECT_EQ(-1, o.m_bGetItFast);
    // The option holds nothing but an element X that gives no field of the order, so the flag
    // rests on the option being there.
    EXPECT_EQ(-1, o.m_bInternationalShipping);
    EXPECT_EQ(2, o.m_nShippingServicePriority);
    EXPECT_EQ(-1, o.m_bExpeditedService);
    // The first options block is for UK_Other and has a minimum of 9. Getting 1 shows that the
    // block was picked by its service name and not by its position.
    EXPECT_EQ(1, o.m_nShippingTimeMin);
    EXPECT_EQ(3, o.m_nShippingTimeMax);
    EXPECT_DOUBLE_EQ(0.4, o.m_dShippingInsuranceCost);
    EXPECT_DOUBLE_EQ(0.9, o.m_dShippingServiceAdditionalCost);
    // PaymentMethods may be repeated; the values are joined in document order with a comma and a
    // blank.
    EXPECT_EQ("PayPal, CreditCard", o.m_sPaymentMethods);

    // A multi-leg order without details keeps the selected service.
    CEbayOrder plain;
    api.ParseOrder(
        "<ShippingServiceSelected><ShippingService>UK_RoyalMail24</ShippingService><ShippingServiceCost>"
        "3.10</ShippingServiceCost></ShippingServiceSelected><IsMultiLegShipping>true</IsMultiLegShipping>",
        plain);
    EXPECT_EQ("UK_RoyalMail24", plain.m_sShippingService);
    EXPECT_DOUBLE_EQ(3.1, plain.m_dShippingServiceCost);

    // A reference that is no character, or an unknown entity, stays as written.
    EXPECT_EQ("&#0; &#xZZ; &nbsp; & ;", DecodeXmlText("&#0; &#xZZ; &nbsp; & ;"));
    EXPECT_EQ("a<b>&c'\"", DecodeXmlText("a&lt;b&gt;&amp;c&apos;&quot;"));
    // Decoded text is not decoded again. The first entity gives an ampersand and the letters
    // behind it stay plain text; a second pass would make a less-than sign that the sender never
    // wrote.
    EXPECT_EQ("&lt;", DecodeXmlText("&amp;lt;"));

    std::vector<CEbayTransaction> lines;
    double tax = 0;
    api.ParseTransactions(
        "<Transaction><Item><Title>T&#233;a</Title></Item><SellerDiscounts><OriginalItemPrice "
        "currencyID=\"GBP\">5.00</OriginalItemPrice><OriginalItemShippingCost>1.00"
        "</OriginalItemShippingCost></SellerDiscounts><eBayCollectAndRemitTax>false"
        "</eBayCollectAndRemitTax></Transaction>",
        lines, "O1", tax);
    ASSERT_EQ(1u, lines.size());
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // letter a is one. Joined up, the last byte of the accented letter and the a would be read as
    // a single escape.
    EXPECT_EQ(
        "T\xC3\xA9"
        "a",
        lines[0].m_sTitle);
    EXPECT_DOUBLE_EQ(5.0, lines[0].m_dOriginalItemPrice);
    // The amount is the element's text and the currency its attribute. The shipping cost read
    // beside it has no attribute, and that must not clear the currency found on the price.
    EXPECT_EQ("GBP", lines[0].m_sOriginalItemCurrency);
    EXPECT_DOUBLE_EQ(1.0, lines[0].m_dOriginalItemShippingCost);
    EXPECT_EQ("", lines[0].m_sCollectAndRemit);
    EXPECT_DOUBLE_EQ(0.0, tax);
    EXPECT_EQ("O1", lines[0].m_sOrderID);
}

TEST(EbayWorkRecords, NewRecordsAreEmptyAndKeepTheirResultsUntilWritten) {
    // A const object with no initialiser compiles only if its class has a constructor of its own
    // or starting values for plain members such as Result. Dropping those from the record would
    // stop the build here.
    const CEbayWorkItem e;
    EXPECT_TRUE(e.OrderId.empty() && e.Sku.empty() && e.Message.empty());
    EXPECT_EQ(0, e.ShipDate);
    EXPECT_EQ(0, e.Result);
    // Done is needed beside Result: a fresh record already has Result 0, so Result alone cannot
    // tell a new record from one that ended with 0.
    EXPECT_FALSE(e.Done);
    const CAmazonFeedItem a;
    EXPECT_FALSE(a.InFeed);
    EXPECT_EQ(0, a.Result);
    EXPECT_TRUE(a.ResultType.empty() && a.Message.empty());
    // The SKU and the listing number are both passed as texts next to each other, so swapping them
    // in the constructor would still compile. The check on ListingId notices it.
    const CWebProductItem w("SKU", "123", 1, "t");
    EXPECT_EQ(1, w.SiteType);
    EXPECT_EQ("123", w.ListingId);
}

TEST(EbayOrderParsing, ListsStopAtAnUnclosedElementAndStartTagsNeedTheirWholeName) {
    CEbayApi api;
    std::vector<CEbayTransaction> lines;
    double tax = 0;
    // A start tag counts only if its name ends where the searched name ends. TransactionID and
    // Transactions are therefore passed over, while the Transaction with an attribute is taken.
    // The last Transaction is never closed, so the list ends before it and two lines remain,
    // though the text of a third is there.
    api.ParseTransactions(
        "<TransactionID>x</TransactionID><Transaction a=\"1\"><TransactionID>1</TransactionID>"
        "</Transaction><Transactions>y</Transactions><Transaction><TransactionID>2</TransactionID>"
        "</Transaction><Transaction><TransactionID>3</TransactionID>",
        lines, "O", tax);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("1", lines[0].m_sTransactionID);
    EXPECT_EQ("2", lines[1].m_sTransactionID);
    std::vector<std::string> attributes;
    std::string xml = "<ab>0</ab><a>1</a><a x=\"y\">2</a>";
    // The search passes over ab, whose name only begins with a, and over the bare first a element,
    // and returns the content of the one with the attribute.
    EXPECT_EQ("2", api.GetXmlElements(xml, "a", attributes, 1, false));
    // An attribute comes back as it is written, name and quotes included, so a caller has to take
    // the value out itself.
    EXPECT_EQ((std::vector<std::string>{"x=\"y\""}), attributes);
    // The element found is cut out of the caller's text together with its tags. Repeated calls
    // thus work through a text without meeting the same element twice, but a caller who still
    // needs the whole text must keep a copy.
    EXPECT_EQ("<ab>0</ab><a>1</a>", xml);
    // The bare a element is still in the text but does not answer this call. The empty result
    // leaves the text unchanged, and the loose search below relies on that.
    EXPECT_EQ("", api.GetXmlElements(xml, "a", attributes, 1, false));
    // The loose form takes "<ab>" and runs to the first "</a>".
    EXPECT_EQ("0</ab><a>1", api.GetXmlElements(xml, "a", attributes, 0, true));
}

namespace {
// Every field of two orders, their lines and addresses, named where they differ.
void ExpectSameOrder(const CEbayOrder& a, const CEbayOrder& b, const std::string& where) {
    // The trace adds the name of the case to each failure reported from here on. Without it,
    // failures from different cases would look alike, as they come from the same lines of this
    // function.
    SCOPED_TRACE(where);
    // Fields are listed as pointers to members, one table for each type, so a single loop can
    // compare them and print their names. The tables do not grow by themselves: a field added to
    // CEbayOrder is compared only once it has a row here, and until then the two readers could
    // differ on it unnoticed.
    const std::pair<const char*, CString CEbayOrder::*> texts[] = {
        {"BuyerCheckoutMessage", &CEbayOrder::m_sBuyerCheckoutMessage}, {"BuyerUserID", &CEbayOrder::m_sBuyerUserID},
        {"CheckoutStatus", &CEbayOrder::m_sCheckoutStatus}, {"CreatingUserRole", &CEbayOrder::m_sCreatingUserRole},
        {"Currency", &CEbayOrder::m_sCurrency}, {"PaymentStatus", &CEbayOrder::m_sPaymentStatus},
        {"OrderID", &CEbayOrder::m_sOrderID}, {"InsuranceCurrency", &CEbayOrder::m_sInsuranceCurrency},
        {"InsuranceOption", &CEbayOrder::m_sInsuranceOption}, {"OrderStatus", &CEbayOrder::m_sOrderStatus},
        {"PaymentHoldStatus", &CEbayOrder::m_sPaymentHoldStatus}, {"PaymentMethod", &CEbayOrder::m_sPaymentMethod},
        {"PaymentMethods", &CEbayOrder::m_sPaymentMethods}, {"SalesTaxState", &CEbayOrder::m_sSalesTaxState},
        {"ExtendedOrderID", &CEbayOrder::m_sExtendedOrderID}, {"ShippingAddressID", &CEbayOrder::m_sShippingAddressID},
        {"ShipToAddressID", &CEbayOrder::m_sShipToAddressID}, {"ShippingService", &CEbayOrder::m_sShippingService},
        {"PayPalReferenceID", &CEbayOrder::m_sPayPalReferenceID}, {"SellerUserID", &CEbayOrder::m_sSellerUserID},
        {"EbayPlus", &CEbayOrder::m_sEbayPlus}, {"CancelStatus", &CEbayOrder::m_sCancelStatus},
        {"PickupMethod", &CEbayOrder::m_sPickupMethod}};
    for (const auto& [name, field] : texts) EXPECT_EQ(a.*field, b.*field) << name;
    const std::pair<const char*, double CEbayOrder::*> numbers[] = {
        {"AdjustmentAmount", &CEbayOrder::m_dAdjustmentAmount}, {"AmountPaid", &CEbayOrder::m_dAmountPaid},
        {"AmountSaved", &CEbayOrder::m_dAmountSaved}, {"CODCost", &CEbayOrder::m_dCODCost},
        {"InsuranceFee", &CEbayOrder::m_dInsuranceFee}, {"SalesTaxAmount", &CEbayOrder::m_dSalesTaxAmount},
        {"ShippingInsuranceCost", &CEbayOrder::m_dShippingInsuranceCost},
        {"ShippingServiceAdditionalCost", &CEbayOrder::m_dShippingServiceAdditionalCost},
        {"ShippingServiceCost", &CEbayOrder::m_dShippingServiceCost}, {"Subtotal", &CEbayOrder::m_dSubtotal},
        {"Total", &CEbayOrder::m_dTotal}, {"CollectedTax", &CEbayOrder::m_dCollectedTax}};
    // Amounts are compared exactly and not within a tolerance. Both readers start from the same
    // digits, so even a difference in the last bit, from a different order of subtraction for
    // example, counts as a difference in reading.
    for (const auto& [name, field] : numbers) EXPECT_EQ(a.*field, b.*field) << name;
    const std::pair<const char*, short CEbayOrder::*> flags[] = {
        {"ExpeditedService", &CEbayOrder::m_bExpeditedService}, {"GetItFast", &CEbayOrder::m_bGetItFast},
        {"InsuranceWanted", &CEbayOrder::m_bInsuranceWanted},
        {"IntegratedMerchantCreditCard", &CEbayOrder::m_bIntegratedMerchantCreditCard},
        {"InternationalShipping", &CEbayOrder::m_bInternationalShipping},
        {"ShippingIncludedInTax", &CEbayOrder::m_bShippingIncludedInTax}};
    // The flags are compared as numbers, so a reader that stores 1 for true where the other stores
    // -1 is caught, although both would pass as true in a condition.
    for (const auto& [name, field] : flags) EXPECT_EQ(a.*field, b.*field) << name;
    const std::pair<const char*, int CEbayOrder::*> wholes[] = {
        {"SalesRecordNumber", &CEbayOrder::m_nSalesRecordNumber},
        {"ShippingServicePriority", &CEbayOrder::m_nShippingServicePriority},
        {"ShippingTimeMax", &CEbayOrder::m_nShippingTimeMax}, {"ShippingTimeMin", &CEbayOrder::m_nShippingTimeMin}};
    for (const auto& [name, field] : wholes) EXPECT_EQ(a.*field, b.*field) << name;
    const std::pair<const char*, time_t CEbayOrder::*> times[] = {
        {"CreatedTime", &CEbayOrder::m_tCreatedTime}, {"LastModifiedTime", &CEbayOrder::m_tLastModifiedTime},
        {"PaidTime", &CEbayOrder::m_tPaidTime}, {"ShippedTime", &CEbayOrder::m_tShippedTime}};
    for (const auto& [name, field] : times) EXPECT_EQ(a.*field, b.*field) << name;
    EXPECT_EQ(a.m_fSalesTaxPercent, b.m_fSalesTaxPercent);
    const CString CEbayAddress::*addressTexts[] = {
        &CEbayAddress::m_sCityName,   &CEbayAddress::m_sCountry,    &CEbayAddress::m_sCountryName,
        &CEbayAddress::m_sAddressID,  &CEbayAddress::m_sPhone,      &CEbayAddress::m_sPostalCode,
        &CEbayAddress::m_sStateOrProvince, &CEbayAddress::m_sStreet1, &CEbayAddress::m_sStreet2,
        &CEbayAddress::m_sName};
    // Both addresses go through the same ten fields, so a value that one reader puts into the
    // wrong address is seen.
    for (const auto address : {&CEbayOrder::m_shippingAddress, &CEbayOrder::m_shipToAddress})
        for (const auto field : addressTexts) EXPECT_EQ((a.*address).*field, (b.*address).*field);
    // This has to stop the function, since the loop below indexes both vectors by the length of
    // the first. It leaves only this function, and the caller goes on with its next case.
    ASSERT_EQ(a.m_lines.size(), b.m_lines.size());
    for (size_t i = 0; i < a.m_lines.size(); ++i) {
        // Lines are paired by position. Two readers that find the same lines in a different order
        // therefore fail as well.
        const CEbayTransaction &l = a.m_lines[i], &m = b.m_lines[i];
        const std::pair<const char*, CString CEbayTransaction::*> lineTexts[] = {
            {"OrderLineItemID", &CEbayTransaction::m_sOrderLineItemID},
            {"BuyerEmail", &CEbayTransaction::m_sBuyerEmail},
            {"ConditionDisplayName", &CEbayTransaction::m_sConditionDisplayName},
            {"Currency", &CEbayTransaction::m_sCurrency}, {"ItemID", &CEbayTransaction::m_sItemID},
            {"Site", &CEbayTransaction::m_sSite}, {"SKU", &CEbayTransaction::m_sSKU},
            {"Title", &CEbayTransaction::m_sTitle}, {"OrderID", &CEbayTransaction::m_sOrderID},
            {"OriginalItemCurrency", &CEbayTransaction::m_sOriginalItemCurrency},
            {"PaymentHoldStatus", &CEbayTransaction::m_sPaymentHoldStatus},
            {"Platform", &CEbayTransaction::m_sPlatform}, {"ExtendedOrderID", &CEbayTransaction::m_sExtendedOrderID},
            {"TransactionID", &CEbayTransaction::m_sTransactionID},
            {"ShippingCarrierUsed", &CEbayTransaction::m_sShippingCarrierUsed},
            {"ShipmentTrackingNumber", &CEbayTransaction::m_sShipmentTrackingNumber},
            {"Variation", &CEbayTransaction::m_sVariation}, {"TotalTaxAmount", &CEbayTransaction::m_sTotalTaxAmount},
            {"CollectAndRemit", &CEbayTransaction::m_sCollectAndRemit},
            {"TaxReferenceName", &CEbayTransaction::m_sTaxReferenceName},
            {"TaxReference", &CEbayTransaction::m_sTaxReference}};
        for (const auto& [name, field] : lineTexts) EXPECT_EQ(l.*field, m.*field) << "line " << i << " " << name;
        const std::pair<const char*, double CEbayTransaction::*> lineNumbers[] = {
            {"ActualHandlingCost", &CEbayTransaction::m_dActualHandlingCost},
            {"ActualShippingCost", &CEbayTransaction::m_dActualShippingCost},
            {"OriginalItemPrice", &CEbayTransaction::m_dOriginalItemPrice},
            {"OriginalItemShippingCost", &CEbayTransaction::m_dOriginalItemShippingCost},
            {"TransactionPrice", &CEbayTransaction::m_dTransactionPrice}};
        for (const auto& [name, field] : lineNumbers) EXPECT_EQ(l.*field, m.*field) << "line " << i << " " << name;
        EXPECT_EQ(l.m_nConditionID, m.m_nConditionID);
        EXPECT_EQ(l.m_nQuantityPurchased, m.m_nQuantityPurchased);
        EXPECT_EQ(l.m_nSalesRecordNumber, m.m_nSalesRecordNumber);
        EXPECT_EQ(l.m_tCreatedDate, m.m_tCreatedDate);
        EXPECT_EQ(l.m_tShippedTime, m.m_tShippedTime);
    }
}

// An Order element holding every field the reader takes, some nested below
// where eBay puts them and some before the element they are read after.
const char kRichOrder[] =
    "<OrderID>26-1&amp;2</OrderID><OrderStatus>Completed</OrderStatus><AdjustmentAmount currencyID=\"GBP\">-1.5"
    "</AdjustmentAmount><AmountPaid currencyID=\"GBP\" other=\"x\">31.49</AmountPaid><AmountSaved>0.5</AmountSaved>"
    "<ShippingDetails><SalesTax><SalesTaxPercent>20.0</SalesTaxPercent><SalesTaxState>KY</SalesTaxState>"
    "<ShippingIncludedInTax>true</ShippingIncludedInTax><SalesTaxAmount currencyID=\"GBP\">5.25</SalesTaxAmount>"
    "</SalesTax><CODCost>2.00</CODCost><SellingManagerSalesRecordNumber>1234</SellingManagerSalesRecordNumber>"
    "<GetItFast>true</GetItFast><InsuranceFee currencyID=\"EUR\">1.25</InsuranceFee><InsuranceOption>Optional"
    "</InsuranceOption><InsuranceWanted>true</InsuranceWanted><InternationalShippingServiceOption><X>1</X>"
    "</InternationalShippingServiceOption><ShippingServiceOptions><ShippingService>UK_Other</ShippingService>"
    "<ShippingTimeMin>9</ShippingTimeMin></ShippingServiceOptions><ShippingServiceOptions><ShippingService>"
    "UK_RoyalMail24</ShippingService><ShippingServicePriority>2</ShippingServicePriority><ExpeditedService>true"
    "</ExpeditedService><ShippingTimeMin>1</ShippingTimeMin><ShippingTimeMax>3</ShippingTimeMax>"
    "<ShippingInsuranceCost>0.40</ShippingInsuranceCost><ShippingServiceAdditionalCost>0.90"
    "</ShippingServiceAdditionalCost></ShippingServiceOptions><ShippedTime>2026-01-02T03:04:05.000Z</ShippedTime>"
    "</ShippingDetails><BuyerUserID>zo&#235;</BuyerUserID><BuyerCheckoutMessage>Leave at &quot;No. 5&quot; &#8211;"
    " thanks&#x21;</BuyerCheckoutMessage><CheckoutStatus><eBayPaymentStatus>NoPaymentFailure</eBayPaymentStatus>"
    "<LastModifiedTime>2024-07-05T14:07:09.000Z</LastModifiedTime><PaymentMethod>PayPal</PaymentMethod><Status>"
    "Complete</Status><IntegratedMerchantCreditCardEnabled>true</IntegratedMerchantCreditCardEnabled>"
    "</CheckoutStatus><PaidTime>2024-07-05T14:08:00.000Z</PaidTime><PaymentHoldStatus>None</PaymentHoldStatus>"
    "<ShippingServiceSelected><ShippingService>UK_RoyalMail24</ShippingService><ShippingServiceCost "
    "currencyID=\"GBP\">3.10</ShippingServiceCost></ShippingServiceSelected><IsMultiLegShipping>false"
    "</IsMultiLegShipping><ExtendedOrderID>26-1!1</ExtendedOrderID><CreatingUserRole>Buyer</CreatingUserRole>"
    "<CreatedTime>2024-07-05T14:07:00.000Z</CreatedTime><PaymentMethods>PayPal</PaymentMethods><PaymentMethods>"
    "CreditCard</PaymentMethods><Subtotal>25.00</Subtotal><Total currencyID=\"GBP\">31.49</Total>"
    "<MonetaryDetails><Payments><Payment><ReferenceID type=\"ExternalTransactionID\">9XY</ReferenceID><Payee "
    "type=\"eBayPartner\">eBay</Payee><PaymentAmount>1.49</PaymentAmount></Payment><Payment><Payee type=\"eBayUser\">"
    "me</Payee><PaymentAmount>30.00</PaymentAmount></Payment></Payments></MonetaryDetails>"
    "<ShippingAddress><Name>Zo&#235; M&#252;ller</Name><Street1>Stra&#223;e 5</Street1><Street2></Street2>"
    "<CityName>K&#246;ln</CityName><StateOrProvince>NRW</StateOrProvince><Country>DE</Country><CountryName>"
    "Germany</CountryName><Phone>Invalid Request</Phone><PostalCode>50667</PostalCode><AddressID>A1</AddressID>"
    "<ReferenceID>eCP:12 ref</ReferenceID></ShippingAddress><ShipToAddress><Name>Depot</Name><Street1>1 Way"
    "</Street1><Street2>eCP:99 Unit</Street2><CityName>Leeds</CityName><Country>GB</Country><Phone>0113</Phone>"
    "<PostalCode>LS1</PostalCode><AddressID>A2</AddressID></ShipToAddress><TransactionArray><Transaction><Buyer>"
    "<Email>b&amp;c@example.com</Email></Buyer><ShippingDetails><SellingManagerSalesRecordNumber>77"
    "</SellingManagerSalesRecordNumber></ShippingDetails><Item><ItemID>111</ItemID><Site>UK</Site><Title>Mug "
    "&amp; saucer</Title><ConditionID>1000</ConditionID><ConditionDisplayName>New</ConditionDisplayName><SKU>M1"
    "</SKU></Item><QuantityPurchased>2</QuantityPurchased><Status><PaymentHoldStatus>Held</PaymentHoldStatus>"
    "</Status><TransactionID>T1</TransactionID><TransactionPrice currencyID=\"GBP\">12.50</TransactionPrice>"
    "<SellerDiscounts><OriginalItemPrice currencyID=\"USD\">14.00</OriginalItemPrice><OriginalItemShippingCost>"
    "1.00</OriginalItemShippingCost></SellerDiscounts><CreatedDate>2024-07-05T14:07:00.000Z</CreatedDate>"
    "<ShippedTime>2024-07-06T10:00:00.000Z</ShippedTime><ShippingServiceSelected><ShippingPackageInfo>"
    "</ShippingPackageInfo></ShippingServiceSelected><ShippingDetails><ShipmentTrackingDetails>"
    "<ShippingCarrierUsed>Royal Mail</ShippingCarrierUsed><ShipmentTrackingNumber>RM1GB</ShipmentTrackingNumber>"
    "</ShipmentTrackingDetails></ShippingDetails><Platform>eBay</Platform><ActualShippingCost>3.10"
    "</ActualShippingCost><ActualHandlingCost>0.20</ActualHandlingCost><OrderLineItemID>111-T1</OrderLineItemID>"
    "<ExtendedOrderID>26-1!1</ExtendedOrderID><eBayCollectAndRemitTax>true</eBayCollectAndRemitTax>"
    "<eBayCollectAndRemitTaxes><TotalTaxAmount>2.50</TotalTaxAmount><eBayReference name=\"IOSS\">IM123"
    "</eBayReference></eBayCollectAndRemitTaxes></Transaction><Transaction><Buyer>Invalid Request</Buyer><Item>"
    "<ItemID>222</ItemID><Title>Plate</Title><SKU></SKU></Item><Variation><SKU>P-RED</SKU><VariationSpecifics>"
    "<NameValueList><Name>Colour</Name><Value>Red</Value></NameValueList><NameValueList><Name>Size</Name><Value>"
    "</Value></NameValueList><NameValueList><Name>Size</Name><Value>L</Value></NameValueList>"
    "</VariationSpecifics><VariationTitle>Plate [Red]</VariationTitle></Variation><QuantityPurchased>1"
    "</QuantityPurchased><TransactionID>T2</TransactionID><TransactionPrice currencyID=\"GBP\">12.50"
    "</TransactionPrice><OrderLineItemID>222-T2</OrderLineItemID></Transaction><Transaction><Variation>"
    "<VariationTitle>Cup (blue)</VariationTitle><SKU>null</SKU></Variation><TransactionID>T3</TransactionID>"
    "</Transaction></TransactionArray><PickupDetails><PickupOptions><PickupMethod>InStorePickup</PickupMethod>"
    "</PickupOptions></PickupDetails><SellerUserID>tarvello</SellerUserID><ContainseBayPlusTransaction>true"
    "</ContainseBayPlusTransaction><CancelStatus>NotApplicable</CancelStatus>";
}  // namespace

// ReadOrderElement has two ways of reading, chosen by its third argument: true asks for the single
// pass, false for the reads that cut each element out of the text as they find it. The second
// serves as the measure. Every case is read both ways and compared field by field, first alone and
// then as part of a page, and at the end a few values are checked outright.
TEST(EbayOrderParsing, TheOnePassReaderReadsWhatTheErasingReadsRead) {
    const std::string rich = kRichOrder;
    // Only the first occurrence is changed. A text that is not found fails the test, as the case
    // would otherwise be the rich order again and prove nothing. EXPECT is used because ASSERT
    // returns without a value and cannot stand in a function that has to return a string.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = rich;
        const size_t at = text.find(from);
        EXPECT_NE(std::string::npos, at) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The rich order, and the same with what the one pass refuses or reads another way.
    const std::pair<const char*, std::string> cases[] = {
        {"rich", rich},
        {"multi-leg", replaced("<IsMultiLegShipping>false</IsMultiLegShipping>",
                               "<IsMultiLegShipping>true</IsMultiLegShipping><MultiLegShippingDetails>"
                               "<SellerShipmentToLogisticsProvider><ShippingService>UK_GSP</ShippingService>"
                               "<TotalShippingCost>4.20</TotalShippingCost></SellerShipmentToLogisticsProvider>"
                               "</MultiLegShippingDetails>")},
        {"no checkout or details", replaced("<CheckoutStatus>", "<CheckoutStatusX>")},
        {"empty containers", replaced("<ShippingServiceSelected><ShippingService>UK_RoyalMail24</ShippingService>"
                                      "<ShippingServiceCost currencyID=\"GBP\">3.10</ShippingServiceCost>"
                                      "</ShippingServiceSelected>",
                                      "<ShippingServiceSelected></ShippingServiceSelected><Buyer></Buyer>")},
        {"times written otherwise", replaced("<PaidTime>2024-07-05T14:08:00.000Z</PaidTime>",
                                              "<PaidTime>2024-7-5T14:08:00Z</PaidTime><CreatedTime>2024-07-05T14&#58;07"
                                              ":00.000Z</CreatedTime>")},
        {"comment", replaced("<Subtotal>", "<!-- a <Total>1</Total> --><Subtotal>")},
        {"self-closing", replaced("<Subtotal>", "<Total />5<Subtotal>")},
        {"same name inside", replaced("<X>1</X>", "<InternationalShippingServiceOption>2"
                                                  "</InternationalShippingServiceOption>")},
        {"tag across lines", replaced("<Total currencyID", "<Total\ncurrencyID")},
        {"markup in an attribute", replaced("other=\"x\"", "other=\"<Total>\"")},
        {"unclosed", rich + "<Total>9"},
        {"stray close", rich + "</Order>"},
        {"only text", "no elements & no values"},
        {"empty", ""},
    };
    CEbayApi api;
    // The cases aim at text that looks like an element without being one, such as a Total inside a
    // comment or an attribute, and at elements that are hard to pair: one nested in another of the
    // same name, one closed by its own tag, one never closed. In the case without checkout only
    // the start tag is renamed, so its closing tag is left alone. The multi-leg case selects a
    // service that no options block offers.
    for (const auto& [name, text] : cases) {
        // Each reader gets its own copy. ReadOrderElement may cut elements out of the string it is
        // given, so a shared one would leave the second reader with what the first had left over.
        std::string onePassText = text, erasingText = text;
        CEbayOrder onePass, erasing;
        api.ReadOrderElement(onePassText, onePass, true);
        api.ReadOrderElement(erasingText, erasing, false);
        ExpectSameOrder(onePass, erasing, name);
    }
    // A long page, read in runs at once, holds each order as read alone, in its place.
    std::vector<std::string> page;
    // The fourteen cases are repeated in turn, ten full rounds and ten more, so broken and empty
    // orders stand between whole ones. If one order spoiled the reading of its neighbours, this
    // would show.
    for (size_t n = 0; n < 150; ++n) page.push_back(cases[n % std::size(cases)].second);
    // The orders are written through a bare pointer, so the vector must have its full length
    // before the call.
    std::vector<CEbayOrder> together(page.size());
    // The views point into the strings of page and own nothing, so page must neither change nor go
    // away while the call runs.
    api.ReadOrderElements(std::vector<std::string_view>(page.begin(), page.end()), page.size(), together.data());
    for (size_t n = 0; n < page.size(); ++n) {
        std::string text = page[n];
        CEbayOrder alone;
        // The measure for the page is again the erasing way, on a fresh copy, so an error shared
        // by the single pass and the page reading is still seen.
        api.ReadOrderElement(text, alone, false);
        ExpectSameOrder(together[n], alone, "page order " + std::to_string(n));
    }
    // The rich order's values themselves, as a check that the comparison saw them.
    std::string text = rich;
    CEbayOrder o;
    // The third argument is left out, so these values come from the reader's default way, as a
    // caller that does not choose would get them.
    api.ReadOrderElement(text, o);
    EXPECT_EQ("26-1&2", o.m_sOrderID);
    // The state stands inside a SalesTax element, one level deeper than ShippingDetails itself,
    // and is found there all the same.
    EXPECT_EQ("KY", o.m_sSalesTaxState);
    // The partner's payment comes off the total: 31.49 - 1.49 = 30.00. The 30.00 paid to the
    // eBayUser payee plays no part in this.
    EXPECT_DOUBLE_EQ(30.0, o.m_dTotal);
    // The reference comes from within the payments. The shipping address also holds a ReferenceID,
    // with other text, and must not be taken for it.
    EXPECT_EQ("9XY", o.m_sPayPalReferenceID);
    EXPECT_EQ("InStorePickup", o.m_sPickupMethod);
    // Both addresses have an AddressID, A1 and A2, so this also shows that they are not mixed up.
    EXPECT_EQ("A1", o.m_sShippingAddressID);
    ASSERT_EQ(3u, o.m_lines.size());
    // Size occurs twice, first with an empty value. The empty one is dropped and does not keep the
    // later one from being used.
    EXPECT_EQ("[Colour:Red][Size:L]", o.m_lines[1].m_sVariation);
    // The item's own SKU is empty here, so the one of the variation is used.
    EXPECT_EQ("P-RED", o.m_lines[1].m_sSKU);
    EXPECT_EQ("IOSS", o.m_lines[0].m_sTaxReferenceName);
    // The line's hold status stands inside its Status element. The order has one of its own, None,
    // which must not reach the line.
    EXPECT_EQ("Held", o.m_lines[0].m_sPaymentHoldStatus);
    // Only the first of the three lines carries collected tax, so the order's sum is that line's
    // 2.50.
    EXPECT_DOUBLE_EQ(2.5, o.m_dCollectedTax);
}
