// Transport of the eBay Trading API calls: one POST per call over HTTPS, with
// repeats after time-outs, the request and reply logs and the live switch.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CNetConnectionPool;

class CEbayTransport {
public:
    explicit CEbayTransport(bool trace);
    virtual ~CEbayTransport();

    bool SendRequest(const std::string& body, std::string& reply, const std::string& headers,
                     const std::string& objectPath);
    bool PostRaw(const char* body, size_t length, std::string& reply, const std::string& headers,
                 const std::string& objectPath);

    std::string GetXmlElements(std::string& xml, const std::string& tag, std::vector<std::string>& attributes,
                               int index, bool prefixMatch);
    // The same without the attributes when none is asked for (nullptr).
    std::string TakeXmlElement(std::string& xml, std::string_view tag, std::vector<std::string>* attributes, int index,
                               bool prefixMatch);
    std::string FindNameValue(const std::vector<std::string>& attributes, const std::string& name, bool stripQuotes);
    std::string EnumNameFromCode(const std::string& enumeration, int code);
    std::vector<std::string> SplitString(const std::string& text, const std::string& delimiters);
    size_t FindFirstOf(const std::string& text, const std::vector<std::string>& candidates, size_t start);

    // "name" or "name:port" of the API endpoint.
    std::string m_strHost;
    bool m_bTrace;
    // The HTTP status of the latest reply (0 when none came).
    long m_nStatusCode = 0;
    // A time-out after the request reached the server is tried again (false
    // for calls that change something at eBay).
    bool m_bRepeatAfterSent = true;
    // The latest call's request reached the server.
    bool m_bRequestSent = false;
    // When set, the texts for "EbaySent.xml" and "EbayReceived.xml" go here
    // (file name, text), each at its moment, in place of being appended.
    std::function<void(const char*, const std::string&)> m_serviceLog;

private:
    // The transport's settings, read again after a second or once this process
    // wrote any setting.
    struct CSettings {
        int live = 1;
        int maxAttempts = 10;
        int timeoutSeconds = 60;
        unsigned long long maxReplyBytes = 0;
        std::chrono::steady_clock::time_point read;
        unsigned long writes = 0;
        bool known = false;
    };
    const CSettings& Settings();
    void Trace(const char* step);
    CSettings m_settings;
    // The connections the client's reads share (made with the first).
    std::unique_ptr<CNetConnectionPool> m_pConnections;
};
