// An SMTP session over libcurl: one connection (greeting, EHLO, TLS, AUTH)
// that carries any number of messages, then QUIT.
#include "platform/net/SmtpConnection.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>

#include "platform/net/CurlErrors.h"

// Runs an SMTP session on a single libcurl easy handle that stays open from log-on to QUIT.
// Connect configures the handle and proves the session with a NOOP; each Send then reuses the same
// handle and connection, and Disconnect ends both. Transfers of the log-on and the messages go
// through Perform, while the trace callback notes in this shared state what was sent and answered.
// Send reads those flags to decide whether a message may be tried a second time. libcurl holds raw
// pointers into this state, so it must outlive the handle.
struct CSmtpConnection::CState {
    CURL* curl = nullptr;
    curl_slist* recipients = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    // Set by the trace of one transfer.
    bool dataSent = false;
    bool replied = false;
    bool quitting = false;
    CString* lastReply = nullptr;
    CString quitReply;
    // The message being read out.
    const std::string* message = nullptr;
    size_t offset = 0;
};

namespace {

// Records the server's replies and whether DATA went out; our own commands
// (AUTH carries the password) are never kept.
int TraceCallback(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* state = static_cast<CSmtpConnection::CState*>(user);
    if (type == CURLINFO_HEADER_OUT) {
        // The data is not NUL-terminated, so the size is tested before four bytes are compared.
        if (size >= 4 && strncmp(data, "DATA", 4) == 0) state->dataSent = true;
        if (size >= 4 && strncmp(data, "QUIT", 4) == 0) state->quitting = true;
    } else if (type == CURLINFO_HEADER_IN) {
        CString text(data, (int)size);
        text.TrimRight("\r\n");
        // Of a reply with several lines only the last is kept: "250-SIZE\r\n250 OK\r\n" is
        // trimmed, cut after its last line feed and stored as "250 OK".
        const int lastBreak = text.ReverseFind('\n');
        if (lastBreak >= 0) text = text.Mid(lastBreak + 1);
        text.Replace("\r", "");
        // The reply to QUIT (sent when a connection closes) is not the reply the caller asks about.
        if (state->quitting) {
            // Only the first reply after QUIT is stored, so later text cannot replace the code
            // that Disconnect tests.
            if (state->quitReply.IsEmpty()) state->quitReply = text;
        } else if (!text.IsEmpty()) {
            *state->lastReply = text;
            state->replied = true;
        }
    }
    return 0;
}

size_t ReadMessage(char* buffer, size_t size, size_t count, void* user) {
    auto* state = static_cast<CSmtpConnection::CState*>(user);
    if (!state->message) return 0;
    // Hands out the message in pieces from offset onwards: 100 bytes with room for 64 go out as
    // 64, then 36, then 0, which tells libcurl that the message has ended.
    const size_t left = state->message->size() - state->offset;
    const size_t length = std::min(left, size * count);
    memcpy(buffer, state->message->data() + state->offset, length);
    state->offset += length;
    return length;
}

// Reports all bytes as taken, since libcurl treats a smaller count as a write error; without a
// callback it would print the output to stdout.
size_t IgnoreOutput(char*, size_t size, size_t count, void*) { return size * count; }

// Limits libcurl to the one configured mechanism. Null, for SMTP_AUTH_NONE or an unknown number,
// makes Connect leave out the user name and password altogether.
const char* AuthOption(int method) {
    switch (method) {
    case SMTP_AUTH_CRAM_MD5: return "AUTH=CRAM-MD5";
    case SMTP_AUTH_LOGIN: return "AUTH=LOGIN";
    case SMTP_AUTH_PLAIN: return "AUTH=PLAIN";
    case SMTP_AUTH_NTLM: return "AUTH=NTLM";
    default: return nullptr;
    }
}

}  // namespace

CSmtpConnection::CSmtpConnection() : m_state(std::make_unique<CState>()) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The trace writes replies straight into the member. The pointer stays valid because the class
    // cannot be copied.
    m_state->lastReply = &m_lastReply;
}

CSmtpConnection::~CSmtpConnection() {
    // Must run first: the QUIT transfer and the handle's cleanup still use the state and the reply
    // members.
    Disconnect();
    if (m_state->recipients) curl_slist_free_all(m_state->recipients);
}

CNetResult CSmtpConnection::Perform() {
    CNetResult result;
    CState& s = *m_state;
    // The flags describe one transfer only; a value left from the message before would make Send
    // misjudge whether a retry is allowed.
    s.dataSent = s.replied = s.quitting = false;
    s.errorBuffer[0] = 0;
    const CURLcode code = curl_easy_perform(s.curl);
    result.ok = code == CURLE_OK;
    result.error = MapCurlError(code);
    result.requestSent = s.dataSent;
    curl_easy_getinfo(s.curl, CURLINFO_RESPONSE_CODE, &result.responseCode);
    if (!result.ok) {
        // libcurl does not fill the buffer for every error, so the general text for the code
        // stands in when it is empty.
        result.errorText = s.errorBuffer[0] ? s.errorBuffer : curl_easy_strerror(code);
        result.errorText.TrimRight();
    }
    return result;
}

CNetResult CSmtpConnection::Connect(const CSmtpServer& server) {
    Disconnect();
    m_server = server;
    CState& s = *m_state;
    s.curl = curl_easy_init();
    if (!s.curl) {
        CNetResult result;
        result.error = NET_ERROR_GENERAL;
        result.errorText = "The connection could not be set up";
        return result;
    }
    const bool implicitTls = server.ssl && server.port == server.implicitTlsPort;
    CString url;
    url.Format("%s://%s:%d", implicitTls ? "smtps" : "smtp", (const char*)server.host, server.port);
    curl_easy_setopt(s.curl, CURLOPT_URL, (const char*)url);
    curl_easy_setopt(s.curl, CURLOPT_ERRORBUFFER, s.errorBuffer);
    // Keeps libcurl from using signals for its time-outs, which would disturb other threads.
    curl_easy_setopt(s.curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(s.curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(s.curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const CString ca = NetGetCaBundle();
    if (!ca.IsEmpty()) curl_easy_setopt(s.curl, CURLOPT_CAINFO, (const char*)ca);
    // Without TLS on the implicit port, STARTTLS is required: never on in the clear.
    if (server.ssl && !implicitTls) curl_easy_setopt(s.curl, CURLOPT_USE_SSL, (long)CURLUSESSL_ALL);
    curl_easy_setopt(s.curl, CURLOPT_CONNECTTIMEOUT, server.connectTimeoutSeconds);
    curl_easy_setopt(s.curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, server.replyTimeoutSeconds);
    const char* auth = AuthOption(server.authMethod);
    if (auth && !server.userName.IsEmpty()) {
        curl_easy_setopt(s.curl, CURLOPT_USERNAME, (const char*)server.userName);
        curl_easy_setopt(s.curl, CURLOPT_PASSWORD, (const char*)server.password);
        curl_easy_setopt(s.curl, CURLOPT_LOGIN_OPTIONS, auth);
    }
    // libcurl calls the debug function only in verbose mode. Without this line dataSent, replied
    // and the last reply would never be set, and the retry rule in Send would lose its basis.
    curl_easy_setopt(s.curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(s.curl, CURLOPT_DEBUGFUNCTION, TraceCallback);
    curl_easy_setopt(s.curl, CURLOPT_DEBUGDATA, &s);
    curl_easy_setopt(s.curl, CURLOPT_WRITEFUNCTION, IgnoreOutput);
    curl_easy_setopt(s.curl, CURLOPT_READFUNCTION, ReadMessage);
    curl_easy_setopt(s.curl, CURLOPT_READDATA, &s);
    // The session: greeting, EHLO, TLS and AUTH, then a NOOP; the connection stays open for the messages.
    curl_easy_setopt(s.curl, CURLOPT_CUSTOMREQUEST, "NOOP");
    CNetResult result = Perform();
    // Options stay on the handle between transfers, so the NOOP is taken off before a message is
    // sent.
    curl_easy_setopt(s.curl, CURLOPT_CUSTOMREQUEST, nullptr);
    if (!result.ok) {
        // After a failed log-on no handle remains and m_connected is still false, so Send answers
        // "Not connected" and Disconnect returns false.
        curl_easy_cleanup(s.curl);
        s.curl = nullptr;
        return result;
    }
    m_connected = true;
    return result;
}

CNetResult CSmtpConnection::Send(const CString& from, const CStringArray& recipients, const std::string& message) {
    CNetResult result;
    if (!m_connected) {
        result.error = NET_ERROR_CANNOT_CONNECT;
        result.errorText = "Not connected";
        return result;
    }
    CState& s = *m_state;
    // libcurl keeps only the pointer to this list, so it lives through the transfer and is freed
    // at the next Send or in the destructor.
    if (s.recipients) curl_slist_free_all(s.recipients);
    s.recipients = nullptr;
    for (int i = 0; i < recipients.GetSize(); ++i) {
        const CString address = "<" + recipients[i] + ">";
        s.recipients = curl_slist_append(s.recipients, address);
    }
    const CString sender = "<" + from + ">";
    curl_easy_setopt(s.curl, CURLOPT_MAIL_FROM, (const char*)sender);
    curl_easy_setopt(s.curl, CURLOPT_MAIL_RCPT, s.recipients);
    curl_easy_setopt(s.curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(s.curl, CURLOPT_INFILESIZE_LARGE, (curl_off_t)message.size());
    for (int attempt = 0; attempt < 2; ++attempt) {
        s.message = &message;
        // Rewound for each attempt, or the second would start where the first stopped reading.
        s.offset = 0;
        result = Perform();
        // A session the server had closed gives no reply at all: open it anew,
        // as long as none of the message went out.
        if (result.ok || s.dataSent || s.replied || result.error != NET_ERROR_CONNECTION_RESET) break;
        // The new connection goes through greeting, TLS and AUTH again with the options Connect
        // left on the handle. The loop allows one such retry.
        curl_easy_setopt(s.curl, CURLOPT_FRESH_CONNECT, 1L);
    }
    // Back to reusing the open connection; otherwise each later message would log on anew.
    curl_easy_setopt(s.curl, CURLOPT_FRESH_CONNECT, 0L);
    curl_easy_setopt(s.curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(s.curl, CURLOPT_MAIL_RCPT, nullptr);
    // The message belongs to the caller and may be gone after the return.
    s.message = nullptr;
    return result;
}

bool CSmtpConnection::Disconnect() {
    CState& s = *m_state;
    if (!s.curl) return false;
    s.quitReply.Empty();
    if (m_connected) {
        // QUIT as a command of its own, so its reply is seen; the connection is not kept.
        curl_easy_setopt(s.curl, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(s.curl, CURLOPT_MAIL_RCPT, nullptr);
        curl_easy_setopt(s.curl, CURLOPT_CUSTOMREQUEST, "QUIT");
        curl_easy_setopt(s.curl, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_perform(s.curl);
    }
    curl_easy_cleanup(s.curl);
    s.curl = nullptr;
    const bool wasConnected = m_connected;
    m_connected = false;
    // A reply such as "221 Bye" counts as a clean end; no reply, another code or a session that
    // was never open gives false.
    return wasConnected && s.quitReply.Left(3) == "221";
}
