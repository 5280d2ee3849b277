// The eBay Trading API client: its session values, the call path, the request
// texts of its calls, the order download and the sales-record file.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "connectors/ebay/EbayOrder.h"
#include "connectors/ebay/EbayTransport.h"
#include "platform/CString.h"

// The session record a client is set up from.
struct CEbaySite {
    CString m_sDevId;
    CString m_sAppId;
    CString m_sCertId;
    CString m_sToken;
    int m_nOrderStatus = 10;
    int m_nSiteId = 0;
    time_t m_tCreateTimeFrom = 0;
    time_t m_tCreateTimeTo = 0;
    CString m_sVersion = "1349";
    CString m_sErrorLanguage = "en_US";
    bool m_bSandbox = false;
    bool m_bOverwriteOrders = false;
    bool m_bSellingManagerUpdates = false;
};

class CEbayApi : public CEbayTransport {
public:
    CEbayApi();
    // The site's values, then the caller's choices of the order file.
    CEbayApi(const CEbaySite& site, bool verbose, int customSkuToUse, bool uniqueOrderId);
    ~CEbayApi() override;

    // Copies the record, picks the sandbox or production API host, reads the
    // page size and starts the request and reply logs afresh.
    void SetConnection(const CEbaySite& site);

    std::string BuildEnvelope(const std::string& body, const std::string& token);
    std::string BuildGetOrdersRequest(int pageNumber, bool summary, const CString& orderIdLines);
    std::string BuildGetMyeBaySellingRequest(int pageNumber);
    std::string BuildGetSessionIDRequest(const CString& ruName);
    std::string BuildFetchTokenRequest(const CString& sessionId);
    // "/wsapi?callname=...&siteid=...&appid=...&version=...&routing=default".
    std::string CallPath(const char* callName) const;
    // Sends a built request with the call's path and the empty SOAP action.
    bool SendCall(const char* callName, const std::string& request, std::string& reply);

    static CString GetOrderStatusName(int code);
    // Local clock time with a literal Z, as eBay is sent it; empty for a negative time.
    static CString FormatEbayTime(time_t t);
    static time_t ParseEbayTime(const CString& text);

    // Reads the seller's orders into m_orders: 0, 45 (not sent), 46 (eBay
    // refused or the reply could not be read), 47 (throttled), 102 (set up again).
    int DownloadOrders(int unshippedMode);
    void ParseOrder(std::string orderText, CEbayOrder& order);
    void ParseTransactions(std::string text, std::vector<CEbayTransaction>& lines, const CString& orderId,
                           double& collectedTax);
    void ParseAddress(std::string text, CEbayAddress& address, bool saleRecordMode);
    static void SetPendingAddress(CEbayOrder& order);

    // The orders as a sales-record file (temporary name, then renamed): 0, or 51.
    int WriteSalesRecordFile(const std::string& path);
    // "Seller ID: " and the first order's seller: 0, or 51.
    int AddSellerLine(const std::string& path);
    static std::string FormatSalesRecordDate(time_t t);
    static std::string FormatSalesRecordMoney(double amount, const CString& currency);
    static CString QuoteSalesRecordField(const std::string& value, bool last);

    std::vector<CEbayOrder> m_orders;

    CString m_sDevId;
    CString m_sAppId;
    CString m_sCertId;
    CString m_sToken;
    int m_nOrderStatus = 10;
    int m_nSiteId = 0;
    time_t m_tCreateTimeFrom = 0;
    time_t m_tCreateTimeTo;
    CString m_sVersion = "1349";
    CString m_sErrorLanguage = "en_US";
    bool m_bSandbox = false;
    bool m_bOverwriteOrders = false;
    bool m_bSellingManagerUpdates = false;
    int m_nCustomSkuToUse = 0;
    bool m_bUniqueOrderId = false;
    int m_nBucketSize = 100;

private:
    // The reply's Ack; logs the failure text and the fault detail when it is not a success.
    int ReadAcknowledgement(std::string& reply, const char* failureText, bool forceDetail);
    std::string Element(std::string& xml, const char* tag);
    std::string Element(std::string& xml, const char* tag, const char* attribute, std::string& attributeValue);
    std::string SalesRecordItemLine(CEbayOrder& order, const CEbayTransaction& line, bool several);
    std::string SalesRecordSummaryLine(CEbayOrder& order, int quantity);
};

std::string IntToStdString(int value);
// The most pages one order download follows ("MaxOrderPages" of the eBay settings, default 500).
int GetEbayMaxOrderPages();
