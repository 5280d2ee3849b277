// The check for a newer version: the version file read over HTTPS with a time-out, its version compared by fields.
#include "commands/UpdateCheck.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "platform/net/NetTransfer.h"

namespace {
// Reads a small version file over HTTPS and tells whether the version named in it is higher than
// the running one. CheckForNewerVersion does the work: it collects the reply up to a size cap,
// lets FindNewVersion cut the version out of the text and CompareVersions rank it.
// IsStartupUpdateCheckDue is separate and starts no transfer itself. Addresses, time-out and last
// check time come from the registry.
constexpr const char* kSection = "\\TVLO";
constexpr size_t kMaxVersionFileBytes = 32767;
}  // namespace

CString GetUpdateServiceAddress() {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, kSection, "UpdateServiceAddress",
                                     "https://www.tarvelloorders.co.uk/download/QW_TVLOSetup");
}

// Asking also stamps: a true answer stores the current time at once, before any transfer, so a
// second call straight after gives false and a failed check is not repeated at the next start.
bool IsStartupUpdateCheckDue() {
    // 30 * 24 * 60 * 60 seconds; a gap of exactly this length is not yet due.
    constexpr long long kThirtyDays = 2592000;
    CRegistryKey reg;
    const CString last = reg.ReadString(REG_PRODUCT_TVLO, "", "CheckForNewVersionofSoftware", "");
    const CTime now = CTime::GetCurrentTime();
    if (!last.IsEmpty() && now.GetTime() - ParseStoredTime(last).GetTime() <= kThirtyDays) return false;
    reg.WriteString(REG_PRODUCT_TVLO, "", "CheckForNewVersionofSoftware", FormatStoredTime(now));
    return true;
}

CString GetReleasePage() {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, kSection, "ReleasePage",
                                     "https://www.tarvelloorders.co.uk/download/");
}

CString FindNewVersion(const CString& text) {
    const int at = text.Find("new-version");
    if (at < 0) return CString();
    // Skips the 11 characters of the name plus the equals sign and opening quote: with the name at
    // 0 and the value 7.2, start is 13, the closing quote is at 16 and 3 characters are returned.
    const int start = at + 13;
    if (start > text.GetLength()) return CString();
    const int end = text.Find('"', start);
    if (end < 0) return CString();
    return text.Mid(start, end - start);
}

int CompareVersions(const CString& a, const CString& b) {
    const std::string x = a.GetString(), y = b.GetString();
    size_t i = 0, j = 0;
    // Runs until both texts are used up, so 7 equals 7.0, and 7.10 ranks above 7.9 because 10 is
    // compared with 9 as a number.
    while (i < x.size() || j < y.size()) {
        const size_t ei = x.find('.', i), ej = y.find('.', j);
        const std::string fx = i < x.size() ? x.substr(i, ei == std::string::npos ? std::string::npos : ei - i) : "";
        const std::string fy = j < y.size() ? y.substr(j, ej == std::string::npos ? std::string::npos : ej - j) : "";
        const long vx = std::atol(fx.c_str()), vy = std::atol(fy.c_str());
        if (vx != vy) return vx < vy ? -1 : 1;
        i = ei == std::string::npos ? x.size() : ei + 1;
        j = ej == std::string::npos ? y.size() : ej + 1;
    }
    return 0;
}

UpdateCheckResult CheckForNewerVersion(const CString& current) {
    // Every early return hands back this default, so a failed check shows as retrieved false,
    // distinct from being up to date.
    UpdateCheckResult result;
    try {
        g_nErrorCode = -17113;
        CNetHttpRequest request;
        request.url = GetUpdateServiceAddress() + ".xml";
        const int seconds = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, kSection, "UpdateCheckTimeoutSeconds", 30);
        request.connectTimeoutSeconds = seconds;
        request.timeoutSeconds = seconds;
        request.totalTimeoutSeconds = seconds;
        std::string body;
        bool full = false;
        CString headers;
        const CNetResult net = NetHttpTransfer(request, headers, [&](const char* data, size_t size) {
            // The append never takes the body past the cap, which keeps this unsigned subtraction
            // from wrapping.
            body.append(data, std::min(size, kMaxVersionFileBytes - body.size()));
            full = body.size() >= kMaxVersionFileBytes;
            return !full;
        });
        // A reply cut at the limit is read as far as it goes; any other failure gives no version.
        if (!full && (!net.ok || net.responseCode >= 400)) return result;
        // Being full excuses only the broken-off transfer, not an HTTP error status.
        if (full && net.responseCode >= 400) return result;
        result.version = FindNewVersion(CString(body.c_str()));
        result.retrieved = !result.version.IsEmpty();
        result.newer = result.retrieved && CompareVersions(current, result.version) < 0;
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}
