// Transport of the eBay Trading API calls: one POST per call over HTTPS, with
// repeats after time-outs, the request and reply logs and the live switch.
#include "connectors/ebay/EbayTransport.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <utility>

#include "core/ErrorReport.h"
#include "core/HttpRequest.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "platform/Registry.h"
#include "platform/Utf8.h"
#include "platform/net/NetTransfer.h"

namespace {
// A setting of the transport; a missing one is written with its default, so
// that it can be found and changed.
int ReadKeptSetting(CRegistryKey& key, const char* section, const char* name, int defaultValue) {
    constexpr int kMissing = INT_MIN;
    const int value = key.ReadInt(REG_PRODUCT_TVLO, section, name, kMissing);
    if (value != kMissing) return value;
    key.WriteInt(REG_PRODUCT_TVLO, section, name, defaultValue);
    return defaultValue;
}
}  // namespace

CEbayTransport::CEbayTransport(bool trace) : m_bTrace(trace) {}

const CEbayTransport::CSettings& CEbayTransport::Settings() {
    const auto now = std::chrono::steady_clock::now();
    if (m_settings.known && now - m_settings.read <= std::chrono::seconds(1) &&
        RegistryWriteCount() == m_settings.writes)
        return m_settings;
    CRegistryKey key;
    m_settings.live = ReadKeptSetting(key, "\\Live", "Ebay", 1);
    m_settings.maxAttempts = ReadKeptSetting(key, "\\TVLO", "MaxEbayTimeoutRetries", 10);
    m_settings.timeoutSeconds = key.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", 60);
    if (m_settings.timeoutSeconds <= 0) m_settings.timeoutSeconds = 60;
    m_settings.maxReplyBytes = GetMaxWebReplyBytes();
    m_settings.read = now;
    m_settings.writes = RegistryWriteCount();
    m_settings.known = true;
    return m_settings;
}

CEbayTransport::~CEbayTransport() = default;

void CEbayTransport::Trace(const char* step) {
    if (m_bTrace) theLog.AppendLogLine(step, false, false);
}

bool CEbayTransport::SendRequest(const std::string& body, std::string& reply, const std::string& headers,
                                 const std::string& objectPath) {
    bool result = true;
    try {
        g_nErrorCode = -11301;
        if (m_serviceLog) m_serviceLog("EbaySent.xml", body);
        else AppendServiceLog("EbaySent.xml", body);
        const bool live = Settings().live == 1;
        if (live) {
            g_nErrorCode = -11302;
            result = PostRaw(body.data(), body.size(), reply, headers, objectPath);
            // What Utf8ToAnsi gives, without a copy of a reply that is UTF-8 already.
            if (!IsValidUtf8(reply)) reply = Windows1252ToUtf8(reply);
            if (!result)
                theLog.AppendLogLine(
                    "Ebay: Can't connect to Ebay. Is the site blocked by your firewall, or anti virus "
                    "software? Is TLS configured in Internet Explorer?",
                    false, true);
        }
        g_nErrorCode = -11303;
        if (m_serviceLog) m_serviceLog("EbayReceived.xml", reply);
        else AppendServiceLog("EbayReceived.xml", reply);
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

bool CEbayTransport::PostRaw(const char* body, size_t length, std::string& reply, const std::string& headers,
                             const std::string& objectPath) {
    bool result = true;
    try {
        g_nErrorCode = -11311;
        const CSettings& settings = Settings();
        const int maxAttempts = settings.maxAttempts;
        // The receive time-out: an attempt ends when no byte arrives for this long.
        const int timeoutSeconds = settings.timeoutSeconds;

        CNetHttpRequest request;
        // Reads share the client's connections; a change (no repeat once sent) goes on one of its own, as the
        // other shop clients send their changes.
        if (m_bRepeatAfterSent) {
            if (!m_pConnections) m_pConnections = std::make_unique<CNetConnectionPool>();
            request.connections = m_pConnections.get();
        }
        request.url = BuildServiceUrl(m_strHost, true, objectPath).c_str();
        request.verb = "POST";
        request.body = body;
        request.bodyLength = length;
        request.userAgent = "Microsoft Internet Explorer";
        request.timeoutSeconds = timeoutSeconds;
        request.maxReplyBytes = settings.maxReplyBytes;
        for (const std::string& line : ::SplitString(headers, "\r\n")) request.headerLines.Add(line.c_str());

        DWORD lastError = NET_ERROR_TIMEOUT;
        int attempts = 0;
        m_bRequestSent = false;
        for (;;) {
            if (lastError != NET_ERROR_TIMEOUT || attempts >= maxAttempts) return false;
            g_nErrorCode = -11312;
            Trace("Ebay: InternetOpen");
            Trace("Ebay: InternetConnect");
            Trace("Ebay: HttpOpenRequest");
            Trace("Ebay: HttpSendRequest");
            // Each attempt starts from an empty reply.
            reply.clear();
            m_nStatusCode = 0;
            std::string received;
            CString rawHeaders;
            bool zeroByte = false;
            // A reply is text: one holding a zero byte is refused whole.
            CNetResult net = NetHttpTransfer(request, rawHeaders, [&](const char* data, size_t size) {
                zeroByte = memchr(data, 0, size) != nullptr;
                if (!zeroByte) received.append(data, size);
                return !zeroByte;
            });
            m_nStatusCode = net.responseCode;
            if (net.requestSent) m_bRequestSent = true;
            if (zeroByte) {
                theLog.AppendLogLine(
                    CString("Ebay: the reply of ") + m_strHost.c_str() + " holds a zero byte, so it was refused", false,
                    true);
                return false;
            }
            if (!net.ok) {
                lastError = net.error;
                ++attempts;
                CString line;
                line.Format("Ebay: HttpSendRequest Error %ld:%s", (long)lastError, m_strHost.c_str());
                reply = line.str();
                if (!net.errorText.IsEmpty()) line += " " + CString(MaskCredentials(net.errorText.str()));
                theLog.AppendLogLine(line, false, true);
                if (m_bRequestSent && !m_bRepeatAfterSent) return false;
                continue;
            }
            Trace("Ebay: InternetQueryDataAvailable");
            Trace("Ebay: InternetReadFile");
            reply = std::move(received);
            return result;
        }
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

std::string CEbayTransport::GetXmlElements(std::string& xml, const std::string& tag,
                                           std::vector<std::string>& attributes, int index, bool prefixMatch) {
    return TakeXmlElement(xml, tag, &attributes, index, prefixMatch);
}

std::string CEbayTransport::TakeXmlElement(std::string& xml, std::string_view tag, std::vector<std::string>* attributes,
                                           int index, bool prefixMatch) {
    const CTagMarks marks(tag);
    const std::string_view start = marks.opening, closing = marks.closing;
    // The start tag: "<" + name followed by ">" or a blank (anything with prefixMatch),
    // found in one scan of the text.
    size_t open = FindText(xml, start);
    for (int seen = 0; open != std::string::npos; open = FindText(xml, start, open + 1)) {
        const size_t after = open + start.size();
        if (!prefixMatch && (after >= xml.size() || (xml[after] != '>' && xml[after] != ' '))) continue;
        if (seen++ == index) break;
    }
    if (open == std::string::npos) return std::string();
    const size_t tagEnd = xml.find('>', open);
    if (tagEnd == std::string::npos) return std::string();
    const size_t close = FindText(xml, closing, tagEnd);
    if (close == std::string::npos) return std::string();
    const size_t nameEnd = open + start.size();
    if (attributes) *attributes = ::SplitString(xml.substr(nameEnd, tagEnd - nameEnd), " ");
    std::string inner = xml.substr(tagEnd + 1, close - tagEnd - 1);
    xml.erase(open, close + closing.size() - open);
    return inner;
}

std::string CEbayTransport::FindNameValue(const std::vector<std::string>& attributes, const std::string& name,
                                          bool stripQuotes) {
    std::string value;
    for (const std::string& entry : attributes) {
        size_t equals = entry.find('=');
        if (entry.find(name) == std::string::npos || equals == std::string::npos) continue;
        value = entry.substr(equals + 1);
        if (stripQuotes) {
            size_t first = value.find('"');
            size_t second = first == std::string::npos ? first : value.find('"', first + 1);
            if (second != std::string::npos && second > first + 1) value = value.substr(first + 1, second - first - 1);
        }
    }
    return value;
}

std::string CEbayTransport::EnumNameFromCode(const std::string& enumeration, int code) {
    const std::string needle = "= " + std::to_string(code);
    size_t pos = enumeration.find(needle);
    // Only the whole number counts: "= 1" is not the start of "= 10".
    while (pos != std::string::npos && pos + needle.size() < enumeration.size() &&
           isdigit(static_cast<unsigned char>(enumeration[pos + needle.size()])))
        pos = enumeration.find(needle, pos + 1);
    if (pos == std::string::npos || pos == 0) return std::string();
    size_t underscore = enumeration.rfind('_', pos - 1);
    if (underscore == std::string::npos) return std::string();
    size_t space = enumeration.find(' ', underscore + 1);
    if (space == std::string::npos) return std::string();
    return enumeration.substr(underscore + 1, space - underscore - 1);
}

std::vector<std::string> CEbayTransport::SplitString(const std::string& text, const std::string& delimiters) {
    return ::SplitString(text, delimiters);
}

size_t CEbayTransport::FindFirstOf(const std::string& text, const std::vector<std::string>& candidates, size_t start) {
    return ::FindFirstOf(text, candidates, start);
}
