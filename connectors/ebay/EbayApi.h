// The eBay Trading API client: its session values, the call path, the request
// texts of its calls, the order download and the sales-record file.
#pragma once

#include <cstdint>
#include <ctime>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "connectors/ebay/EbayOrder.h"
#include "connectors/ebay/EbayTransport.h"
#include "connectors/ebay/EbayWorkItem.h"
#include "platform/CString.h"
#include "products/WebProductItem.h"

struct CSalesRecordFile;

class CProductRecord;

// What ImportProductPages reads and where it puts it.
struct CEbayProductPagesRequest {
    CString m_sFilePath;
    bool m_bDetailsGiven = false;
    int m_nDetails1 = 0;
    int m_nDetails2 = 0;
    // With a list the listings become items carrying m_sText; else file lines.
    std::vector<CWebProductItem>* m_pItems = nullptr;
    std::string m_sText;
    bool m_bStockOnly = false;
    // "[SKU1][SKU2]..." or empty for every listing.
    CString m_sSkuList;
};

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

struct CEbayDefinition;

// What reading a page's orders beside other work leaves for the client's own
// thread: which texts were plain elements, and each order's failed steps (its
// error code and the exception).
struct CEbayOrderReads {
    std::vector<char> plain;
    std::vector<std::vector<std::pair<int32_t, std::exception_ptr>>> failures;
};

// The site record of an eBay connection: the credential set its sandbox field
// selects, its token, site id and options, order status 10 and the window from
// 0 to now.
CEbaySite MakeEbaySite(const CEbayDefinition& definition);

// "yyyy-mm-ddThh:mm:ss" with nothing or a fraction after it, read as UTC; false for other text.
bool ParseUsualEbayTime(std::string_view text, time_t& result);

class CEbayApi : public CEbayTransport {
public:
    CEbayApi();
    // The site's values, then the caller's choices of the order file.
    CEbayApi(const CEbaySite& site, bool verbose, int customSkuToUse, bool uniqueOrderId);
    // From an eBay connection text "#[site id][..][..][token][..][..][sandbox][overwrite][selling manager]",
    // with the credential set the sandbox field selects.
    CEbayApi(const CString& connectionText, bool verbose, int customSkuToUse, bool uniqueOrderId);
    ~CEbayApi() override;

    // Copies the record, picks the sandbox or production API host, reads the
    // page size and starts the request and reply logs afresh.
    void SetConnection(const CEbaySite& site);

    std::string BuildEnvelope(const std::string& body, const std::string& token);
    std::string BuildGetOrdersRequest(int pageNumber, bool summary, const CString& orderIdLines);
    std::string BuildGetMyeBaySellingRequest(int pageNumber);
    std::string BuildGetSellingManagerSaleRecordRequest(const std::string& orderId);
    std::string BuildCompleteSaleRequest(const CEbayWorkItem& item, const std::string& commentText, bool leaveFeedback);
    std::string BuildGeteBayDetailsRequest();
    std::string BuildGetItemRequest(const CString& itemId);
    std::string BuildReviseInventoryStatusRequest(const CEbayWorkItem& item, bool sendItemId, bool sendSku);
    std::string BuildGetSellerListRequest(int pageNumber, bool stockOnly, const CString& skuList);
    std::string BuildGetSessionIDRequest(const CString& ruName);
    std::string BuildFetchTokenRequest(const CString& sessionId);
    // "/wsapi?callname=...&siteid=...&appid=...&version=...&routing=default".
    std::string CallPath(const char* callName) const;
    // Sends a built request with the call's path and the empty SOAP action.
    bool SendCall(const char* callName, const std::string& request, std::string& reply);

    static CString GetOrderStatusName(int code);
    // UTC with a Z, as eBay is sent it; empty for a negative time.
    static CString FormatEbayTime(time_t t);
    // eBay's UTC date-time text ("2024-03-05T14:07:09.000Z"); 0 for an empty text.
    static time_t ParseEbayTime(const CString& text);

    // Fills the process-wide shipping services list for this site (GeteBayDetails,
    // else the built-in pairs).
    void RefreshShippingServices(int unused);
    // Marks each item not yet done as shipped on eBay (and leaves the comment as
    // positive feedback); the last item's result: 0, 101, 46 or 105.
    int CompleteSales(std::vector<CEbayWorkItem>& items, const std::string& comment);

    // One listing into a product record; true when eBay answered Success.
    bool GetItemDetails(const CString& itemId, CProductRecord& product);
    void ParseItemDetails(std::string xml, CProductRecord& product, bool skuFlag);
    // Sends each stock item not yet done; the last result: 0, 100, 103, 104, 46 or 105.
    int ReviseInventoryStatus(std::vector<CEbayWorkItem>& items, bool sendItemId, bool sendSku);
    // The seller's listings page by page into the product file or the item list.
    bool ImportProductPages(const CEbayProductPagesRequest& request);
    std::string NameValueListText(std::string xml);

    // Reads the seller's orders into m_orders: 0, 45 (not sent), 46 (eBay
    // refused or the reply could not be read), 47 (throttled), 102 (set up again).
    int DownloadOrders(int unshippedMode);
    // Stage 1 of the unshipped mode: the ids of the orders to fetch, each once.
    int ListOrdersToFetch(std::vector<std::string>& fetch);
    // Stage 4: the Selling Manager address and notes of each order.
    int ReadSaleRecords();
    void ParseOrder(std::string orderText, CEbayOrder& order);
    void ParseTransactions(std::string text, std::vector<CEbayTransaction>& lines, const CString& orderId,
                           double& collectedTax);
    void ParseAddress(std::string text, CEbayAddress& address, bool saleRecordMode);
    // One Order element of a GetOrders page: its fields, lines, addresses and
    // pickup method, read in one pass over its elements (onePass false: the
    // reads that erase what each took, which text other than plain elements gets).
    void ReadOrderElement(std::string& orderText, CEbayOrder& order, bool onePass = true);
    // The first count texts into orders[0 .. count), those of a long page read
    // in a few runs at once.
    void ReadOrderElements(const std::vector<std::string_view>& texts, size_t count, CEbayOrder* orders);
    // The same in two steps: the plain texts read, with nothing reported (safe
    // on another thread, while the client sends its next call), then on the
    // client's thread the failures reported and the other texts read, as
    // ReadOrderElements does them.
    void ReadPlainOrders(const std::vector<std::string_view>& texts, size_t count, CEbayOrder* orders,
                         CEbayOrderReads& reads);
    void FinishOrderReads(const std::vector<std::string_view>& texts, size_t count, CEbayOrder* orders,
                          CEbayOrderReads& reads);
    // The inner texts of every element of the name, in their order, as views of
    // xml; cut tells whether any was found, rest is then xml without them.
    static std::vector<std::string_view> ElementViews(std::string_view xml, const char* tag, std::string& rest,
                                                      bool& cut);
    static void SetPendingAddress(CEbayOrder& order);

    // The orders as a sales-record file (temporary name, then renamed): 0, or 51.
    int WriteSalesRecordFile(const std::string& path);
    // "Seller ID: " and the first order's seller: 0, or 51.
    int AddSellerLine(const std::string& path);
    static std::string FormatSalesRecordDate(time_t t);
    static std::string FormatSalesRecordMoney(double amount, const CString& currency);
    static CString QuoteSalesRecordField(const std::string& value, bool last);
    // The same appended to a record's line.
    static void AppendSalesRecordField(std::string& line, std::string_view value, bool last);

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
    // A container's text as it stands (for reading further).
    std::string Element(std::string& xml, const char* tag);
    std::string Element(std::string& xml, const char* tag, const char* attribute, std::string& attributeValue);
    // Every element of the name in turn, taken out of the text in one pass (as
    // reading the name until it gives nothing would).
    std::vector<std::string> TakeElements(std::string& xml, const char* tag);
    // A value's text with its entities decoded, as text or as a number.
    CString TextValue(std::string& xml, const char* tag);
    double NumberValue(std::string& xml, const char* tag);
    std::string Value(std::string& xml, const char* tag);
    std::string Value(std::string& xml, const char* tag, const char* attribute, std::string& attributeValue);
    // "Ebay: Error %s : " short, long, then "Ebay: Error code %s" of a reply's Errors.
    std::string ErrorText(std::string& reply, std::string* code);
    // What is said of a reply without eBay's own error text (its HTTP status when not 200).
    std::string UnreadableReplyText() const;
    // A reply that came: its Ack is exactly the text.
    bool AckIs(std::string& reply, const char* ack);
    // One record's line appended to the file's text.
    void AppendSalesRecordItemLine(std::string& text, CSalesRecordFile& file, CEbayOrder& order,
                                   const CEbayTransaction& line, bool several);
    void AppendSalesRecordSummaryLine(std::string& text, CSalesRecordFile& file, CEbayOrder& order, int quantity);
};

std::string IntToStdString(int value);
// The five XML entities and numeric references of a value written as text.
std::string DecodeXmlText(const std::string& text);
// The built-in pairs used when eBay gives no list.
const std::vector<std::pair<std::string, std::string>>& GetBuiltInEbayShippingServices();
// The most pages one product list follows ("MaxProductPages", default 500).
int GetEbayMaxProductPages();
// The most pages one order download follows ("MaxOrderPages" of the eBay settings, default 500).
int GetEbayMaxOrderPages();
