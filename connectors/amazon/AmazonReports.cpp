// CAmazonReports: the report client over its source, and the program-wide client.
#include "connectors/amazon/AmazonReports.h"

#include <mutex>

#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "platform/File.h"
#include "platform/Process.h"

namespace {

// Fetches Amazon reports, pending orders, order states and product details by passing each request
// to an exchangeable source, together with an account record. The built-in source and the default
// methods of the interface log that the request is not available and fail. One client is shared
// program-wide, and a mutex guards the pointers to it and to the current source, not the client's
// own data. A source should be set before the client is created, because a client keeps the source
// it started with.
void LogLine(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// No Amazon service is reached from here: every call says so and fails.
class CUnavailableAmazonSource : public IAmazonReportSource {
public:
    long GetReports(const AmazonAccountRecord&, std::vector<CString>&, const CString&, time_t, time_t,
                    HANDLE) override {
        LogLine("AmazonSC: Downloading reports from Amazon is not available", true);
        return AMAZON_NOT_AVAILABLE;
    }
    bool GetPendingOrders(const AmazonAccountRecord&, CString&) override {
        LogLine("AmazonSC: Downloading pending orders from Amazon is not available", true);
        return false;
    }
    bool GetOrdersShippedStatus(const AmazonAccountRecord&, const CString&, CString&, CString&, CString&) override {
        LogLine("AmazonSC: Asking Amazon for order states is not available", true);
        return false;
    }
};

std::mutex g_mutex;
std::shared_ptr<IAmazonReportSource> g_source;
std::shared_ptr<CAmazonReports> g_client;

// Returns a shared pointer, so a client's source outlives a later replacement. A null source is
// replaced here by the built-in one.
std::shared_ptr<IAmazonReportSource> CurrentSource() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_source) g_source = std::make_shared<CUnavailableAmazonSource>();
    return g_source;
}

// Drops both pointers, so the next client starts from the built-in source. Code that still holds
// the old client can go on using it.
void ResetAmazonReports() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_client.reset();
    g_source.reset();
}
const bool kStateResetRegistered = RegisterProgramStateReset(ResetAmazonReports);

}  // namespace

void SetAmazonReportSource(std::shared_ptr<IAmazonReportSource> source) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_source = std::move(source);
    // The next step makes a client over the new source; a running download keeps the one it has.
    g_client.reset();
}

CAmazonReports::CAmazonReports(const AmazonAccountRecord& account, bool verbose, const CString& siteName)
    : m_hAbortEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)),
      m_hReportDoneEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)),
      m_hManualEvent(CreateEvent(nullptr, TRUE, FALSE, nullptr)),
      m_account(account),
      m_bVerbose(verbose),
      m_strSiteName(siteName),
      m_source(CurrentSource()) {
    (void)kStateResetRegistered;
    // Works on the client's own copy, so the caller's record does not receive the flags.
    m_source->SetFollowUpFlags(m_account);
}

CAmazonReports::~CAmazonReports() {
    CloseHandle(m_hAbortEvent);
    CloseHandle(m_hReportDoneEvent);
    CloseHandle(m_hManualEvent);
}

// Changes the client in place: its events, source and fetched pending orders stay as they are. No
// lock is taken here, which is why a download works from its own copy of the account.
void CAmazonReports::SetAccount(const AmazonAccountRecord& account, bool verbose, const CString& siteName) {
    m_account = account;
    m_bVerbose = verbose;
    m_strSiteName = siteName;
    // The source stays the one a running download may be using.
    m_source->SetFollowUpFlags(m_account);
    // The results are ignored, so a log that does not exist is no error.
    DeleteFile(GetProgramFilePath("AmazonSent.log"));
    DeleteFile(GetProgramFilePath("AmazonReceived.log"));
}

long CAmazonReports::GetReports(const AmazonAccountRecord& account, std::vector<CString>& reports,
                                const CString& reportType, time_t from, time_t to) {
    // A zero timeout only polls the event. As it is auto-reset, this check uses up the signal: one
    // abort set beforehand stops this call with 48, and the next call goes ahead.
    if (WaitForSingleObject(m_hAbortEvent, 0) == WAIT_OBJECT_0) return AMAZON_ABORTED;
    // Uses the account passed in, not the stored one, so SetAccount does not alter a download
    // already under way.
    return m_source->GetReports(account, reports, reportType, from, to, m_hAbortEvent);
}

bool CAmazonReports::GetPendingOrders() {
    // Emptied first so that rows from an earlier fetch are not taken for the result of a failed
    // one.
    m_strPending.Empty();
    return m_source->GetPendingOrders(m_account, m_strPending);
}

bool CAmazonReports::WritePendingOrdersFile() {
    // Writes what the last GetPendingOrders left, so that has to run first. Without it the text is
    // empty.
    return WriteFileText(GetProgramFilePath("AmazonOrdersMNP.txt"), m_strPending);
}

bool CAmazonReports::GetOrdersShippedStatus(const CString& orders, CString& shipped, CString& unshipped,
                                            CString& cancelled) {
    return m_source->GetOrdersShippedStatus(m_account, orders, shipped, unshipped, cancelled);
}

bool IAmazonReportSource::MoveStockOfShippedOrders(const AmazonAccountRecord&, const CString&) {
    LogLine("AmazonSC: Moving the stock of orders shipped since is not available", true);
    return false;
}

bool IAmazonReportSource::DownloadProductDetails(const AmazonAccountRecord&, const CString&, bool, int, int,
                                                 std::vector<CWebProductItem>*, const std::string&, const CString&) {
    LogLine("AmazonSC: Downloading product details from Amazon is not available", true);
    return false;
}

bool CAmazonReports::DownloadProductDetails(const CString& path, bool detailsGiven, int detailMask1, int detailMask2,
                                            std::vector<CWebProductItem>* items, const std::string& text,
                                            const CString& skus) {
    return m_source->DownloadProductDetails(m_account, path, detailsGiven, detailMask1, detailMask2, items, text,
                                            skus);
}

bool CAmazonReports::MoveStockOfShippedOrders(const CString& orders) {
    return m_source->MoveStockOfShippedOrders(m_account, orders);
}

// The returned pointer keeps the client alive even if another replaces it meanwhile.
std::shared_ptr<CAmazonReports> GetAmazonReports() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_client;
}

CAmazonReports& CreateAmazonReports(const AmazonAccountRecord& account, bool verbose, const CString& siteName) {
    // Built before the lock is taken, because the constructor calls CurrentSource, which locks the
    // same non-recursive mutex and would deadlock.
    auto client = std::make_shared<CAmazonReports>(account, verbose, siteName);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_client = std::move(client);
    // The reference does not own the client. It holds until the client is replaced or dropped, so
    // longer use needs the pointer from GetAmazonReports.
    return *g_client;
}
