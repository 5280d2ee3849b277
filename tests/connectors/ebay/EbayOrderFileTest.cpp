// Tests of the eBay client's GetOrders and sold-list requests, its reading of
// Order elements and the sales-record file it writes from them.
#include "connectors/ebay/EbayApi.h"

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>

#include "TestSupport.h"
#include "WebPeer.h"
#include "core/FileHelpers.h"

namespace {

using EbayOrderFileTest = WebServiceTest;

// BuildGetOrdersRequest takes the window and the status from the client's fields, and the page,
// the summary form and the order numbers as arguments. The checks search the finished text, so
// they hold only the runs of elements spelled out here, with their order and line breaks.
TEST_F(EbayOrderFileTest, GetOrdersRequestsCarryTheWindowStatusAndPaging) {
    CEbayApi api;
    api.m_tCreateTimeFrom = 0;
    api.m_tCreateTimeTo = 86400 * 3;
    api.m_nOrderStatus = 2;
    const std::string full = api.BuildGetOrdersRequest(2, false, "");
    EXPECT_NE(std::string::npos, full.find("<ns1:GetOrdersRequest>\n<ns1:DetailLevel>ReturnAll</ns1:DetailLevel>\n"
                                           "<ns1:ErrorLanguage>en_US</ns1:ErrorLanguage>\n"
                                           "<ns1:Version>1349</ns1:Version>\n<ns1:CreateTimeFrom>"));
    EXPECT_NE(std::string::npos, full.find("<ns1:OrderRole>Seller</ns1:OrderRole>\n"
                                           "<ns1:OrderStatus>Completed</ns1:OrderStatus>\n<ns1:Pagination>\n"
                                           "<ns1:EntriesPerPage>100</ns1:EntriesPerPage>\n"
                                           "<ns1:PageNumber>2</ns1:PageNumber>\n</ns1:Pagination>\n"));
    EXPECT_EQ(std::string::npos, full.find("OrderIDArray"));
    const std::string summary = api.BuildGetOrdersRequest(1, true, "<ns1:OrderID>7</ns1:OrderID>\n");
    // The summary form drops the ReturnAll detail level and names the parts it wants through
    // OutputSelector instead.
    EXPECT_EQ(std::string::npos, summary.find("ReturnAll"));
    EXPECT_NE(std::string::npos, summary.find("<ns1:OutputSelector>HasMoreOrders</ns1:OutputSelector>\n"));
    EXPECT_NE(std::string::npos,
              summary.find("<ns1:OrderIDArray>\n<ns1:OrderID>7</ns1:OrderID>\n</ns1:OrderIDArray>\n"));
    // The sold list's days: a window of 0 s gives 1, 59 days and 1 s give 60, 90 days stay 60.
    for (auto [seconds, days] : {std::pair<long, const char*>{0, "1"}, {59L * 86400 + 1, "60"}, {90L * 86400, "60"}}) {
        api.m_tCreateTimeTo = api.m_tCreateTimeFrom + seconds;
        // The number is searched together with both its tags, so 600 cannot pass for 60. A started
        // day counts as a whole one: 59 days are 5,097,600 s, and a single second more gives 60.
        EXPECT_NE(std::string::npos, api.BuildGetMyeBaySellingRequest(1).find(std::string("<ns1:DurationInDays>") +
                                                                              days + "</ns1:DurationInDays>"))
            << seconds;
    }
    EXPECT_EQ(CEbayApi::GetOrderStatusName(10), "All");
    EXPECT_EQ(CEbayApi::GetOrderStatusName(1), "Inactive");
    EXPECT_EQ(CEbayApi::GetOrderStatusName(11), "");
    EXPECT_EQ(CEbayApi::GetOrderStatusName(-1), "");
    EXPECT_EQ(CEbayApi::ParseEbayTime(""), 0);
    struct tm local {};
    local.tm_year = 124, local.tm_mon = 2, local.tm_mday = 5, local.tm_hour = 14, local.tm_min = 7, local.tm_sec = 9;
    EXPECT_EQ(CEbayApi::ParseEbayTime("2024-03-05T14:07:09.000Z"), timegm(&local));
    // eBay's times are UTC, so reading them is checked through timegm. The sales record shows
    // local time, so the same fields go through mktime here.
    EXPECT_EQ(CEbayApi::FormatSalesRecordDate(mktime(&local)), "05-Mar-24-14:07:09");
    EXPECT_EQ(CEbayApi::FormatEbayTime(timegm(&local)), "2024-03-05T14:07:09Z");
}

TEST_F(EbayOrderFileTest, OrderElementsGivePartnerPaymentsVariationsAndCollectedTax) {
    CEbayApi api;
    CEbayOrder order;
    // Payments to an eBayPartner payee are taken off the total: 20.00 - 1.50 - 0.50 = 18.00. The
    // 9.00 for the eBayUser payee is left alone, and its ReferenceID becomes the PayPal reference.
    // The currency has to come from the attribute of AmountPaid, as Total carries none here.
    api.ParseOrder(
        "<OrderID>1-2</OrderID><AmountPaid currencyID=\"USD\">20.00</AmountPaid><CheckoutStatus><Status>Complete"
        "</Status><PaymentMethod>PayPal</PaymentMethod></CheckoutStatus><ShippingDetails><SalesTaxPercent>0"
        "</SalesTaxPercent></ShippingDetails><Total>20.00</Total><MonetaryDetails><Payments><Payment><Payee "
        "type=\"eBayPartner\">x</Payee><PaymentAmount>1.50</PaymentAmount></Payment><Payment><Payee "
        "type=\"eBayPartner\">x</Payee><PaymentAmount>0.50</PaymentAmount></Payment><Payment><Payee "
        "type=\"eBayUser\">y</Payee><PaymentAmount>9.00</PaymentAmount><ReferenceID>PP-1</ReferenceID></Payment>"
        "</Payments></MonetaryDetails><ContainseBayPlusTransaction>true</ContainseBayPlusTransaction>",
        order);
    EXPECT_EQ(order.m_sCurrency, "USD");
    EXPECT_DOUBLE_EQ(order.m_dTotal, 18.0);
    EXPECT_EQ(order.m_sPayPalReferenceID, "PP-1");
    EXPECT_EQ(order.m_sEbayPlus, "Yes");
    // Without CheckoutStatus only its own fields stay empty.
    CEbayOrder early;
    api.ParseOrder("<OrderID>3</OrderID><BuyerUserID>b</BuyerUserID><Total>9.00</Total>", early);
    EXPECT_EQ(early.m_sBuyerUserID, "b");
    EXPECT_DOUBLE_EQ(early.m_dTotal, 9.0);
    CEbayApi::SetPendingAddress(early);
    EXPECT_EQ(early.m_shippingAddress.m_sName, "Pending Name");
    EXPECT_EQ(early.m_shippingAddress.m_sCountry, "Pending Country");

    std::vector<CEbayTransaction> lines;
    // The collected tax comes back through this variable as a sum over the lines: 2.00 + 3.50 =
    // 5.50. The third line is marked false and adds nothing.
    double tax = 0;
    api.ParseTransactions(
        "<Transaction><Buyer>Invalid Request</Buyer><Item><SKU>ITEM</SKU></Item><Variation><SKU>null</SKU>"
        "<VariationSpecifics><NameValueList><Name>Colour</Name><Value>Red</Value></NameValueList><NameValueList>"
        "<Name>Size</Name><Value>M</Value></NameValueList><NameValueList><Name>Fit</Name><Value></Value>"
        "</NameValueList></VariationSpecifics></Variation><eBayCollectAndRemitTax>true</eBayCollectAndRemitTax>"
        "<eBayCollectAndRemitTaxes><TotalTaxAmount>2.00</TotalTaxAmount><eBayReference name=\"IOSS\">IM1"
        "</eBayReference></eBayCollectAndRemitTaxes></Transaction><Transaction><eBayCollectAndRemitTax>true"
        "</eBayCollectAndRemitTax><eBayCollectAndRemitTaxes><TotalTaxAmount>3.50</TotalTaxAmount>"
        "</eBayCollectAndRemitTaxes></Transaction><Transaction><eBayCollectAndRemitTax>false"
        "</eBayCollectAndRemitTax></Transaction>",
        lines, "O-1", tax);
    ASSERT_EQ(lines.size(), 3u);
    // Each name with a value becomes one bracketed group, in document order. Fit has an empty
    // value and is dropped.
    EXPECT_EQ(lines[0].m_sVariation, "[Colour:Red][Size:M]");
    // The text null in the variation counts as no SKU, so the item's own is kept.
    EXPECT_EQ(lines[0].m_sSKU, "ITEM");
    EXPECT_EQ(lines[0].m_sBuyerEmail, "");
    EXPECT_EQ(lines[0].m_sTaxReferenceName, "IOSS");
    EXPECT_EQ(lines[2].m_sCollectAndRemit, "");
    EXPECT_EQ(lines[2].m_sOrderID, "O-1");
    EXPECT_DOUBLE_EQ(tax, 5.5);
}

TEST_F(EbayOrderFileTest, SalesRecordFieldsAndAmountsAreWrittenInTheirLayout) {
    // Commas and quotes inside a value are replaced, not escaped. Quotes around the whole value
    // are taken off before the field gets its own, or they would end up as apostrophes inside it.
    // A lone quote is no such pair and does become an apostrophe, as does a quote written as an
    // entity.
    const std::pair<const char*, const char*> fields[] = {{"a,b", "\"a b\","},
                                                          {"say \"hi\"", "\"say 'hi'\","},
                                                          {"\"whole\"", "\"whole\","},
                                                          {"x&quot;y", "\"x'y\","},
                                                          {"\"", "\"'\","},
                                                          {"", "\"\","}};
    for (const auto& [value, written] : fields) EXPECT_EQ(CEbayApi::QuoteSalesRecordField(value, false), written);
    EXPECT_EQ(CEbayApi::QuoteSalesRecordField("v", true), "\"v\"");
    // Each special byte is seen at every place of short and long values.
    for (size_t length = 1; length <= 40; ++length) {
        // Lengths 1 to 40 have 820 places between them, each tried with six bytes, so a byte
        // missed only near the end of a value shows up too.
        for (size_t at = 0; at < length; ++at) {
            for (char c : {',', '\r', '\n', '"', '&', '\0'}) {
                std::string value(length, 'a');
                value[at] = c;
                std::string text = value;
                // A zero byte ends the field: with length 5 and place 2 only "aa" is left. An
                // ampersand followed by the letter a, or by nothing, starts no entity and stays as
                // it is.
                if (c == '\0') text.resize(at);
                else if (c != '&') text[at] = c == '"' ? '\'' : ' ';
                ASSERT_EQ(CEbayApi::QuoteSalesRecordField(value, false), "\"" + text + "\",")
                    << length << " " << at << " " << static_cast<int>(c);
            }
        }
    }
    // The prefix belongs to the currency, with or without a blank after it, and an empty code
    // gives the bare number. The pound literal is split because a hex escape takes in every hex
    // digit behind it, so the 1 would become part of the escape.
    const std::tuple<double, const char*, const char*> money[] = {{3, "USD", "$3.00"},
                                                                  {3, "AUD", "AU $3.00"},
                                                                  {300, "JPY", "JPY300.00"},
                                                                  {20, "", "20.00"},
                                                                  {1.5, "GBP",
                                                                   "\xC2\xA3"
                                                                   "1.50"},
                                                                  {2, "EUR", "EUR 2.00"}};
    for (const auto& [amount, code, text] : money) EXPECT_EQ(CEbayApi::FormatSalesRecordMoney(amount, code), text);
}

// Amounts and dates are written without printf; they must read as printf's own,
// halves, large and negative values and a comma-decimal locale included.
TEST_F(EbayOrderFileTest, AmountsAndDatesReadAsPrintfWritesThem) {
    // 1e300 prints as 301 digits, a point and two decimals, which the 512 bytes hold.
    auto printed = [](const char* format, auto... values) {
        char text[512];
        snprintf(text, sizeof text, format, values...);
        return std::string(text);
    };
    // Simple rounding goes wrong on these. 0.125 is an exact tie and prints as 0.12, and 0.375 as
    // 0.38, while 1.005 and 2.675 are stored slightly low and print as 1.00 and 2.67. Minus zero
    // and -0.004 keep their sign, and 1e22 is too large for a 64-bit whole number.
    std::vector<double> amounts = {0.0,   -0.0,  0.005, 0.015, 0.125, 0.375, 1.005, 2.675, 1.045, -0.004,
                                   -2.5,  -1.125, 1e15,  1e22,  1e300, 4.35,  0.1 + 0.2, 123456.785,
                                   std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Whole pence and halves of a pence near them, as amounts read from eBay are.
        const long long pence = static_cast<long long>(random() % 20000000) - 1000000;
        amounts.push_back(pence / 100.0);
        amounts.push_back((pence + 0.5) / 100.0);
        amounts.push_back(std::uniform_real_distribution<double>(-1e6, 1e6)(random));
    }
    // Exact ties of a half hundredth, small and large, and amounts near the largest written by hand.
    for (int k = -600; k <= 600; ++k) {
        // Eighths are exact in binary, so an odd k gives a true tie: 1 is 0.125 and 3 is 0.375.
        // The larger bases still leave room for three binary places, so the ties stay exact there.
        amounts.push_back(k / 8.0);
        amounts.push_back(1073741824.0 + k / 8.0);
        amounts.push_back(1e13 + k / 8.0);
        // Doubles of this size lie about 0.002 apart. The one just below a whole number ends in
        // .998 and rounds up, so the carry must reach the whole part. The values of k also take
        // the amounts across 1e13.
        amounts.push_back(std::nextafter(9.999999999999e12 + k, 0.0));
    }
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) continue;
        for (double amount : amounts) {
            // The sign follows the dollar mark, so -2.5 reads $-2.50. In the German round the
            // amount must carry the decimal comma as well.
            ASSERT_EQ(CEbayApi::FormatSalesRecordMoney(amount, "USD"), "$" + printed("%01.2f", amount))
                << locale << " " << printed("%.20g", amount);
        }
    }
    // The locale belongs to the whole process, so it is put back before the date checks and the
    // tests that follow.
    std::setlocale(LC_ALL, "C");
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // In UTC these include 29 February 2000, the last second of 2024, the first of 2100 and times
    // before 1970. The year is cut to two digits: 2100 has a tm_year of 200 and prints as 00.
    for (time_t t : {time_t(1), time_t(86399), time_t(951782400), time_t(1735689599), time_t(4102444800),
                     time_t(-2208988800LL), time_t(-1)}) {
        struct tm local {};
        ASSERT_TRUE(localtime_r(&t, &local));
        EXPECT_EQ(CEbayApi::FormatSalesRecordDate(t),
                  printed("%02d-%s-%02d-%02d:%02d:%02d", local.tm_mday, months[local.tm_mon], local.tm_year % 100,
                          local.tm_hour, local.tm_min, local.tm_sec))
            << t;
    }
}

TEST_F(EbayOrderFileTest, TheFileHoldsASummaryLineBeforeTheItemsOfASeveralLineOrder) {
    CEbayApi api;
    const std::string path = GetProgramFilePath("EbayOrders.csv").str();
    // Without orders the file still gets its header, and AddSellerLine reports success but adds
    // nothing. The first line end must then be the last two bytes.
    EXPECT_EQ(api.WriteSalesRecordFile(path), 0);
    EXPECT_EQ(api.AddSellerLine(path), 0);
    std::string text = ReadWholeFile(path.c_str());
    EXPECT_EQ(text.find("\r\n"), text.size() - 2) << "the header alone, no seller line";

    CEbayOrder one;
    one.m_sCurrency = "GBP";
    one.m_nSalesRecordNumber = 7;
    one.m_dTotal = 12.0;
    one.m_dCollectedTax = 2.0;
    one.m_sSellerUserID = "tea-shop";
    one.m_shippingAddress.m_sName = "Ann, Smith";
    one.m_lines.resize(1);
    one.m_lines[0].m_nQuantityPurchased = 1;
    one.m_lines[0].m_sOrderLineItemID = "123-456";
    one.m_lines[0].m_sShippingCarrierUsed = "NoSuchService";
    CEbayOrder three = one;
    three.m_nSalesRecordNumber = 8;
    three.m_fSalesTaxPercent = 20;
    // Growing to three keeps the copied line and adds two new ones, so only the first has an item
    // number and a carrier.
    three.m_lines.resize(3);
    for (auto& l : three.m_lines) l.m_nQuantityPurchased = 2;
    // Each line carries its own order's dates and its own dispatch date.
    one.m_tCreatedTime = 1700000000, one.m_tPaidTime = 1700000100;
    three.m_tCreatedTime = 1700090000, three.m_lines[1].m_tShippedTime = 1700100000;
    api.m_orders = {one, three};
    EXPECT_EQ(api.WriteSalesRecordFile(path), 0);
    EXPECT_EQ(api.AddSellerLine(path), 0);
    text = ReadWholeFile(path.c_str());
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    // The header, one line for the first order, a summary and three items for the second, then the
    // seller: 1 + 1 + 4 + 1 = 7. Text behind the last line end is not collected, so the count also
    // shows that the seller line is closed.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines.back(), "Seller ID: tea-shop");
    for (size_t i = 1; i < 6; ++i) {
        // Counting bare commas works because those inside values have become blanks; one left in
        // "Ann, Smith" would make 59.
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 58) << i;
        EXPECT_EQ(lines[i].back(), ',') << i;
    }
    // The one-line order: name without its comma, the rate from eBay's tax in quarter steps (66.67 + 0.25 cut to 66).
    EXPECT_EQ(lines[1].rfind("\"7\",\"\",\"Ann  Smith\",", 0), 0u) << lines[1];
    // 123 is the part of the line item number before its hyphen. 2.00 of 12.00 is 16.67 per cent,
    // or 66.67 quarters, and 66 whole quarters make 16.50.
    EXPECT_NE(std::string::npos, lines[1].find("\"123\",\"\",\"\",\"1\",\"\xC2\xA3"
                                               "0.00\",\"16.50\","))
        << lines[1];
    EXPECT_NE(std::string::npos, lines[1].find("\"NoSuchService\""));
    // The three-line order: the summary with the quantities' sum, then items without the buyer.
    EXPECT_EQ(lines[2].rfind("\"8\",\"\",\"Ann  Smith\",", 0), 0u);
    EXPECT_NE(std::string::npos, lines[2].find("\"\",\"\",\"\",\"6\",\"\xC2\xA3"));
    for (size_t i = 3; i < 6; ++i) EXPECT_EQ(lines[i].rfind("\"8\",\"\",\"\",\"\",", 0), 0u) << lines[i];
    auto dates = [](time_t created, time_t paid, time_t shipped) {
        return "\"" + CEbayApi::FormatSalesRecordDate(created) + "\",\"" + CEbayApi::FormatSalesRecordDate(paid) +
               "\",\"" + CEbayApi::FormatSalesRecordDate(paid) + "\",\"" + CEbayApi::FormatSalesRecordDate(shipped) +
               "\",";
    };
    EXPECT_NE(std::string::npos, lines[1].find(dates(1700000000, 1700000100, 0))) << lines[1];
    for (size_t i = 2; i < 6; ++i)
        EXPECT_NE(std::string::npos, lines[i].find(dates(1700090000, 0, i == 4 ? 1700100000 : 0))) << lines[i];
}

}  // namespace

// A file of many orders, made in parts at once, holds what the same orders
// give when written a few at a time: lines in order, each with its own dates.
TEST_F(EbayOrderFileTest, AFileMadeInPartsHoldsTheLinesOfOneMadeWhole) {
    std::vector<CEbayOrder> orders(2600);
    for (size_t n = 0; n < orders.size(); ++n) {
        CEbayOrder& o = orders[n];
        o.m_sCurrency = n % 3 ? "GBP" : "EUR";
        o.m_nSalesRecordNumber = static_cast<int>(n + 1);
        o.m_dTotal = 1.25 * static_cast<double>(n);
        o.m_dCollectedTax = n % 7 ? 0.0 : 0.5;
        o.m_tCreatedTime = 1700000000 + static_cast<time_t>(n / 3) * 3600;
        o.m_tPaidTime = n % 4 ? o.m_tCreatedTime + 60 : 0;
        o.m_shippingAddress.m_sName = ("Buyer \"" + std::to_string(n) + "\", Leeds").c_str();
        // Every eleventh order has no lines and the others have one to four, so equal counts of
        // orders give unequal counts of file lines.
        o.m_lines.resize(n % 11 == 0 ? 0 : 1 + n % 4);
        for (size_t l = 0; l < o.m_lines.size(); ++l) {
            o.m_lines[l].m_nQuantityPurchased = static_cast<int>(l + 1);
            o.m_lines[l].m_sOrderLineItemID = (std::to_string(n) + "-" + std::to_string(l)).c_str();
            o.m_lines[l].m_tShippedTime = l % 2 ? 1700100000 + static_cast<time_t>(n) : 0;
        }
    }
    const std::string path = GetProgramFilePath("EbayOrders.csv").str();
    CEbayApi api;
    std::string expected;
    // Steps of 400 give six full parts and a last one of 200. Each write replaces the file, and
    // the header is kept from the first part alone.
    for (size_t from = 0; from < orders.size(); from += 400) {
        api.m_orders.assign(orders.begin() + static_cast<long>(from),
                            orders.begin() + static_cast<long>(std::min(orders.size(), from + 400)));
        ASSERT_EQ(api.WriteSalesRecordFile(path), 0);
        const std::string part = ReadWholeFile(path.c_str());
        expected += from == 0 ? part : part.substr(part.find("\r\n") + 2);
    }
    api.m_orders = orders;
    ASSERT_EQ(api.WriteSalesRecordFile(path), 0);
    // Compared as true or false, so a mismatch does not print two texts of this length. The size
    // check after it rules out two files that agree because both are nearly empty.
    EXPECT_TRUE(ReadWholeFile(path.c_str()) == expected);
    EXPECT_GT(expected.size(), 2600u * 300);
}

// A long file written run by run as its lines are made: a folder that is not
// there, or a target that cannot be replaced, gives 51 and leaves no file
// beside it; a blank in the path is no trouble.
TEST_F(EbayOrderFileTest, ALongFileThatCannotBeMadeGives51AndLeavesNothing) {
    CEbayApi api;
    api.m_orders.resize(2500);
    for (size_t n = 0; n < api.m_orders.size(); ++n) {
        api.m_orders[n].m_nSalesRecordNumber = static_cast<int>(n + 1);
        api.m_orders[n].m_lines.resize(1 + n % 3);
    }
    const std::string folder = GetProgramFilePath("sales records").str();
    const std::string missing = folder + "/not here/EbayOrders.csv";
    EXPECT_EQ(api.WriteSalesRecordFile(missing), 51);
    EXPECT_FALSE(std::filesystem::exists(missing));
    // Header, then of each three orders one line, two with their summary and three with theirs.
    // A folder standing where the file goes stays as it was.
    std::filesystem::create_directories(folder + "/EbayOrders.csv");
    EXPECT_EQ(api.WriteSalesRecordFile(folder + "/EbayOrders.csv"), 51);
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/EbayOrders.csv"));
    size_t left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left += entry.path().filename() != "EbayOrders.csv";
    EXPECT_EQ(left, 0u);
    // The folder is empty, so remove can take it away. The same orders must then succeed on the
    // path that has just failed.
    std::filesystem::remove(folder + "/EbayOrders.csv");
    ASSERT_EQ(api.WriteSalesRecordFile(folder + "/EbayOrders.csv"), 0);
    const std::string text = ReadWholeFile((folder + "/EbayOrders.csv").c_str());
    // With their summaries the orders take 1, 3 and 4 lines in turn, 8 for each three. 2,500
    // orders are 833 such groups and one order of a single line, so the file has 1 + 6,664 + 1 =
    // 6,666.
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), 1 + 833 * 8 + 1u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}
