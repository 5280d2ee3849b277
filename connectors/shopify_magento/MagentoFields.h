// The readers of Magento reply elements by kind of field: each takes the first
// element of the name out of the text and converts its inner text.
#pragma once

#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"

namespace magento_fields {

// A sketch of names: a 256-bit set with two places for each name.
constexpr uint64_t SketchStep(uint64_t hash, char c) {
    return (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
}
constexpr uint64_t SketchHash(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : name) hash = SketchStep(hash, c);
    return hash;
}

// A field's name with its places in a sketch, worked out when the program is built.
struct CFieldName {
    consteval CFieldName(const char* tag)
        : name(tag), first(SketchHash(tag) & 255), second((SketchHash(tag) >> 8) & 255) {}
    const char* name;
    unsigned first, second;
};

// An element's text read field by field, with a sketch of the names opened in it, so
// that a field it lacks is answered empty without a search. Reading only takes elements
// out of the text, so the sketch made at the start stays true.
class CFieldText {
public:
    explicit CFieldText(std::string& xml);
    CFieldText(const CFieldText&) = delete;
    CFieldText& operator=(const CFieldText&) = delete;
    // False only when the text holds no opening "<tag>" or "<tag ...>".
    bool MayHold(const CFieldName& tag) const {
        return tag.name[0] == '/' || ((m_names[tag.first >> 6] >> (tag.first & 63) & 1) != 0 &&
                                      (m_names[tag.second >> 6] >> (tag.second & 63) & 1) != 0);
    }

    std::string& xml;

private:
    uint64_t m_names[4] = {};
};

CString Text(CFieldText& fields, CFieldName tag);
double Amount(CFieldText& fields, CFieldName tag);
long Whole(CFieldText& fields, CFieldName tag);
time_t Time(CFieldText& fields, CFieldName tag);
bool Flag(CFieldText& fields, CFieldName tag);

// The inner text, unchanged; empty when there is no such element.
CString Text(std::string& xml, const char* tag);
// The first of the names that gives a text.
CString FirstText(std::string& xml, std::initializer_list<const char*> tags);
// The leading decimal number of the text (sign, digits, ".", exponent); 0 when none.
double Amount(std::string& xml, const char* tag);
double FirstAmount(std::string& xml, std::initializer_list<const char*> tags);
// The leading whole number (12.0000 gives 12); 0 when none.
long Whole(std::string& xml, const char* tag);
long FirstWhole(std::string& xml, std::initializer_list<const char*> tags);
time_t Time(std::string& xml, const char* tag);
// True only for the text "true".
bool Flag(std::string& xml, const char* tag);
bool FirstFlag(std::string& xml, std::initializer_list<const char*> tags);
double ReadAmountText(const std::string& text);
long ReadWholeText(const std::string& text);
// Every value put into a request: &, <, >, quotes as entities.
std::string Escaped(const CString& text);
// The two street lines of a street text: a third and later line join the second with ", ".
void SplitStreet(const std::vector<std::string>& lines, CString& first, CString& second);

}  // namespace magento_fields
