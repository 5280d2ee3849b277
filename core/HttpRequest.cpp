// One web-service conversation over HTTP(S), with the service's request and
// reply logs and its live switch, and the text helpers the clients use.
#include "core/HttpRequest.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <regex>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#ifdef __x86_64__
#include <immintrin.h>
#endif
#endif

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/Time.h"
#include "platform/net/NetTransfer.h"

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kMask[] = "********";
// What a service log keeps of one large text: its head and a note of the rest.
const size_t kLogHeadBytes = 256 * 1024;

std::vector<std::string> HeaderLines(const std::string& block) { return SplitString(block, "\r\n"); }

std::mutex g_timeMutex;

long ReadNumber(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string ServiceLogHead(const std::string& text) {
    if (text.size() <= kLogHeadBytes) return text;
    // Masked with some text beyond the cut, so that a secret across it is still found.
    std::string head = MaskCredentials(std::string_view(text).substr(0, kLogHeadBytes + 4096));
    if (head.size() > kLogHeadBytes) head.resize(kLogHeadBytes);
    head += "\r\n[" + std::to_string(text.size() - kLogHeadBytes) + " more bytes not logged]\r\n";
    return head;
}

unsigned long long GetMaxWebReplyBytes() {
    CRegistryKey key;
    int megabytes = key.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxWebReplyMB", 256);
    if (megabytes <= 0) megabytes = 256;
    return static_cast<unsigned long long>(megabytes) * 1024 * 1024;
}

const char* CHttpRequest::ServiceName(int serviceId) {
    switch (serviceId) {
    case HTTP_SERVICE_SHOPIFY: return "Shopify";
    case HTTP_SERVICE_PARCELHUB: return "ParcelHub";
    case HTTP_SERVICE_MYHERMES: return "MyHermes";
    default: return "Magento";
    }
}

CHttpRequest::CHttpRequest(int serviceId)
    : m_strRequestHeaders("Content-Type: application/x-www-form-urlencoded; charset=utf-8"), m_nServiceId(serviceId) {}

CHttpRequest::~CHttpRequest() = default;

void CHttpRequest::KeepConnections(bool keep) {
    if (!keep) m_pConnections.reset();
    else if (!m_pConnections) m_pConnections = std::make_unique<CNetConnectionPool>();
}

namespace {

// How a masked value ends: at the line end, the closing quote of a JSON
// string, the next tag, or the end of a form value.
enum class MaskedValue { Line, JsonString, XmlText, FormValue };

size_t MaskedValueEnd(const std::string& text, size_t start, MaskedValue kind) {
    size_t i = start;
    switch (kind) {
    case MaskedValue::Line: return std::min(text.find_first_of("\r\n", start), text.size());
    case MaskedValue::JsonString:
        while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
        return std::min(i, text.size());
    case MaskedValue::XmlText: return std::min(text.find('<', start), text.size());
    case MaskedValue::FormValue: return std::min(text.find_first_of("& \t\r\n", start), text.size());
    }
    return text.size();
}

// The patterns find only the short text before a value (with bounded
// repeats); the value itself is scanned by hand, so a long one cannot
// exhaust the regex engine's stack.
// The names of the elements whose text is masked, in lower case.
const char* const kMaskedElements[] = {"password",     "ebayauthtoken", "authtoken",  "token",     "accesstoken",
                                       "refreshtoken", "apikey",        "sessionkey", "sessionid", "loginreturn",
                                       "secret",       "clientsecret",  "authcert",   "appid",     "devid"};

// ASCII letters in lower case, other bytes as they are: the masks compare without the locale.
const std::array<char, 256> kLower = [] {
    std::array<char, 256> lower{};
    for (int c = 0; c < 256; ++c) lower[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
}();

char LowerAscii(char c) { return kLower[static_cast<unsigned char>(c)]; }

bool IsXmlPrefixChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The length of the opening tag at text[open] when it opens a masked element, else 0: "<",
// a namespace prefix of up to 64 letters, digits, "_", "." or "-" with its ":" (or none), a
// masked name in any case, then ">" or a blank and at most 1024 characters before ">".
size_t MaskedOpeningLength(const std::string& text, size_t open) {
    size_t at = open + 1;
    size_t run = 0;
    while (at + run < text.size() && run <= 64 && IsXmlPrefixChar(text[at + run])) ++run;
    if (run >= 1 && run <= 64 && at + run < text.size() && text[at + run] == ':') at += run + 1;
    for (const char* name : kMaskedElements) {
        size_t k = 0;
        while (name[k] && at + k < text.size() && LowerAscii(text[at + k]) == name[k]) ++k;
        if (name[k] || at + k >= text.size()) continue;
        const size_t end = at + k;
        if (text[end] == '>') return end + 1 - open;
        if (!IsBlank(text[end])) continue;
        const size_t limit = std::min(text.size(), end + 1 + 1025);
        for (size_t close = end + 1; close < limit; ++close)
            if (text[close] == '>') return close + 1 - open;
    }
    return 0;
}

// The values after each match of prefix; XML elements go without a pattern (null).
std::string MaskValues(const std::string& text, const std::regex* prefix, MaskedValue kind) {
    std::string out;
    size_t pos = 0;
    std::smatch match;
    // An element's opening is matched by hand at each "<" (the pattern is not used).
    const bool atTags = kind == MaskedValue::XmlText;
    size_t scan = 0, opening = 0;
    while (pos < text.size()) {
        size_t matchStart;
        if (atTags) {
            scan = text.find('<', std::max(scan, pos));
            if (scan == std::string::npos) break;
            opening = MaskedOpeningLength(text, scan);
            if (opening == 0) {
                ++scan;
                continue;
            }
            matchStart = scan;
        } else {
            auto flags = pos ? std::regex_constants::match_prev_avail : std::regex_constants::match_default;
            if (!std::regex_search(text.cbegin() + static_cast<std::ptrdiff_t>(pos), text.cend(), match, *prefix,
                                   flags))
                break;
            matchStart = pos + static_cast<size_t>(match.position(0));
        }
        size_t valueStart = matchStart + (atTags ? opening : static_cast<size_t>(match.length(0)));
        size_t valueEnd = MaskedValueEnd(text, valueStart, kind);
        // An element with children holds no secret text of its own.
        if (kind == MaskedValue::XmlText && valueEnd < text.size() && text.compare(valueEnd, 2, "</") != 0) {
            out.append(text, pos, valueEnd - pos);
            pos = valueEnd;
            continue;
        }
        out.append(text, pos, valueStart - pos);
        if (kind == MaskedValue::Line) out += ' ';
        out += kMask;
        pos = valueEnd;
    }
    if (pos < text.size()) out.append(text, pos, std::string::npos);
    return out;
}

#if defined(__SSE2__) && defined(__x86_64__)
// The places from i on where one of the three-letter starts stands, the text's
// letters taken with the case bit set, thirty-two places at a time; each goes
// to at() while left holds a word. Where the scan stopped.
template <class At>
__attribute__((target("avx2"))) size_t ScanStartsWide(std::string_view text, size_t i, const char (*starts)[3],
                                                       size_t count, const uint32_t& left, At&& at) {
    __m256i letters[32][3];
    for (size_t p = 0; p < count; ++p)
        for (size_t k = 0; k < 3; ++k) letters[p][k] = _mm256_set1_epi8(starts[p][k]);
    const __m256i caseBit = _mm256_set1_epi8(0x20);
    for (; i + 34 <= text.size() && left != 0; i += 32) {
        __m256i a[3];
        for (size_t k = 0; k < 3; ++k)
            a[k] = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + i + k)), caseBit);
        __m256i hits = _mm256_setzero_si256();
        for (size_t p = 0; p < count; ++p)
            hits = _mm256_or_si256(hits, _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi8(a[0], letters[p][0]),
                                                                            _mm256_cmpeq_epi8(a[1], letters[p][1])),
                                                           _mm256_cmpeq_epi8(a[2], letters[p][2])));
        for (unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(hits)); mask != 0 && left != 0;
             mask &= mask - 1)
            at(i + static_cast<size_t>(__builtin_ctz(mask)));
    }
    return i;
}

bool HasWideScan() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

std::string MaskCredentials(std::string_view text) {
    static const std::regex headerLine(
        R"((?:^|\n)[ \t]{0,64}(?:Authorization|Proxy-Authorization|X-Shopify-Access-Token|X-Auth-Token|X-Api-Key|Api-Key|Cookie|Set-Cookie2?|X-EBAY-API-IAF-TOKEN)[ \t]{0,64}:)",
        std::regex::icase);
    static const std::regex jsonValue(
        R"#("(?:access_token|refresh_token|password|passwd|api_key|apikey|api_secret|client_secret|secret|token|auth_token|eBayAuthToken)"\s{0,64}:\s{0,64}")#",
        std::regex::icase);
    static const std::regex formValue(
        R"((?:^|[&?\s])(?:password|passwd|access_token|refresh_token|token|api_key|apikey|client_secret|secret)=)",
        std::regex::icase);
    // Each pattern names one of its words; a text without any of a pattern's
    // words cannot match it, and skips the slow regex search. The words are
    // looked for in one pass, without case.
    // A pattern's token names all end in "-token", "token\"" or "token=", so an
    // element like eBayAuthToken, masked by hand, runs none of them.
    static const char* const kWords[] = {"authorization", "token",       "api-key",  "cookie",   "passw",
                                         "api_key",       "apikey",      "secret",   "password", "sessionkey",
                                         "sessionid",     "loginreturn", "authcert", "appid",    "devid",
                                         "-token",        "token\"",     "token="};
    constexpr size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);
    // The words by their first and by their second letter, either case.
    static const std::array<std::array<uint32_t, 256>, 2> kLetters = [] {
        std::array<std::array<uint32_t, 256>, 2> letters{};
        for (size_t w = 0; w < kWordCount; ++w) {
            for (size_t k = 0; k < 2; ++k) {
                const unsigned char c = static_cast<unsigned char>(kWords[w][k]);
                letters[k][c] |= 1u << w;
                letters[k][c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c] |= 1u << w;
            }
        }
        return letters;
    }();
    bool found[kWordCount] = {};
    uint32_t left = (1u << kWordCount) - 1;
    // Every word is longer than two letters: a pair that starts none is passed at once.
    auto wordsAt = [&](size_t i) {
        uint32_t candidates = kLetters[0][static_cast<unsigned char>(text[i])] &
                              kLetters[1][static_cast<unsigned char>(text[i + 1])] & left;
        while (candidates != 0) {
            const int w = __builtin_ctz(candidates);
            candidates &= candidates - 1;
            size_t k = 2;
            while (kWords[w][k] && i + k < text.size() && LowerAscii(text[i + k]) == kWords[w][k]) ++k;
            if (!kWords[w][k]) found[w] = true, left &= ~(1u << w);
        }
    };
    size_t i = 0;
#ifdef __SSE2__
    // Sixteen places at once: only those where the first three letters of some
    // word stand, in either case, go to the check above (every word starts with
    // three lower-case letters or "-", and a byte with the case bit set equals one
    // only when it is that letter in either case, or for "-" a carriage return,
    // which the check above passes over).
    struct Starts {
        __m128i letters[kWordCount][3];
        char chars[kWordCount][3];
        size_t count = 0;
    };
    static const Starts kStarts = [] {
        Starts starts;
        for (size_t w = 0; w < kWordCount; ++w) {
            bool seen = false;
            for (size_t o = 0; o < w; ++o) seen = seen || std::strncmp(kWords[o], kWords[w], 3) == 0;
            if (seen) continue;
            for (size_t k = 0; k < 3; ++k) {
                starts.letters[starts.count][k] = _mm_set1_epi8(kWords[w][k]);
                starts.chars[starts.count][k] = kWords[w][k];
            }
            ++starts.count;
        }
        return starts;
    }();
#ifdef __x86_64__
    // Where the processor has them, thirty-two places at once first.
    if (HasWideScan()) i = ScanStartsWide(text, i, kStarts.chars, kStarts.count, left, wordsAt);
#endif
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (; i + 18 <= text.size() && left != 0; i += 16) {
        __m128i at[3];
        for (size_t k = 0; k < 3; ++k)
            at[k] = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + k)), caseBit);
        __m128i hits = _mm_setzero_si128();
        for (size_t p = 0; p < kStarts.count; ++p) {
            const __m128i* start = kStarts.letters[p];
            hits = _mm_or_si128(
                hits, _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(at[0], start[0]), _mm_cmpeq_epi8(at[1], start[1])),
                                    _mm_cmpeq_epi8(at[2], start[2])));
        }
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0 && left != 0; mask &= mask - 1)
            wordsAt(i + static_cast<size_t>(__builtin_ctz(mask)));
    }
#endif
    for (; i + 1 < text.size() && left != 0; ++i) wordsAt(i);
    auto mentions = [&](std::initializer_list<const char*> words) {
        for (const char* word : words)
            for (size_t w = 0; w < kWordCount; ++w)
                if (found[w] && std::strcmp(kWords[w], word) == 0) return true;
        return false;
    };
    std::string out(text);
    if (mentions({"authorization", "-token", "api-key", "cookie"}))
        out = MaskValues(out, &headerLine, MaskedValue::Line);
    if (mentions({"token\"", "passw", "api_key", "apikey", "secret"}))
        out = MaskValues(out, &jsonValue, MaskedValue::JsonString);
    if (mentions({"password", "token", "apikey", "sessionkey", "sessionid", "loginreturn", "secret", "authcert",
                  "appid", "devid"}))
        out = MaskValues(out, nullptr, MaskedValue::XmlText);
    if (mentions({"passw", "token=", "api_key", "apikey", "secret"}))
        out = MaskValues(out, &formValue, MaskedValue::FormValue);
    return out;
}

namespace {

// A service log kept open between appends while its path still names it, so that the many
// requests of a download do not each open and close it. A log deleted, renamed away or
// replaced is opened again at its path on the next append.
class CKeptServiceLog : public CFile {
public:
    explicit CKeptServiceLog(const char* fileName) : name(fileName) {}
    // True when the kept file is the one its path names now.
    bool StillNamed(const CString& path) const {
        if (m_fd < 0 || path != m_strFilePath) return false;
        struct stat named;
        return ::stat(path, &named) == 0 && named.st_dev == m_device && named.st_ino == m_inode;
    }
    bool OpenAt(const CString& path) {
        Abort();
        if (!Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareExclusive |
                            CFile::modeAppend))
            return false;
        struct stat opened;
        if (::fstat(m_fd, &opened) != 0) {
            Abort();
            return false;
        }
        m_device = opened.st_dev;
        m_inode = opened.st_ino;
        return true;
    }
    const CString name;

private:
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

std::mutex g_serviceLogMutex;
std::vector<std::unique_ptr<CKeptServiceLog>> g_serviceLogs;

}  // namespace

void AppendServiceLog(const char* fileName, const std::string& text) {
    try {
        const CString path = GetProgramFilePath(fileName);
        // A long text's head is masked when it is cut.
        const std::string masked = text.size() > kLogHeadBytes ? ServiceLogHead(text) : MaskCredentials(text);
        std::lock_guard<std::mutex> lock(g_serviceLogMutex);
        auto kept = std::find_if(g_serviceLogs.begin(), g_serviceLogs.end(),
                                 [&](const std::unique_ptr<CKeptServiceLog>& log) { return log->name == fileName; });
        if (kept == g_serviceLogs.end())
            kept = g_serviceLogs.insert(g_serviceLogs.end(), std::make_unique<CKeptServiceLog>(fileName));
        CKeptServiceLog& log = **kept;
        if (!log.StillNamed(path) && !log.OpenAt(path)) return;
        try {
            log.Write(masked.data(), static_cast<UINT>(masked.size()));
        } catch (CException* e) {
            // A failed write is not kept for the next append.
            log.Abort();
            e->Delete();
        }
    } catch (CException* e) {
        e->Delete();
    }
}

void DeleteWebServiceLogs() {
    static const char* const names[] = {"ShopifySent.xml",     "ShopifyReceived.xml", "MagentoSent.xml",
                                        "MagentoReceived.xml", "ParcelHubSent.xml",   "ParcelHubReceived.xml",
                                        "MyHermesSent.xml",    "MyHermesReceived.xml"};
    {
        // Their kept files go too, so that no deleted file stays open.
        std::lock_guard<std::mutex> lock(g_serviceLogMutex);
        for (const std::unique_ptr<CKeptServiceLog>& log : g_serviceLogs)
            if (std::find_if(std::begin(names), std::end(names), [&](const char* name) { return log->name == name; }) !=
                std::end(names))
                log->Abort();
    }
    for (const char* name : names) DeleteFile(GetProgramFilePath(name));
}

std::string BuildServiceUrl(const std::string& host, bool secure, const std::string& objectPath) {
    std::string url = secure ? "https://" : "http://";
    url += host;
    if (objectPath.empty() || objectPath[0] != '/') url += "/";
    url += objectPath;
    return url;
}

void CHttpRequest::ForgetOldSettings() {
    const auto now = std::chrono::steady_clock::now();
    const unsigned long writes = RegistryWriteCount();
    if (now - m_settingsRead <= std::chrono::seconds(1) && writes == m_nSettingsWrites) return;
    m_settingsRead = now;
    m_nSettingsWrites = writes;
    m_nLive = -1;
    m_nMaxReplyBytes = 0;
}

bool CHttpRequest::Send(const std::string& body, std::string& reply, std::string& headerText, const char* verb,
                        bool secure, const char* savePath) {
    bool result = true;
    try {
        g_nErrorCode = -11201;
        const char* service = ServiceName(m_nServiceId);
        AppendServiceLog(CString(service) + "Sent.xml",
                         (m_bPrivateExchange ? std::string("[body not logged]") : body) + m_strObjectPath);

        g_nErrorCode = -11202;
        // The switch is written once, when it is missing, so that it can be found and changed.
        ForgetOldSettings();
        if (m_nLive < 0) {
            CRegistryKey key;
            const int stored = key.ReadInt(REG_PRODUCT_TVLO, "\\Live", service, -1);
            m_nLive = stored == -1 || stored == 1 ? 1 : 0;
            if (stored == -1) key.WriteBool(REG_PRODUCT_TVLO, "\\Live", service, true);
        }
        if (m_nLive == 1) {
            g_nErrorCode = -11203;
            result = SendRaw(body.data(), body.size(), reply, headerText, verb, secure, savePath);
            reply = Utf8ToAnsi(CString(reply)).str();
        }
        g_nErrorCode = -11204;
        AppendServiceLog(CString(service) + "Received.xml",
                         headerText + (m_bPrivateExchange ? std::string("[reply not logged]") : reply));
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

bool CHttpRequest::SendRaw(const char* body, size_t length, std::string& reply, std::string& headerText,
                           const char* verb, bool secure, const char* savePath) {
    bool result = true;
    try {
        g_nErrorCode = -11211;
        CNetHttpRequest request;
        request.url = BuildServiceUrl(m_strHost, secure, m_strObjectPath).c_str();
        request.verb = verb;
        request.body = body;
        request.bodyLength = length;
        request.userAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";
        request.noCookies = m_nServiceId == HTTP_SERVICE_SHOPIFY;
        request.timeoutSeconds = m_nTimeoutSeconds;
        request.connectTimeoutSeconds = m_nConnectTimeoutSeconds;
        request.totalTimeoutSeconds = m_nExchangeTimeoutSeconds;
        m_bRequestSent = false;
        ForgetOldSettings();
        if (m_nMaxReplyBytes == 0) m_nMaxReplyBytes = GetMaxWebReplyBytes();
        request.maxReplyBytes = m_nMaxReplyBytes;
        request.connections = m_pConnections.get();
        request.freshConnection = m_bFreshConnection;
        for (const std::string& line : HeaderLines(m_strRequestHeaders)) request.headerLines.Add(line.c_str());
        for (const std::string& line : HeaderLines(headerText)) request.headerLines.Add(line.c_str());

        CString save = savePath ? savePath : "";
        CNetResult net;
        CString rawHeaders;
        std::string received;
        bool zeroByte = false;
        // A fresh temporary file beside the target for each attempt, renamed on success only.
        CAtomicFile saveFile;
        for (int attempt = 1; attempt <= 5; ++attempt) {
            if (!save.IsEmpty() && !saveFile.Open(save)) {
                result = false;
                break;
            }
            bool writeFailed = false;
            zeroByte = false;
            received.clear();
            rawHeaders = headerText.c_str();
            net = NetHttpTransfer(request, rawHeaders, [&](const char* data, size_t size) {
                // A file gets every byte and the text stops at the reply's first zero byte;
                // a reply that is only text is refused whole when it holds one.
                const char* zero = static_cast<const char*>(memchr(data, 0, size));
                if (!zeroByte) received.append(data, zero ? static_cast<size_t>(zero - data) : size);
                if (zero) zeroByte = true;
                if (!saveFile.IsOpen()) return !zeroByte;
                if (!saveFile.Write(data, size)) writeFailed = true;
                return !writeFailed;
            });
            if (writeFailed) net.ok = false;
            if (net.requestSent) m_bRequestSent = true;
            if (zeroByte && !saveFile.IsOpen()) break;
            if (net.ok || net.requestSent || net.error != NET_ERROR_TIMEOUT || attempt == 5) break;
            // A time-out before anything reached the peer is safe to repeat.
            saveFile.Abort();
        }
        if (!result) return result;
        if (zeroByte && !saveFile.IsOpen()) {
            theLog.WriteToFile(CString("The reply of ") + m_strHost.c_str() + " holds a zero byte, so it was refused",
                               true);
            return false;
        }
        if (!net.ok) {
            // A failed transfer hands back no part of its body.
            CString line;
            line.Format("HttpSendRequest:%ld [%s]", (long)net.error, MaskCredentials(headerText).c_str());
            if (!net.errorText.IsEmpty()) line += " " + CString(MaskCredentials(net.errorText.str()));
            theLog.WriteToFile(line, true);
            saveFile.Abort();
            return false;
        }
        reply += received;
        headerText = rawHeaders.str();
        if (saveFile.IsOpen() && !saveFile.Commit()) result = false;
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

std::vector<std::string> SplitString(const std::string& text, const std::string& delimiters) {
    // The runs between delimiters, empty ones left out.
    std::vector<std::string> pieces;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of(delimiters, start), text.size());
        if (end > start) pieces.emplace_back(text, start, end - start);
        start = end + 1;
    }
    return pieces;
}

size_t FindFirstOf(const std::string& text, const std::vector<std::string>& candidates, size_t start) {
    size_t best = std::string::npos;
    for (const std::string& candidate : candidates) {
        size_t pos = text.find(candidate, start);
        if (pos < best) best = pos;
    }
    return best;
}

std::string TrimSpaces(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool FindXmlOpening(const std::string& xml, const std::vector<std::string>& openings, const std::string& tag, int index,
                    size_t& open, size_t& tagEnd, std::vector<std::string>& attributes) {
    open = FindFirstOf(xml, openings, 0);
    for (int i = 0; i < index && open != std::string::npos; ++i) open = FindFirstOf(xml, openings, open + 1);
    if (open == std::string::npos) return false;
    tagEnd = xml.find('>', open);
    if (tagEnd == std::string::npos) return false;
    size_t nameEnd = open + 1 + tag.size();
    attributes = SplitString(xml.substr(nameEnd, tagEnd - nameEnd), " ");
    return true;
}

namespace {

// The first "<tag>" or "<tag " from start that begins before limit: the same as
// FindFirstOf over both, in one pass. An opening holds a single "<", so one that
// begins before limit ends before the "<" found at limit.
size_t FindOpening(const std::string& xml, std::string_view open, size_t start, size_t limit = std::string::npos) {
    const std::string_view text(xml.data(),
                                limit < xml.size() ? std::min(xml.size(), limit + open.size()) : xml.size());
    for (size_t at = FindText(text, open, start); at != std::string::npos && at < limit;
         at = FindText(text, open, at + 1)) {
        const size_t next = at + open.size();
        if (next < xml.size() && (xml[next] == '>' || xml[next] == ' ')) return at;
    }
    return std::string::npos;
}

// GetXmlElement's work; the attributes are split only when asked for.
std::string TakeXmlElement(std::string& xml, std::string_view tag, std::vector<std::string>* attributes, int index) {
    const CTagMarks marks(tag);
    const std::string_view opening = marks.opening, closing = marks.closing;
    size_t open = FindOpening(xml, opening, 0);
    for (int i = 0; i < index && open != std::string::npos; ++i) open = FindOpening(xml, opening, open + 1);
    if (open == std::string::npos) return std::string();
    const size_t tagEnd = xml.find('>', open);
    if (tagEnd == std::string::npos) return std::string();
    const size_t nameEnd = open + opening.size();
    if (attributes) *attributes = SplitString(xml.substr(nameEnd, tagEnd - nameEnd), " ");
    // A nested element of the same name moves the end to the next closing; only
    // openings before the closing found so far matter.
    size_t close = FindText(xml, closing, tagEnd);
    size_t nextOpen = close == std::string::npos ? std::string::npos : FindOpening(xml, opening, tagEnd + 1, close);
    while (close != std::string::npos && nextOpen != std::string::npos) {
        close = FindText(xml, closing, close + 1);
        nextOpen = close == std::string::npos ? std::string::npos : FindOpening(xml, opening, nextOpen + 1, close);
    }
    if (close == std::string::npos) return std::string();
    std::string inner = xml.substr(tagEnd + 1, close - tagEnd - 1);
    xml.erase(open, close + closing.size() - open);
    return inner;
}

}  // namespace

std::string GetXmlElement(std::string& xml, const std::string& tag, std::vector<std::string>& attributes, int index) {
    return TakeXmlElement(xml, tag, &attributes, index);
}

std::string GetXmlValue(std::string& xml, const std::string& tag, int index) {
    return TakeXmlElement(xml, tag, nullptr, index);
}

std::string TakeXmlValue(std::string& xml, std::string_view tag) { return TakeXmlElement(xml, tag, nullptr, 0); }

std::string GetHeaderValue(const std::string& headers, const std::string& name) {
    for (const std::string& line : HeaderLines(headers)) {
        if (line.find(name) == std::string::npos) continue;
        std::vector<std::string> pieces = SplitString(line, ":");
        if (pieces.size() == 2) return TrimSpaces(pieces[1]);
        return std::string();
    }
    return std::string();
}

std::string Base64Encode(const unsigned char* data, size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3) {
        unsigned value = static_cast<unsigned>(data[i]) << 16;
        if (i + 1 < length) value |= static_cast<unsigned>(data[i + 1]) << 8;
        if (i + 2 < length) value |= data[i + 2];
        out += kBase64Alphabet[(value >> 18) & 63];
        out += kBase64Alphabet[(value >> 12) & 63];
        out += i + 1 < length ? kBase64Alphabet[(value >> 6) & 63] : '=';
        out += i + 2 < length ? kBase64Alphabet[value & 63] : '=';
    }
    return out;
}

std::string Base64Decode(const std::string& text) {
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        const char* p = c ? std::strchr(kBase64Alphabet, c) : nullptr;
        if (!p) break;
        value = (value << 6) | static_cast<unsigned>(p - kBase64Alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

std::string FormatTimestamp(time_t time, int kind, bool utc) {
    if (time == 0) return std::string();
    std::tm parts{};
    {
        std::lock_guard<std::mutex> lock(g_timeMutex);
        std::tm* broken = utc ? std::gmtime(&time) : std::localtime(&time);
        if (!broken) return std::string();
        parts = *broken;
    }
    const char* format = kind == 1                   ? "%Y-%m-%dT%H:%M:%SZ"
                         : (kind == 2 || kind == 36) ? "%Y/%m/%d %H:%M"
                                                     : "%d-%m-%Y %H:%M";
    char buffer[128];
    size_t n = std::strftime(buffer, sizeof buffer, format, &parts);
    return std::string(buffer, n);
}

time_t ParseIsoTimestamp(const std::string& text) {
    if (text.empty()) return 0;
    size_t split = text.find('T');
    if (split == std::string::npos) split = text.find(' ');
    std::string datePart = text.substr(0, split);
    std::string timePart = split == std::string::npos ? std::string() : text.substr(split + 1);
    std::vector<std::string> date = SplitString(datePart, "-");
    long year = date.size() > 0 ? ReadNumber(date[0]) : 1970;
    long month = date.size() > 1 ? ReadNumber(date[1]) : 1;
    long day = date.size() > 2 ? ReadNumber(date[2]) : 1;

    long long offset = 0;
    size_t zone = timePart.find_first_of("+-");
    if (zone != std::string::npos) {
        int sign = timePart[zone] == '+' ? -1 : 1;
        std::string zoneText = timePart.substr(zone + 1);
        timePart.erase(zone);
        std::vector<std::string> hm = SplitString(zoneText, ":");
        if (hm.size() == 2 && AllDigits(hm[0]) && AllDigits(hm[1]))
            offset = sign * (ReadNumber(hm[0]) * 60 + ReadNumber(hm[1])) * 60LL;
        else if (zoneText.size() == 4 && AllDigits(zoneText))
            offset = sign * (ReadNumber(zoneText.substr(0, 2)) * 60 + ReadNumber(zoneText.substr(2))) * 60LL;
        else if (zoneText.size() <= 2 && AllDigits(zoneText)) offset = sign * ReadNumber(zoneText) * 3600LL;
    }
    size_t fraction = timePart.find('.');
    if (fraction != std::string::npos) timePart.erase(fraction);
    std::vector<std::string> hms = SplitString(timePart, ":");
    long hour = hms.size() > 0 ? ReadNumber(hms[0]) : 0;
    long minute = hms.size() > 1 ? ReadNumber(hms[1]) : 0;
    long second = hms.size() > 2 ? ReadNumber(hms[2]) : 0;
    if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
    long long days = DaysFromCivil(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    return static_cast<time_t>(days * 86400 + hour * 3600LL + minute * 60LL + second + offset);
}

std::string BoolToText(bool value) { return value ? "TRUE" : "FALSE"; }

bool IsTrueText(const std::string& text) { return text == "true"; }
