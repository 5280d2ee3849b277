// HTTP(S) and FTP transfers. TLS certificates are always checked; every
// transfer has a connect time-out and a stall limit.
#include "platform/net/NetTransfer.h"

#include <curl/curl.h>
#include <stdio.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/AtomicFile.h"
#include "platform/File.h"
#include "platform/net/CurlErrors.h"

namespace {

// Sets up HTTP and FTP requests on a CEasy, which owns a libcurl easy handle and turns its outcome
// into a CNetResult. NetHttpTransfer runs one Perform for each redirect hop, so that it can decide
// between hops which headers, verb and body go on; reply bytes reach the caller's sink through
// HttpBodyCallback. The FTP functions share SetFtpOptions and FtpUrl and use a handle for one
// call, while CNetFtpSession keeps its handle and server, so its LogOn must come before Upload.
// The CA bundle path is shared by the whole process and is read when a CEasy is made.
std::mutex g_caMutex;
CString g_caBundle;
// Tells a bundle that was set to nothing from one not looked up yet; once true, the environment is
// no longer read.
bool g_caLoaded = false;

// curl_global_init has to come before other libcurl use, and call_once keeps threads that start
// transfers together from running it twice.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Ends a transfer that has moved no byte, either way, for the given time.
struct CStallGuard {
    long seconds = 0;
    // No real byte count is -1, so the first progress call counts as movement and starts the
    // clock.
    curl_off_t down = -1, up = -1;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool stalled = false;
};

// libcurl calls this during the transfer, and a return other than 0 aborts it. With a limit of 30
// and the last movement at second 10, a call at second 39 lets it go on and one at second 40 ends
// it.
int StallProgress(void* user, curl_off_t, curl_off_t downNow, curl_off_t, curl_off_t upNow) {
    auto* guard = static_cast<CStallGuard*>(user);
    auto now = std::chrono::steady_clock::now();
    if (downNow != guard->down || upNow != guard->up) {
        guard->down = downNow;
        guard->up = upNow;
        guard->last = now;
        return 0;
    }
    if (now - guard->last < std::chrono::seconds(guard->seconds)) return 0;
    // Perform needs this flag to tell a stall from other aborts.
    guard->stalled = true;
    return 1;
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
        // Keeps libcurl from using signals for its time-outs, which would not work well in a
        // program with several threads.
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 demands that the certificate name the host being contacted; the peer check
        // above covers only the chain.
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
        CString ca = NetGetCaBundle();
        // Without a bundle of our own, libcurl keeps its built-in choice of CA certificates.
        if (!ca.IsEmpty()) curl_easy_setopt(m_curl, CURLOPT_CAINFO, (const char*)ca);
    }
    // libcurl keeps only pointers to the two lists, so they belong to this object and must live
    // until the last transfer is over.
    ~CEasy() {
        if (m_headers) curl_slist_free_all(m_headers);
        if (m_quote) curl_slist_free_all(m_quote);
        if (m_curl) curl_easy_cleanup(m_curl);
    }
    // Not copyable: the handle has one owner, and libcurl holds the addresses of m_stall and
    // m_errorBuffer inside this object.
    CEasy(const CEasy&) = delete;
    CEasy& operator=(const CEasy&) = delete;

    CURL* Handle() const { return m_curl; }
    void AddHeader(const char* line) { m_headers = curl_slist_append(m_headers, line); }
    // The handle still points at the freed list afterwards, so CURLOPT_HTTPHEADER has to be set
    // again before the next Perform, as each redirect hop does.
    void ClearHeaders() {
        if (m_headers) curl_slist_free_all(m_headers);
        m_headers = nullptr;
    }
    void AddQuote(const char* command) { m_quote = curl_slist_append(m_quote, command); }
    curl_slist* Headers() const { return m_headers; }
    // No byte in either direction for this long ends the transfer as a time-out (0: no limit).
    void SetStallLimit(long seconds) {
        if (!m_curl || seconds <= 0) return;
        m_stall.seconds = seconds;
        curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, StallProgress);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, &m_stall);
        // libcurl skips the progress callback unless this is switched to 0, and the stall limit
        // would then have no effect.
        curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    }
    curl_slist* Quote() const { return m_quote; }

    // With a multi handle the transfer runs on it, so that the handle's wake-up
    // sockets are made once for many transfers, not once for each.
    CNetResult Perform(CURLM* multi = nullptr) {
        // Can be called repeatedly on one object. Without a handle it returns a set-up error,
        // which is why callers call it even when Handle() is null.
        CNetResult result;
        if (!m_curl) {
            result.error = NET_ERROR_GENERAL;
            result.errorText = "The transfer could not be set up";
            return result;
        }
        // A handle may be used again, so counts and clock start afresh; otherwise the pause since
        // the previous transfer would count as a stall.
        m_stall.down = m_stall.up = -1;
        m_stall.last = std::chrono::steady_clock::now();
        m_stall.stalled = false;
        CURLcode code = multi ? PerformOn(multi) : curl_easy_perform(m_curl);
        // The abort from StallProgress arrives as a callback error; it is reported as a time-out
        // instead.
        if (m_stall.stalled) code = CURLE_OPERATION_TIMEDOUT;
        m_lastCode = code;
        long response = 0;
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &response);
        long requestSize = 0;
        curl_easy_getinfo(m_curl, CURLINFO_REQUEST_SIZE, &requestSize);
        result.responseCode = response;
        result.requestSent = requestSize > 0;
        result.ok = code == CURLE_OK;
        result.error = MapCurlError(code);
        // MapCurlError gives this code the same number as other TLS failures, so the flag keeps
        // the case of a server that did not offer the demanded TLS apart.
        result.tlsRefused = code == CURLE_USE_SSL_FAILED;
        if (m_stall.stalled) {
            result.errorText.Format("Nothing was received for %ld seconds", m_stall.seconds);
        } else if (!result.ok) {
            // The buffer holds the more exact text when libcurl wrote one; otherwise the general
            // text of the code is used.
            result.errorText = m_errorBuffer[0] ? m_errorBuffer : curl_easy_strerror(code);
            result.errorText.TrimRight();
        }
        return result;
    }
    // The unmapped code, for callers that need more than result.error: NetHttpTransfer looks here
    // for an exceeded file size.
    CURLcode LastCode() const { return m_lastCode; }

private:
    // What curl_easy_perform does, on a multi handle kept by the caller.
    CURLcode PerformOn(CURLM* multi) {
        // A handle that cannot be added returns at once; after a successful add, every way out
        // passes the removal at the end, so the multi handle can serve the next transfer.
        if (curl_multi_add_handle(multi, m_curl) != CURLM_OK) return CURLE_FAILED_INIT;
        CURLcode code = CURLE_OK;
        bool done = false;
        while (!done) {
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                code = CURLE_OUT_OF_MEMORY;
                break;
            }
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                // The result is taken only from the message of this transfer's own handle.
                if (message->msg != CURLMSG_DONE || message->easy_handle != m_curl) continue;
                code = message->data.result;
                done = true;
            }
            if (done) break;
            // Nothing runs any more and no final message came, so waiting on would not end.
            if (running == 0) {
                code = CURLE_FAILED_INIT;
                break;
            }
            // Sleeps until a socket is active, at most 1000 ms, so that curl_multi_perform runs
            // regularly and the stall check gets its turn on a silent connection.
            if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
                code = CURLE_OUT_OF_MEMORY;
                break;
            }
        }
        curl_multi_remove_handle(multi, m_curl);
        return code;
    }

    // Null when curl_easy_init failed; callers test it through Handle().
    CURL* m_curl = nullptr;
    CURLcode m_lastCode = CURLE_OK;
    CStallGuard m_stall;
    curl_slist* m_headers = nullptr;
    curl_slist* m_quote = nullptr;
    char m_errorBuffer[CURL_ERROR_SIZE];
};

// Shared by the header and body callbacks of one NetHttpTransfer call and kept over its redirect
// hops.
struct HttpState {
    CString* rawHeaders;
    const NetDataSink* sink;
    // 0 means no limit. The count in received starts again for each hop.
    unsigned long long maxBytes = 0;
    unsigned long long received = 0;
    bool tooLarge = false;
    long status = 0;
    bool hasLocation = false;
};

// Other 3xx replies, such as 304, are handed to the caller as they are.
bool IsRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// libcurl calls this for each header line. A return other than the full length would abort the
// transfer, so the uncut length is returned although the line break is stripped for the tests.
size_t HttpHeaderCallback(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<HttpState*>(user);
    size_t length = size * count;
    size_t kept = length;
    while (kept > 0 && (data[kept - 1] == '\r' || data[kept - 1] == '\n')) --kept;
    // Every new status line starts a new reply (redirects, 100 Continue).
    if (kept >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
        // Dropping the earlier lines leaves only the last reply's headers for the caller. In
        // "HTTP/1.1 302 Found" the space is at index 8, and atol reads 302 from what follows.
        const CString line(data, (int)kept);
        state->rawHeaders->Empty();
        int space = line.Find(' ');
        state->status = space > 0 ? atol(line.Mid(space + 1)) : 0;
        state->hasLocation = false;
    } else if (kept >= 9) {
        static const char kLocation[] = "location:";
        bool location = true;
        // Compares in any letter case. The nine characters exist because shorter lines do not
        // enter this branch.
        for (size_t i = 0; i < 9 && location; ++i)
            location = (data[i] >= 'A' && data[i] <= 'Z' ? data[i] - 'A' + 'a' : data[i]) == kLocation[i];
        if (location) state->hasLocation = true;
    }
    // The blank line that ends the headers is added as well, so a complete block ends with an
    // empty line.
    state->rawHeaders->Append(data, (int)kept);
    *state->rawHeaders += "\r\n";
    return length;
}

// Returning less than length makes libcurl stop the transfer; both the size limit and a sink that
// returns false use this.
size_t HttpBodyCallback(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<HttpState*>(user);
    size_t length = size * count;
    state->received += length;
    // Catches replies whose size was not announced. With a limit of 1000 and 900 bytes received, a
    // piece of 200 makes 1100 and is withheld, though the sink already has the first 900.
    if (state->maxBytes && state->received > state->maxBytes) {
        state->tooLarge = true;
        return 0;
    }
    // The body of a redirect that will be followed is not the reply.
    if (IsRedirectStatus(state->status) && state->hasLocation) return length;
    // Without a sink the body is counted and dropped.
    if (state->sink && *state->sink && !(*state->sink)(data, length)) return 0;
    return length;
}

// A failed write returns 0, so libcurl ends the download instead of going on with a gap in the
// file.
size_t FileWriteCallback(char* data, size_t size, size_t count, void* user) {
    return static_cast<CAtomicFile*>(user)->Write(data, size * count) ? size * count : 0;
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
    // Goes one step past the last character so that the final piece is written too; the length
    // test comes first, so path is not read beyond its end.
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
    // The closing slash makes libcurl treat the path as a folder rather than a file to fetch.
    if (folder && url.Right(1) != "/") url += "/";
    return url;
}

// Called before every FTP transfer, also on a session's reused handle. Options that differ from
// these, such as the text mode of a listing, have to be set afterwards.
void SetFtpOptions(CEasy& easy, const CNetFtpServer& server) {
    CURL* curl = easy.Handle();
    curl_easy_setopt(curl, CURLOPT_USERNAME, (const char*)server.userName);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, (const char*)server.password);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, server.connectTimeoutSeconds);
    // Limits the wait for each server reply to a command, which the connect time-out does not
    // cover.
    curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, server.connectTimeoutSeconds);
    easy.SetStallLimit(server.stalledSeconds);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, server.binary ? 0L : 1L);
    // "-" selects active mode with the machine's default address, where the server opens the data
    // connection to us.
    if (!server.passive) curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    // All demands TLS for commands and data, Control only for the commands; a server that cannot
    // provide it fails the transfer instead of going on unencrypted.
    const long tls = server.tls == CNetFtpServer::Tls::All       ? (long)CURLUSESSL_ALL
                     : server.tls == CNetFtpServer::Tls::Control ? (long)CURLUSESSL_CONTROL
                                                                 : (long)CURLUSESSL_NONE;
    curl_easy_setopt(curl, CURLOPT_USE_SSL, tls);
}

// The local file is opened before the server is contacted, so an unreadable one costs no
// connection.
CNetResult UploadWith(CEasy& easy, const CNetFtpServer& server, const char* localFile, const char* remotePath) {
    FILE* file = fopen(ToNativePath(localFile), "rb");
    if (!file) {
        CNetResult result;
        result.error = 2;
        result.errorText.Format("The file %s cannot be read", localFile);
        return result;
    }
    CURL* curl = easy.Handle();
    SetFtpOptions(easy, server);
    // In a session LogOnWith has switched the body off on this same handle, so it must be switched
    // on again or nothing would be sent.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    // libcurl copies string options like this one, so the temporary URL may go after the call.
    curl_easy_setopt(curl, CURLOPT_URL, (const char*)FtpUrl(curl, server, remotePath, false));
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // No read callback is set, so libcurl reads this FILE with fread by default.
    curl_easy_setopt(curl, CURLOPT_READDATA, file);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, (curl_off_t)GetFileSizeByName(localFile));
    CNetResult result = easy.Perform();
    // The handle may outlive this call in a session and must not keep a pointer to the file closed
    // next.
    curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
    fclose(file);
    return result;
}

CNetResult LogOnWith(CEasy& easy, const CNetFtpServer& server) {
    SetFtpOptions(easy, server);
    // Undoes the upload mode that an earlier UploadWith left on a session's handle.
    curl_easy_setopt(easy.Handle(), CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(easy.Handle(), CURLOPT_URL, (const char*)FtpUrl(easy.Handle(), server, "", true));
    // With no body asked for, the server is contacted and the user logged on, but no folder
    // listing is transferred.
    curl_easy_setopt(easy.Handle(), CURLOPT_NOBODY, 1L);
    return easy.Perform();
}

CNetResult Refused(const char* text) {
    CNetResult result;
    result.error = NET_ERROR_BAD_URL;
    result.errorText = text;
    return result;
}

// True when the header line starts with name (lower case, with its ":"), in any case.
bool HasHeaderName(const char* line, const char* name) {
    // A line shorter than name fails at its own terminator, so nothing is read past it.
    for (; *name; ++line, ++name)
        if ((*line >= 'A' && *line <= 'Z' ? *line - 'A' + 'a' : *line) != *name) return false;
    return true;
}

// Finds text that would end a header or FTP command early and begin another one. Null counts as
// having no break.
bool HasLineBreak(const char* text) {
    for (const char* p = text; p && *p; ++p)
        if (*p == '\r' || *p == '\n') return true;
    return false;
}

// "scheme://host:port" of a URL, lower case, for telling whether a redirect
// leaves the server.
CString UrlOrigin(const char* url) {
    // Stays empty when the URL cannot be parsed.
    CString origin;
    CURLU* parsed = curl_url();
    if (!parsed) return origin;
    if (curl_url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        // The flag fills in the scheme's usual port, so an https URL without a port equals the
        // same host with 443 and does not look like another server.
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
        origin.Format("%s://%s:%s", scheme ? scheme : "", host ? host : "", port ? port : "");
        origin.MakeLower();
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return origin;
}

// Puts the method on a handle that may still hold the previous hop's. CUSTOMREQUEST and NOBODY are
// cleared first, or a POST turned into GET could keep the old settings.
void ApplyVerb(CURL* curl, const CString& verb, const void* body, size_t bodyLength) {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    if (verb == "GET" && bodyLength == 0) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (verb == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        // The length is given explicitly because a body may contain zero bytes. POSTFIELDS is not
        // copied, so the body must stay in place until Perform returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t)bodyLength);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body ? body : "");
        // POSTFIELDS makes the request a POST; this changes only the method word, so PUT, or GET
        // with a body, goes out with the same data.
        if (verb != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, (const char*)verb);
    }
}

// Replaces the outcome but keeps the rest of the result, such as responseCode, from the hop that
// was refused.
CNetResult Failed(CNetResult result, DWORD error, const CString& text) {
    result.ok = false;
    result.error = error;
    result.errorText = text;
    return result;
}

}  // namespace

// Takes effect for transfers begun afterwards; a handle that already exists, as in an open FTP
// session, keeps its bundle.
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

// Only the name before the colon is searched, in any letter case: "X-Api-Key: abc" becomes
// "x-api-key" and matches "key". Parts of words match too, so a harmless header may also be
// dropped on a redirect to another server.
bool NetIsCredentialHeader(const char* headerLine) {
    CString name = headerLine ? headerLine : "";
    int colon = name.Find(':');
    if (colon >= 0) name = name.Left(colon);
    name.Trim();
    name.MakeLower();
    static const char* const parts[] = {"auth",  "cookie",  "token",     "key",  "secret",
                                        "passw", "session", "signature", "cert", "credential"};
    for (const char* part : parts)
        if (name.Find(part) >= 0) return true;
    return false;
}

// Lets successive transfers reuse connections, TLS sessions and looked-up addresses. No lock
// callbacks are set on the share, so one pool must not serve transfers on several threads at once.
CNetConnectionPool::CNetConnectionPool() {
    GlobalInit();
    CURLSH* share = curl_share_init();
    if (!share) return;
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    m_share = share;
    // Made only when there is a share. If this fails, transfers still use the share but run
    // through curl_easy_perform.
    m_multi = curl_multi_init();
}

// A share still used by an easy handle cannot be freed, so the pool has to outlive the transfers
// that use it.
CNetConnectionPool::~CNetConnectionPool() {
    if (m_multi) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    if (m_share) curl_share_cleanup(static_cast<CURLSH*>(m_share));
}

// Sends the request and follows redirects itself. The result describes the last hop, and
// rawHeaders holds that hop's reply headers.
CNetResult NetHttpTransfer(const CNetHttpRequest& request, CString& rawHeaders, const NetDataSink& sink) {
    CEasy easy;
    CURL* curl = easy.Handle();
    if (!curl) return easy.Perform();
    CURLM* multi = nullptr;
    // A fresh connection takes precedence over the pool and is closed after use.
    if (request.freshConnection) {
        curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    } else if (request.connections && request.connections->Share()) {
        curl_easy_setopt(curl, CURLOPT_SHARE, request.connections->Share());
        multi = static_cast<CURLM*>(request.connections->Multi());
    }
    HttpState state{&rawHeaders, &sink};
    state.maxBytes = request.maxReplyBytes;
    // Kept so that a transfer failing before any header arrives gives the caller back the previous
    // content.
    CString headersBefore = rawHeaders;
    rawHeaders.Empty();
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed below, where the headers they may carry are chosen.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    easy.SetStallLimit(request.timeoutSeconds);
    // Applies to each Perform, so every redirect hop gets the full time.
    if (request.totalTimeoutSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.totalTimeoutSeconds);
    // Ends the transfer early when the server announces too large a size; HttpBodyCallback covers
    // the replies that do not announce one.
    if (request.maxReplyBytes) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t)request.maxReplyBytes);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, HttpHeaderCallback);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, HttpBodyCallback);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    if (!request.userAgent.IsEmpty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, (const char*)request.userAgent);
    if (!request.noCookies) curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");

    CString verb = request.verb.IsEmpty() ? CString("GET") : request.verb;
    verb.MakeUpper();
    const void* body = request.body;
    size_t bodyLength = request.bodyLength;
    CStringArray lines;
    for (int i = 0; i < request.headerLines.GetSize(); ++i) {
        // The lines are copied because a redirect may remove some. Blank lines and lines with an
        // inner line break are left out, without an error.
        CString line = request.headerLines[i];
        line.Trim();
        if (!line.IsEmpty() && !HasLineBreak(line)) lines.Add(line);
    }
    CString url = request.url;
    const int maxRedirects = 5;
    CNetResult result;
    // hop counts the redirects already followed: 0 to 4 may lead on, and the sixth redirect, met
    // at hop 5, is refused.
    for (int hop = 0;; ++hop) {
        curl_easy_setopt(curl, CURLOPT_URL, (const char*)url);
        ApplyVerb(curl, verb, body, bodyLength);
        easy.ClearHeaders();
        bool hasContentType = false;
        for (int i = 0; i < lines.GetSize(); ++i) {
            if (HasHeaderName(lines[i], "content-type:")) hasContentType = true;
            // An encoding the caller accepts is decoded here, so the sink gets the plain body.
            if (HasHeaderName(lines[i], "accept-encoding:")) {
                // 16 is the length of "accept-encoding:". The line is not added to the headers
                // because libcurl sends its own from this option.
                CString encodings = lines[i].Mid(16);
                encodings.Trim();
                curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, (const char*)encodings);
                continue;
            }
            easy.AddHeader(lines[i]);
        }
        // A name without a value removes the header libcurl would add itself, here the form
        // content type it puts on a POST.
        if (!hasContentType) easy.AddHeader("Content-Type:");
        // Stops libcurl from sending "Expect: 100-continue" and waiting for the answer before a
        // large body.
        easy.AddHeader("Expect:");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, easy.Headers());
        // Cleared so that this hop does not judge its body by the previous redirect's status.
        state.status = 0;
        state.hasLocation = false;
        result = easy.Perform(multi);
        if (state.tooLarge || easy.LastCode() == CURLE_FILESIZE_EXCEEDED) {
            CString text;
            text.Format("The reply is larger than %llu bytes", request.maxReplyBytes);
            result = Failed(result, NET_ERROR_GENERAL, text);
        }
        if (!result.ok || !IsRedirectStatus(result.responseCode)) break;
        char* location = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
        // A redirect status without a target is an ordinary reply and goes to the caller
        // unchanged.
        if (!location) break;
        // The location belongs to the curl handle and would not survive the next transfer, so it
        // is copied.
        CString next = location;
        if (hop >= maxRedirects) {
            result = Failed(result, NET_ERROR_REDIRECT_FAILED, "More than 5 redirects");
            break;
        }
        CString from = UrlOrigin(url), to = UrlOrigin(next);
        if (from.Left(8) == "https://" && to.Left(8) != "https://") {
            result = Failed(result, NET_ERROR_HTTPS_TO_HTTP, "A redirect from https to http was refused");
            break;
        }
        // A body goes to the server it was written for, never on to another.
        if (from != to && request.bodyLength > 0) {
            // The test looks at the original request, so a redirect to another server is refused
            // even after a 303 has already dropped the body.
            result = Failed(result, NET_ERROR_REDIRECT_FAILED,
                            "A redirect from " + from + " to " + to + " was refused: the request carries a body");
            break;
        }
        if (from != to) {
            // Runs backwards so that a removal does not shift lines still to be looked at. The
            // lines stay gone for later hops, even if one leads back to the first server.
            for (int i = lines.GetSize() - 1; i >= 0; --i)
                if (NetIsCredentialHeader(lines[i])) lines.RemoveAt(i);
        }
        long status = result.responseCode;
        // A POST answered with 302 goes on as a GET without body, while a PUT answered with 302,
        // or any verb with 307 or 308, is repeated as it was.
        if ((status == 303 && verb != "HEAD") || ((status == 301 || status == 302) && verb == "POST")) {
            verb = "GET";
            body = nullptr;
            bodyLength = 0;
        }
        url = next;
        state.received = 0;
    }
    if (!result.ok && rawHeaders.IsEmpty()) rawHeaders = headersBefore;
    return result;
}

CNetResult NetFtpLogOn(const CNetFtpServer& server) {
    CEasy easy;
    if (!easy.Handle()) return easy.Perform();
    return LogOnWith(easy, server);
}

CNetResult NetFtpUpload(const CNetFtpServer& server, const char* localFile, const char* remotePath) {
    CEasy easy;
    if (!easy.Handle()) return easy.Perform();
    return UploadWith(easy, server, localFile, remotePath);
}

CNetResult NetFtpDownload(const CNetFtpServer& server, const char* remotePath, const char* localFile) {
    CAtomicFile file;
    // Opened before the server is contacted, so a target that cannot be created costs no transfer.
    if (!file.Open(localFile)) {
        CNetResult result;
        result.error = 3;
        result.errorText.Format("The file %s cannot be created", localFile);
        return result;
    }
    CEasy easy;
    if (easy.Handle()) {
        CURL* curl = easy.Handle();
        SetFtpOptions(easy, server);
        curl_easy_setopt(curl, CURLOPT_URL, (const char*)FtpUrl(curl, server, remotePath, false));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, FileWriteCallback);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &file);
    }
    CNetResult result = easy.Perform();
    // Only a complete transfer is committed; a failed one, or a failed commit, goes to Abort.
    if (result.ok && !file.Commit()) {
        result.ok = false;
        result.error = NET_ERROR_GENERAL;
        result.errorText.Format("The file %s could not be written", localFile);
    }
    if (!result.ok) file.Abort();
    return result;
}

CNetResult NetFtpList(const CNetFtpServer& server, const char* remoteFolder, CStringArray& names) {
    // Emptied first, so a failed listing does not leave the names of an earlier one.
    names.RemoveAll();
    CEasy easy;
    if (!easy.Handle()) return easy.Perform();
    CURL* curl = easy.Handle();
    std::string listing;
    SetFtpOptions(easy, server);
    // Has to follow SetFtpOptions, which sets the mode from server.binary.
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, (const char*)FtpUrl(curl, server, remoteFolder, true));
    // Asks for bare names, so each line can be taken as a name without parsing a listing format.
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, TextWriteCallback);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &listing);
    CNetResult result = easy.Perform();
    if (!result.ok) return result;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        // The last line counts even without its line break: "a.txt\r\nb.txt" gives "a.txt" and
        // "b.txt".
        if (end == std::string::npos) end = listing.size();
        CString name(listing.data() + start, (int)(end - start));
        name.TrimRight("\r");
        if (!name.IsEmpty()) names.Add(name);
        start = end + 1;
    }
    return result;
}

CNetResult NetFtpDelete(const CNetFtpServer& server, const char* remotePath) {
    // The path goes into a command line, where a break would start a second command, so this is
    // checked before anything is sent.
    if (HasLineBreak(remotePath)) return Refused("A remote file name cannot hold a line break");
    CEasy easy;
    if (!easy.Handle()) return easy.Perform();
    CURL* curl = easy.Handle();
    SetFtpOptions(easy, server);
    CString path = remotePath;
    path.Replace("\\", "/");
    // Quote commands are sent after the logon. The path is not percent-escaped because it is part
    // of a command, not of a URL.
    easy.AddQuote("DELE " + path);
    curl_easy_setopt(curl, CURLOPT_URL, (const char*)FtpUrl(curl, server, "", true));
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, easy.Quote());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardCallback);
    return easy.Perform();
}

// Keeping one easy handle lets uploads after the logon reuse its open connection. The server is
// kept as well because Upload is not given one.
struct CNetFtpSession::Impl {
    CEasy easy;
    CNetFtpServer server;
};

CNetFtpSession::CNetFtpSession() : m_impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
CNetFtpSession::~CNetFtpSession() = default;

bool CNetFtpSession::IsReady() const { return m_impl->easy.Handle() != nullptr; }

CNetResult CNetFtpSession::LogOn(const CNetFtpServer& server) {
    // Stored before the attempt, so Upload uses this server even when the logon failed.
    m_impl->server = server;
    if (!IsReady()) return m_impl->easy.Perform();
    return LogOnWith(m_impl->easy, server);
}

CNetResult CNetFtpSession::Upload(const char* localFile, const char* remotePath) {
    if (!IsReady()) return m_impl->easy.Perform();
    // UploadWith sets the server options again, so libcurl can log on anew if the connection was
    // closed in the meantime.
    return UploadWith(m_impl->easy, m_impl->server, localFile, remotePath);
}
