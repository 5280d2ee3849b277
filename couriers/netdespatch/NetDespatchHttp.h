// The NetDespatch HTTP client: one logged exchange with the service, the
// download of a label file, and the hosts and time limits they use.
#pragma once

#include <string>

#include "platform/CString.h"

#define TVLO_NETDESPATCH_SECTION "\\NetDespatch"

// Where the NetDespatch XML service is reached, and how long an exchange may
// take. Settings of section "\NetDespatch"; only "https" is spoken.
struct NetDespatchHostSettings {
    CString liveScheme = "https", liveHost = "xml.netdespatch.com";
    int livePort = 443;
    CString testScheme = "https", testHost = "xmltest.netdespatch.com";
    int testPort = 443;
    long connectTimeoutSeconds = 30;
    long exchangeTimeoutSeconds = 120;

    void Load();
    void Save() const;
    // "scheme://host[:port]" of the live or the test host.
    CString Origin(bool live) const;
};

class CNetDespatchHttp {
public:
    CNetDespatchHttp();
    virtual ~CNetDespatchHttp();

    // Posts the request to the host and path, appends the reply body to reply
    // and replaces headers (extra request header lines) with the reply's raw
    // headers. Both are logged ("NetDespatchSent.log", "NetDespatchReceived.log",
    // password masked). True when the exchange completed, whatever its status.
    // The scheme comes from the host; the secure flag is kept for the callers.
    bool LogExchange(const std::string& request, std::string& reply, std::string& headers, const char* method,
                     bool secure);

    // "scheme://host[:port]"; a bare host name is reached over https.
    std::string m_strHost;
    std::string m_strPath;
    std::string m_strHeader;
    long m_nConnectTimeoutSeconds = 30;
    long m_nExchangeTimeoutSeconds = 120;
    // Of the last exchange: whether any of the request reached the peer, and why it failed.
    bool m_bRequestSent = false;
    CString m_strLastError;
};

// Downloads the URL into the file at path (a temporary "LBL" file with the
// extension when path is empty; its name goes back in path). firstBlock gets
// the first 8192 bytes of the body. True when the whole body was read; the
// HTTP status is not examined.
bool DownloadUrlToFile(const char* url, CString& path, std::string& firstBlock, const char* extension);
