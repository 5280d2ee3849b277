// Reading eBay's Order, Transaction and address elements into the order
// records; every read takes its element out of the text it searched, and a
// value's entities are decoded when it is read.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>
#include <thread>
#include <utility>

#include "connectors/ebay/EbayApi.h"
#include "core/ErrorReport.h"
#include "core/HttpRequest.h"
#include "core/TextHelpers.h"
#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"

// Turns one order's XML into a CEbayOrder along either of two routes that fill the same fields.
// The erasing route, CTextFields, cuts elements out of a string; the one-pass route, CIndexFields
// over CXmlIndex, scans plain text once and marks elements as taken. The reading templates run
// over both, so the two field types must keep the same Child, Empty, Text, Value and All. A page
// goes through ReadPlainOrders, which may use several threads, and then FinishOrderReads, which
// reports failures and reads the remaining orders by erasing. Names are matched at any depth, so
// containers have to be taken before the loose fields around them.
short ParseEbayBool(const CString& text) { return text == "true" ? -1 : 0; }

namespace {
// The code point of a numeric reference's digits, or 0 when they are none.
unsigned long ReferenceCodePoint(const std::string& digits) {
    if (digits.empty()) return 0;
    // An "x" in front selects base 16, so "x41" and "65" both give 65.
    const bool hex = digits[0] == 'x' || digits[0] == 'X';
    const std::string number = hex ? digits.substr(1) : digits;
    // Eight digits at most keep the number within 32 bits in either base, so strtoul below cannot
    // overflow.
    if (number.empty() || number.size() > 8) return 0;
    for (char c : number)
        if (!(hex ? isxdigit(static_cast<unsigned char>(c)) : isdigit(static_cast<unsigned char>(c)))) return 0;
    const unsigned long cp = strtoul(number.c_str(), nullptr, hex ? 16 : 10);
    // Zero, values past the last Unicode code point and the surrogate halves have no UTF-8 form.
    // They give 0, which leaves the reference standing in the text as it was written.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return cp;
}
}  // namespace

// Decodes in a single pass and does not look again at what it wrote: "&amp;lt;" becomes "&lt;",
// not "<". Running it twice over one value would therefore change the value. An unknown or
// malformed reference is kept letter for letter.
std::string DecodeXmlText(const std::string& text) {
    if (text.find('&') == std::string::npos) return text;
    static const std::pair<const char*, char> kEntities[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t semicolon = text[i] == '&' ? text.find(';', i + 1) : std::string::npos;
        // A semicolon more than 12 characters on belongs to later text, not to this "&". The limit
        // allows names of up to 11 characters; past it the "&" is copied as plain text.
        if (semicolon == std::string::npos || semicolon - i > 12) {
            out += text[i];
            continue;
        }
        const std::string name = text.substr(i + 1, semicolon - i - 1);
        bool decoded = false;
        if (!name.empty() && name[0] == '#') {
            if (unsigned long cp = ReferenceCodePoint(name.substr(1))) {
                Utf8Append(out, static_cast<uint32_t>(cp));
                decoded = true;
            }
        } else {
            for (const auto& [entity, c] : kEntities) {
                if (name == entity) {
                    out += c;
                    decoded = true;
                    break;
                }
            }
        }
        // Moving to the semicolon skips the whole reference, as the loop's own step then passes
        // it. When nothing was decoded only the "&" is copied, and the characters behind it go
        // through the loop like any others.
        if (decoded) i = semicolon;
        else out += text[i];
    }
    return out;
}

std::string CEbayApi::Element(std::string& xml, const char* tag) { return TakeXmlElement(xml, tag, nullptr, 0, false); }

// The attribute value is decoded here but the returned element text is still raw, because it may
// hold nested elements whose own values are decoded when they are read.
std::string CEbayApi::Element(std::string& xml, const char* tag, const char* attribute, std::string& attributeValue) {
    std::vector<std::string> attributes;
    std::string value = GetXmlElements(xml, tag, attributes, 0, false);
    attributeValue = DecodeXmlText(FindNameValue(attributes, attribute, true));
    return value;
}

// Collects all elements of the name in one walk, and in rest the text with them cut out. With tag
// "T", "a<T>1</T>b<T>2</T>c" gives the views "1" and "2", rest "abc" and cut true. The views point
// into xml, so its text must outlive them and stay unchanged. Without a match rest is left empty
// and cut is false, so rest may be used only when cut is set.
std::vector<std::string_view> CEbayApi::ElementViews(std::string_view xml, const char* tag, std::string& rest,
                                                     bool& cut) {
    const std::string start = std::string("<") + tag;
    const std::string closing = std::string("</") + tag + ">";
    std::vector<std::string_view> found;
    rest.clear();
    size_t cursor = 0;
    for (size_t open = FindText(xml, start); open != std::string::npos;) {
        // The start tag is the name followed by ">" or a blank.
        const size_t after = open + start.size();
        // Searching for "<Transaction" also hits "<TransactionArray"; the character after the name
        // tells them apart, and the search goes on one place further.
        if (after < xml.size() && xml[after] != '>' && xml[after] != ' ') {
            open = FindText(xml, start, open + 1);
            continue;
        }
        const size_t tagEnd = xml.find('>', open);
        // Without a closing ">" or an end tag the walk stops, and the unfinished element stays in
        // rest with everything behind it.
        if (tagEnd == std::string::npos) break;
        const size_t close = FindText(xml, closing, tagEnd);
        if (close == std::string::npos) break;
        found.push_back(xml.substr(tagEnd + 1, close - tagEnd - 1));
        rest.append(xml, cursor, open - cursor);
        // The cursor stands behind the last element cut out. It can be 0 only when nothing was
        // cut, which is what the test for cut relies on.
        cursor = close + closing.size();
        open = FindText(xml, start, cursor);
    }
    cut = cursor != 0;
    if (cut) rest.append(xml, cursor, std::string::npos);
    return found;
}

namespace {
// Every element of the name in the text, taken out of it, in their order.
std::vector<std::string> TakeElementTexts(std::string& xml, const char* tag) {
    std::string rest;
    bool cut = false;
    const std::vector<std::string_view> views = CEbayApi::ElementViews(xml, tag, rest, cut);
    // The texts are copied before the swap, since the views point into xml's old characters.
    std::vector<std::string> found(views.begin(), views.end());
    // When nothing was cut rest is empty, and swapping it in would wipe the caller's text.
    if (cut) xml.swap(rest);
    return found;
}
}  // namespace

std::vector<std::string> CEbayApi::TakeElements(std::string& xml, const char* tag) { return TakeElementTexts(xml, tag); }

std::string CEbayApi::Value(std::string& xml, const char* tag) {
    std::string text = Element(xml, tag);
    return text.find('&') == std::string::npos ? text : DecodeXmlText(text);
}

std::string CEbayApi::Value(std::string& xml, const char* tag, const char* attribute, std::string& attributeValue) {
    return DecodeXmlText(Element(xml, tag, attribute, attributeValue));
}

CString CEbayApi::TextValue(std::string& xml, const char* tag) { return CString(Value(xml, tag)); }

double CEbayApi::NumberValue(std::string& xml, const char* tag) { return AtofClassic(Value(xml, tag).c_str()); }

// An HTTP status of 400 or more explains the failure better than the body does, so it is named in
// place of the general message.
std::string CEbayApi::UnreadableReplyText() const {
    if (m_nStatusCode >= 400) return FormatClassic("Ebay: Ebay answered with HTTP status %ld", m_nStatusCode).str();
    return "Ebay: The reply from Ebay could not be read";
}

bool CEbayApi::AckIs(std::string& reply, const char* ack) {
    // A refused HTTP exchange is no answer of eBay's, whatever its body says.
    if (m_nStatusCode >= 400) return false;
    // The comparison takes the Ack out of reply, so testing the same text for a second ack value
    // no longer finds it. After a refused exchange reply is left untouched.
    return Value(reply, "Ack") == ack;
}

// Reads one Errors element, taking it out of reply. Parts that are missing are left out of the
// message, and the result is empty when there are none of them. A given code is overwritten either
// way, with an empty string if no ErrorCode was found.
std::string CEbayApi::ErrorText(std::string& reply, std::string* code) {
    std::string errors = Element(reply, "Errors");
    const std::string shortMessage = Value(errors, "ShortMessage");
    const std::string longMessage = Value(errors, "LongMessage");
    const std::string errorCode = Value(errors, "ErrorCode");
    std::string text;
    if (!shortMessage.empty()) text += FormatClassic("Ebay: Error %s : ", shortMessage).str();
    if (!longMessage.empty()) text += FormatClassic("Ebay: Error %s : ", longMessage).str();
    if (!errorCode.empty()) text += FormatClassic("Ebay: Error code %s", errorCode).str();
    if (code) *code = errorCode;
    return text;
}

namespace {
// An element's fields read from its text, each read erasing what it took, as
// the reads always went.
struct CTextFields {
    CEbayTransport* api;
    std::string text;

    // The child gets its own string and is gone from this text, so reads on the parent no longer
    // see the child's fields.
    CTextFields Child(std::string_view tag) { return {api, api->TakeXmlElement(text, tag, nullptr, 0, false)}; }
    bool Empty() const { return text.empty(); }
    const std::string& Text() const { return text; }
    std::string Value(std::string_view tag) {
        std::string value = api->TakeXmlElement(text, tag, nullptr, 0, false);
        return value.find('&') == std::string::npos ? value : DecodeXmlText(value);
    }
    std::string Value(std::string_view tag, const char* attribute, std::string& attributeValue) {
        std::vector<std::string> attributes;
        std::string value = api->TakeXmlElement(text, tag, &attributes, 0, false);
        attributeValue = DecodeXmlText(api->FindNameValue(attributes, attribute, true));
        return DecodeXmlText(value);
    }
    // Every element of the name in the text, in their order.
    std::vector<CTextFields> All(std::string_view tag) {
        std::vector<CTextFields> found;
        // ElementViews builds its search strings from a C string, and a string_view need not end
        // in a zero, hence the copy of the tag.
        for (std::string& x : TakeElementTexts(text, std::string(tag).c_str())) found.push_back({api, std::move(x)});
        return found;
    }
};

// An element's text read once into its elements in document order, each read
// then marking what it took; only for text of plain nested elements, where a
// read finds what the erasing reads find.
class CXmlIndex {
public:
    // False when the text holds anything but plain elements: a self-closing,
    // comment, declaration or unclosed tag, a start tag broken by a line, an
    // element inside one of its own name, or "<" within a tag.
    bool Build(std::string_view text) {
        m_text = text;
        // Clearing keeps the vectors' memory, so an index used for one order after another seldom
        // allocates.
        m_nodes.clear();
        m_names.clear();
        m_keys.clear();
        m_last.clear();
        // The open elements, outermost first, as node numbers. Text nested deeper than 64 is
        // refused further down instead of running past the array.
        int stack[64];
        int depth = 0;
        const char* const begin = text.data();
        const char* const end = begin + text.size();
        for (const char* p = begin;;) {
            while (p < end && *p != '<') ++p;
            if (p == end) break;
            const char* const lt = p;
            if (lt + 1 >= end) return false;
            if (lt[1] == '/') {
                // Only the open element's own end tag may stand here.
                if (depth == 0) return false;
                const int k = stack[--depth];
                const std::string_view name = m_names[k];
                // The open element's name fixes where the ">" has to be. Checking that place
                // against the end first keeps the memcmp inside the text. An end tag with a blank
                // before its ">" fails here too.
                const char* const gt = lt + 2 + name.size();
                if (gt >= end || *gt != '>' || std::memcmp(lt + 2, name.data(), name.size()) != 0) return false;
                m_nodes[k].close = static_cast<size_t>(lt - begin);
                m_nodes[k].end = static_cast<size_t>(gt + 1 - begin);
                // At the end tag, the newest node is the last one inside this element; for a leaf
                // that is the element itself.
                m_last[k] = static_cast<int>(m_nodes.size()) - 1;
                p = gt + 1;
                continue;
            }
            const char* nameEnd = lt + 1;
            while (nameEnd < end && !kNameEnds[static_cast<unsigned char>(*nameEnd)]) ++nameEnd;
            // "<A/>" is refused here because "/" ends the name, as is a name followed by a tab or
            // a line break. An empty name is refused as well, which KeyOf depends on.
            if (nameEnd == lt + 1 || nameEnd == end || (*nameEnd != '>' && *nameEnd != ' ')) return false;
            if (lt[1] == '!' || lt[1] == '?') return false;
            const char* gt = nameEnd;
            while (gt < end && *gt != '>' && *gt != '<') ++gt;
            // Catches a self-closing tag that has a blank or attributes, such as "<A />", and a
            // tag that meets another "<" or the end of the text before its ">".
            if (gt == end || *gt == '<' || gt[-1] == '/') return false;
            const std::string_view name(lt + 1, static_cast<size_t>(nameEnd - lt - 1));
            const uint32_t key = KeyOf(name);
            // An erasing read ends an element at the first end tag of its name, while the index
            // would pair the inner and outer tags properly. Refusing such nesting keeps the two
            // routes from giving different results.
            for (int d = 0; d < depth; ++d)
                if (m_keys[stack[d]] == key && m_names[stack[d]] == name) return false;
            if (depth == static_cast<int>(sizeof stack / sizeof stack[0])) return false;
            stack[depth++] = static_cast<int>(m_nodes.size());
            // The last two offsets are filled in when the end tag is reached.
            m_nodes.push_back({static_cast<size_t>(lt - begin), static_cast<size_t>(gt - begin), 0, 0});
            m_names.push_back(name);
            m_keys.push_back(key);
            m_last.push_back(0);
            p = gt + 1;
        }
        if (depth != 0) return false;
        // All elements start as not taken. The marks are reset only on success, so a refused text
        // leaves those of the text before it.
        m_taken.assign(m_nodes.size(), 0);
        return true;
    }

    // The first node of the name inside scope (-1: the whole text) not taken
    // nor inside a taken one, marked taken; -2 when there is none.
    int Take(int scope, std::string_view name) {
        // A read on an element that was not found finds nothing in turn, so callers may chain
        // reads without testing each step.
        if (scope == -2) return -2;
        const uint32_t key = KeyOf(name);
        const int last = scope < 0 ? static_cast<int>(m_nodes.size()) - 1 : m_last[scope];
        for (int k = scope + 1; k <= last;) {
            if (m_taken[k]) {
                // What lies inside a taken element went with it, so the whole run is passed over.
                // The search begins behind scope itself, which is why a taken element can still be
                // read from within.
                k = m_last[k] + 1;
            } else if (m_keys[k] == key && m_names[k] == name) {
                m_taken[k] = 1;
                return k;
            } else {
                ++k;
            }
        }
        return -2;
    }

    // Every such node of the name, in their order (a match's own subtree not searched).
    std::vector<int> All(int scope, std::string_view name) const {
        std::vector<int> found;
        if (scope == -2) return found;
        const uint32_t key = KeyOf(name);
        const int last = scope < 0 ? static_cast<int>(m_nodes.size()) - 1 : m_last[scope];
        for (int k = scope + 1; k <= last;) {
            if (m_taken[k]) {
                k = m_last[k] + 1;
            } else if (m_keys[k] == key && m_names[k] == name) {
                found.push_back(k);
                k = m_last[k] + 1;
            } else {
                ++k;
            }
        }
        return found;
    }

    // The node's inner text without what was taken from it.
    std::string Text(int node) const {
        if (node == -2) return std::string();
        size_t pos = node < 0 ? 0 : m_nodes[node].tagEnd + 1;
        const size_t end = node < 0 ? m_text.size() : m_nodes[node].close;
        const int last = node < 0 ? static_cast<int>(m_nodes.size()) - 1 : m_last[node];
        // A leaf, or an element nothing was taken from, is one piece of the text.
        int k = node + 1;
        while (k <= last && !m_taken[k]) ++k;
        // Here last may lie below k, as it does for a leaf, and the inner text is then copied in
        // one go.
        if (k > last) return std::string(m_text.substr(pos, end - pos));
        std::string out;
        for (; k <= last;) {
            if (!m_taken[k]) {
                ++k;
                continue;
            }
            out.append(m_text, pos, m_nodes[k].open - pos);
            pos = m_nodes[k].end;
            // Marks inside a taken element must not be looked at: its text is already skipped, and
            // pos would move backwards.
            k = m_last[k] + 1;
        }
        out.append(m_text, pos, end - pos);
        return out;
    }

    // Whether the node's inner text, without what was taken from it, is empty.
    bool IsEmpty(int node) const {
        if (node == -2) return true;
        const size_t from = node < 0 ? 0 : m_nodes[node].tagEnd + 1;
        const size_t to = node < 0 ? m_text.size() : m_nodes[node].close;
        if (from == to) return true;
        const int last = node < 0 ? static_cast<int>(m_nodes.size()) - 1 : m_last[node];
        for (int k = node + 1; k <= last; ++k)
            if (m_taken[k]) return Text(node).empty();
        return false;
    }

    // The node's inner text as one piece of the text, when nothing was taken from it.
    bool Piece(int node, std::string_view& piece) const {
        // Neither the whole text nor a missing element is given as a piece. On false the caller's
        // piece is unchanged.
        if (node < 0) return false;
        for (int k = node + 1; k <= m_last[node]; ++k)
            if (m_taken[k]) return false;
        piece = m_text.substr(m_nodes[node].tagEnd + 1, m_nodes[node].close - m_nodes[node].tagEnd - 1);
        return true;
    }

    // The part between the name and the ">", with its leading blank: <AmountPaid currencyID="USD">
    // gives ' currencyID="USD"'. The node must be a real one, as -1 and -2 are used as subscripts
    // unchecked.
    std::string_view Attributes(int node) const {
        const size_t nameEnd = m_nodes[node].open + 1 + m_names[node].size();
        return m_text.substr(nameEnd, m_nodes[node].tagEnd - nameEnd);
    }

    // One mark per node. It is open to the outside so that ReadPlainOrder can save the marks and
    // put them back.
    std::vector<char> m_taken;

private:
    // Offsets into m_text: the "<" and ">" of the start tag, the "<" of the end tag, and the place
    // just behind the end tag.
    struct Node {
        size_t open, tagEnd, close, end;
    };
    // What a name is told apart by before its letters are compared.
    static uint32_t KeyOf(std::string_view name) {
        return static_cast<uint32_t>(name.size()) | static_cast<uint32_t>(static_cast<unsigned char>(name[0])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(name[name.size() / 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(name.back())) << 24;
    }
    // Only ">" and a blank end a name that Build accepts. The others stop the scan so that Build
    // can refuse the tag. The table is indexed by unsigned char, which keeps bytes above 127 in
    // range.
    static constexpr std::array<bool, 256> kNameEnds = [] {
        std::array<bool, 256> ends{};
        for (unsigned char c : {'>', ' ', '<', '/', '\t', '\n', '\v', '\f', '\r'}) ends[c] = true;
        return ends;
    }();

    // A view of the caller's text, as are the entries of m_names; the index owns no characters.
    std::string_view m_text;
    std::vector<Node> m_nodes;
    std::vector<std::string_view> m_names;
    std::vector<uint32_t> m_keys;
    // The number of the last node inside each element, or its own number for a leaf.
    std::vector<int> m_last;
};

// The value of the attribute in a start tag's attribute text, as the blank
// separated pieces give it to FindNameValue with its quotes stripped: the last
// piece holding the name and a "=".
std::string AttributeValue(std::string_view text, std::string_view name) {
    // Overwritten by each fitting piece, so the last one wins; it stays empty when none fits.
    std::string_view value;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view entry = text.substr(start, end - start);
        const size_t equals = entry.find('=');
        if (!entry.empty() && equals != std::string_view::npos && entry.find(name) != std::string_view::npos) {
            value = entry.substr(equals + 1);
            const size_t first = value.find('"');
            const size_t second = first == std::string_view::npos ? first : value.find('"', first + 1);
            // For '"USD"' the quotes stand at 0 and 4, and the three characters between them are
            // kept. A value without two quotes stays as it is, and so does an empty pair of
            // quotes.
            if (second != std::string_view::npos && second > first + 1) value = value.substr(first + 1, second - first - 1);
        }
        start = end + 1;
    }
    return std::string(value);
}

// The same reads over the index.
struct CIndexFields {
    CXmlIndex* doc;
    CEbayTransport* api;
    int node;

    CIndexFields Child(std::string_view tag) { return {doc, api, doc->Take(node, tag)}; }
    bool Empty() const { return doc->IsEmpty(node); }
    std::string Text() const { return doc->Text(node); }
    std::string Value(std::string_view tag) {
        std::string value = doc->Text(doc->Take(node, tag));
        return value.find('&') == std::string::npos ? value : DecodeXmlText(value);
    }
    std::string Value(std::string_view tag, const char* attribute, std::string& attributeValue) {
        const int found = doc->Take(node, tag);
        // Attributes needs a real node, so a missing element is caught first and gives an empty
        // attribute value.
        attributeValue = found == -2 ? std::string() : DecodeXmlText(AttributeValue(doc->Attributes(found), attribute));
        return DecodeXmlText(doc->Text(found));
    }
    std::vector<CIndexFields> All(std::string_view tag) {
        std::vector<CIndexFields> found;
        for (int k : doc->All(node, tag)) found.push_back({doc, api, k});
        return found;
    }
};

template <class S>
CString TextOf(S& from, std::string_view tag) {
    return CString(from.Value(tag));
}
template <class S>
time_t TimeOf(S& from, std::string_view tag) {
    return CEbayApi::ParseEbayTime(TextOf(from, tag));
}
// The usual time read from the text itself, without a copy.
template <>
time_t TimeOf(CIndexFields& from, std::string_view tag) {
    const int found = from.doc->Take(from.node, tag);
    std::string_view piece;
    time_t usual;
    // Only an element with nothing taken from it and no entity can be parsed in place. An empty
    // one, such as "<PaidTime></PaidTime>", gives 0 at once.
    if (from.doc->Piece(found, piece) && piece.find('&') == std::string_view::npos) {
        if (piece.empty()) return 0;
        // On a time in any other form the general parser below takes over, with a copy of the same
        // text.
        if (ParseUsualEbayTime(piece, usual)) return usual;
    }
    std::string value = from.doc->Text(found);
    return CEbayApi::ParseEbayTime(CString(value.find('&') == std::string::npos ? value : DecodeXmlText(value)));
}
template <class S>
double NumberOf(S& from, std::string_view tag) {
    return AtofClassic(from.Value(tag).c_str());
}
template <class S>
int WholeOf(S& from, std::string_view tag) {
    // Reads the leading digits only: "12.7" gives 12, and empty text gives 0, so a missing element
    // cannot be told from a zero.
    return atoi(from.Value(tag).c_str());
}
template <class S>
short FlagOf(S& from, std::string_view tag) {
    return ParseEbayBool(TextOf(from, tag));
}

template <class S>
std::string NameValueText(S& xml) {
    // Each pair becomes "[name:value]" with no separator, for example "[Colour:Red][Size:L]". A
    // pair lacking either part is skipped, while an empty NameValueList ends the walk like the
    // absence of another one.
    std::string out;
    for (S pair = xml.Child("NameValueList"); !pair.Empty(); pair = xml.Child("NameValueList")) {
        const std::string name = pair.Value("Name"), value = pair.Value("Value");
        if (!name.empty() && !value.empty()) out += "[" + name + ":" + value + "]";
    }
    return out;
}

template <class S>
void ReadOrderFields(S& x, CEbayOrder& o) {
    auto text = [](S& from, std::string_view tag) { return TextOf(from, tag); };
    auto number = [](S& from, std::string_view tag) { return NumberOf(from, tag); };
    auto whole = [](S& from, std::string_view tag) { return WholeOf(from, tag); };
    auto flag = [](S& from, std::string_view tag) { return FlagOf(from, tag); };
    // The caller must have taken the transactions and addresses out already. Both an order and its
    // lines may hold ShippedTime or ExtendedOrderID, and an order without its own would otherwise
    // pick up a line's.
    o.m_sOrderID = text(x, "OrderID");
    o.m_sOrderStatus = text(x, "OrderStatus");
    o.m_dAdjustmentAmount = number(x, "AdjustmentAmount");
    std::string currency;
    o.m_dAmountPaid = AtofClassic(x.Value("AmountPaid", "currencyID", currency).c_str());
    o.m_sCurrency = currency.c_str();
    o.m_dAmountSaved = number(x, "AmountSaved");
    o.m_sBuyerUserID = text(x, "BuyerUserID");
    o.m_sBuyerCheckoutMessage = text(x, "BuyerCheckoutMessage");
    // A missing container leaves only its own fields empty.
    S checkout = x.Child("CheckoutStatus");
    if (!checkout.Empty()) {
        o.m_sPaymentStatus = text(checkout, "eBayPaymentStatus");
        o.m_sCheckoutStatus = text(checkout, "Status");
        o.m_tLastModifiedTime = TimeOf(checkout, "LastModifiedTime");
        o.m_sPaymentMethod = text(checkout, "PaymentMethod");
        o.m_bIntegratedMerchantCreditCard = flag(checkout, "IntegratedMerchantCreditCardEnabled");
    }
    o.m_tPaidTime = TimeOf(x, "PaidTime");
    o.m_sPaymentHoldStatus = text(x, "PaymentHoldStatus");
    o.m_tShippedTime = TimeOf(x, "ShippedTime");
    S service = x.Child("ShippingServiceSelected");
    const char* costElement = "ShippingServiceCost";
    // On a multi-leg shipment the seller only pays for the leg to the logistics provider, so that
    // leg replaces the selected service and its cost stands under another name. If the details
    // lack that leg, service becomes empty and neither field is set.
    if (x.Value("IsMultiLegShipping") == "true") {
        S multiLeg = x.Child("MultiLegShippingDetails");
        if (!multiLeg.Empty()) {
            service = multiLeg.Child("SellerShipmentToLogisticsProvider");
            costElement = "TotalShippingCost";
        }
    }
    if (!service.Empty()) {
        o.m_sShippingService = text(service, "ShippingService");
        o.m_dShippingServiceCost = number(service, costElement);
    }
    o.m_sExtendedOrderID = text(x, "ExtendedOrderID");
    S details = x.Child("ShippingDetails");
    if (!details.Empty()) {
        o.m_dCODCost = number(details, "CODCost");
        o.m_nSalesRecordNumber = whole(details, "SellingManagerSalesRecordNumber");
        o.m_bGetItFast = flag(details, "GetItFast");
        std::string insuranceCurrency;
        o.m_dInsuranceFee = AtofClassic(details.Value("InsuranceFee", "currencyID", insuranceCurrency).c_str());
        o.m_sInsuranceCurrency = insuranceCurrency.c_str();
        o.m_sInsuranceOption = text(details, "InsuranceOption");
        o.m_bInsuranceWanted = flag(details, "InsuranceWanted");
        o.m_dSalesTaxAmount = number(details, "SalesTaxAmount");
        o.m_fSalesTaxPercent = static_cast<float>(number(details, "SalesTaxPercent"));
        o.m_sSalesTaxState = text(details, "SalesTaxState");
        o.m_bShippingIncludedInTax = flag(details, "ShippingIncludedInTax");
        // Flags are kept as -1 for yes and 0 for no, as ParseEbayBool gives them. One option with
        // content is enough.
        o.m_bInternationalShipping = details.Child("InternationalShippingServiceOption").Empty() ? 0 : -1;
        // Looks for the option of the service selected above, so m_sShippingService must be set
        // before this. Taking each option out is what moves the loop on. A match does not end it,
        // so a later option of the same name overwrites the earlier values.
        for (S option = details.Child("ShippingServiceOptions"); !option.Empty();
             option = details.Child("ShippingServiceOptions")) {
            const std::string name = option.Value("ShippingService");
            if (name != o.m_sShippingService.str()) {
                // An unmatched option that held nothing else ends the walk.
                if (option.Text().find('<') == std::string::npos) break;
                continue;
            }
            o.m_nShippingServicePriority = whole(option, "ShippingServicePriority");
            o.m_bExpeditedService = flag(option, "ExpeditedService");
            o.m_nShippingTimeMin = whole(option, "ShippingTimeMin");
            o.m_nShippingTimeMax = whole(option, "ShippingTimeMax");
            o.m_dShippingInsuranceCost = number(option, "ShippingInsuranceCost");
            o.m_dShippingServiceAdditionalCost = number(option, "ShippingServiceAdditionalCost");
        }
    }
    o.m_sCreatingUserRole = text(x, "CreatingUserRole");
    o.m_tCreatedTime = TimeOf(x, "CreatedTime");
    // Several elements are joined, so "PayPal" and "VisaMC" become "PayPal, VisaMC". The text is
    // added to what the record already holds, which makes a second read into the same record
    // repeat it.
    for (std::string method = x.Value("PaymentMethods"); !method.empty(); method = x.Value("PaymentMethods"))
        o.m_sPaymentMethods += (o.m_sPaymentMethods.IsEmpty() ? "" : ", ") + CString(method);
    o.m_dSubtotal = number(x, "Subtotal");
    o.m_dTotal = number(x, "Total");
    S monetary = x.Child("MonetaryDetails");
    if (!monetary.Empty()) {
        // Has to come before the loop, which takes the Payment elements out and any ReferenceID
        // inside them too. It also relies on the payment method read from CheckoutStatus.
        if (o.m_sPaymentMethod == "PayPal") o.m_sPayPalReferenceID = text(monetary, "ReferenceID");
        for (S payment = monetary.Child("Payment"); !payment.Empty(); payment = monetary.Child("Payment")) {
            std::string type;
            // Read for the type attribute alone; the payee's own text is dropped.
            payment.Value("Payee", "type", type);
            // The share paid to eBay's partner is taken off the total: 120.00 with such a payment
            // of 20.00 leaves 100.00. Total must have been read by now, or its assignment would
            // undo this.
            if (type == "eBayPartner") o.m_dTotal -= number(payment, "PaymentAmount");
        }
    }
    o.m_sSellerUserID = text(x, "SellerUserID");
    o.m_sEbayPlus = text(x, "ContainseBayPlusTransaction") == "true" ? "Yes" : "No";
    o.m_sCancelStatus = text(x, "CancelStatus");
}

template <class S>
void ReadLineFields(S& x, CEbayTransaction& l, const CString& orderId, double& collectedTax, int customSkuToUse);

template <class S>
void ReadTransactionFields(S& array, std::vector<CEbayTransaction>& lines, const CString& orderId,
                           double& collectedTax, int customSkuToUse) {
    // The elements are collected up front, since reading a line takes fields only from that line's
    // own text.
    std::vector<S> elements = array.All("Transaction");
    lines.reserve(lines.size() + elements.size());
    for (S& x : elements) {
        // An empty Transaction ends the reading, and those behind it are not read.
        if (x.Empty()) break;
        CEbayTransaction& l = lines.emplace_back();
        // A line whose reading failed is not kept.
        try {
            ReadLineFields(x, l, orderId, collectedTax, customSkuToUse);
        } catch (...) {
            // The lines before this one stay in the list and the ones after it are not read, as
            // the exception goes on to the step that reports it.
            lines.pop_back();
            throw;
        }
    }
}

template <class S>
void ReadLineFields(S& x, CEbayTransaction& l, const CString& orderId, double& collectedTax, int customSkuToUse) {
    auto text = [](S& from, std::string_view tag) { return TextOf(from, tag); };
    auto number = [](S& from, std::string_view tag) { return NumberOf(from, tag); };
    {
        S buyer = x.Child("Buyer");
        // eBay may put the words "Invalid Request" in place of the buyer's details; the e-mail
        // then stays empty.
        if (!buyer.Empty() && buyer.Text() != "Invalid Request") l.m_sBuyerEmail = text(buyer, "Email");
        S item = x.Child("Item");
        if (!item.Empty()) {
            l.m_sItemID = text(item, "ItemID");
            l.m_sSite = text(item, "Site");
            l.m_sTitle = text(item, "Title");
            l.m_nConditionID = WholeOf(item, "ConditionID");
            l.m_sConditionDisplayName = text(item, "ConditionDisplayName");
            l.m_sSKU = text(item, "SKU");
        }
        S variation = x.Child("Variation");
        if (!variation.Empty()) {
            S specifics = variation.Child("VariationSpecifics");
            // The pairs of the specifics are preferred, and the title serves only when there are
            // none.
            if (specifics.Empty()) l.m_sVariation = text(variation, "VariationTitle");
            else l.m_sVariation = NameValueText(specifics).c_str();
            // The item's SKU is kept unless it is empty or customSkuToUse asks for the
            // variation's. With item "A1" and variation "A1-RED", 0 keeps "A1" and any other value
            // gives "A1-RED". An empty variation SKU or the word "null" never replaces it.
            if (l.m_sSKU.IsEmpty() || customSkuToUse != 0) {
                const std::string sku = variation.Value("SKU");
                if (!sku.empty() && sku != "null") l.m_sSKU = sku.c_str();
            }
        }
        S status = x.Child("Status");
        if (!status.Empty()) l.m_sPaymentHoldStatus = text(status, "PaymentHoldStatus");
        S discounts = x.Child("SellerDiscounts");
        if (!discounts.Empty()) {
            std::string currency;
            l.m_dOriginalItemPrice = AtofClassic(discounts.Value("OriginalItemPrice", "currencyID", currency).c_str());
            l.m_sOriginalItemCurrency = currency.c_str();
            l.m_dOriginalItemShippingCost = number(discounts, "OriginalItemShippingCost");
        }
        // From here the fields are searched in the whole line, so the containers above had to be
        // taken first to keep their contents out of these reads.
        l.m_sTransactionID = text(x, "TransactionID");
        l.m_nSalesRecordNumber = WholeOf(x, "SellingManagerSalesRecordNumber");
        l.m_sExtendedOrderID = text(x, "ExtendedOrderID");
        l.m_tCreatedDate = TimeOf(x, "CreatedDate");
        l.m_nQuantityPurchased = WholeOf(x, "QuantityPurchased");
        std::string currency;
        l.m_dTransactionPrice = AtofClassic(x.Value("TransactionPrice", "currencyID", currency).c_str());
        l.m_sCurrency = currency.c_str();
        l.m_sPlatform = text(x, "Platform");
        l.m_dActualShippingCost = number(x, "ActualShippingCost");
        l.m_dActualHandlingCost = number(x, "ActualHandlingCost");
        l.m_sOrderLineItemID = text(x, "OrderLineItemID");
        l.m_tShippedTime = TimeOf(x, "ShippedTime");
        // The lines carry the order's number, so the order's own fields have to be read before its
        // transactions.
        l.m_sOrderID = orderId;
        S tracking = x.Child("ShipmentTrackingDetails");
        if (!tracking.Empty()) {
            l.m_sShippingCarrierUsed = text(tracking, "ShippingCarrierUsed");
            l.m_sShipmentTrackingNumber = text(tracking, "ShipmentTrackingNumber");
        }
        if (x.Value("eBayCollectAndRemitTax") == "true") {
            l.m_sCollectAndRemit = "Yes";
            S taxes = x.Child("eBayCollectAndRemitTaxes");
            if (!taxes.Empty()) {
                l.m_sTotalTaxAmount = text(taxes, "TotalTaxAmount");
                std::string name;
                l.m_sTaxReference = taxes.Value("eBayReference", "name", name).c_str();
                l.m_sTaxReferenceName = name.c_str();
                // Adds up over the order's lines, while the amount also stays on the line as text.
                // Being the last step, it is never reached for a line that fails and is dropped.
                collectedTax += AtofClassic(l.m_sTotalTaxAmount);
            }
        }
    }
}

template <class S>
void ReadAddressFields(S& x, CEbayAddress& a, bool saleRecordMode) {
    auto text = [&](const char* tag) { return TextOf(x, tag); };
    a.m_sName = text("Name");
    a.m_sStreet1 = text("Street1");
    a.m_sStreet2 = text("Street2");
    // Without a second street line the address's ReferenceID takes its place. In saleRecordMode
    // this is left out, as are the country name, phone and address ID.
    if (!saleRecordMode && a.m_sStreet2.IsEmpty()) a.m_sStreet2 = text("ReferenceID");
    a.m_sCityName = text("CityName");
    a.m_sStateOrProvince = text("StateOrProvince");
    a.m_sCountry = text("Country");
    if (!saleRecordMode) {
        a.m_sCountryName = text("CountryName");
        a.m_sPhone = text("Phone");
        // The words sent in place of a withheld number must not be stored as a phone number.
        if (a.m_sPhone == "Invalid Request") a.m_sPhone.Empty();
    }
    a.m_sPostalCode = text("PostalCode");
    if (!saleRecordMode) a.m_sAddressID = text("AddressID");
}

}  // namespace

// Works on its own copy, so the caller's text keeps what is read here. A failure is reported and
// not passed on: the fields read before it stay filled, and the caller gets no sign of it.
void CEbayApi::ParseOrder(std::string x, CEbayOrder& o) {
    try {
        // Set before the reading starts, so that the code already names this step when an
        // exception is reported.
        g_nErrorCode = -14121;
        CTextFields fields{this, std::move(x)};
        ReadOrderFields(fields, o);
    } catch (...) {
        ReportCurrentException();
    }
}

// Appends to lines and adds to collectedTax without resetting either; both should come in fresh
// for a new order.
void CEbayApi::ParseTransactions(std::string array, std::vector<CEbayTransaction>& lines, const CString& orderId,
                                 double& collectedTax) {
    try {
        g_nErrorCode = -14122;
        CTextFields fields{this, std::move(array)};
        ReadTransactionFields(fields, lines, orderId, collectedTax, m_nCustomSkuToUse);
    } catch (...) {
        ReportCurrentException();
    }
}

void CEbayApi::ParseAddress(std::string x, CEbayAddress& a, bool saleRecordMode) {
    try {
        g_nErrorCode = -14123;
        CTextFields fields{this, std::move(x)};
        ReadAddressFields(fields, a, saleRecordMode);
    } catch (...) {
        ReportCurrentException();
    }
}

namespace {
// What failed in reading an order read beside others: its step's error code and
// the exception, reported once the page's orders are all read.
using CReadFailures = std::vector<std::pair<int32_t, std::exception_ptr>>;

// The one-pass read of an Order element; false (nothing read) when its text is
// not plain elements. A failed step is reported at once, or kept in failures.
bool ReadPlainOrder(std::string_view x, CEbayOrder& order, CEbayTransport* api, int customSkuToUse,
                    CReadFailures* failures) {
    // Each thread has its own index and reuses its memory from order to order. It still views the
    // last text after the return, so nothing may read it before the next Build.
    static thread_local CXmlIndex index;
    // Refused before order is touched, so the caller can start again with the erasing reads.
    if (!index.Build(x)) return false;
    // Runs one part of the reading so that its failure does not stop the parts after it. With
    // failures given, the global error code and the report are both left to FinishOrderReads.
    auto step = [&](int32_t code, auto&& read) {
        try {
            if (!failures) g_nErrorCode = code;
            read();
        } catch (...) {
            if (!failures) ReportCurrentException();
            else failures->emplace_back(code, std::current_exception());
        }
    };
    CIndexFields root{&index, api, -1};
    // These three come first so that their contents are hidden from the order's own reads below.
    CIndexFields transactions = root.Child("TransactionArray");
    CIndexFields shipping = root.Child("ShippingAddress");
    CIndexFields shipTo = root.Child("ShipToAddress");
    // The order's own fields are read from a copy: what they take stays for the pickup.
    const std::vector<char> taken = index.m_taken;
    step(-14121, [&] { ReadOrderFields(root, order); });
    // Must stand right here: earlier it would undo nothing, and after the next steps it would also
    // undo the marks made inside the transactions and addresses. It runs even when the step before
    // it failed, as step lets no exception out.
    index.m_taken = taken;
    step(-14122, [&] {
        ReadTransactionFields(transactions, order.m_lines, order.m_sOrderID, order.m_dCollectedTax, customSkuToUse);
    });
    step(-14123, [&] { ReadAddressFields(shipping, order.m_shippingAddress, false); });
    step(-14123, [&] { ReadAddressFields(shipTo, order.m_shipToAddress, false); });
    order.m_sShippingAddressID = order.m_shippingAddress.m_sAddressID;
    order.m_sShipToAddressID = order.m_shipToAddress.m_sAddressID;
    CIndexFields pickup = root.Child("PickupDetails");
    if (!pickup.Empty()) order.m_sPickupMethod = pickup.Value("PickupMethod").c_str();
    return true;
}
}  // namespace

void CEbayApi::ReadOrderElement(std::string& x, CEbayOrder& order, bool onePass) {
    // A refused text leaves both x and order as they were. After a one-pass read x still holds the
    // whole element, while the reads below cut four elements out of it, so callers cannot count on
    // either state.
    if (onePass && ReadPlainOrder(x, order, this, m_nCustomSkuToUse, nullptr)) return;
    std::string transactions = Element(x, "TransactionArray");
    std::string shipping = Element(x, "ShippingAddress");
    std::string shipTo = Element(x, "ShipToAddress");
    // Passed as a copy, because PickupDetails is still to be read from x afterwards.
    ParseOrder(x, order);
    ParseTransactions(std::move(transactions), order.m_lines, order.m_sOrderID, order.m_dCollectedTax);
    ParseAddress(std::move(shipping), order.m_shippingAddress, false);
    order.m_sShippingAddressID = order.m_shippingAddress.m_sAddressID;
    ParseAddress(std::move(shipTo), order.m_shipToAddress, false);
    order.m_sShipToAddressID = order.m_shipToAddress.m_sAddressID;
    std::string pickup = Element(x, "PickupDetails");
    if (!pickup.empty()) order.m_sPickupMethod = Value(pickup, "PickupMethod").c_str();
}

// texts and orders must both hold at least count entries, and texts[i] is read into orders[i].
void CEbayApi::ReadOrderElements(const std::vector<std::string_view>& texts, size_t count, CEbayOrder* orders) {
    CEbayOrderReads reads;
    ReadPlainOrders(texts, count, orders, reads);
    FinishOrderReads(texts, count, orders, reads);
}

void CEbayApi::ReadPlainOrders(const std::vector<std::string_view>& texts, size_t count, CEbayOrder* orders,
                               CEbayOrderReads& reads) {
    // A page of many orders is read in a few runs at once; each order's record is its own.
    const unsigned runs = count < 64 ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    // Both lists get their full size before any helper starts, so no run moves them while another
    // is writing its own entries.
    reads.plain.assign(count, 0);
    reads.failures.assign(count, CReadFailures());
    auto readRun = [&](unsigned run) {
        // Neighbouring runs share a bound, so each order falls into exactly one: 100 orders in 3
        // runs give 0 to 32, 33 to 65 and 66 to 99.
        for (size_t i = count * run / runs; i < count * (run + 1) / runs; ++i)
            reads.plain[i] = ReadPlainOrder(texts[i], orders[i], this, m_nCustomSkuToUse, &reads.failures[i]);
    };
    // A jthread joins when it is destroyed, so the function returns only after all runs are done.
    // The list is declared after what the runs refer to and so goes first.
    std::vector<std::jthread> helpers;
    for (unsigned run = 1; run < runs; ++run) helpers.emplace_back(readRun, run);
    // The calling thread does the first run itself; with a single run no helper is started.
    readRun(0);
}

// Must follow ReadPlainOrders with the same texts, count, orders and reads, once its runs have
// ended.
void CEbayApi::FinishOrderReads(const std::vector<std::string_view>& texts, size_t count, CEbayOrder* orders,
                                CEbayOrderReads& reads) {
    auto report = [&](size_t i) {
        for (auto& [code, failure] : reads.failures[i]) {
            g_nErrorCode = code;
            try {
                // Thrown again so that it is the current exception when ReportCurrentException
                // runs.
                std::rethrow_exception(failure);
            } catch (...) {
                ReportCurrentException();
            }
        }
    };
    // In the orders' order, as one read after another would: what failed is reported (a plain read
    // ends at its last step's code), and text other than plain elements is read here.
    for (size_t i = 0; i < count; ++i) {
        report(i);
        if (reads.plain[i]) {
            g_nErrorCode = -14123;
        } else {
            // The erasing reads need a string of their own to cut. One pass is switched off
            // because the index has already refused this text, and no failures were kept for it
            // since no step had run.
            std::string text(texts[i]);
            ReadOrderElement(text, orders[i], false);
        }
    }
}

// Fills only the fields that are empty, so a partly known address keeps its real parts. The
// ship-to address is not touched.
void CEbayApi::SetPendingAddress(CEbayOrder& order) {
    CEbayAddress& a = order.m_shippingAddress;
    const std::pair<CString*, const char*> fields[] = {{&a.m_sName, "Pending Name"},
                                                       {&a.m_sStreet1, "Pending Address Line 1"},
                                                       {&a.m_sStreet2, "Pending Address Line 2"},
                                                       {&a.m_sCityName, "Pending City"},
                                                       {&a.m_sPostalCode, "Pending Post Code"},
                                                       {&a.m_sStateOrProvince, "Pending County"},
                                                       {&a.m_sPhone, "Pending Telephone Number"},
                                                       {&a.m_sCountry, "Pending Country"}};
    for (const auto& [field, text] : fields)
        if (field->IsEmpty()) *field = text;
}

// Takes the text by value, since reading the pairs erases them from it.
std::string CEbayApi::NameValueListText(std::string xml) {
    CTextFields fields{this, std::move(xml)};
    return NameValueText(fields);
}
