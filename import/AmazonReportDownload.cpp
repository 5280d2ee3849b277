// The Seller Central order download: the retrieval step that starts it, the
// worker thread that writes "AmazonOrdersSC.txt", and the timer's import of it.
#include <atomic>
#include <mutex>
#include <thread>

#include "connectors/amazon/AmazonReports.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "import/AmazonDefinition.h"
#include "import/ImportOrders.h"
#include "platform/File.h"
#include "platform/Process.h"

namespace {

void LogLine(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

struct Marketplace {
    const char* host;
    const char* id;
};
// The MWS host and marketplace id of each row of the marketplace list.
const Marketplace kMarketplaces[kAmazonMarketplaceCount] = {
    {"mws-eu.amazonservices.com", "A1F83G8C2ARO7P"}, {"mws-eu.amazonservices.com", "A1PA6795UKMFR9"},
    {"mws-eu.amazonservices.com", "APJ6JRA9NG5V4"},  {"mws-eu.amazonservices.com", "A1RKKUPIHCS9HS"},
    {"mws-eu.amazonservices.com", "A13V1IB3VIYZZH"}, {"mws.amazonservices.ca", "A2EUQ1WTGCTBG2"},
    {"mws.amazonservices.com", "ATVPDKIKX0DER"},     {"mws.amazonservices.com", "A1AM78C64UM0Y8"},
    {"mws.amazonservices.com", "A2Q3Y263D00KWC"},    {"mws.amazonservices.in", "A21TJRUUN4KGV"},
    {"mws.amazonservices.com.au", "A39IBJ37TRP1C6"}, {"mws.amazonservices.jp", "A1VC38T7YXB528"},
    {"mws-eu.amazonservices.com", "A1805IZSGTT6HS"}, {"mws-eu.amazonservices.com", "A1C3SOZRARQ6R3"},
    {"mws-eu.amazonservices.com", "A2NODRKZP88ZB9"}, {"mws-eu.amazonservices.com", "A33AVAJ2PDY3EV"},
};

const char kActionableHeader[] =
    "order-id\torder-item-id\tpurchase-date\tpayments-date\treporting-date\tpromise-date\tdays-past-promise\t"
    "buyer-email\tbuyer-name\tbuyer-phone-number\tsku\tproduct-name\tquantity-purchased\tquantity-shipped\t"
    "quantity-to-ship\tship-service-level\trecipient-name\tship-address-1\tship-address-2\tship-address-3\t"
    "ship-city\tship-state\tship-postal-code\tship-country";
const char kOrdersHeader[] =
    "order-id\torder-item-id\tpurchase-date\tpayments-date\tbuyer-email\tbuyer-name\tbuyer-phone-number\tsku\t"
    "product-name\tquantity-purchased\tcurrency\titem-price\titem-tax\tshipping-price\tshipping-tax\t"
    "ship-service-level\trecipient-name\tship-address-1\tship-address-2\tship-address-3\tship-city\tship-state\t"
    "ship-postal-code\tship-country\tship-phone-number\tdelivery-start-date\tdelivery-end-date\t"
    "delivery-time-zone\tdelivery-Instructions\tsales-channel";

// The download shared by the dialog's thread and the worker: the flags are atomic.
struct DownloadState {
    std::mutex mutex;
    std::thread worker;
    std::atomic<bool> running{false};
    std::atomic<bool> autoImport{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> inTimer{false};
    std::shared_ptr<CAmazonReports> client;  // the running download's, guarded by the mutex
};
DownloadState g_download;

void JoinWorker() {
    std::lock_guard<std::mutex> lock(g_download.mutex);
    if (g_download.worker.joinable()) g_download.worker.join();
    g_download.client.reset();
}

void ResetAmazonDownload() {
    {
        std::lock_guard<std::mutex> lock(g_download.mutex);
        if (g_download.client) SetEvent(g_download.client->m_hAbortEvent);
    }
    JoinWorker();
    g_download.running = false;
    g_download.autoImport = false;
    g_download.finished = false;
    g_download.inTimer = false;
}
const bool kStateResetRegistered = RegisterProgramStateReset(ResetAmazonDownload);

CString FailureText(long r) {
    switch (r) {
    case AMAZON_NETWORK_ERROR:
        return "AmazonSC: Network error acquired. Please, check your network connection. Run Failed.";
    case AMAZON_LOGON_ERROR: return "AmazonSC: Amazon logon error. Run Failed.";
    case AMAZON_THROTTLED:
        return "AmazonSC: The request is throttled. Please, wait a few minutes and try again. Run Failed.";
    case AMAZON_ABORTED: return "AmazonSC: Operation was aborted. Run Failed.";
    case AMAZON_NO_REPORT: return "AmazonSC: No orders available. Please try later. Run Failed.";
    case AMAZON_DATE_RANGE:
        return "AmazonSC: Date range exceeded. Report can be requested only upto 30 days. Run Failed.";
    case AMAZON_AMTU_NOT_RUNNING: return "AmazonSC: AMTU is not running";
    default: {
        CString text;
        text.Format("AmazonSC: Unknown error received %ld. Run Failed.", r);
        return text;
    }
    }
}

// The worker: one download with its own copy of the account.
void AmazonReportThread(std::shared_ptr<CAmazonReports> client, AmazonAccountRecord account, CString siteName) {
    try {
        g_nErrorCode = 112301;
        const CString tmp = GetProgramFilePath("AmazonOrdersSC.tmp");
        const CString txt = GetProgramFilePath("AmazonOrdersSC.txt");
        DeleteFile(tmp);
        DeleteFile(GetProgramFilePath("AmazonOrdersSCUnSh.txt"));
        DeleteFile(GetProgramFilePath("AmazonOrdersMNP.txt"));
        const time_t to = time(nullptr);
        const time_t from = to - static_cast<time_t>(account.nDays) * 24 * 60 * 60;
        const char* type = account.nReportKind == 1   ? "_GET_AMAZON_FULFILLED_SHIPMENTS_DATA_"
                           : account.nReportKind == 2 ? "_GET_FLAT_FILE_ACTIONABLE_ORDER_DATA_"
                                                      : "_GET_FLAT_FILE_ORDERS_DATA_";
        std::vector<CString> reports;
        long r = client->GetReports(account, reports, type, from, to);
        const char* header = nullptr;
        if (r == AMAZON_NO_REPORT && (account.nReportKind == 0 || account.nReportKind == 2)) {
            r = AMAZON_OK;
            header = account.nReportKind == 2 ? kActionableHeader : kOrdersHeader;
        }
        if (r == AMAZON_OK) {
            CString prefix;
            prefix.Format("[tarvellosite][%s]", siteName.GetString());
            CString text;
            for (const CString& report : reports)
                if (!report.IsEmpty()) text += (text.IsEmpty() ? prefix : CString()) + report;
            if (text.IsEmpty() && header) text = prefix + header;
            LogLine((account.bSaveOnly ? "AmazonSC: Saving order information to "
                                       : "AmazonSC: You can now import order information (from orders file ") +
                    txt + (account.bSaveOnly ? "" : ")"));
            // Written under the temporary name and renamed once complete.
            if (!WriteFileText(tmp, text) || !MoveFileEx(tmp, txt, MOVEFILE_REPLACE_EXISTING)) {
                DeleteFile(tmp);
                LogLine("AmazonSC: The orders file " + txt + " could not be written. Run Failed.", true);
                g_download.autoImport = false;
            }
        } else {
            LogLine(FailureText(r), true);
            g_download.autoImport = false;
        }
    } catch (...) {
        ReportCurrentException();
        g_download.autoImport = false;
    }
    g_download.finished = true;
    SetEvent(client->m_hAbortEvent);
    SetEvent(client->m_hReportDoneEvent);
    g_download.running = false;
}

}  // namespace

bool IsAmazonDownloadRunning() { return g_download.running; }

void WaitForAmazonDownload() {
    (void)kStateResetRegistered;
    JoinWorker();
}

CString CImportOrders::RetrieveAmazonReport(const CString& definition, long typeNumber, const CString& typeName,
                                            int listRow, const CString& siteName) {
    try {
        g_nErrorCode = 112302;
        CAmazonDefinition def;
        def.Read(definition);
        const bool amtu = def.bAmtu || def.nReportKind == 3;
        const Marketplace& market = kMarketplaces[FindAmazonMarketplace(def.strMarketplace)];
        AmazonAccountRecord account;
        account.strServiceHost = market.host;
        account.marketplaceIds.push_back(market.id);
        account.strSellerId = def.strSellerId;
        account.strAuthToken = def.strToken;
        account.strAccessKeyId = def.strToken.IsEmpty() ? def.strAccessKey : def.strToken;
        account.strSecretKey = def.strSecretKey;
        account.nDays = static_cast<int>(def.nDays);
        const bool autoImport = def.bWait || m_bAutomationRun;
        account.bSaveOnly = amtu ? true : autoImport;
        account.nImportTypeNumber = typeNumber;
        account.strImportTypeName = typeName;
        account.nImportListRow = listRow;
        account.nReportKind = amtu ? 0 : static_cast<int>(def.nReportKind);
        account.bIncludeShipped = amtu ? false : def.bIncludeShipped;
        account.bUseAmtu = amtu;
        account.bUseFiles = def.bUseFiles;
        std::shared_ptr<CAmazonReports> client = GetAmazonReports();
        // A running download keeps the account it started with: it holds its own copy.
        if (!client) CreateAmazonReports(account, m_bVerbose, siteName);
        else client->SetAccount(account, m_bVerbose, siteName);
        client = GetAmazonReports();
        const CString txt = GetProgramFilePath("AmazonOrdersSC.txt");
        if (WaitForFile(txt, 1, 0)) {
            LogLine("AmazonSC: You can now import order information (from orders file " + txt + ")");
            g_download.autoImport = false;
            return txt;
        }
        if (g_download.running) {
            LogLine("AmazonSC: Orders are already being retrieved. Please wait for this to complete");
            return CString();
        }
        LogLine("AmazonSC: Retrieving Amazon order information...");
        ResetEvent(client->m_hAbortEvent);
        ResetEvent(client->m_hReportDoneEvent);
        JoinWorker();
        g_download.finished = false;
        g_download.autoImport = autoImport;
        g_download.running = true;
        std::lock_guard<std::mutex> lock(g_download.mutex);
        g_download.client = client;
        g_download.worker = std::thread(AmazonReportThread, client, account, siteName);
    } catch (...) {
        ReportCurrentException();
    }
    return CString();
}

bool CImportOrders::ImportDownloadedAmazonReport(bool* refresh) {
    if (refresh) *refresh = false;
    // A tick that comes while the last one still imports does nothing.
    if (g_download.inTimer.exchange(true)) return false;
    bool imported = false;
    try {
        g_nErrorCode = 112303;
        std::shared_ptr<CAmazonReports> client = GetAmazonReports();
        const CString txt = GetProgramFilePath("AmazonOrdersSC.txt");
        if (client && g_download.autoImport && WaitForFile(txt, 1, 0)) {
            LogLine("AmazonSC: Orders have been downloaded");
            LogLine("AmazonSC: Importing orders (from orders file " + txt + ")");
            // Products of a downloaded report never overwrite those of the same SKU (this run only).
            const bool overwriteProduct = m_bOverwriteProduct;
            m_bOverwriteProduct = false;
            ResetEvent(client->m_hAbortEvent);
            ResetEvent(client->m_hReportDoneEvent);
            g_download.autoImport = false;
            const long typeNumber = client->GetImportTypeNumber();
            const CString typeName = client->GetImportTypeName();
            const int row = client->GetImportListRow();
            imported =
                ImportOrders(true, txt, 3, typeNumber, typeName, true, row, m_strAutomationImportType, m_strSiteName);
            const CString unshipped = GetProgramFilePath("AmazonOrdersSCUnSh.txt");
            if (WaitForFile(unshipped, 1, 0))
                ImportOrders(true, unshipped, 3, typeNumber, typeName, true, row, m_strAutomationImportType,
                             m_strSiteName);
            m_bOverwriteProduct = overwriteProduct;
            if (refresh) *refresh = true;
        } else if (g_download.finished && !g_download.running) {
            g_download.finished = false;
            if (refresh) *refresh = true;
        }
    } catch (...) {
        ReportCurrentException();
    }
    g_download.inTimer = false;
    return imported;
}

void CImportOrders::CancelAmazonDownload() {
    {
        std::lock_guard<std::mutex> lock(g_download.mutex);
        if (g_download.client) SetEvent(g_download.client->m_hAbortEvent);
    }
    g_download.finished = true;
    g_download.autoImport = false;
}
