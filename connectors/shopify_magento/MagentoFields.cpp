// Magento reply element readers by kind of field.
#include "connectors/shopify_magento/MagentoFields.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/HttpRequest.h"
#include "core/TextHelpers.h"

namespace magento_fields {

namespace {

// Gives an offset, not trimmed text; for an empty or all-blank text it equals the size, so callers
// test the bound before reading there.
size_t SkipBlanks(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
    return at;
}

}  // namespace

// Makes one pass over the text and sets two bits for each name opened, at any depth. It keeps a
// reference to the caller's string, which must outlive this object and shrinks as fields are read.
CFieldText::CFieldText(std::string& text) : xml(text) {
    // Each "<" opens a name that ends at the first ">" or blank after it, as the readers
    // match an opening; closing marks are left out.
    const char* const end = xml.data() + xml.size();
    for (const char* at = static_cast<const char*>(std::memchr(xml.data(), '<', xml.size())); at != nullptr;
         at = static_cast<const char*>(std::memchr(at + 1, '<', static_cast<size_t>(end - at - 1)))) {
        const char* stop = at + 1;
        if (stop < end && *stop == '/') continue;
        // Starts from the same seed as CFieldName, so stepping through the characters here gives
        // the hash worked out there. If the two differed, MayHold would deny fields that are
        // present.
        uint64_t hash = SketchHash("");
        for (; stop < end && *stop != '>' && *stop != ' '; ++stop) hash = SketchStep(hash, *stop);
        // No ">" or blank follows this "<", so no later opening can be complete either.
        if (stop == end) break;
        // The lowest two bytes of the hash give two places from 0 to 255, split as in CFieldName.
        // Place 200 is bit 8 of word 3 (200 >> 6 = 3, 200 & 63 = 8).
        const unsigned first = hash & 255, second = (hash >> 8) & 255;
        m_names[first >> 6] |= 1ull << (first & 63);
        m_names[second >> 6] |= 1ull << (second & 63);
    }
}

// Different names can share places, so a yes from the sketch still needs the real search; only a
// no settles the answer.
CString Text(CFieldText& fields, CFieldName tag) {
    return fields.MayHold(tag) ? Text(fields.xml, tag.name) : CString();
}

double Amount(CFieldText& fields, CFieldName tag) { return fields.MayHold(tag) ? Amount(fields.xml, tag.name) : 0; }

long Whole(CFieldText& fields, CFieldName tag) { return fields.MayHold(tag) ? Whole(fields.xml, tag.name) : 0; }

time_t Time(CFieldText& fields, CFieldName tag) { return fields.MayHold(tag) ? Time(fields.xml, tag.name) : 0; }

bool Flag(CFieldText& fields, CFieldName tag) { return fields.MayHold(tag) && Flag(fields.xml, tag.name); }

CString Text(std::string& xml, const char* tag) { return CString(TakeXmlValue(xml, tag)); }

// The order of the names is their priority. An empty element does not end the search, and names
// after the first hit stay unread in the text.
CString FirstText(std::string& xml, std::initializer_list<const char*> tags) {
    for (const char* tag : tags) {
        CString value = Text(xml, tag);
        if (!value.IsEmpty()) return value;
    }
    return CString();
}

double ReadAmountText(const std::string& text) {
    // Read by hand: the number locale of the program must not change what a reply means.
    size_t at = SkipBlanks(text);
    double sign = 1;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) sign = text[at++] == '-' ? -1 : 1;
    double value = 0;
    bool digits = false;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, digits = true)
        value = value * 10 + (text[at] - '0');
    if (at < text.size() && text[at] == '.') {
        // "12.34" becomes 12 + 3 * 0.1 + 4 * 0.01.
        double scale = 0.1;
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, scale /= 10) {
            value += (text[at] - '0') * scale;
            digits = true;
        }
    }
    // Tested before the exponent, so "-", "." and "e5" give 0, while ".5" counts as a number.
    if (!digits) return 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        // A mark without digits after it, as in "12e+", leaves the value at 12.
        size_t e = at + 1;
        int expSign = 1;
        if (e < text.size() && (text[e] == '-' || text[e] == '+')) expSign = text[e++] == '-' ? -1 : 1;
        int exponent = 0;
        bool expDigits = false;
        // The limit is tested before each digit is added, so the exponent never passes 3999 and
        // the int cannot overflow.
        for (; e < text.size() && std::isdigit(static_cast<unsigned char>(text[e])) && exponent < 400; ++e) {
            exponent = exponent * 10 + (text[e] - '0');
            expDigits = true;
        }
        if (expDigits) value *= std::pow(10.0, expSign * exponent);
    }
    return sign * value;
}

long ReadWholeText(const std::string& text) {
    size_t at = SkipBlanks(text);
    long sign = 1;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) sign = text[at++] == '-' ? -1 : 1;
    // Digits past the limit are read but dropped, which keeps the sum within long long. The result
    // is then capped: "-5000000000" gives -2147483647.
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        if (value < 100000000000LL) value = value * 10 + (text[at] - '0');
    if (value > 2147483647LL) value = 2147483647LL;
    return sign * static_cast<long>(value);
}

double Amount(std::string& xml, const char* tag) { return ReadAmountText(TakeXmlValue(xml, tag)); }

// Emptiness decides, not the number: a first element holding "0.0000" ends the search with 0.
double FirstAmount(std::string& xml, std::initializer_list<const char*> tags) {
    for (const char* tag : tags) {
        const std::string text = TakeXmlValue(xml, tag);
        if (!text.empty()) return ReadAmountText(text);
    }
    return 0;
}

long Whole(std::string& xml, const char* tag) { return ReadWholeText(TakeXmlValue(xml, tag)); }

long FirstWhole(std::string& xml, std::initializer_list<const char*> tags) {
    for (const char* tag : tags) {
        const std::string text = TakeXmlValue(xml, tag);
        if (!text.empty()) return ReadWholeText(text);
    }
    return 0;
}

time_t Time(std::string& xml, const char* tag) {
    const std::string text = TakeXmlValue(xml, tag);
    return text.empty() ? 0 : ParseIsoTimestamp(text);
}

bool Flag(std::string& xml, const char* tag) { return IsTrueText(TakeXmlValue(xml, tag)); }

// A first element holding "false" wins over a later one holding "true".
bool FirstFlag(std::string& xml, std::initializer_list<const char*> tags) {
    for (const char* tag : tags) {
        const std::string text = TakeXmlValue(xml, tag);
        if (!text.empty()) return IsTrueText(text);
    }
    return false;
}

std::string Escaped(const CString& text) { return EscapeXmlEntities(text.str()); }

// Without lines both outputs keep their old values, and with one line the second does. "A", "B",
// "C" gives "A" and "B, C".
void SplitStreet(const std::vector<std::string>& lines, CString& first, CString& second) {
    if (lines.empty()) return;
    first = lines[0].c_str();
    std::string rest;
    for (size_t i = 1; i < lines.size(); ++i) rest += (i > 1 ? ", " : "") + lines[i];
    if (lines.size() > 1) second = rest.c_str();
}

}  // namespace magento_fields
