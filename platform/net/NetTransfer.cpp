// HTTP(S) and FTP transfers. TLS certificates are always checked; every
// transfer has a connect and a total time-out.
#include "platform/net/NetTransfer.h"

#include <curl/curl.h>
#include <stdio.h>

#include <cstdlib>
#include <mutex>

#include "platform/File.h"

namespace {

std::mutex g_caMutex;
CString g_caBundle;
bool g_caLoaded = false;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

DWORD MapCurlError(CURLcode code) {
    switch (code) {
    case CURLE_OK: return 0;
    case CURLE_OPERATION_TIMEDOUT: return NET_ERROR_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return NET_ERROR_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return NET_ERROR_CANNOT_CONNECT;
    case CURLE_LOGIN_DENIED: return NET_ERROR_LOGIN_FAILURE;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_USE_SSL_FAILED: return NET_ERROR_SECURE_FAILURE;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return NET_ERROR_BAD_URL;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING: return NET_ERROR_CONNECTION_RESET;
    default: return NET_ERROR_EXTENDED;
    }
}

// One easy handle with the options every transfer shares.
class CEasy {
public:
    CEasy() {
        GlobalInit();
        m_curl = curl_easy_init();
        m_errorBuffer[0] = 0;
        if (!m_curl) return;
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
        CString ca = NetGetCaBundle();
        if (!ca.IsEmpty()) curl_easy_setopt(m_curl, CURLOPT_CAINFO, (const char*)ca);
    }
    ~CEasy() {
        if (m_headers) curl_slist_free_all(m_headers);
        if (m_quote) curl_slist_free_all(m_quote);
        if (m_curl) curl_easy_cleanup(m_curl);
    }
    CEasy(const CEasy&) = delete;
    CEasy& operator=(const CEasy&) = delete;

    CURL* Handle() const { return m_curl; }
    void AddHeader(const char* line) { m_headers = curl_slist_append(m_headers, line); }
    void AddQuote(const char* command) { m_quote = curl_slist_append(m_quote, command); }
    curl_slist* Headers() const { return m_headers; }
    curl_slist* Quote() const { return m_quote; }

    CNetResult Perform() {
        CNetResult result;
        if (!m_curl) {
            result.error = NET_ERROR_GENERAL;
            result.errorText = "The transfer could not be set up";
            return result;
        }
        CURLcode code = curl_easy_perform(m_curl);
        long response = 0;
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &response);
        long requestSize = 0;
        curl_easy_getinfo(m_curl, CURLINFO_REQUEST_SIZE, &requestSize);
        result.responseCode = response;
        result.requestSent = requestSize > 0;
        result.ok = code == CURLE_OK;
        result.error = MapCurlError(code);
        if (!result.ok) {
            result.errorText = m_errorBuffer[0] ? m_errorBuffer : curl_easy_strerror(code);
            result.errorText.TrimRight();
        }
        return result;
    }

private:
    CURL* m_curl = nullptr;
    curl_slist* m_headers = nullptr;
    curl_slist* m_quote = nullptr;
    char m_errorBuffer[CURL_ERROR_SIZE];
};

struct HttpState {
    CString* rawHeaders;
    const NetDataSink* sink;
};

size_t HttpHeaderCallback(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<HttpState*>(user);
    size_t length = size * count;
    CString line(data, (int)length);
    line.TrimRight("\r\n");
    // Every new status line starts a new reply (redirects, 100 Continue).
    if (line.Left(5) == "HTTP/") state->rawHeaders->Empty();
    *state->rawHeaders += line;
    *state->rawHeaders += "\r\n";
    return length;
}

size_t HttpBodyCallback(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<HttpState*>(user);
    size_t length = size * count;
    if (state->sink && *state->sink && !(*state->sink)(data, length)) return 0;
    return length;
}

size_t FileWriteCallback(char* data, size_t size, size_t count, void* user) {
    return fwrite(data, size, count, static_cast<FILE*>(user)) * size;
}

size_t TextWriteCallback(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t DiscardCallback(char*, size_t size, size_t count, void*) { return size * count; }

// "ftp://host:port/" and the path, each part escaped; a leading separator
// becomes "%2F" so that the path starts at the server's root.
CString FtpUrl(CURL* curl, const CNetFtpServer& server, const char* remotePath, bool folder) {
    CString path = remotePath ? remotePath : "";
    path.Replace("\\", "/");
    CString url;
    url.Format("ftp://%s:%d/", (const char*)server.host, server.port);
    if (path.Left(1) == "/") {
        url += "%2F";
        path = path.Mid(1);
    }
    CString piece;
    for (int i = 0; i <= path.GetLength(); ++i) {
        if (i == path.GetLength() || path[i] == '/') {
            if (!piece.IsEmpty()) {
                char* escaped = curl_easy_escape(curl, piece, piece.GetLength());
                url += escaped ? escaped : "";
                curl_free(escaped);
            }
            if (i < path.GetLength()) url += "/";
            piece.Empty();
        } else {
            piece += path[i];
        }
    }
    if (folder && url.Right(1) != "/") url += "/";
    return url;
}

void SetStallLimit(CURL* curl, long seconds) {
    if (seconds <= 0) return;
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
}

void SetFtpOptions(CEasy& easy, const CNetFtpServer& server) {
    CURL* curl = easy.Handle();
    curl_easy_setopt(curl, CURLOPT_USERNAME, (const char*)server.userName);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, (const char*)server.password);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, server.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, server.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, server.connectTimeoutSeconds);
    SetStallLimit(curl, server.stalledSeconds);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, server.binary ? 0L : 1L);
    if (!server.passive) curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
}

CNetResult Refused(const char* text) {
    CNetResult result;
    result.error = NET_ERROR_BAD_URL;
    result.errorText = text;
    return result;
}

bool HasLineBreak(const char* text) {
    for (const char* p = text; p && *p; ++p)
        if (*p == '\r' || *p == '\n') return true;
    return false;
}

}  // namespace

void NetSetCaBundle(const char* path) {
    std::lock_guard<std::mutex> lock(g_caMutex);
    g_caBundle = path ? path : "";
    g_caLoaded = true;
}

CString NetGetCaBundle() {
    std::lock_guard<std::mutex> lock(g_caMutex);
    if (!g_caLoaded) {
        const char* env = std::getenv("TVLO_CA_BUNDLE");
        g_caBundle = env ? env : "";
        g_caLoaded = true;
    }
    return g_caBundle;
}

CNetResult NetHttpTransfer(const CNetHttpRequest& request, CString& rawHeaders, const NetDataSink& sink) {
    CEasy easy;
    CURL* curl = easy.Handle();
    if (!curl) return easy.Perform();
    HttpState state{&rawHeaders, &sink};
    CString headersBefore = rawHeaders;
    rawHeaders.Empty();
    curl_easy_setopt(curl, CURLOPT_URL, (const char*)request.url);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
    SetStallLimit(curl, request.stalledSeconds);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, HttpHeaderCallback);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, HttpBodyCallback);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    if (!request.userAgent.IsEmpty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, (const char*)request.userAgent);
    if (!request.noCookies) curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");

    CString verb = request.verb.IsEmpty() ? CString("GET") : request.verb;
    verb.MakeUpper();
    if (verb == "GET" && request.bodyLength == 0) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (verb == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t)request.bodyLength);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body ? request.body : "");
        if (verb != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, (const char*)verb);
    }
    bool hasContentType = false;
    for (int i = 0; i < request.headerLines.GetSize(); ++i) {
        CString line = request.headerLines[i];
        line.Trim();
        if (line.IsEmpty() || HasLineBreak(line)) continue;
        if (line.Left(13).CompareNoCase("Content-Type:") == 0) hasContentType = true;
        easy.AddHeader(line);
    }
    if (!hasContentType) easy.AddHeader("Content-Type:");
    easy.AddHeader("Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, easy.Headers());
    CNetResult result = easy.Perform();
    if (!result.ok && rawHeaders.IsEmpty()) rawHeaders = headersBefore;
    return result;
}

CNetResult NetFtpLogOn(const CNetFtpServer& server) {
    CEasy easy;
    if (!easy.Handle()) return easy.Perform();
    SetFtpOptions(easy, server);
    curl_easy_setopt(easy.Handle(), CURLOPT_URL, (const char*)FtpUrl(easy.Handle(), server, "", true));
    curl_easy_setopt(easy.Handle(), CURLOPT_NOBODY, 1L);
    return easy.Perform();
}

CNetResult NetFtpUpload(const CNetFtpServer& server, const char* localFile, const char* remotePath) {
    FILE* file = fopen(ToNativePath(localFile), "rb");
    if (!file) {
        CNetResult result;
        result.error = 2;
        result.errorText.Format("The file %s cannot be read", localFile);
        return result;
    }
    CEasy easy;
    if (!easy.Handle()) {
        fclose(file);
        return easy.Perform();
    }
    CURL* curl = easy.Handle();
    SetFtpOptions(easy, server);
    curl_easy_setopt(curl, CURLOPT_URL, (const char*)FtpUrl(curl, server, remotePath, false));
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READDATA, file);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, (curl_off_t)GetFileSizeByName(localFile));
    CNetResult result = easy.Perform();
    fclose(file);
    return result;
}

CNetResult NetFtpDownload(const CNetFtpServer& server, const char* remotePath, const char* localFile) {
    CString target = ToNativePath(localFile);
    CString partial = target + ".part";
    FILE* file = fopen(partial, "wb");
    if (!file) {
        CNetResult result;
        result.error = 3;
        result.errorText.Format("The file %s cannot be created", localFile);
        return result;
    }
    CEasy easy;
    CNetResult result;
    if (easy.Handle()) {
        CURL* curl = easy.Handle();
        SetFtpOptions(easy, server);
        curl_easy_setopt(curl, CURLOPT_URL, (const char*)FtpUrl(curl, server, remotePath, false));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, FileWriteCallback);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    }
    result = easy.Perform();
    bool closed = fclose(file) == 0;
    if (result.ok && !closed) {
        result.ok = false;
        result.error = NET_ERROR_GENERAL;
        result.errorText.Format("The file %s could not be written", localFile);
    }
    if (result.ok && !MoveFileEx(partial, target, MOVEFILE_REPLACE_EXISTING)) {
        result.ok = false;
        result.error = NET_ERROR_GENERAL;
        result.errorText.Format("The file %s could not be written", localFile);
    }
    if (!result.ok) DeleteFile(partial);
    return result;
}

CNetResult NetFtpList(const CNetFtpServer& server, const char* remoteFolder, CStringArray& names) {
    names.RemoveAll();
    CEasy easy;
    if (!easy.Handle()) return easy.Perform();
    CURL* curl = easy.Handle();
    std::string listing;
    SetFtpOptions(easy, server);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, (const char*)FtpUrl(curl, server, remoteFolder, true));
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, TextWriteCallback);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &listing);
    CNetResult result = easy.Perform();
    if (!result.ok) return result;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos) end = listing.size();
        CString name(listing.data() + start, (int)(end - start));
        name.TrimRight("\r");
        if (!name.IsEmpty()) names.Add(name);
        start = end + 1;
    }
    return result;
}

CNetResult NetFtpDelete(const CNetFtpServer& server, const char* remotePath) {
    if (HasLineBreak(remotePath)) return Refused("A remote file name cannot hold a line break");
    CEasy easy;
    if (!easy.Handle()) return easy.Perform();
    CURL* curl = easy.Handle();
    SetFtpOptions(easy, server);
    CString path = remotePath;
    path.Replace("\\", "/");
    easy.AddQuote("DELE " + path);
    curl_easy_setopt(curl, CURLOPT_URL, (const char*)FtpUrl(curl, server, "", true));
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, easy.Quote());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardCallback);
    return easy.Perform();
}
