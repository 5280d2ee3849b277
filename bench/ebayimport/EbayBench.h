// The two parts of the eBay benchmark that share its orders and its folder.
#pragma once

#include <time.h>

#include <string>
#include "bench/support/ThreadCpu.h"

// The benchmark's orders: order n has 1 + n % 5 lines, line l of quantity
// 1 + l at 4.50, and 2.99 postage; its sales record number is n + 1.
constexpr int kPostagePence = 299;
constexpr int kPricePence = 450;
inline int LinesOf(int n) { return 1 + n % 5; }
inline int TotalPence(int n) { return kPricePence * LinesOf(n) * (LinesOf(n) + 1) / 2 + kPostagePence; }
inline std::string OrderIdOf(int n) { return "26-" + std::to_string(100000 + n); }
inline std::string Pence(int pence) {
    const std::string p = std::to_string(100 + pence % 100);
    return std::to_string(pence / 100) + "." + p.substr(1);
}

// Imports the sales-record file of the download into an SQLite site through
// the import engine, and writes the same rows with SQLite's C API; compares
// every table of both sites and prints the spread of each side and the ratio.
// False when the rows differ.
bool MeasureFileImport(const std::string& folder, const std::string& file, int orders);

inline std::string OrderXml(int n) {
    const std::string id = OrderIdOf(n);
    std::string lines;
    const int count = LinesOf(n);
    for (int l = 0; l < count; ++l) {
        const std::string t = std::to_string(n * 10 + l);
        lines += "<Transaction><Buyer><Email>buyer" + std::to_string(n) +
                 "@example.com</Email></Buyer><Item><ItemID>11" + t +
                 "</ItemID><Site>UK</Site><Title>Zoë's mug &amp; "
                 "saucer " +
                 t + "</Title><SKU>MUG-" + std::to_string(l) + "</SKU></Item><QuantityPurchased>" +
                 std::to_string(1 + l) + "</QuantityPurchased><TransactionID>" + t +
                 "</TransactionID><TransactionPrice currencyID=\"GBP\">" + Pence(kPricePence) +
                 "</TransactionPrice>"
                 "<CreatedDate>2026-12-01T10:00:00.000Z</CreatedDate><OrderLineItemID>11" +
                 t + "-" + t + "</OrderLineItemID></Transaction>";
    }
    return "<Order><OrderID>" + id + "</OrderID><OrderStatus>Completed</OrderStatus><AmountPaid currencyID=\"GBP\">" +
           Pence(TotalPence(n)) + "</AmountPaid><BuyerUserID>buyer" + std::to_string(n) +
           "</BuyerUserID><CheckoutStatus><eBayPaymentStatus>NoPaymentFailure</eBayPaymentStatus><Status>Complete"
           "</Status><PaymentMethod>PayPal</PaymentMethod></CheckoutStatus><PaidTime>2026-12-01T10:05:00.000Z"
           "</PaidTime><ShippingServiceSelected><ShippingService>UK_RoyalMailSecondClassStandard</ShippingService>"
           "<ShippingServiceCost>" +
           Pence(kPostagePence) +
           "</ShippingServiceCost></ShippingServiceSelected><ShippingDetails>"
           "<SellingManagerSalesRecordNumber>" +
           std::to_string(n + 1) +
           "</SellingManagerSalesRecordNumber></ShippingDetails><ShippingAddress><Name>Zoë Müller</Name><Street1>"
           "Straße 5</Street1><CityName>Köln</CityName><Country>DE</Country><PostalCode>50667</PostalCode>"
           "</ShippingAddress><CreatedTime>2026-12-01T10:00:00.000Z</CreatedTime><Subtotal>" +
           Pence(TotalPence(n) - kPostagePence) + "</Subtotal><Total>" + Pence(TotalPence(n)) +
           "</Total><TransactionArray>" + lines + "</TransactionArray><ExtendedOrderID>" + id +
           "!1</ExtendedOrderID><SellerUserID>tarvello</SellerUserID>"
           "</Order>";
}
