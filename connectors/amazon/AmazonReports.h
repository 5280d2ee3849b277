// CAmazonReports: the Seller Central reports and orders client, the one
// program-wide object the order download creates, over a replaceable source.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "connectors/amazon/AmazonAccount.h"
#include "platform/Types.h"

struct CWebProductItem;

// Result codes of GetReports.
enum : long {
    AMAZON_OK = 0,
    AMAZON_NETWORK_ERROR = 45,
    AMAZON_LOGON_ERROR = 46,
    AMAZON_THROTTLED = 47,
    AMAZON_ABORTED = 48,
    AMAZON_NO_REPORT = 49,
    AMAZON_DATE_RANGE = 50,
    AMAZON_AMTU_NOT_RUNNING = 53,
    AMAZON_NOT_AVAILABLE = 54,
};

// Where reports and order states come from. The shipped source has no Amazon
// service behind it; tests install their own.
class IAmazonReportSource {
public:
    virtual ~IAmazonReportSource() = default;
    // The report texts of that type for the period; abortEvent set means stop (48).
    virtual long GetReports(const AmazonAccountRecord& account, std::vector<CString>& reports,
                            const CString& reportType, time_t from, time_t to, HANDLE abortEvent) = 0;
    // The pending orders as report rows with their header; false on failure.
    virtual bool GetPendingOrders(const AmazonAccountRecord& account, CString& reportText) = 0;
    // The orders of the list by state (comma lists); false on failure.
    virtual bool GetOrdersShippedStatus(const AmazonAccountRecord& account, const CString& orders, CString& shipped,
                                        CString& unshipped, CString& cancelled) = 0;
    // The account's follow-up flags as the service gives them (none by default).
    virtual void SetFollowUpFlags(AmazonAccountRecord& account) { (void)account; }
    // Moves the stock of the orders of the list (comma list) whose stock change was deferred and
    // that are shipped by now; false when nothing could be moved. By default it logs that it is not available.
    virtual bool MoveStockOfShippedOrders(const AmazonAccountRecord& account, const CString& orders);
    // The account's product listings: without items written to the file as product export lines, with
    // items one entry per listing (site type 3); false when they could not be fetched. By default it
    // logs that this is not available.
    virtual bool DownloadProductDetails(const AmazonAccountRecord& account, const CString& path, bool detailsGiven,
                                        int detailMask1, int detailMask2, std::vector<CWebProductItem>* items,
                                        const std::string& text, const CString& skus);
};

// The source the next client works with (none: the shipped one); the program-wide client is dropped.
void SetAmazonReportSource(std::shared_ptr<IAmazonReportSource> source);

class CAmazonReports {
public:
    CAmazonReports(const AmazonAccountRecord& account, bool verbose, const CString& siteName);
    ~CAmazonReports();
    CAmazonReports(const CAmazonReports&) = delete;
    CAmazonReports& operator=(const CAmazonReports&) = delete;

    // New account values; deletes "AmazonSent.log" and "AmazonReceived.log".
    void SetAccount(const AmazonAccountRecord& account, bool verbose, const CString& siteName);
    // The account as it stands (a download takes its own copy when it starts).
    AmazonAccountRecord GetAccount() const { return m_account; }
    CString GetSiteName() const { return m_strSiteName; }
    long GetImportTypeNumber() const { return m_account.nImportTypeNumber; }
    CString GetImportTypeName() const { return m_account.strImportTypeName; }
    int GetImportListRow() const { return m_account.nImportListRow; }

    long GetReports(const AmazonAccountRecord& account, std::vector<CString>& reports, const CString& reportType,
                    time_t from, time_t to);
    bool GetPendingOrders();
    // Writes the pending orders to "AmazonOrdersMNP.txt" in the program folder.
    bool WritePendingOrdersFile();
    bool GetOrdersShippedStatus(const CString& orders, CString& shipped, CString& unshipped, CString& cancelled);
    // The stock follow-up of the orders whose stock change an import deferred.
    bool MoveStockOfShippedOrders(const CString& orders);
    bool DownloadProductDetails(const CString& path, bool detailsGiven, int detailMask1, int detailMask2,
                                std::vector<CWebProductItem>* items, const std::string& text, const CString& skus);

    // Auto-reset: the abort event (a running GetReports returns 48) and the report-done event.
    HANDLE m_hAbortEvent;
    HANDLE m_hReportDoneEvent;
    HANDLE m_hManualEvent;

private:
    AmazonAccountRecord m_account;
    bool m_bVerbose;
    CString m_strSiteName;
    CString m_strPending;
    std::shared_ptr<IAmazonReportSource> m_source;
};

// The program-wide client (null until the first download step creates it).
std::shared_ptr<CAmazonReports> GetAmazonReports();
CAmazonReports& CreateAmazonReports(const AmazonAccountRecord& account, bool verbose, const CString& siteName);
