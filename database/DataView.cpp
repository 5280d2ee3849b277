// CDataView's expression language: bracketed one-character operators written
// inline in view cells and template texts, worked from left to right; and the
// connection's construction.
#include "database/DataView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/ErrorReport.h"
#include "core/TextHelpers.h"
#include "database/CountryTable.h"
#include "database/DataCountryCode.h"
#include "database/DatabaseConnection.h"
#include "database/PostcodeZone.h"
#include "database/RemoveAccents.h"
#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"

namespace {

// Evaluates texts with bracketed operators such as "2[+]3". TokeniseExpression finds the first
// operator and packs its place and kind into one int. Apply splits the text there, works out a
// result, puts it in front of what is left and hands the joined text back to Evaluate, until no
// operator remains or the depth limit is reached. Along the way, produced and own track which
// bytes the caller wrote, since only those may run as an embedded query.
const char kOperators[] = "+-/*<>=Ul$.#D?IrAZ";
// The values follow the order of kOperators: the index of a character there is its operator number
// and its bit in a token. A new operator has to go into both at the same place, and the limits 17
// and 18 in Apply have to grow with them.
enum Operator {
    Add,
    Subtract,
    Divide,
    Multiply,
    Less,
    Greater,
    Equal,
    Upper,
    Lower,
    Substring,
    Decimals,
    Replace,
    Date,
    Contains,
    CountryCode,
    Round,
    Accents,
    Zone
};
const char kQueryMark[] = "<!>";
const char kMonths[] = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

// Holds references, so it must not outlive the arguments of EvaluateTerm or EvaluateOperator,
// which build it on their stack for one evaluation.
struct Context {
    CDatabaseConnection& connection;
    const CString& currency;
    int decimals;
    bool allowQueries;
};

// How much of a text to evaluate is a value that a query, a replacement or an
// operator gave: its first `produced` bytes (kAllProduced: the whole text). Only
// the rest is the caller's own text, whose "<!>" operands may run.
constexpr int kAllProduced = 0x7fffffff;

// Declared ahead because operands are evaluated through it, and it calls Apply, which evaluates
// operands in turn.
CString Evaluate(const Context& c, const CString& expression, double& value, int depth, int produced, bool& own);

// Evaluates an operand taken from a part that is own text or not; its number is not wanted.
CString EvaluateOperand(const Context& c, const CString& operand, int depth, bool ownPart, bool& own) {
    double scratch = 0;
    // An operand counts as wholly the caller's text (0) or wholly made, depending on the part it
    // was cut from. The depth grows here as well, so nested operands use up the same limit as
    // chained operators.
    return Evaluate(c, operand, scratch, depth + 1, ownPart ? 0 : kAllProduced, own);
}
CString EvaluateOperand(const Context& c, const CString& operand, int depth, bool ownPart) {
    bool own = false;
    return EvaluateOperand(c, operand, depth, ownPart, own);
}

// The first character (code point) of a text as its bytes.
CString FirstCharacter(const CString& text) {
    std::string_view s(text.GetString());
    return CString(std::string(s.substr(0, Utf8SequenceLength(s, 0))).c_str());
}

// first is 0-based, and both numbers count characters. Utf8PrefixBytes turns them into byte
// lengths, so no character is cut in half.
CString CharMid(const CString& text, int first, int count) {
    std::string_view s(text.GetString());
    size_t start = Utf8PrefixBytes(s, static_cast<size_t>(first));
    size_t end = Utf8PrefixBytes(s.substr(start), static_cast<size_t>(count));
    return CString(std::string(s.substr(start, end)).c_str());
}

// The 0-based character position of what in text; -1 when absent.
int CharFind(const CString& text, const CString& what) {
    int p = text.Find(what);
    if (p < 0) return -1;
    // Find gives a byte offset, so the characters before it are counted. In "éa" the "a" is at
    // byte 2 but at character 1.
    return static_cast<int>(Utf8CharCount(std::string_view(text.GetString(), static_cast<size_t>(p))));
}

CString RunQuery(const Context& c, const CString& operand, bool ownText) {
    // All three conditions must hold for a query to run. A value that happens to begin with "<!>"
    // is returned as plain text, so data cannot start a query.
    if (!c.allowQueries || !ownText || operand.Left(3) != kQueryMark) return operand;
    return CDataView::RunEmbeddedQuery(c.connection, operand);
}

CString FormatNumber(double number, bool money, const Context& c) {
    if (money) return c.currency + FormatClassic("%.*f", c.decimals, number);
    // Whole numbers are written without a point. The size limit keeps the cast to int in range;
    // larger numbers and fractions take the %f form, so 2.5 gives "2.500000".
    if (number == std::floor(number) && std::fabs(number) < 2147483647.0)
        return FormatClassic("%d", static_cast<int>(number));
    return FormatClassic("%f", number);
}

// [.]: digits and points of text, with places decimals (see the operator table).
CString KeepDecimals(const CString& text, int places) {
    CString digits;
    // Other characters drop out, so "1,234.567" becomes "1234.567". With two places the result is
    // then "1234.56": it is cut, not rounded.
    for (const char* p = text.GetString(); *p; ++p)
        if ((*p >= '0' && *p <= '9') || *p == '.') digits += *p;
    int dot = digits.Find('.');
    if (places <= 0) return dot < 0 ? digits : digits.Left(dot);
    CString out = dot < 0 ? digits : digits.Left(dot + 1 + places);
    dot = out.Find('.');
    int have = dot < 0 ? 0 : out.GetLength() - dot - 1;
    // Missing places are filled with zeros: for two places "5" becomes "5.00" and an empty text
    // "0.00".
    if (have < places) {
        if (out.IsEmpty()) out = "0.";
        else if (dot < 0) out += ".";
        for (; have < places; ++have) out += "0";
    }
    return out;
}

// The number of places that [.] and [r] read, leading blanks skipped; right
// keeps the rest.
int TakePlaces(CString& right) {
    right.TrimLeft(' ');
    int n = 0;
    while (n < right.GetLength() && ((right[n] >= '0' && right[n] <= '9') || right[n] == '.')) ++n;
    // "2[+]1" gives 2 and leaves "[+]1". With no digits the result is 0. In "2.5" atoi stops at
    // the point, but the whole "2.5" is taken off.
    int places = atoi(right.Left(n));
    right = right.Mid(n);
    return places;
}

// Gives the days since 1 January 1970 in the Gregorian calendar. Years are counted from March,
// which puts the leap day at the end. For 1 March 2000 the era is 5 and the day within it 0, so
// the result is 5 * 146097 - 719468 = 11017. A day past the end of its month simply counts on into
// the next.
long DaysFromCivil(long y, long m, long d) {
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil: 11017 becomes 730485, era 5, day 0, and so 1 March 2000.
void CivilFromDays(long z, long& y, long& m, long& d) {
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

CString TwoDigits(const CString& text) { return FormatClassic("%02d", atoi(text)); }

// [D]: the left operand read as a date and written in a style.
CString FormatDate(const CString& left, CString style) {
    // Adds the separator that the loop below looks for, so that the last part is closed too. The
    // first three parts end at a blank and the time parts at a colon.
    CString text = left + (left.Find(':') >= 0 ? ":" : " ");
    CString parts[6];
    int pos = 0;
    for (int i = 0; i < 6; ++i) {
        int end = text.Find(i < 3 ? ' ' : ':', pos);
        if (end < 0) break;
        parts[i] = text.Mid(pos, end - pos);
        parts[i].Trim();
        pos = end + 1;
    }
    CString &day = parts[0], &month = parts[1], &year = parts[2];
    // Done before the month name is looked up, so that in "Mar 05 2024" the name ends up in month.
    if (GetDataCountryCode() == 1) std::swap(day, month);
    CString upperMonth = month;
    upperMonth.MakeUpper();
    int found = upperMonth.IsEmpty() ? -1 : CString(kMonths).Find(upperMonth);
    // Each name takes three letters: "MAR" is found at 6, and 6 / 3 + 1 gives "03". A month
    // written as a number is not found and stays as it is.
    if (found >= 0) month = FormatClassic("%02d", found / 3 + 1);
    // A part that is absent becomes "00", so a date without a time prints as 00:00 in the styles
    // that show one.
    for (int i = 3; i < 6; ++i) parts[i] = TwoDigits(parts[i]);
    // A style may carry a number of days after a plus sign: "2+30" turns 5 March 2024 into
    // "04/04/2024". As atol reads a sign, "2+-7" goes back a week.
    if (style.GetLength() > 1 && style[1] == '+') {
        long m = atol(month), d = atol(day);
        // With a month or day that is no usable number the date stays unshifted, but the style is
        // still cut to its first character.
        if (m >= 1 && m <= 12 && d >= 1) {
            long y = 0;
            CivilFromDays(DaysFromCivil(atol(year), m, d) + atol(style.Mid(2)), y, m, d);
            day = FormatClassic("%02d", static_cast<int>(d));
            month = FormatClassic("%02d", static_cast<int>(m));
            year = FormatClassic("%02d", static_cast<int>(y));
        }
        style = style.Left(1);
    }
    CString shortYear = year.Right(2);
    CString out;
    // For "05 Mar 2024 9:07", read day first, style 2 gives "05/03/2024", 3 "050324", 4
    // "03/05/24", 5 "20240305", 6 "2024/03/05 09:07" and 7 "050324 09:07:00". Any other style, an
    // empty one too, gives "2024-03-05".
    switch (atoi(style)) {
    case 2: out.Format("%s/%s/%s", day.GetString(), month.GetString(), year.GetString()); break;
    case 3: out = day + month + shortYear; break;
    case 4: out.Format("%s/%s/%s", month.GetString(), day.GetString(), shortYear.GetString()); break;
    case 5: out = year + month + day; break;
    case 6:
        out.Format("%s/%s/%s %s:%s", year.GetString(), month.GetString(), day.GetString(), parts[3].GetString(),
                   parts[4].GetString());
        break;
    case 7: out = day + month + shortYear + " " + parts[3] + ":" + parts[4] + ":00"; break;
    default: out.Format("%s-%s-%s", year.GetString(), month.GetString(), day.GetString()); break;
    }
    return out;
}

bool CompareHolds(int op, const CString& left, const CString& b) {
    int order = 0;
    // Only when both sides are numeric are they compared by value, which puts 9 before 10.
    // Otherwise bytes are compared with case, which puts "10" before "9a".
    if (IsNumericText(left, false) && IsNumericText(b, false)) {
        double x = AtofClassic(left), y = AtofClassic(b);
        order = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        order = strcmp(left, b);
    }
    if (op == Less) return order < 0;
    if (op == Greater) return order > 0;
    return order == 0;
}

// Applies the operator at position; own tells whether the result is the
// caller's own text passed through (an operand a comparison chose), which may
// run as a query later, or a value the evaluation made.
CString Apply(const Context& c, const CString& expression, int position, double& value, int depth, int produced,
              bool& own) {
    own = false;
    // The low 11 bits are the byte offset of the token; the bits above them hold one flag for the
    // operator.
    int at = position & 2047;
    int bits = position >> 11;
    // Also reached through EvaluateOperator with a position the caller supplies. Without a usable
    // operator bit the text comes back unchanged.
    if (bits <= 0 || bits >= (1 << 18)) {
        own = produced == 0;
        return expression;
    }
    // The left operand is own text only when nothing before the token was produced.
    const bool ownLeft = produced == 0;
    // The right part starts after the three bytes of the token. In "12[+]3" with a produced "12",
    // 2 <= 2 + 3 holds: the right side is still own text while the left is not.
    const bool ownRight = produced <= at + 3;
    int op = 0;
    while (op < 17 && !(bits & (1 << op))) ++op;
    // Decoded only after the cut, because the offset counts bytes of the undecoded expression.
    CString left = DecodeAnsiText(expression.Left(at).GetString()).c_str();
    CString right = DecodeAnsiText(expression.Mid(at + 3).GetString()).c_str();
    left.Trim();
    right.Trim();

    bool money = false;
    CString symbol = FirstCharacter(c.currency);
    if (!symbol.IsEmpty()) {
        // The sign is taken off so that the number can be read, and it makes an arithmetic result
        // money: with "$" and two decimals "$5[+]3" gives "$8.00". This happens before queries
        // run, so a sign in a query's answer stays in the text.
        if (left.Left(symbol.GetLength()) == symbol) {
            money = true;
            left = left.Mid(symbol.GetLength());
        }
        if (right.Left(symbol.GetLength()) == symbol) {
            money = true;
            right = right.Mid(symbol.GetLength());
        }
    }
    left = RunQuery(c, left, ownLeft);
    // The right part is still whole here, so a query at its start takes in everything that
    // follows.
    right = RunQuery(c, right, ownRight);

    CString result, rest;
    bool arithmetic = false;
    switch (op) {
    case Add:
    case Subtract:
    case Divide:
    case Multiply: {
        arithmetic = true;
        // Only the number up to the next operator is used now; the rest waits. This is what makes
        // the order strictly left to right: "2[+]3[*]4" becomes "5[*]4" and then 20.
        int next = CDataView::TokeniseExpression(right);
        CString number = next ? right.Left(next & 2047) : right;
        if (next) rest = right.Mid(next & 2047);
        double a = AtofClassic(left), b = AtofClassic(number);
        if (op == Add) value = a + b;
        else if (op == Subtract) value = a - b;
        else if (op == Multiply) value = a * b;
        else if (b != 0) value = a / b;
        result = FormatNumber(value, money, c);
        break;
    }
    case Less:
    case Greater:
    case Equal: {
        // The form is value, then two operands: "5[>]3[yes][no]" gives "yes". Without operands the
        // result is empty.
        int open = right.Find('[');
        if (open < 0) break;
        CString b = right.Left(open), operands = right.Mid(open);
        bool ownT = false, ownF = false;
        CString t = EvaluateOperand(c, TakeBracketedOperand(operands, false), depth, ownRight, ownT);
        // The last operand reaches to the final bracket and rest stays empty, so a comparison ends
        // its expression. Both operands are evaluated before one is chosen.
        CString f = EvaluateOperand(c, TakeBracketedOperand(operands, true), depth, ownRight, ownF);
        const bool holds = CompareHolds(op, left, b);
        result = holds ? t : f;
        own = holds ? ownT : ownF;
        break;
    }
    case Upper: result = Utf8ToUpper(left.GetString()).c_str(); break;
    case Lower: result = Utf8ToLower(left.GetString()).c_str(); break;
    case Substring: {
        if (right.Find('[') < 0) break;
        // "abcdef[$][2][3]" gives "bcd"; rest keeps what follows the two operands.
        rest = right;
        int start = atoi(EvaluateOperand(c, TakeBracketedOperand(rest, false), depth, ownRight));
        CString lengthText = EvaluateOperand(c, TakeBracketedOperand(rest, false), depth, ownRight);
        // A length of "!" and a text means the number of characters before that text, counted from
        // the start of left: "AB-12[$][1][!-]" gives "AB". If it is absent the length is 0 and the
        // result empty.
        int length = lengthText.Left(1) == "!" ? std::max(CharFind(left, lengthText.Mid(1)), 0) : atoi(lengthText);
        int count = static_cast<int>(Utf8CharCount(left.GetString()));
        // The start is 1-based. One past the end gives an empty result, and 0 is treated like 1.
        if (count >= start && length > 0) result = CharMid(left, std::max(start - 1, 0), length);
        break;
    }
    case Decimals:
    case Round: {
        rest = right;
        int places = TakePlaces(rest);
        if (op == Decimals) {
            result = KeepDecimals(left, places);
        } else {
            // One place more than wanted is kept for RoundNumberText to round by: for two places
            // "1.23456" is first cut to "1.234".
            result = KeepDecimals(left, std::max(places + 1, 1));
            RoundNumberText(result, places);
        }
        break;
    }
    case Replace: {
        if (right.Find('[') < 0) break;
        rest = right;
        CString from = EvaluateOperand(c, TakeBracketedOperand(rest, false), depth, ownRight);
        CString to = EvaluateOperand(c, TakeBracketedOperand(rest, false), depth, ownRight);
        result = left;
        // An empty search text leaves the left side as it is.
        if (!from.IsEmpty()) result.Replace(from, to);
        break;
    }
    // The whole right part is the style, so nothing after it is worked out.
    case Date: result = FormatDate(left, right); break;
    case Contains: {
        int open = right.Find('[');
        if (open < 0) break;
        CString b = right.Left(open);
        rest = right.Mid(open);
        // Taken out unevaluated, as only the chosen operand is worked out below. Two "?" operands
        // ask for the 1-based position instead: "abc[?]b[?][?]" gives "2".
        CString t = TakeBracketedOperand(rest, false);
        CString f = TakeBracketedOperand(rest, false);
        if (t == "?" && f == "?") result = FormatClassic("%d", std::max(CharFind(left, b), 0) + 1);
        else result = EvaluateOperand(c, left.Find(b) >= 0 ? t : f, depth, ownRight, own);
        break;
    }
    case CountryCode:
        result = LookupCountryCode(left);
        rest = right;
        break;
    case Accents:
        result = RemoveAccents(left, true);
        rest = right;
        break;
    default:
        result = GetPostcodeZone(left);
        rest = right;
        break;
    }
    if (!rest.IsEmpty()) {
        // The result is a made value (unless own); the rest is own text when the right part was.
        CString joined = result + rest;
        const int joinedProduced = !ownRight ? kAllProduced : (own ? 0 : result.GetLength());
        // At the limit the joined text is returned with its remaining operators still in it, which
        // ends the recursion.
        if (depth >= CDataView::kMaxDepth) {
            result = joined;
            own = joinedProduced == 0;
        } else {
            result = Evaluate(c, joined, value, depth + 1, joinedProduced, own);
        }
    }
    // Arithmetic has set value already, unrounded, even where the text shows fewer decimals. The
    // other operators read it from their text.
    if (!arithmetic) value = AtofClassic(result);
    return result;
}

CString Evaluate(const Context& c, const CString& expression, double& value, int depth, int produced, bool& own) {
    int position = CDataView::TokeniseExpression(expression);
    // A text without an operator leaves value untouched.
    if (!position) {
        own = produced == 0;
        return expression;
    }
    return Apply(c, expression, position, value, depth, produced, own);
}

}  // namespace

CDataView::CDataView(BOOL logOnly, const char* connect) : CDatabaseConnection(logOnly, connect, TRUE) {
    LoadCountryTable();
}

int CDataView::TokeniseExpression(const CString& expression) {
    try {
        g_nErrorCode = -4110;
        int length = expression.GetLength();
        for (int i = 0; i + 2 < length; ++i) {
            if (expression[i] != '[' || expression[i + 2] != ']') continue;
            // strchr would also match the terminating zero of kOperators, so a zero character is
            // ruled out first.
            const char* op = expression[i + 1] ? strchr(kOperators, expression[i + 1]) : nullptr;
            if (!op) continue;
            // The offset has only 11 bits, so an operator further along counts as none.
            if (i >= 2048) return 0;
            // In "ab[>]c" the token is at 2 and ">" is number 5: 2 | (2048 << 5) gives 65538. A
            // token is never 0, because its operator bit is at least 2048.
            return i | (2048 << static_cast<int>(op - kOperators));
        }
    } catch (...) {
        ReportCurrentException();
    }
    return 0;
}

CString CDataView::RunEmbeddedQuery(CDatabaseConnection& connection, const CString& text) {
    CString sql = text.Mid(3);
    // Queries write square brackets as braces, since real ones would be read as operators or
    // operands of the expression.
    sql.Replace('{', '[');
    sql.Replace('}', ']');
    CString value;
    connection.QueryReadOnly(sql, value);
    std::string_view bytes(value.GetString(), static_cast<size_t>(value.GetLength()));
    // An answer that is not valid UTF-8 is taken as Windows-1252 and converted, as the character
    // functions here count in UTF-8.
    if (!IsValidUtf8(bytes)) value = CString(Windows1252ToUtf8(bytes));
    return value;
}

CString CDataView::EvaluateTerm(CDatabaseConnection& connection, const CString& expression,
                                const CString& currencySymbol, int decimals, double& value, bool allowQueries) {
    Context c{connection, currencySymbol, decimals, allowQueries};
    bool own = false;
    // The whole expression counts as the caller's own text, so nothing is produced yet. The caller
    // must set value beforehand, as a text without an operator does not write it.
    return Evaluate(c, expression, value, 0, 0, own);
}

// For a caller that has already found the token: position must come from TokeniseExpression on
// this same text.
CString CDataView::EvaluateOperator(CDatabaseConnection& connection, const CString& expression, int position,
                                    const CString& currencySymbol, int decimals, double& value, bool allowQueries,
                                    bool* ownResult) {
    Context c{connection, currencySymbol, decimals, allowQueries};
    bool own = false;
    CString result = Apply(c, expression, position, value, 0, 0, own);
    if (ownResult) *ownResult = own;
    return result;
}

// Cuts the first bracketed operand off text and returns its inside. If text does not begin with a
// closed bracket pair, the result is empty and text stays unchanged.
CString TakeBracketedOperand(CString& text, bool greedy) {
    CString trimmed = text;
    trimmed.TrimLeft(' ');
    if (trimmed.Left(1) != "[") return CString();
    int close = -1;
    if (greedy) {
        close = trimmed.ReverseFind(']');
    } else {
        // Counting levels lets an operand hold operators: "[a[+]b][c]" gives "a[+]b" and leaves
        // "[c]".
        int level = 0;
        for (int i = 0; i < trimmed.GetLength() && close < 0; ++i) {
            if (trimmed[i] == '[') ++level;
            else if (trimmed[i] == ']' && --level == 0) close = i;
        }
    }
    if (close <= 0) return CString();
    CString operand = trimmed.Mid(1, close - 1);
    operand.Replace("{{LEFT_SQR_BR}}", "[");
    operand.Replace("{{RIGHT_SQR_BR}}", "]");
    text = trimmed.Mid(close + 1);
    return operand;
}
