// The eBay client's GetOrders and GetMyeBaySelling request texts, the order
// status names and the times as eBay writes them.
#include <cstdio>
#include <cstdlib>

#include "connectors/ebay/EbayApi.h"
#include "core/ErrorReport.h"

namespace {
const char kOrderStatusTypes[] =
    "OrderStatusCodeType__Active = 0, OrderStatusCodeType__Inactive = 1, OrderStatusCodeType__Completed = 2, "
    "OrderStatusCodeType__Cancelled = 3, OrderStatusCodeType__Shipped = 4, OrderStatusCodeType__Default = 5, "
    "OrderStatusCodeType__Authenticated = 6, OrderStatusCodeType__InProcess = 7, OrderStatusCodeType__Invalid = 8, "
    "OrderStatusCodeType__CustomCode = 9, OrderStatusCodeType__All = 10";

std::string Line(const char* tag, const std::string& value) {
    return std::string("<ns1:") + tag + ">" + value + "</ns1:" + tag + ">\n";
}
}  // namespace

std::string IntToStdString(int value) { return std::to_string(value); }

CString CEbayApi::GetOrderStatusName(int code) {
    CEbayTransport transport(false);
    return CString(transport.EnumNameFromCode(kOrderStatusTypes, code));
}

CString CEbayApi::FormatEbayTime(time_t t) {
    if (t < 0) return CString();
    struct tm local {};
    if (!localtime_r(&t, &local)) return CString();
    char buffer[128];
    strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &local);
    return CString(buffer);
}

time_t CEbayApi::ParseEbayTime(const CString& text) {
    if (text.IsEmpty()) return 0;
    const int t = text.Find('T');
    const CString date = t < 0 ? text : text.Left(t);
    CString time = t < 0 ? CString() : text.Mid(t + 1);
    const int point = time.Find('.');
    if (point >= 0) time = time.Left(point);
    int parts[6] = {0, 0, 0, 0, 0, 0};
    int position = 0;
    for (int i = 0; i < 3; ++i) {
        CString piece = date.Tokenize("-", position);
        if (position < 0) break;
        parts[i] = atoi(piece);
    }
    position = 0;
    for (int i = 3; i < 6; ++i) {
        CString piece = time.Tokenize(":", position);
        if (position < 0) break;
        parts[i] = atoi(piece);
    }
    struct tm broken {};
    broken.tm_year = parts[0] - 1900;
    broken.tm_mon = parts[1] - 1;
    broken.tm_mday = parts[2];
    broken.tm_hour = parts[3];
    broken.tm_min = parts[4];
    broken.tm_sec = parts[5];
    broken.tm_isdst = 0;
    return mktime(&broken);
}

std::string CEbayApi::BuildGetOrdersRequest(int pageNumber, bool summary, const CString& orderIdLines) {
    std::string body;
    try {
        g_nErrorCode = -14111;
        body = "<ns1:GetOrdersRequest>\n";
        if (summary) {
            body += Line("DetailLevel", "ReturnSummary") + Line("OutputSelector", "OrderID") +
                    Line("OutputSelector", "ShippedTime") + Line("OutputSelector", "HasMoreOrders");
        } else {
            body += Line("DetailLevel", "ReturnAll");
        }
        body += Line("ErrorLanguage", m_sErrorLanguage.str()) + Line("Version", m_sVersion.str());
        body += Line("CreateTimeFrom", FormatEbayTime(m_tCreateTimeFrom).str());
        body += Line("CreateTimeTo", FormatEbayTime(m_tCreateTimeTo).str());
        body += Line("OrderRole", "Seller");
        body += Line("OrderStatus", GetOrderStatusName(m_nOrderStatus).str());
        if (!orderIdLines.IsEmpty()) body += "<ns1:OrderIDArray>\n" + orderIdLines.str() + "</ns1:OrderIDArray>\n";
        body += "<ns1:Pagination>\n" + Line("EntriesPerPage", IntToStdString(m_nBucketSize)) +
                Line("PageNumber", IntToStdString(pageNumber)) + "</ns1:Pagination>\n";
        body += "</ns1:GetOrdersRequest>\n";
    } catch (...) {
        ReportCurrentException();
    }
    return BuildEnvelope(body, m_sToken.str());
}

std::string CEbayApi::BuildGetMyeBaySellingRequest(int pageNumber) {
    std::string body;
    try {
        g_nErrorCode = -14112;
        body = "<ns1:GetMyeBaySellingRequest>\n";
        body += Line("ErrorLanguage", m_sErrorLanguage.str()) + Line("Version", m_sVersion.str());
        body += Line("OutputSelector", "Email") + Line("OutputSelector", "PrivateNotes") +
                Line("OutputSelector", "OrderLineItemID") + Line("OutputSelector", "TotalNumberOfPages");
        body += "<ns1:SoldList>\n" + Line("Include", "true") + Line("IncludeNotes", "true");
        body += "<ns1:Pagination>\n" + Line("EntriesPerPage", IntToStdString(m_nBucketSize)) +
                Line("PageNumber", IntToStdString(pageNumber)) + "</ns1:Pagination>\n";
        long days = static_cast<long>((m_tCreateTimeTo - m_tCreateTimeFrom) / 86400) + 1;
        if (days >= 60) days = 60;
        body += Line("DurationInDays", std::to_string(days));
        body += "</ns1:SoldList>\n</ns1:GetMyeBaySellingRequest>\n";
    } catch (...) {
        ReportCurrentException();
    }
    return BuildEnvelope(body, m_sToken.str());
}
