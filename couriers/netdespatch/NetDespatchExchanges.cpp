// The exchanges of a NetDespatch courier with the service: posting one
// request, booking a job, cancelling one, downloading a label, and the
// message of a result code.
#include <cstring>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierRequestCounter.h"
#include "couriers/netdespatch/NetDespatchCourier.h"

namespace {

const char kHeaderBlock[] =
    "User-Agent: NDHttp/1.1 (compatible; MSIE 5.5; Linux)\r\n"
    "Cache-Control: no-cache\r\n"
    "Accept: */*\r\n"
    "Content-Type: text/xml; charset=utf-8\r\n"
    "Pragma: no-cache\r\n"
    "Referer: Vantorel;TarvelloOrder\r\n";

}  // namespace

int CNetDespatchCourier::SendRequest(const std::string& request, std::string& reply) {
    CRegistryKey key;
    const bool live = key.ReadBool(REG_PRODUCT_TVLO, "\\Live", "NetDespatch", true);
    key.WriteBool(REG_PRODUCT_TVLO, "\\Live", "NetDespatch", live);
    NetDespatchHostSettings hosts;
    hosts.Load();
    m_strHost = hosts.Origin(live && !m_account.bTestMode).str();
    m_strPath = "/NDServe/XAServer";
    m_nConnectTimeoutSeconds = hosts.connectTimeoutSeconds;
    m_nExchangeTimeoutSeconds = hosts.exchangeTimeoutSeconds;
    std::string headers = kHeaderBlock;
    return LogExchange(request, reply, headers, "POST", false) ? NETDESPATCH_OK : NETDESPATCH_NETWORK_ERROR;
}

int CNetDespatchCourier::ParseCreateJobReply(NetDespatchJobOptions options, NetDespatchJobResult& result) {
    const std::string request = BuildCreateJobRequest(options, true);
    std::string reply;
    int code = SendRequest(request, reply);
    std::string response;
    if (code == NETDESPATCH_OK) code = ParseReplyStatus(reply, m_status, response);
    if (code == NETDESPATCH_NETWORK_ERROR && m_bRequestSent) {
        // The service may have made the job without its answer arriving; it is never booked again by itself.
        CString line;
        line.Format(
            "Couriers::%s::%s: the createNewJob request reached NetDespatch but no answer was read (%s); the "
            "job may exist at NetDespatch: check there before sending the order again",
            GetSalesNumber().GetString(), GetCourierName().GetString(),
            m_strLastError.IsEmpty() ? "the reply holds no status" : m_strLastError.GetString());
        theLog.AppendLogLine(line, false, true);
    }
    if (code != NETDESPATCH_OK) return code;
    ParseJob(response, m_kind.trackingFromJobNumber, result);
    return NETDESPATCH_OK;
}

int CNetDespatchCourier::CancelJob(int requestNumber, const std::string& uniqueReference, const std::string& code,
                                   const std::string& detail) {
    const std::string request = BuildCancelJobRequest(requestNumber, uniqueReference, code, detail);
    std::string reply;
    int result = SendRequest(request, reply);
    std::string response;
    if (result == NETDESPATCH_OK) result = ParseReplyStatus(reply, m_status, response);
    if (result != NETDESPATCH_OK) return result;
    DecrementLabelCount();
    return NETDESPATCH_OK;
}

int CNetDespatchCourier::CancelShipment(CString& message, const CString& reference) {
    int result = NETDESPATCH_OK;
    try {
        g_nErrorCode = -11621;
        if (reference.IsEmpty()) return NETDESPATCH_OK;
        result = CancelJob(GetCourierRequestCounter(), reference.str(), "CAN", "Duplicate");
        if (result != NETDESPATCH_OK) message = ReportNetworkError(result);
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

int CNetDespatchCourier::FetchLabel(const CString& labelUrl, CString& path) {
    m_status.responseId = 0;
    m_status.responseFunction.clear();
    CString url = labelUrl;
    url.Replace("&amp;", "&");
    std::string firstBlock;
    if (!DownloadUrlToFile(url, path, firstBlock, ".pdf")) return NETDESPATCH_NETWORK_ERROR;
    if (firstBlock.find(NETDESPATCH_LABEL_REFUSED) != std::string::npos) {
        m_status.niceError = firstBlock;
        return NETDESPATCH_SERVICE_ERROR;
    }
    return NETDESPATCH_OK;
}

CString CNetDespatchCourier::ReportNetworkError(int code) {
    CString message;
    try {
        g_nErrorCode = -11622;
        message = NetDespatchErrorText(code, m_status);
        if (!message.IsEmpty() && m_kind.logsErrors) theLog.WriteToFile(message, true);
    } catch (...) {
        ReportCurrentException();
    }
    return message;
}
