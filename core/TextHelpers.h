// Text, list and number helpers used all over the program: packed "[..]" lists,
// comma lists, quoting, HTML encoding and decoding, numeric tests and rounding,
// currency codes, and small text services (safe file names, XML escaping).
#pragma once

#include <string>
#include <string_view>

#include "platform/Collections.h"

// Currency table shared by the price and money helpers: code n stands at
// position 3n of the code text, its symbol at index n.
extern const char* const g_szCurrencyCodes;  // "GBPUSDEURCADCDNAUDZARNZDJPYSEKPLNMXN"
constexpr int kCurrencyCount = 12;
extern const char* const g_aCurrencySymbols[kCurrencyCount];

// Packed lists. The position starts at -2 ("from the start"), is -1 after the
// last field and otherwise the position of the closing delimiter just read.
CString GetNextDelimited(const CString& text, int& position, const char* opening = "[", const char* closing = "]");
int CountBracketedFields(const CString& text);
// Reads the field whose "[" stands at position; returns the position after its
// "]", or -1 (also when that "]" ends the text).
int GetBracketedText(const CString& text, int position, CString& field);
// Content of the next bracketed group, inner brackets included; the position
// ends just after the matching "]".
CString GetNestedBracketedText(const CString& text, int& position);
// Takes a leading "[...]" off the text (leading blanks dropped first) and returns what stood inside; without
// one, empty, the text only trimmed on the left.
CString SplitBracketPrefix(CString& text);
CString EncloseText(const CString& text, const char* delimiter);
CString EncloseNumber(long number, const char* delimiter);
CString AppendNumber(const CString& text, long number);
CString AppendNumberToKey(const CString& text, int number);

// Comma lists: items joined by "," without spaces or quoting.
CString AppendToCommaList(const CString& list, const CString& item);
CString JoinWithComma(const CString& list, const CString& item);
// The list without every item equal to one of the items to remove.
CString RemoveListItems(const CString& list, const CString& itemsToRemove);
void AddNonEmptyString(CStringArray& strings, const CString& text);

// Quoting and cleaning.
CString StripQuotes(const CString& text);
CString RemoveSpaces(const CString& text);
void RemoveLineBreaks(CString& text);
// Drops the first character unless it is a digit or ".".
CString DropLeadingSymbol(const CString& text);

// HTML output: characters outside the plain set (and the extra characters)
// become entities; with a maximum length the result stays shorter than it.
void EncodeHtmlText(CString& text, int maxLength = -1, const char* extraAllowed = "");
// Typographic characters replaced by plain ones, control characters dropped.
CString CleanTextChars(const CString& text);
// Shop HTML to plain text: entities decoded, tags and scripts removed.
CString DecodeHtmlEntities(const CString& text, bool removeLineBreaks);
// Text inside is UTF-8; both turn Windows-1252 input that is not UTF-8 into UTF-8.
CString Utf8ToAnsi(const CString& text);
CString AnsiToUtf8(const CString& text);

// Numbers and money.
bool IsNumericText(const char* text, bool minusAllowed = false);
double RoundedAtof(const char* text);
void RoundNumberText(CString& text, int decimalPlaces);
double SnapToVatRate(double percentage);
CString GetCurrencyCodeOfPrice(const CString& price);
// "AM", "MID" or "PM"; or the date "%04d-%02d-%02d"; or date and time joined by "-".
CString GetTimeText(bool dateOnly, bool partOfDay);
// "AM" before 11, "MID" at 11 and 12, "PM" from 13.
CString PartOfDayText(int hour);

// Small text services.
CString MakeSafeFileName(CString text);
CString EscapeXml(const CString& text);
// &, <, >, " and ' as entities, nothing else changed: fit for an element or a
// quoted attribute.
std::string EscapeXmlEntities(const std::string& text);
// Where needle first occurs in text from start, as std::string::find gives it
// (faster where the needle's first letter is common, as "<" is in XML).
size_t FindText(std::string_view text, std::string_view needle, size_t start = 0);

// An XML element's "<tag" and "</tag>", on the stack for the usual short names.
class CTagMarks {
public:
    explicit CTagMarks(std::string_view tag) {
        const size_t need = 2 * tag.size() + 4;
        char* at = m_buffer;
        if (need > sizeof m_buffer) {
            m_heap.resize(need);
            at = m_heap.data();
        }
        at[0] = '<';
        tag.copy(at + 1, tag.size());
        opening = std::string_view(at, tag.size() + 1);
        at += tag.size() + 1;
        at[0] = '<';
        at[1] = '/';
        tag.copy(at + 2, tag.size());
        at[tag.size() + 2] = '>';
        closing = std::string_view(at, tag.size() + 3);
    }
    CTagMarks(const CTagMarks&) = delete;
    CTagMarks& operator=(const CTagMarks&) = delete;

    std::string_view opening, closing;

private:
    char m_buffer[128];
    std::string m_heap;
};
int CountCommaItems(const CString& text);
long ParseSellerDeckVersion(CString version);
