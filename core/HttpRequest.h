// One web-service conversation over HTTP(S), with the service's request and
// reply logs and its live switch, and the text helpers the clients use.
#pragma once

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum : int {
    HTTP_SERVICE_MAGENTO = 18,
    HTTP_SERVICE_SHOPIFY = 21,
    HTTP_SERVICE_PARCELHUB = 201,
    HTTP_SERVICE_MYHERMES = 202,
};

class CNetConnectionPool;

class CHttpRequest {
public:
    explicit CHttpRequest(int serviceId);
    virtual ~CHttpRequest();

    // True when the request was carried out or the service is switched off.
    // headerText: extra request header lines in, the reply's raw headers out.
    bool Send(const std::string& body, std::string& reply, std::string& headerText, const char* verb, bool secure,
              const char* savePath);
    bool SendRaw(const char* body, size_t length, std::string& reply, std::string& headerText, const char* verb,
                 bool secure, const char* savePath);

    // "name" or "name:port"; the scheme follows the secure flag.
    std::string m_strHost;
    std::string m_strObjectPath;
    std::string m_strRequestHeaders;
    int m_nServiceId;
    // A request that moves no byte for this long ends (a slow reply that keeps coming does not).
    long m_nTimeoutSeconds = 120;
    long m_nConnectTimeoutSeconds = 30;
    // The whole exchange ends after this long, however the bytes come (0: no limit).
    long m_nExchangeTimeoutSeconds = 0;
    // After Send: some of the last request reached the server (so it may have acted on it).
    bool m_bRequestSent = false;
    // Keeps its connections open between requests (off: one connection per request).
    void KeepConnections(bool keep);
    // The next requests go on a connection of their own, never on a kept one: a request
    // that changes the shop is never repeated by the transfer on a connection found closed.
    bool m_bFreshConnection = false;
    // The request's body and the reply stay out of the service logs (secrets and tokens).
    bool m_bPrivateExchange = false;

    static const char* ServiceName(int serviceId);

private:
    std::unique_ptr<CNetConnectionPool> m_pConnections;
    // The service's live switch (-1 not read) and the largest reply (0 not read), kept for a
    // second, or until this program writes a setting, so that a download's many requests do
    // not each read them.
    void ForgetOldSettings();
    int m_nLive = -1;
    unsigned long long m_nMaxReplyBytes = 0;
    std::chrono::steady_clock::time_point m_settingsRead;
    unsigned long m_nSettingsWrites = 0;
};

void DeleteWebServiceLogs();

// Appends text to a log file of the program folder, credentials masked; a file
// that cannot be opened is skipped.
void AppendServiceLog(const char* fileName, const std::string& text);
// Header values, tokens and passwords replaced by asterisks.
std::string MaskCredentials(std::string_view text);
// A text as a service log keeps it: a large one cut to its head, with a note
// of how much was left out.
std::string ServiceLogHead(const std::string& text);
// The largest reply body a web-service call accepts (setting "MaxWebReplyMB"
// in section "\TVLO", default 256 MB); a larger one fails the call.
unsigned long long GetMaxWebReplyBytes();
// "https://host[:port]" + path.
std::string BuildServiceUrl(const std::string& host, bool secure, const std::string& objectPath);

// The index-th opening tag (any of the candidates), the ">" that ends it and
// its attribute texts; false when there is none.
bool FindXmlOpening(const std::string& xml, const std::vector<std::string>& openings, const std::string& tag, int index,
                    size_t& open, size_t& tagEnd, std::vector<std::string>& attributes);
std::string GetXmlValue(std::string& xml, const std::string& tag, int index);
// GetXmlValue of the first element named tag, without a string made of the name.
std::string TakeXmlValue(std::string& xml, std::string_view tag);
std::string GetXmlElement(std::string& xml, const std::string& tag, std::vector<std::string>& attributes, int index);
std::vector<std::string> SplitString(const std::string& text, const std::string& delimiters);
size_t FindFirstOf(const std::string& text, const std::vector<std::string>& candidates, size_t start);
std::string TrimSpaces(const std::string& text);
std::string GetHeaderValue(const std::string& headers, const std::string& name);
std::string Base64Encode(const unsigned char* data, size_t length);
std::string Base64Decode(const std::string& text);
std::string FormatTimestamp(time_t time, int kind, bool utc);
time_t ParseIsoTimestamp(const std::string& text);
std::string BoolToText(bool value);
bool IsTrueText(const std::string& text);
