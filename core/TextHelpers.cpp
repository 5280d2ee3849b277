// Text, list and number helpers used all over the program: packed "[..]" lists,
// comma lists, quoting, HTML encoding and decoding, numeric tests and rounding,
// currency codes, and small text services (safe file names, XML escaping).
#include "core/TextHelpers.h"

#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ClassicNumbers.h"
#include "platform/Time.h"
#include "platform/Utf8.h"

// Cuts up and rebuilds packed lists, converts text to and from HTML and XML forms, and reads
// numbers, prices and times. Nothing is kept between calls: the list scanners carry their place in
// a position that the caller hands back for the next step. Functions that step by character first
// pass the text through AsUtf8, while searches for ASCII characters work on plain bytes. HTML
// encoding cleans the characters before it encodes them; decoding resolves entities first and
// strips tags afterwards. Rounding builds on a slightly nudged parse, and the two currency tables
// are read together by index.
const char* const g_szCurrencyCodes = "GBPUSDEURCADCDNAUDZARNZDJPYSEKPLNMXN";
// Entry n belongs to the three letters at offset 3 * n of the code string, so both tables must
// keep the same order and length. "R" is entry 6, and offset 18 holds "ZAR". "$" stands here
// several times; a search from the front stops at the first, USD.
const char* const g_aCurrencySymbols[kCurrencyCount] = {"\xC2\xA3", "$", "\xE2\x82\xAC", "$", "$", "$",
                                                        "R",        "$", "\xC2\xA5",     "k", "Z", "$"};

namespace {
// Text as valid UTF-8 (Windows-1252 decoded when it is not).
std::string AsUtf8(const CString& text) { return DecodeAnsiText(text.str()); }

std::string CodePointText(uint32_t cp) {
    std::string s;
    Utf8Append(s, cp);
    return s;
}
}  // namespace

// Position is the scan state: -2 starts at the beginning, -1 means finished, anything else is
// where the last field closed. An empty result alone doesn't mean the end, since "[]" also gives
// one; position tells the two apart.
CString GetNextDelimited(const CString& text, int& position, const char* opening, const char* closing) {
    if (position == -1) return CString();
    int start = text.Find(opening, position == -2 ? 0 : position);
    if (start < 0) {
        position = -1;
        return CString();
    }
    // The opening delimiter counts as one character (a whole one in UTF-8).
    int openLength = static_cast<int>(Utf8SequenceLength(text.str(), static_cast<size_t>(start)));
    // With equal delimiters the search for the closing one must start behind the opening one, or
    // it would find the opening one again.
    bool same = std::string_view(opening) == std::string_view(closing);
    int end = text.Find(closing, same ? start + openLength : start);
    if (end < 0) {
        position = -1;
        return CString();
    }
    // Position stays on the closing delimiter instead of behind it, so with equal delimiters it
    // also opens the next field: "|a|b|" gives "a" with position 2, then "b" with position 4.
    position = end;
    return text.Mid(start + openLength, end - start - openLength);
}

// Text without any "[" counts as one plain field. Otherwise the count stops at the first empty
// field, so "[a][][b]" gives 1.
int CountBracketedFields(const CString& text) {
    if (text.IsEmpty()) return 0;
    if (text.Find('[') < 0) return 1;
    int count = 0, position = -2;
    while (!GetNextDelimited(text, position, "[", "]").IsEmpty()) ++count;
    return count;
}

// Expects position on a "[", which is skipped without being checked. The last field comes back
// together with -1, so callers must use the field before they test the result: "[a][b]" gives "a"
// and 3, then "b" and -1. A missing "]" also gives -1, with the field empty.
int GetBracketedText(const CString& text, int position, CString& field) {
    field.Empty();
    if (position == -1) return -1;
    int end = text.Find(']', position);
    if (end < 0) return -1;
    field = text.Mid(position + 1, end - position - 1);
    if (end == text.GetLength() - 1) return -1;
    return end + 1;
}

// Changes the caller's text: leading white space goes even when no prefix is found, and a prefix
// is cut off with its brackets. "[GB] name" returns "GB" and leaves " name", with its space.
CString SplitBracketPrefix(CString& text) {
    text.TrimLeft();
    const int close = text.Find(']');
    if (text.Left(1) != "[" || close < 0) return "";
    const CString inside = text.Mid(1, close - 1);
    text = text.Mid(close + 1);
    return inside;
}

// Inner brackets stay in the result; just the outer pair is taken off. "[a[b]c]d" gives "a[b]c"
// and moves position to 7, the "d". A negative position starts at the beginning. Without a "[" the
// result is empty and position goes to the end of the text.
CString GetNestedBracketedText(const CString& text, int& position) {
    int n = text.GetLength();
    int i = position < 0 ? 0 : position;
    while (i < n && text[i] != '[') ++i;
    CString out;
    if (i >= n) {
        position = n;
        return out;
    }
    // The outer "[" is already counted here. Depth falls at each "]", and the one that brings it
    // to 0 returns before it could be added to the result.
    int depth = 1;
    for (++i; i < n; ++i) {
        char ch = text[i];
        if (ch == '[') ++depth;
        else if (ch == ']' && --depth == 0) {
            position = i + 1;
            return out;
        }
        out += ch;
    }
    // The outer bracket was never closed: everything after it is returned, and position at the end
    // stops further scanning.
    position = n;
    return out;
}

CString EncloseText(const CString& text, const char* delimiter) {
    CString s;
    s.Format("%s%s%s", delimiter, text, delimiter);
    return s;
}

CString EncloseNumber(long number, const char* delimiter) {
    CString s;
    s.Format("%s%ld%s", delimiter, number, delimiter);
    return s;
}

CString AppendNumber(const CString& text, long number) {
    CString s;
    s.Format("%s%ld", text, number);
    return s;
}

CString AppendNumberToKey(const CString& text, int number) {
    CString s;
    s.Format("%s%d", text, number);
    return s;
}

// An empty item leaves the list as it is, so no stray comma appears. Duplicates are not looked
// for: "a" added to "a" gives "a,a".
CString AppendToCommaList(const CString& list, const CString& item) {
    if (item.IsEmpty()) return list;
    if (list.IsEmpty()) return item;
    return list + "," + item;
}

CString JoinWithComma(const CString& list, const CString& item) { return AppendToCommaList(list, item); }

// Items are compared whole, with case and spaces counting, and each occurrence of a match goes:
// "a,b,a,c" without "a" gives "b,c".
CString RemoveListItems(const CString& list, const CString& itemsToRemove) {
    CStringArray remove;
    int start = 0;
    const std::string& r = itemsToRemove.str();
    while (start <= static_cast<int>(r.size())) {
        size_t comma = r.find(',', static_cast<size_t>(start));
        size_t end = comma == std::string::npos ? r.size() : comma;
        // Empty entries are not collected for removal, so empty items of the list survive whatever
        // is passed here.
        if (end > static_cast<size_t>(start)) remove.Add(CString(r.substr(static_cast<size_t>(start), end - start)));
        if (comma == std::string::npos) break;
        start = static_cast<int>(comma) + 1;
    }
    std::string out;
    const std::string& l = list.str();
    size_t pos = 0;
    bool first = true;
    while (true) {
        size_t comma = l.find(',', pos);
        std::string item = l.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        bool drop = false;
        for (const CString& x : remove)
            if (x.str() == item) drop = true;
        if (!drop) {
            // The flag can't be replaced by a test for empty output: in ",b" the first kept item
            // is empty, and its comma would be lost.
            if (!first) out += ',';
            out += item;
            first = false;
        }
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return out;
}

void AddNonEmptyString(CStringArray& strings, const CString& text) {
    if (!text.IsEmpty()) strings.Add(text);
}

// Takes off one pair, and only when both ends have a quote; quotes inside stay. A lone quote is
// both first and last character and gives empty text.
CString StripQuotes(const CString& text) {
    int n = text.GetLength();
    if (n >= 1 && text[0] == '"' && text[n - 1] == '"') return n == 1 ? CString() : text.Mid(1, n - 2);
    return text;
}

CString RemoveSpaces(const CString& text) {
    CString s(text);
    s.Remove(' ');
    return s;
}

void RemoveLineBreaks(CString& text) {
    text.Remove('\r');
    text.Remove('\n');
}

// Text that starts with a digit or "." comes back untouched. Otherwise exactly one character goes,
// whatever it is: "£12" gives "12", and "-5" gives "5".
CString DropLeadingSymbol(const CString& text) {
    if (text.IsEmpty()) return text;
    char first = text[0];
    if ((first >= '0' && first <= '9') || first == '.') return text;
    std::string s = AsUtf8(text);
    // The sequence length matters because "£" takes two bytes in UTF-8; dropping one byte would
    // leave a broken character.
    return CString(s.substr(Utf8SequenceLength(s, 0)));
}

// Swaps typographic signs and some accented letters for ASCII spellings, so the result can be
// longer than the input: "5°" becomes "5 degrees". It is not pure ASCII, as characters without a
// replacement, such as "£", are kept.
CString CleanTextChars(const CString& text) {
    std::string s = AsUtf8(text);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = Utf8Next(s, i);
        // Tab, line ends and 0x20 to 0x7F pass through unchanged, so the cases below see just the
        // other control characters and everything beyond ASCII.
        if (cp == '\t' || cp == '\n' || cp == '\r' || (cp >= 0x20 && cp <= 0x7F)) {
            out += static_cast<char>(cp);
            continue;
        }
        switch (cp) {
        case 0x1A:
        case 0x1D:
        case 0x1E:
        case 0xA0: out += ' '; break;
        case 0x201E:
        case 0x2018:
        case 0x2019:
        case 0x201C: out += '\''; break;
        case 0x2026: out += "..."; break;
        case 0x201D: out += "\"\""; break;
        case 0x2022: out += '.'; break;
        case 0x2013:
        case 0x2014:
        case 0xB7: out += '-'; break;
        case 0x2122: out += "(TM)"; break;
        case 0xA9: out += "(c)"; break;
        case 0xAE: out += "(R)"; break;
        case 0xB0: out += " degrees"; break;
        case 0xB1: out += "+-"; break;
        case 0xB2: out += " squared"; break;
        case 0xB5: out += " mew"; break;
        case 0xBC: out += "1/4"; break;
        case 0xBD: out += "1/2"; break;
        case 0xBE: out += "3/4"; break;
        case 0xDF: out += 'B'; break;
        case 0xE1:
        case 0xE4: out += 'a'; break;
        case 0xE9: out += 'e'; break;
        case 0xF1: out += 'n'; break;
        case 0xF3: out += 'o'; break;
        case 0xFA:
        case 0xFC: out += 'u'; break;
        default:
            // Other control characters are dropped; every other character stays.
            if (cp >= 0x80) Utf8Append(out, cp);
            break;
        }
    }
    return out;
}

// Not to be applied twice: the "&" of an existing entity is encoded again, so "&amp;" becomes
// "&amp;amp;". Characters outside the plain set turn into numbers, "<" into "&#60;" and "£" into
// "&#163;", unless extraAllowed lists them.
void EncodeHtmlText(CString& text, int maxLength, const char* extraAllowed) {
    static const std::string_view plain =
        " 0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ*+=-/_:.,()\\!$%#;";
    // Brought to UTF-8 like the text, since the loop looks for each character's bytes in it.
    std::string extra = DecodeAnsiText(extraAllowed ? extraAllowed : "");
    std::string s = CleanTextChars(text).str();
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t begin = i;
        uint32_t cp = Utf8Next(s, i);
        std::string piece(s, begin, i - begin);
        bool allowed = (cp < 0x80 && plain.find(static_cast<char>(cp)) != std::string_view::npos) ||
                       (!piece.empty() && extra.find(piece) != std::string::npos);
        if (!allowed) {
            if (cp == '&') piece = "&amp;";
            else if (cp == '>') piece = "&gt;";
            else piece = "&#" + std::to_string(cp) + ";";
        }
        // Limits the encoded length in bytes, which stays below maxLength: 10 allows at most 9.
        // The test comes before the append, so an entity is left out whole rather than cut, and
        // the output ends there even if a later, shorter piece would fit. -1 means no limit.
        if (maxLength != -1 && static_cast<int>(out.size() + piece.size()) >= maxLength) break;
        out += piece;
    }
    text = out;
}

namespace {
// One replacement: name is the full spelling, with its "&", and text is the UTF-8 put in its
// place. Where one name begins another, the longer must come first: if "&laquo" stood before
// "&laquo;", the semicolon would stay in the text.
struct Entity {
    const char* name;
    const char* text;
};
// In the order they are tried at each "&".
const Entity kEntities[] = {
    {"&ndash;", "-"},       {"&mdash;", "\u2014"},  {"&iexcl;", "\u00A1"},  {"&iquest;", "\u00BF"},
    {"&quot;", "\""},       {"&ldquo;", "\u201C"},  {"&rdquo;", "\u201D"},  {"&#39;", "'"},
    {"&lsquo;", "\u2018"},  {"&rsquo;", "\u2019"},  {"&laquo;", "\u00AB"},  {"&laquo", "\u00AB"},
    {"&raquo;", "\u00BB"},  {"&nbsp;", " "},        {"&amp;", "&"},         {"&cent;", "\u00A2"},
    {"&copy;", "\u00A9"},   {"&divide;", "\u00F7"}, {"&gt;", ">"},          {"&lt;", "<"},
    {"&micro;", "\u00B5"},  {"&middot;", "\u00B7"}, {"&para;", "\u00B6"},   {"&plusmn;", "\u00B1"},
    {"&euro;", "\u20AC"},   {"&pound;", "\u00A3"},  {"&reg;", "\u00AE"},    {"&sect;", "\u00A7"},
    {"&trade;", "\u2122"},  {"&yen;", "\u00A5"},    {"&deg;", "\u00B0"},    {"&aacute;", "\u00E1"},
    {"&Aacute;", "\u00C1"}, {"&agrave;", "\u00E0"}, {"&Agrave;", "\u00C0"}, {"&acirc;", "\u00E2"},
    {"&Acirc;", "\u00C2"},  {"&aring;", "\u00E5"},  {"&Aring;", "\u00C5"},  {"&atilde;", "\u00E3"},
    {"&Atilde;", "\u00C3"}, {"&auml;", "\u00E4"},   {"&Auml;", "\u00C4"},   {"&aelig;", "\u00E6"},
    {"&AElig;", "\u00C6"},  {"&ccedil;", "\u00E7"}, {"&Ccedil;", "\u00C7"}, {"&eacute;", "\u00E9"},
    {"&Eacute;", "\u00C9"}, {"&egrave;", "\u00E8"}, {"&Egrave;", "\u00C8"}, {"&ecirc;", "\u00EA"},
    {"&Ecirc;", "\u00CA"},  {"&euml;", "\u00EB"},   {"&Euml;", "\u00CB"},   {"&iacute;", "\u00ED"},
    {"&Iacute;", "\u00CD"}, {"&igrave;", "\u00EC"}, {"&Igrave;", "\u00CC"}, {"&icirc;", "\u00EE"},
    {"&Icirc;", "\u00CE"},  {"&iuml;", "\u00EF"},   {"&Iuml;", "\u00CF"},   {"&ntilde;", "\u00F1"},
    {"&Ntilde;", "\u00D1"}, {"&oacute;", "\u00F3"}, {"&Oacute;", "\u00D3"}, {"&ograve;", "\u00F2"},
    {"&Ograve;", "\u00D2"}, {"&ocirc;", "\u00F4"},  {"&Ocirc;", "\u00D4"},  {"&oslash;", "\u00F8"},
    {"&Oslash;", "\u00D8"}, {"&otilde;", "\u00F5"}, {"&Otilde;", "\u00D5"}, {"&ouml;", "\u00F6"},
    {"&Ouml;", "\u00D6"},   {"&szlig;", "\u00DF"},  {"&uacute;", "\u00FA"}, {"&Uacute;", "\u00DA"},
    {"&ugrave;", "\u00F9"}, {"&Ugrave;", "\u00D9"}, {"&ucirc;", "\u00FB"},  {"&Ucirc;", "\u00DB"},
    {"&uuml;", "\u00FC"},   {"&Uuml;", "\u00DC"},   {"&#180;", "\u00B4"},   {"&#96;", "`"},
    {"&apos;", "'"},
};

// Every entity of the table decoded in one pass, so decoded text is never decoded again.
std::string DecodeEntitiesOnce(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '&') {
            bool matched = false;
            for (const Entity& e : kEntities) {
                std::string_view name(e.name);
                // Compares bytes with case, which keeps "&Aacute;" and "&aacute;" apart. Near the
                // end of the text compare takes just what is left, so a cut-off name simply
                // doesn't match.
                if (s.compare(i, name.size(), name) == 0) {
                    out += e.text;
                    // Reading goes on behind the name in the input, so "&amp;lt;" yields "&lt;"
                    // and stays that way.
                    i += name.size();
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
        }
        // An "&" that begins no known name is copied like any other character.
        out += s[i++];
    }
    return out;
}
}  // namespace

// Returns the readable text of an HTML fragment, without tags and script contents, trimmed at both
// ends. With removeLineBreaks, lines are joined with no space between them.
CString DecodeHtmlEntities(const CString& text, bool removeLineBreaks) {
    CString s(AsUtf8(text));
    s.Trim();
    if (removeLineBreaks) RemoveLineBreaks(s);
    // Decoding comes before the tag scan, so escaped markup is removed too: "&lt;b&gt;x" first
    // becomes "<b>x" and ends as "x".
    std::string in = s.Find('&') >= 0 ? DecodeEntitiesOnce(s.str()) : s.str();

    std::string out, tag, scriptWord;
    bool inTag = false, inScript = false;
    for (char ch : in) {
        // Each "<" starts a new tag, and text behind it is held back until a ">". With none to
        // follow it is dropped: "a < b" gives "a". A ">" outside a tag is ordinary text.
        if (ch == '<') {
            inTag = true;
            tag.clear();
        } else if (ch == '>' && inTag) {
            inTag = false;
            // Within a script, text is dropped but tags are still gathered, because the closing
            // tag has to be recognised: "<script>x</script>y" leaves "y".
            if (!inScript) {
                if (tag.find("java") != std::string::npos) scriptWord = "java", inScript = true;
                else if (tag.find("script") != std::string::npos) scriptWord = "script", inScript = true;
            } else if (tag.find("/" + scriptWord) != std::string::npos) {
                inScript = false;
            }
        } else if (inTag) {
            tag += ch;
        } else if (!inScript) {
            out += ch;
        }
    }
    CString result(out);
    // A second trim is needed because removed tags and decoded "&nbsp;" can leave spaces at the
    // ends.
    result.Trim();
    return result;
}

// This and AnsiToUtf8 do the same: both return valid UTF-8 whichever encoding comes in, so neither
// yields Windows-1252 bytes.
CString Utf8ToAnsi(const CString& text) { return CString(AsUtf8(text)); }
CString AnsiToUtf8(const CString& text) { return CString(AsUtf8(text)); }

// Tests characters, not the form of a number: "1.2.3" passes, and so does "5-3" when minus is
// allowed. Empty text passes as well, null doesn't. A plus sign, a space or an exponent fails.
bool IsNumericText(const char* text, bool minusAllowed) {
    if (!text) return false;
    for (const char* p = text; *p; ++p) {
        if ((*p >= '0' && *p <= '9') || *p == '.') continue;
        if (minusAllowed && *p == '-') continue;
        return false;
    }
    return true;
}

// Moves the value away from zero by a millionth, so that a half stored slightly too low, such as
// 1.005, still rounds up later. Zero becomes 0.000001, so the result must not be compared with 0.
double RoundedAtof(const char* text) {
    double value = AtofClassic(text);
    return value >= 0 ? value + 0.000001 : value - 0.000001;
}

// Rounds halves away from zero and rewrites the text in place. "1.005" with 2 places is read as
// 1.005001, times 100 is 100.5001, plus 0.5 and floored is 101, written as "1.01". Zero or
// negative places give a whole number.
void RoundNumberText(CString& text, int decimalPlaces) {
    double value = RoundedAtof(text);
    double factor = decimalPlaces > 0 ? std::pow(10.0, decimalPlaces) : 1.0;
    double product = value * factor;
    double rounded = product > 0 ? std::floor(product + 0.5) : std::ceil(product - 0.5);
    CString format;
    // Builds the format for the next step; 2 places make "%.2f".
    format.Format("%%.%df", decimalPlaces > 0 ? decimalPlaces : 0);
    text = FormatClassic(format, rounded / factor);
}

// Maps a calculated percentage to a fixed rate by bands, each including its lower limit: 8.9 gives
// 5, 9 gives 15, and 18.5 or more gives 20. Values from 1 up to 2 also give 20, so the order of
// the tests matters.
double SnapToVatRate(double percentage) {
    // NaN needs its own test: it fails every "<" below and would end up as 20.
    if (std::isnan(percentage) || percentage < 1) return 0;
    if (percentage < 2) return 20;
    if (percentage < 9) return 5;
    if (percentage < 16) return 15;
    if (percentage < 18.5) return 17.5;
    return 20;
}

// Looks at the first character after leading white space and nothing else. "$5" gives USD, "kr 5"
// gives SEK through its "k", and "12.50" gives GBP, as does anything unknown or empty.
CString GetCurrencyCodeOfPrice(const CString& price) {
    CString s(AsUtf8(price));
    s.TrimLeft();
    if (s.IsEmpty()) return "GBP";
    size_t i = 0;
    std::string first = CodePointText(Utf8Next(s.str(), i));
    for (int n = 0; n < kCurrencyCount; ++n)
        if (first == g_aCurrencySymbols[n]) return CString(g_szCurrencyCodes + 3 * n, 3);
    return "GBP";
}

// Hours 11 and 12 are "MID"; earlier ones are "AM", later ones "PM".
CString PartOfDayText(int hour) { return hour < 11 ? "AM" : hour <= 12 ? "MID" : "PM"; }

// partOfDay wins when both flags are set. The numeric forms run from year down to second with
// leading zeros, so they sort in time order as plain text.
CString GetTimeText(bool dateOnly, bool partOfDay) {
    CTime now = CTime::GetCurrentTime();
    CString s;
    if (partOfDay) return PartOfDayText(now.GetHour());
    if (dateOnly) s.Format("%04d-%02d-%02d", now.GetYear(), now.GetMonth(), now.GetDay());
    else
        s.Format("%04d-%02d-%02d-%02d-%02d-%02d", now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(),
                 now.GetMinute(), now.GetSecond());
    return s;
}

// Dots are replaced too, so an extension has to be added afterwards: "a/b.csv" becomes "a_b_csv".
// Bytes of non-ASCII characters are not in the list and pass unchanged.
CString MakeSafeFileName(CString text) {
    static const std::string_view forbidden = "\\*/%:|<>.?\" ";
    bool onlyUnderscores = true;
    for (char& ch : text.str()) {
        if (forbidden.find(ch) != std::string_view::npos) ch = '_';
        if (ch != '_') onlyUnderscores = false;
    }
    // Empty text and text left with nothing but underscores take the current time in seconds as
    // their name, so two such calls within one second give the same name.
    if (onlyUnderscores) text.Format("%ld", static_cast<long>(CTime::GetCurrentTime().GetTime()));
    return text;
}

std::string EscapeXmlEntities(const std::string& text) {
    // Text with nothing to escape is returned without going through the loop.
    if (text.find_first_of("&<>\"'") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// Unlike EscapeXmlEntities, this brings the text to UTF-8 first, turns the right curly quote into
// "&quot;" and writes "£" as a number. Both escape an existing "&" again, so text must pass
// through just once.
CString EscapeXml(const CString& text) {
    std::string s = AsUtf8(text);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t begin = i;
        uint32_t cp = Utf8Next(s, i);
        switch (cp) {
        case '"':
        case 0x201D: out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case 0xA3: out += "&#163;"; break;
        default: out.append(s, begin, i - begin); break;
        }
    }
    return out;
}

// Counts commas plus one, so empty items count and empty text gives 1: "a,,b" gives 3.
int CountCommaItems(const CString& text) {
    int n = 1;
    for (char ch : text.str())
        if (ch == ',') ++n;
    return n;
}

long ParseSellerDeckVersion(CString version) {
    // Needs its own test, as atol would stop at the space and give 7.
    if (version == "7 MU") return 75;
    long number = std::atol(version);
    // Year names become short numbers, 2014 giving 14, with 2013 as the exception that gives 12.
    // Numbers up to 2000 are returned as they are.
    if (number > 2000) return number == 2013 ? 12 : number - 2000;
    return number;
}

// Returns an offset from the beginning of text, not from start, or npos. An empty needle is found
// at start itself, even at the very end of the text.
size_t FindText(std::string_view text, std::string_view needle, size_t start) {
    if (start > text.size()) return std::string::npos;
    const size_t n = needle.size();
    if (n == 0) return start;
    const char* s = text.data() + start;
    const size_t length = text.size() - start;
    if (length < n) return std::string::npos;
#ifdef __SSE2__
    // Sixteen places at once: those where the needle's first, second and last
    // letters stand are compared in full (the texts searched are short, where
    // memmem's set-up costs more than its search; in XML the first letter is
    // mostly "<", so the second one passes over most tags).
    if (n >= 3) {
        const __m128i first = _mm_set1_epi8(needle[0]);
        const __m128i second = _mm_set1_epi8(needle[1]);
        const __m128i last = _mm_set1_epi8(needle[n - 1]);
        size_t i = 0;
        // The furthest load begins n - 1 bytes on and takes 16, so this bound keeps all loads
        // inside the text. With n = 5 and length 40, blocks start at 0 and 16 and cover places 0
        // to 31.
        for (; i + n - 1 + 16 <= length; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + n - 1));
            unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
                _mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, second)), _mm_cmpeq_epi8(c, last))));
            // Bit k stands for place i + k. Taking the lowest set bit first gives the earliest
            // match, and clearing it moves on to the next candidate.
            while (mask != 0) {
                const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
                // First, second and last letters have already matched, so just the n - 3 between
                // them are compared. For a needle of three letters that is zero bytes, which
                // counts as equal.
                if (std::memcmp(s + i + bit + 2, needle.data() + 2, n - 3) == 0) return start + i + bit;
                mask &= mask - 1;
            }
        }
        // Handles the places left over when a full block no longer fits, going on from where the
        // blocks stopped: 32 to 35 in the example of n = 5 and length 40.
        for (; i + n <= length; ++i)
            if (s[i] == needle[0] && std::memcmp(s + i + 1, needle.data() + 1, n - 1) == 0) return start + i;
        return std::string::npos;
    }
    // First and last letter are the whole needle here, so the memcmp in the block loop has zero
    // bytes to compare and the first set bit is a match.
    if (n == 2) {
        const __m128i first = _mm_set1_epi8(needle[0]);
        const __m128i last = _mm_set1_epi8(needle[n - 1]);
        size_t i = 0;
        for (; i + n - 1 + 16 <= length; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + n - 1));
            unsigned mask = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
            while (mask != 0) {
                const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
                if (std::memcmp(s + i + bit + 1, needle.data() + 1, n - 2) == 0) return start + i + bit;
                mask &= mask - 1;
            }
        }
        for (; i + n <= length; ++i)
            if (s[i] == needle[0] && std::memcmp(s + i + 1, needle.data() + 1, n - 1) == 0) return start + i;
        return std::string::npos;
    }
#endif
    // Takes one-letter needles, and needles of every length where SSE2 is not available.
    // Subtracting text.data() makes the offset count from the beginning of the text, as in the
    // branches above.
    const void* hit = memmem(s, length, needle.data(), n);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : std::string::npos;
}
