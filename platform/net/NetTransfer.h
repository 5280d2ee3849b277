// HTTP(S) and FTP transfers. TLS certificates are always checked; every
// transfer has a connect time-out and a stall limit.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Collections.h"

// Error numbers of the transfer layer, in the Windows internet numbering that
// callers log and compare.
enum : DWORD {
    NET_ERROR_TIMEOUT = 12002,
    NET_ERROR_EXTENDED = 12003,
    NET_ERROR_BAD_URL = 12005,
    NET_ERROR_NAME_NOT_RESOLVED = 12007,
    NET_ERROR_LOGIN_FAILURE = 12015,
    NET_ERROR_CANNOT_CONNECT = 12029,
    NET_ERROR_CONNECTION_RESET = 12031,
    NET_ERROR_HTTPS_TO_HTTP = 12040,
    NET_ERROR_REDIRECT_FAILED = 12156,
    NET_ERROR_SECURE_FAILURE = 12175,
    NET_ERROR_NO_MORE_FILES = 18,
    NET_ERROR_GENERAL = 12004,
};

struct CNetResult {
    bool ok = false;
    DWORD error = 0;           // 0 on success
    long responseCode = 0;     // last HTTP status or FTP reply code
    bool requestSent = false;  // some of the request reached the peer
    bool tlsRefused = false;   // FTP: TLS was asked for and the server offers none
    CString errorText;         // readable reason, with the server's reply where there was one
};

// Extra certificate authorities trusted besides the system's (a PEM file);
// empty for the system store only. Starts from $TVLO_CA_BUNDLE when set.
void NetSetCaBundle(const char* path);
CString NetGetCaBundle();

// Connections kept open between the transfers that name this pool, for one
// thread at a time; a transfer asking for a fresh connection neither takes nor
// leaves one.
class CNetConnectionPool {
public:
    CNetConnectionPool();
    ~CNetConnectionPool();
    CNetConnectionPool(const CNetConnectionPool&) = delete;
    CNetConnectionPool& operator=(const CNetConnectionPool&) = delete;
    void* Share() const { return m_share; }
    // The handle its transfers run on (none: each runs on its own).
    void* Multi() const { return m_multi; }

private:
    void* m_share = nullptr;
    void* m_multi = nullptr;
};

struct CNetHttpRequest {
    CString url;
    CString verb = "GET";
    const void* body = nullptr;
    size_t bodyLength = 0;
    CStringArray headerLines;  // "Name: value"
    CString userAgent;
    bool noCookies = false;
    long connectTimeoutSeconds = 30;
    // A transfer that moves no byte for this long ends with NET_ERROR_TIMEOUT;
    // a slow reply that keeps coming may take as long as it needs.
    long timeoutSeconds = 120;
    // The whole exchange, from connecting to the last byte, ends with
    // NET_ERROR_TIMEOUT after this long (0: no limit).
    long totalTimeoutSeconds = 0;
    // A reply body larger than this ends the transfer as a failure (0: no limit).
    unsigned long long maxReplyBytes = 256ull * 1024 * 1024;
    CNetConnectionPool* connections = nullptr;  // none: a connection of its own
    bool freshConnection = false;
};

// Receives each piece of the reply body as it arrives; false stops the transfer.
using NetDataSink = std::function<bool(const char* data, size_t length)>;

// One HTTP exchange. rawHeaders receives the whole header block of the final
// reply (status line first, CR LF after every line, an empty line at the end).
// HTTP error statuses are not failures here: see responseCode. Up to 5
// redirects are followed, never from https to http; a redirect to another
// scheme, host or port drops the credential headers, and fails a request with
// a body (the error text names both origins).
CNetResult NetHttpTransfer(const CNetHttpRequest& request, CString& rawHeaders, const NetDataSink& sink);

struct CNetFtpServer {
    CString host;
    int port = 21;
    CString userName;
    CString password;
    bool passive = true;
    bool binary = false;
    long connectTimeoutSeconds = 30;
    // A transfer that moves no byte for this long ends.
    long stalledSeconds = 60;
    // AUTH TLS, the certificate checked, for the log-on only (Control) or
    // for the data connections too (All); a server that refuses it fails the
    // call with tlsRefused set (refusing AUTH: before the user name or
    // password is sent).
    enum class Tls { None, Control, All } tls = Tls::None;
};

// Remote paths use "/" or "\"; a leading separator is from the server's root,
// otherwise from the log-on folder.
CNetResult NetFtpLogOn(const CNetFtpServer& server);
CNetResult NetFtpUpload(const CNetFtpServer& server, const char* localFile, const char* remotePath);
// Writes a fresh temporary file beside localFile (never one that is already
// there) and renames it on success only.
CNetResult NetFtpDownload(const CNetFtpServer& server, const char* remotePath, const char* localFile);
// Names in a remote folder (no paths).
CNetResult NetFtpList(const CNetFtpServer& server, const char* remoteFolder, CStringArray& names);
// Refuses a path with a line break (it would end the server command).
CNetResult NetFtpDelete(const CNetFtpServer& server, const char* remotePath);

// One transfer handle for several uploads to one server: the log-on's control
// connection is kept for the uploads after it (made again, with a new log-on,
// after a failure closed it).
class CNetFtpSession {
public:
    CNetFtpSession();
    ~CNetFtpSession();
    CNetFtpSession(const CNetFtpSession&) = delete;
    CNetFtpSession& operator=(const CNetFtpSession&) = delete;

    // False when the transfer handle could not be made.
    bool IsReady() const;
    CNetResult LogOn(const CNetFtpServer& server);
    // To the server of the last log-on.
    CNetResult Upload(const char* localFile, const char* remotePath);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// True for a header that carries credentials (Authorization, Cookie, tokens,
// keys, secrets, passwords, sessions, signatures).
bool NetIsCredentialHeader(const char* headerLine);
