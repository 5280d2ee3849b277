// The eBay client's request bodies (orders, sold list, sale records, completed
// sales, shipping details, items, stock and seller lists), the order status
// names and the times as eBay writes them. Every value is XML-escaped.
#include <cstdio>
#include <cstdlib>

#include "connectors/ebay/EbayApi.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"

namespace {
// Pairs of name and number in one text, which GetOrderStatusName hands to EnumNameFromCode to turn
// a stored status code into the name a request carries. A name and its number must stay together.
const char kOrderStatusTypes[] =
    "OrderStatusCodeType__Active = 0, OrderStatusCodeType__Inactive = 1, OrderStatusCodeType__Completed = 2, "
    "OrderStatusCodeType__Cancelled = 3, OrderStatusCodeType__Shipped = 4, OrderStatusCodeType__Default = 5, "
    "OrderStatusCodeType__Authenticated = 6, OrderStatusCodeType__InProcess = 7, OrderStatusCodeType__Invalid = 8, "
    "OrderStatusCodeType__CustomCode = 9, OrderStatusCodeType__All = 10";

// Writes one element on its own line: Line("PageNumber", "2") gives
// <ns1:PageNumber>2</ns1:PageNumber>. The value is escaped but the tag is not, so tags must be
// plain literals.
std::string Line(const char* tag, const std::string& value) {
    return std::string("<ns1:") + tag + ">" + EscapeXmlEntities(value) + "</ns1:" + tag + ">\n";
}

std::string LanguageAndVersion(const CString& language, const CString& version) {
    return Line("ErrorLanguage", language.str()) + Line("Version", version.str());
}
}  // namespace

// Kept outside the unnamed namespace because the sales-record code calls it too.
std::string IntToStdString(int value) { return std::to_string(value); }

CString CEbayApi::GetOrderStatusName(int code) {
    CEbayTransport transport(false);
    return CString(transport.EnumNameFromCode(kOrderStatusTypes, code));
}

CString CEbayApi::FormatEbayTime(time_t t) {
    // A time before 1970 gives an empty text, and a request line built from it is then an empty
    // element. Zero is a valid time here and gives 1970-01-01T00:00:00Z.
    if (t < 0) return CString();
    struct tm utc {};
    // gmtime_r returns null when the year does not fit its field.
    if (!gmtime_r(&t, &utc)) return CString();
    char buffer[128];
    strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return CString(buffer);
}

namespace {
// Days from 1970-01-01 to the first of a month (1 to 12) of the Gregorian calendar.
long long DaysToMonth(long long year, int month) {
    // Years are counted from March, so January and February belong to the year before. The leap
    // day then falls at the end of a year and shifts no later month.
    year -= month <= 2;
    // The calendar repeats every 400 years. Division truncates toward zero, so 399 is taken off a
    // negative year first to round down and keep yearOfEra within 0 to 399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // Days before the month in a year that starts in March, where March is 0. April is 1 and gives
    // 155 / 5 = 31; January is 10 and gives 1532 / 5 = 306.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For January
    // 1970 the year becomes 1969, era 4, yearOfEra 369: 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// The common "YYYY-MM-DDTHH:MM:SS", alone or before a ".": what the general
// reading below gives, without its pieces.
}  // namespace

// The quick path for ParseEbayTime. It returns false for a shape it does not take, and result is
// set only when it returns true.
bool ParseUsualEbayTime(std::string_view text, time_t& result) {
    // The length is tested before index 19 is read. A text with "Z" directly after the seconds, as
    // FormatEbayTime writes it, is refused here and goes to the general reading.
    if (text.size() < 19 || (text.size() > 19 && text[19] != '.')) return false;
    // A "d" stands for any digit; the other characters must match exactly.
    static const char kShape[] = "dddd-dd-ddTdd:dd:dd";
    for (size_t i = 0; i < 19; ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    // Needs no checks of its own, since the loop above has proved that these positions hold
    // digits. At most four are read, so the int cannot overflow.
    auto number = [&](size_t at, size_t count) {
        int value = 0;
        for (size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const int month = number(5, 2);
    // DaysToMonth holds for months 1 to 12 only, so other values are left to timegm in the general
    // reading.
    if (month < 1 || month > 12) return false;
    // The day of the month starts at 1, hence the minus one. Day and clock values are not
    // range-checked: an excess carries over, as it does in timegm, so February 30 lands in March.
    const long long days = DaysToMonth(number(0, 4), month) + number(8, 2) - 1;
    // "1970-01-02T01:00:00" gives 1 day and 1 hour: 86400 + 3600 = 90000.
    result = static_cast<time_t>(days * 86400 + number(11, 2) * 3600 + number(14, 2) * 60 + number(17, 2));
    return true;
}

// Tries the fixed layout first and otherwise splits the text at "T", "-" and ":". An empty text
// gives 0, which FormatSalesRecordDate in turn writes as an empty date.
time_t CEbayApi::ParseEbayTime(const CString& text) {
    if (text.IsEmpty()) return 0;
    if (time_t usual; ParseUsualEbayTime(text.str(), usual)) return usual;
    const int t = text.Find('T');
    // Without a "T" the whole text is the date and the clock parts stay zero.
    const CString date = t < 0 ? text : text.Left(t);
    CString time = t < 0 ? CString() : text.Mid(t + 1);
    const int point = time.Find('.');
    // Drops the fraction and whatever follows it, including the "Z". Without a fraction the "Z"
    // stays on the seconds, where atoi stops at it.
    if (point >= 0) time = time.Left(point);
    int parts[6] = {0, 0, 0, 0, 0, 0};
    int position = 0;
    for (int i = 0; i < 3; ++i) {
        CString piece = date.Tokenize("-", position);
        // A negative position means that no piece was left, so the remaining parts keep their
        // zeros.
        if (position < 0) break;
        parts[i] = atoi(piece);
    }
    // The time is a different string, so its scan must start again from the beginning.
    position = 0;
    for (int i = 3; i < 6; ++i) {
        CString piece = time.Tokenize(":", position);
        if (position < 0) break;
        parts[i] = atoi(piece);
    }
    struct tm broken {};
    // struct tm counts years from 1900 and months from 0.
    broken.tm_year = parts[0] - 1900;
    broken.tm_mon = parts[1] - 1;
    broken.tm_mday = parts[2];
    broken.tm_hour = parts[3];
    broken.tm_min = parts[4];
    broken.tm_sec = parts[5];
    // eBay's times are UTC.
    return timegm(&broken);
}

// Asks for one page of the seller's orders created between the two member times, which must be set
// beforehand. The summary form names just the few fields to return; the other form asks for
// everything.
std::string CEbayApi::BuildGetOrdersRequest(int pageNumber, bool summary, const CString& orderIdLines) {
    std::string body;
    try {
        // Each request builder sets its own number before it starts building, so the global tells
        // which one was at work when an exception is reported.
        g_nErrorCode = -14111;
        body = "<ns1:GetOrdersRequest>\n";
        if (summary) {
            body += Line("DetailLevel", "ReturnSummary") + Line("OutputSelector", "OrderID") +
                    Line("OutputSelector", "ShippedTime") + Line("OutputSelector", "HasMoreOrders");
        } else {
            body += Line("DetailLevel", "ReturnAll");
        }
        body += LanguageAndVersion(m_sErrorLanguage, m_sVersion);
        body += Line("CreateTimeFrom", FormatEbayTime(m_tCreateTimeFrom).str());
        body += Line("CreateTimeTo", FormatEbayTime(m_tCreateTimeTo).str());
        body += Line("OrderRole", "Seller");
        body += Line("OrderStatus", GetOrderStatusName(m_nOrderStatus).str());
        // orderIdLines goes in unescaped because it is already markup: the caller passes finished
        // OrderID elements. When it is empty the whole array is left out.
        if (!orderIdLines.IsEmpty()) body += "<ns1:OrderIDArray>\n" + orderIdLines.str() + "</ns1:OrderIDArray>\n";
        body += "<ns1:Pagination>\n" + Line("EntriesPerPage", IntToStdString(m_nBucketSize)) +
                Line("PageNumber", IntToStdString(pageNumber)) + "</ns1:Pagination>\n";
        body += "</ns1:GetOrdersRequest>\n";
    } catch (...) {
        // The exception ends here. The caller still gets an envelope, around as much of the body
        // as had been built.
        ReportCurrentException();
    }
    return BuildEnvelope(body, m_sToken.str());
}

std::string CEbayApi::BuildGetMyeBaySellingRequest(int pageNumber) {
    std::string body;
    try {
        g_nErrorCode = -14112;
        body = "<ns1:GetMyeBaySellingRequest>\n";
        body += LanguageAndVersion(m_sErrorLanguage, m_sVersion);
        body += Line("OutputSelector", "Email") + Line("OutputSelector", "PrivateNotes") +
                Line("OutputSelector", "OrderLineItemID") + Line("OutputSelector", "TotalNumberOfPages");
        body += "<ns1:SoldList>\n" + Line("Include", "true") + Line("IncludeNotes", "true");
        body += "<ns1:Pagination>\n" + Line("EntriesPerPage", IntToStdString(m_nBucketSize)) +
                Line("PageNumber", IntToStdString(pageNumber)) + "</ns1:Pagination>\n";
        // The sold list takes a length in days instead of two times. Whole days plus one cover a
        // started day: a span of 216000 seconds, two and a half days, gives 2 + 1 = 3.
        long days = static_cast<long>((m_tCreateTimeTo - m_tCreateTimeFrom) / 86400) + 1;
        // Longer spans are cut to 60 days.
        if (days >= 60) days = 60;
        body += Line("DurationInDays", std::to_string(days));
        body += "</ns1:SoldList>\n</ns1:GetMyeBaySellingRequest>\n";
    } catch (...) {
        ReportCurrentException();
    }
    return BuildEnvelope(body, m_sToken.str());
}

std::string CEbayApi::BuildGetSellingManagerSaleRecordRequest(const std::string& orderId) {
    std::string body;
    try {
        g_nErrorCode = -14113;
        body = "<ns1:GetSellingManagerSaleRecordRequest>\n" + Line("DetailLevel", "ReturnAll");
        body += LanguageAndVersion(m_sErrorLanguage, m_sVersion) + Line("OrderID", orderId);
        body += "</ns1:GetSellingManagerSaleRecordRequest>\n";
    } catch (...) {
        ReportCurrentException();
    }
    return BuildEnvelope(body, m_sToken.str());
}

// Serves two separate updates of one order line: marking it shipped, or leaving feedback for its
// buyer. With leaveFeedback set, no shipment data is sent.
std::string CEbayApi::BuildCompleteSaleRequest(const CEbayWorkItem& item, const std::string& commentText,
                                               bool leaveFeedback) {
    std::string body;
    try {
        g_nErrorCode = -14114;
        body = "<ns1:CompleteSaleRequest>\n" + LanguageAndVersion(m_sErrorLanguage, m_sVersion);
        body += Line("ItemID", item.ItemId) + Line("TransactionID", item.TransactionId);
        if (!leaveFeedback) {
            // A tracking number of blanks counts as none. The trimming is done on a copy for this
            // test, and the stored text is what gets sent.
            if (!CString(item.TrackingNumber).Trim().IsEmpty()) {
                body += "<ns1:Shipment>\n<ns1:ShipmentTrackingDetails>\n";
                body += Line("ShippingCarrierUsed", item.Carrier) + Line("ShipmentTrackingNumber", item.TrackingNumber);
                body += "</ns1:ShipmentTrackingDetails>\n</ns1:Shipment>\n";
            }
            // Stands outside the tracking test, so an order without a tracking number is still
            // marked as shipped.
            body += Line("Shipped", "true");
        } else if (!commentText.empty()) {
            // Reached only with a comment text; without one the request carries just the item and
            // transaction ids. The rating is fixed as positive.
            body += "<ns1:FeedbackInfo>\n" + Line("CommentText", commentText) + Line("CommentType", "Positive");
            body += Line("TargetUser", item.BuyerId) + "</ns1:FeedbackInfo>\n";
        }
        body += "</ns1:CompleteSaleRequest>\n";
    } catch (...) {
        ReportCurrentException();
    }
    return BuildEnvelope(body, m_sToken.str());
}

std::string CEbayApi::BuildGeteBayDetailsRequest() {
    std::string body;
    try {
        g_nErrorCode = -14115;
        body = "<ns1:GeteBayDetailsRequest>\n" + Line("DetailLevel", "ReturnAll");
        body += LanguageAndVersion(m_sErrorLanguage, m_sVersion);
        // DetailName is repeated to get both the carriers and the services in one call.
        body += Line("DetailName", "ShippingCarrierDetails") + Line("DetailName", "ShippingServiceDetails");
        body += "</ns1:GeteBayDetailsRequest>\n";
    } catch (...) {
        ReportCurrentException();
    }
    return BuildEnvelope(body, m_sToken.str());
}

std::string CEbayApi::BuildGetItemRequest(const CString& itemId) {
    std::string body;
    try {
        g_nErrorCode = -14116;
        body = "<ns1:GetItemRequest>\n" + Line("DetailLevel", "ReturnAll");
        body += LanguageAndVersion(m_sErrorLanguage, m_sVersion) + Line("ItemID", itemId.str());
        body += Line("IncludeItemSpecifics", "true") + "</ns1:GetItemRequest>\n";
    } catch (...) {
        ReportCurrentException();
    }
    return BuildEnvelope(body, m_sToken.str());
}

// The two flags choose how the stock is named: by item id, by SKU or by both. The quantity is sent
// in either case.
std::string CEbayApi::BuildReviseInventoryStatusRequest(const CEbayWorkItem& item, bool sendItemId, bool sendSku) {
    std::string body;
    try {
        g_nErrorCode = -14117;
        body = "<ns1:ReviseInventoryStatusRequest>\n" + LanguageAndVersion(m_sErrorLanguage, m_sVersion);
        body += "<ns1:InventoryStatus>\n";
        if (sendItemId) body += Line("ItemID", item.ItemId);
        body += Line("Quantity", std::to_string(item.StockQty));
        // An empty SKU is left out even when sendSku is set, so no empty element is sent.
        if (sendSku && !item.Sku.empty()) body += Line("SKU", item.Sku);
        body += "</ns1:InventoryStatus>\n</ns1:ReviseInventoryStatusRequest>\n";
    } catch (...) {
        ReportCurrentException();
    }
    return BuildEnvelope(body, m_sToken.str());
}

// Asks for one page of the seller's listings, either with the few fields a stock check needs or
// with the full set, and optionally limited to the SKUs in skuList.
std::string CEbayApi::BuildGetSellerListRequest(int pageNumber, bool stockOnly, const CString& skuList) {
    static const char* const kStockSelectors[] = {"ItemArray.Item.ItemID", "ItemArray.Item.SKU", "HasMoreItems",
                                                  "Variations", "ItemArray.Item.Quantity"};
    // The reply is limited to the fields named here, so code that reads a further field needs its
    // selector added. HasMoreItems is in both lists because it tells whether another page follows.
    static const char* const kFullSelectors[] = {"ItemArray.Item.ItemID",
                                                 "ItemArray.Item.SKU",
                                                 "HasMoreItems",
                                                 "Variations",
                                                 "ItemArray.Item.Currency",
                                                 "ItemArray.Item.Title",
                                                 "ItemArray.Item.Description",
                                                 "ItemArray.Item.StartPrice",
                                                 "ItemArray.Item.BuyItNowPrice",
                                                 "ItemArray.Item.ListingDetails.ConvertedBuyItNowPrice",
                                                 "ItemArray.Item.ListingDetails.ConvertedStartPrice",
                                                 "ItemArray.Item.SellingStatus.CurrentPrice",
                                                 "ItemArray.Item.SellingStatus.ConvertedCurrentPrice",
                                                 "ItemArray.Item.ShippingDetails.SalesTax.SalesTaxPercent",
                                                 "ItemArray.Item.Quantity",
                                                 "ItemArray.Item.SellingStatus.QuantitySold",
                                                 "ItemArray.Item.ItemSpecifics",
                                                 "ItemArray.Item.ListingType",
                                                 "ItemArray.Item.ConditionDisplayName",
                                                 "ItemArray.Item.PictureDetails",
                                                 "ItemArray.Item.ListingDetails.ViewItemURLForNaturalSearch",
                                                 "ItemArray.Item.PrimaryCategory.CategoryName",
                                                 "ItemArray.Item.ListingDuration",
                                                 "ItemArray.Item.ShippingDetails.CalculatedShippingRate",
                                                 "ItemArray.Item.ShippingPackageDetails",
                                                 "ItemArray.Item.Site",
                                                 "Seller.Site"};
    std::string body;
    try {
        g_nErrorCode = -14118;
        body = "<ns1:GetSellerListRequest>\n";
        if (stockOnly) {
            body += Line("DetailLevel", "ItemReturnDescription") + Line("GranularityLevel", "Fine");
            for (const char* selector : kStockSelectors) body += Line("OutputSelector", selector);
        } else {
            body += Line("GranularityLevel", "Fine");
            for (const char* selector : kFullSelectors) body += Line("OutputSelector", selector);
        }
        if (!skuList.IsEmpty()) {
            body += "<ns1:SKUArray>\n";
            // The start value for GetNextDelimited. The loop tests the position after each call,
            // and a negative one there means the list is used up.
            int position = -2;
            for (CString sku = GetNextDelimited(skuList, position); position >= 0;
                 sku = GetNextDelimited(skuList, position))
                body += Line("SKU", sku.str());
            body += "</ns1:SKUArray>\n";
        }
        body += LanguageAndVersion(m_sErrorLanguage, m_sVersion);
        int days = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayDaysToRetrieve", 31);
        // Zero or a negative setting becomes one day, so the end of the window always lies after
        // its start.
        if (days < 2) days = 1;
        // Read once, so that both ends of the window are measured from the same moment.
        const time_t now = time(nullptr);
        // The window runs forward from now, so it selects listings that have yet to end.
        body += Line("EndTimeFrom", FormatEbayTime(now).str());
        // The cast comes before the multiplication so that it is done in time_t; as a 32-bit int
        // the product would overflow from 24856 days on.
        body += Line("EndTimeTo", FormatEbayTime(now + static_cast<time_t>(days) * 86400).str());
        body += Line("IncludeVariations", "true");
        body += "<ns1:Pagination>\n" + Line("EntriesPerPage", IntToStdString(m_nBucketSize)) +
                Line("PageNumber", IntToStdString(pageNumber)) + "</ns1:Pagination>\n";
        body += "</ns1:GetSellerListRequest>\n";
    } catch (...) {
        ReportCurrentException();
    }
    return BuildEnvelope(body, m_sToken.str());
}
