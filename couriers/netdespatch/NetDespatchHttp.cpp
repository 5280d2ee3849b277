// The NetDespatch HTTP client: one logged exchange with the service, the
// download of a label file, and the hosts and time limits they use.
#include "couriers/netdespatch/NetDespatchHttp.h"

#include <algorithm>
#include <cstring>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/HttpRequest.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "couriers/framework/NetDespatchLogs.h"
#include "platform/AtomicFile.h"
#include "platform/File.h"
#include "platform/net/NetTransfer.h"

namespace {

const char kAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";
// The reply's raw header lines kept for the caller.
const size_t kMaxHeaderBytes = 2048;
const size_t kFirstBlockBytes = 8192;

CString ReadSetting(const char* name, const char* defaultValue) {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, name, defaultValue);
}

int ReadNumber(const char* name, int defaultValue) {
    return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, name, defaultValue);
}

CString MakeOrigin(const CString& scheme, const CString& host, int port) {
    CString origin;
    if (port > 0) origin.Format("%s://%s:%d", scheme.GetString(), host.GetString(), port);
    else origin.Format("%s://%s", scheme.GetString(), host.GetString());
    return origin;
}

// The header lines of a block, a later line replacing an earlier one of the same name.
void AddHeaderLines(CStringArray& lines, const std::string& block) {
    for (const std::string& line : SplitString(block, "\r\n")) {
        CString text = line.c_str();
        const int colon = text.Find(':');
        if (colon > 0) {
            const CString name = text.Left(colon + 1);
            for (int i = lines.GetSize() - 1; i >= 0; --i)
                if (lines[i].Left(name.GetLength()).CompareNoCase(name) == 0) lines.RemoveAt(i);
        }
        lines.Add(text);
    }
}

// A URL the client may reach: https only, so the credentials never travel in the clear.
bool IsHttpsUrl(const CString& url) { return url.Left(8).CompareNoCase("https://") == 0; }

void LogFailure(const char* what, const CString& url, const CNetResult& net) {
    CString line;
    line.Format("NetDespatch: %s %s failed (%ld) %s", what, url.GetString(), static_cast<long>(net.error),
                MaskCredentials(net.errorText.str()).c_str());
    line.TrimRight();
    theLog.WriteToFile(line, true);
}

}  // namespace

void NetDespatchHostSettings::Load() {
    liveScheme = ReadSetting("LiveXMLScheme", liveScheme);
    liveHost = ReadSetting("LiveXMLHost", liveHost);
    livePort = ReadNumber("LiveXMLPort", livePort);
    testScheme = ReadSetting("TestXMLScheme", testScheme);
    testHost = ReadSetting("TestXMLHost", testHost);
    testPort = ReadNumber("TestXMLPort", testPort);
    connectTimeoutSeconds = ReadNumber("ConnectTimeout", static_cast<int>(connectTimeoutSeconds));
    exchangeTimeoutSeconds = ReadNumber("ExchangeTimeout", static_cast<int>(exchangeTimeoutSeconds));
    if (connectTimeoutSeconds <= 0) connectTimeoutSeconds = 30;
    if (exchangeTimeoutSeconds <= 0) exchangeTimeoutSeconds = 120;
}

void NetDespatchHostSettings::Save() const {
    CRegistryKey key;
    key.WriteString(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, "LiveXMLScheme", liveScheme);
    key.WriteString(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, "LiveXMLHost", liveHost);
    key.WriteInt(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, "LiveXMLPort", livePort);
    key.WriteString(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, "TestXMLScheme", testScheme);
    key.WriteString(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, "TestXMLHost", testHost);
    key.WriteInt(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, "TestXMLPort", testPort);
    key.WriteInt(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, "ConnectTimeout", static_cast<int>(connectTimeoutSeconds));
    key.WriteInt(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, "ExchangeTimeout",
                 static_cast<int>(exchangeTimeoutSeconds));
}

CString NetDespatchHostSettings::Origin(bool live) const {
    return live ? MakeOrigin(liveScheme, liveHost, livePort) : MakeOrigin(testScheme, testHost, testPort);
}

CNetDespatchHttp::CNetDespatchHttp() : m_strHeader("Content-Type: application/x-www-form-urlencoded; charset=utf-8") {}

CNetDespatchHttp::~CNetDespatchHttp() = default;

bool CNetDespatchHttp::LogExchange(const std::string& request, std::string& reply, std::string& headers,
                                   const char* method, bool secure) {
    (void)secure;
    m_bRequestSent = false;
    m_strLastError.Empty();
    AppendServiceLog(TVLO_NETDESPATCH_SENT_LOG, request + "\r\n");
    std::string received;
    bool result = false;
    try {
        g_nErrorCode = -11601;
        CString url = m_strHost.c_str();
        if (url.Find("://") < 0) url = "https://" + url;
        url += m_strPath.c_str();
        CNetResult net;
        if (!IsHttpsUrl(url)) {
            net.error = NET_ERROR_SECURE_FAILURE;
            net.errorText = "Only https is used for NetDespatch";
        } else {
            CNetHttpRequest http;
            http.url = url;
            http.verb = method && *method ? method : "POST";
            http.body = request.data();
            http.bodyLength = request.size();
            http.userAgent = kAgent;
            http.connectTimeoutSeconds = m_nConnectTimeoutSeconds;
            http.timeoutSeconds = m_nExchangeTimeoutSeconds;
            http.totalTimeoutSeconds = m_nExchangeTimeoutSeconds;
            http.maxReplyBytes = GetMaxWebReplyBytes();
            AddHeaderLines(http.headerLines, m_strHeader);
            AddHeaderLines(http.headerLines, headers);
            CString rawHeaders;
            net = NetHttpTransfer(http, rawHeaders, [&](const char* data, size_t size) {
                // Each piece up to its first zero byte, as the text it is.
                const char* zero = static_cast<const char*>(memchr(data, 0, size));
                received.append(data, zero ? static_cast<size_t>(zero - data) : size);
                return true;
            });
            headers = rawHeaders.str().substr(0, kMaxHeaderBytes);
        }
        m_bRequestSent = net.requestSent;
        result = net.ok;
        if (!result) {
            m_strLastError = net.errorText;
            LogFailure("the exchange with", url, net);
        }
        reply += received;
    } catch (...) {
        ReportCurrentException();
        result = false;
    }
    AppendServiceLog(TVLO_NETDESPATCH_RECEIVED_LOG, received + "\r\n");
    return result;
}

bool DownloadUrlToFile(const char* url, CString& path, std::string& firstBlock, const char* extension) {
    try {
        g_nErrorCode = -11611;
        if (path.IsEmpty()) {
            const CString ext = extension ? extension : "";
            CString made = CreateUniqueFile(GetTempFolder() + "LBLXXXXXX" + ext, ext.GetLength());
            if (made.IsEmpty()) return false;
            path = made;
        }
        CString target = url ? url : "";
        NetDespatchHostSettings limits;
        limits.Load();
        CNetHttpRequest http;
        http.url = target;
        http.userAgent = kAgent;
        http.headerLines.Add("Accept: */*");
        http.connectTimeoutSeconds = limits.connectTimeoutSeconds;
        http.timeoutSeconds = limits.exchangeTimeoutSeconds;
        http.totalTimeoutSeconds = limits.exchangeTimeoutSeconds;
        http.maxReplyBytes = GetMaxWebReplyBytes();
        firstBlock.clear();
        CNetResult net;
        CAtomicFile file;
        if (!IsHttpsUrl(target)) {
            net.errorText = "Only https is used for NetDespatch";
            LogFailure("the label download from", target, net);
            return false;
        }
        if (!file.Open(path)) return false;
        bool writeFailed = false;
        CString rawHeaders;
        net = NetHttpTransfer(http, rawHeaders, [&](const char* data, size_t size) {
            if (firstBlock.size() < kFirstBlockBytes)
                firstBlock.append(data, std::min(size, kFirstBlockBytes - firstBlock.size()));
            if (!file.Write(data, size)) writeFailed = true;
            return !writeFailed;
        });
        if (!net.ok || writeFailed) {
            if (!net.ok) LogFailure("the label download from", target, net);
            file.Abort();
            return false;
        }
        return file.Commit(false) != FALSE;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
