// The value rules of the in-place field value editor.
#include "views/FieldValueEditing.h"

#include <cstring>
#include <string>

#include "platform/ClassicNumbers.h"

namespace {
// The currency signs a cell may start with: pound, dollar, euro, R, yen, k and Z.
const char* const kCurrencySigns[] = {"\xC2\xA3", "$", "\xE2\x82\xAC", "R", "\xC2\xA5", "k", "Z"};

// The sign the text starts with, or empty.
CString LeadingSign(const CString& text) {
    for (const char* sign : kCurrencySigns)
        if (std::strncmp(text, sign, std::strlen(sign)) == 0) return sign;
    return CString();
}
}  // namespace

bool IsNumberEditType(long t) { return t == 3 || t == 10 || t == 14 || t == 15 || t == 20 || t == 22; }

void NormaliseEditedNumber(const CString& entryValue, CString& value, CString& numberText) {
    const CString prefix = LeadingSign(entryValue);
    const int point = entryValue.Find('.');
    const int decimals = point < 0 ? 0 : entryValue.GetLength() - point - 1;
    if (decimals > 0) {
        if (value.Find('.') < 0) value += ".";
        value += "0000000000";
        value = value.Left(value.Find('.') + 1 + decimals);
    } else if (value.Find('.') >= 0) {
        value = value.Left(value.Find('.'));
    }
    std::string digits;
    for (char c : value.str())
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
    numberText = FormatClassic(FormatClassic("%%.%ldf", static_cast<long>(decimals)), AtofClassic(digits.c_str()));
    if (value.IsEmpty()) return;
    const CString sign = LeadingSign(value);
    if (!sign.IsEmpty()) value = value.Mid(sign.GetLength());
    value = prefix + value;
}

CString CutToWholeCharacters(const CString& text, int maxBytes) {
    std::string s = text.str();
    if (static_cast<int>(s.size()) <= maxBytes) return text;
    size_t end = static_cast<size_t>(maxBytes);
    // Back to the first byte of the character that does not fit.
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return CString(s.substr(0, end).c_str());
}
