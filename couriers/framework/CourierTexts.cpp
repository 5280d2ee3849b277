// Text helpers of the courier requests.
#include "couriers/framework/CourierTexts.h"

#include "core/TextHelpers.h"
#include "platform/ClassicNumbers.h"

// Every way out before the last assignment leaves text as it was, so a caller can tell a removed
// value only by a non-empty result.
CString ExtractMarkedValue(CString& text, const CString& marker) {
    static const char kTerminator[] = "&#125;";
    const std::string& s = text.str();
    const size_t start = s.find(marker.str());
    // An empty marker would be found at position 0 and everything up to the first terminator taken
    // as its value.
    if (marker.IsEmpty() || start == std::string::npos) return CString();
    const size_t valueStart = start + marker.str().size();
    const size_t end = s.find(kTerminator, valueStart);
    if (end == std::string::npos) return CString();
    CString value(s.substr(valueStart, end - valueStart).c_str());
    // The 1 taken off is the closing null that sizeof counts. With marker "#A=", "ab#A=12&#125;cd"
    // yields "12" and leaves "abcd".
    text = (s.substr(0, start) + s.substr(end + sizeof kTerminator - 1)).c_str();
    return value;
}

std::string FormatAmount2(double value) { return FormatClassic("%01.2f", value).GetString(); }

std::string EscapeXmlValue(const std::string& text) { return EscapeXmlEntities(text); }
