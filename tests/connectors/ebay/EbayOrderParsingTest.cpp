// Tests of reading eBay Order and Transaction elements: containers that are
// missing skip only their own fields, values are decoded, shipping options
// and multi-leg services, and the work records' defaults.
#include "connectors/amazon/AmazonFeedItem.h"
#include "connectors/ebay/EbayApi.h"

#include "TestSupport.h"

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
    EXPECT_EQ(1720188429, noDetails.m_tLastModifiedTime);
    EXPECT_EQ(-1, noDetails.m_bIntegratedMerchantCreditCard);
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
    EXPECT_EQ("Leave at \"No. 5\" \xE2\x80\x93 thanks!", o.m_sBuyerCheckoutMessage);
    EXPECT_EQ("UK_GSP", o.m_sShippingService);
    EXPECT_DOUBLE_EQ(4.2, o.m_dShippingServiceCost);
    EXPECT_EQ("EUR", o.m_sInsuranceCurrency);
    EXPECT_DOUBLE_EQ(1.25, o.m_dInsuranceFee);
    EXPECT_EQ(-1, o.m_bGetItFast);
    EXPECT_EQ(-1, o.m_bInternationalShipping);
    EXPECT_EQ(2, o.m_nShippingServicePriority);
    EXPECT_EQ(-1, o.m_bExpeditedService);
    EXPECT_EQ(1, o.m_nShippingTimeMin);
    EXPECT_EQ(3, o.m_nShippingTimeMax);
    EXPECT_DOUBLE_EQ(0.4, o.m_dShippingInsuranceCost);
    EXPECT_DOUBLE_EQ(0.9, o.m_dShippingServiceAdditionalCost);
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
    EXPECT_EQ(
        "T\xC3\xA9"
        "a",
        lines[0].m_sTitle);
    EXPECT_DOUBLE_EQ(5.0, lines[0].m_dOriginalItemPrice);
    EXPECT_EQ("GBP", lines[0].m_sOriginalItemCurrency);
    EXPECT_DOUBLE_EQ(1.0, lines[0].m_dOriginalItemShippingCost);
    EXPECT_EQ("", lines[0].m_sCollectAndRemit);
    EXPECT_DOUBLE_EQ(0.0, tax);
    EXPECT_EQ("O1", lines[0].m_sOrderID);
}

TEST(EbayWorkRecords, NewRecordsAreEmptyAndKeepTheirResultsUntilWritten) {
    const CEbayWorkItem e;
    EXPECT_TRUE(e.OrderId.empty() && e.Sku.empty() && e.Message.empty());
    EXPECT_EQ(0, e.ShipDate);
    EXPECT_EQ(0, e.Result);
    EXPECT_FALSE(e.Done);
    const CAmazonFeedItem a;
    EXPECT_FALSE(a.InFeed);
    EXPECT_EQ(0, a.Result);
    EXPECT_TRUE(a.ResultType.empty() && a.Message.empty());
    const CWebProductItem w("SKU", "123", 1, "t");
    EXPECT_EQ(1, w.SiteType);
    EXPECT_EQ("123", w.ListingId);
}

TEST(EbayOrderParsing, ListsStopAtAnUnclosedElementAndStartTagsNeedTheirWholeName) {
    CEbayApi api;
    std::vector<CEbayTransaction> lines;
    double tax = 0;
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
    EXPECT_EQ("2", api.GetXmlElements(xml, "a", attributes, 1, false));
    EXPECT_EQ((std::vector<std::string>{"x=\"y\""}), attributes);
    EXPECT_EQ("<ab>0</ab><a>1</a>", xml);
    EXPECT_EQ("", api.GetXmlElements(xml, "a", attributes, 1, false));
    // The loose form takes "<ab>" and runs to the first "</a>".
    EXPECT_EQ("0</ab><a>1", api.GetXmlElements(xml, "a", attributes, 0, true));
}
