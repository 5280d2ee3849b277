// Translation of Access (Jet) SQL into the SQL of the engine behind a
// connection. A tokenizer walks the text; quoted literals and bracketed names
// are never changed, only re-quoted for the target.
#include "platform/odbc/JetSql.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/Utf8.h"
#include "platform/odbc/JetMySqlFunctions.h"

namespace {

// The two kinds of quotes stay apart because a double-quoted token is a text in an expression but
// a name where Translator::Name meets it on SQLite.
enum class Tok { Space, Word, Number, String, DString, Bracket, Backtick, Date, Punct };

// The texts of all tokens put together give the statement back byte for byte. Translator::Text and
// the positions of FindWordOutsideLiterals rest on that, so no character may be dropped or changed
// here.
struct Token {
    Tok kind;
    std::string text;   // as written, delimiters included
    // Set for the three quote characters only; a bracket without its end simply runs to the end of
    // the statement.
    bool open = false;  // a quoted token without its closing delimiter
};

// Bytes from 0x80 up count as letters, so a name with accented UTF-8 characters stays one word
// instead of falling apart into single bytes.
bool IsWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
// "$" may follow but not begin a word, which keeps names such as LEFT$ in one token.
bool IsWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

// Letters are let through for "PM" and month names, but at least one digit is needed; a pair of
// "#" around plain words is no date.
bool LooksLikeDate(const std::string& s) {
    if (s.empty()) return false;
    bool digit = false;
    for (unsigned char c : s) {
        if (std::isdigit(c)) digit = true;
        else if (!std::strchr("/-: .", c) && !std::isalpha(c)) return false;
    }
    return digit;
}

// Never fails: each pass of the loop takes at least one character, and an unfinished literal or
// bracket takes the rest of the text. Judging such a statement is left to the callers.
std::vector<Token> Tokenize(const std::string& s) {
    std::vector<Token> out;
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t start = i;
        if (std::isspace(c)) {
            while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            out.push_back({Tok::Space, s.substr(start, i - start)});
        } else if (c == '\'' || c == '"' || c == '`') {
            char q = static_cast<char>(c);
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == q) {
                    // A doubled delimiter is part of the literal, so 'it''s' is one token and not
                    // two neighbouring ones.
                    if (i + 1 < n && s[i + 1] == q) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            out.push_back({q == '\''  ? Tok::String
                           : q == '"' ? Tok::DString
                                      : Tok::Backtick,
                           s.substr(start, i - start), !closed});
        } else if (c == '[') {
            size_t close = s.find(']', i + 1);
            // A bracketed name ends at the first "]"; there is no doubled form for it, and Unquote
            // keeps to the same rule.
            i = close == std::string::npos ? n : close + 1;
            out.push_back({Tok::Bracket, s.substr(start, i - start)});
        } else if (c == '#') {
            size_t close = s.find('#', i + 1);
            // Without this test any two "#" signs in a statement would swallow the text between
            // them. A "#" that starts no date becomes a token of its own, which CheckCallsAndCtes
            // refuses as a comment.
            if (close != std::string::npos && LooksLikeDate(s.substr(i + 1, close - i - 1))) {
                i = close + 1;
                out.push_back({Tok::Date, s.substr(start, i - start)});
            } else {
                ++i;
                out.push_back({Tok::Punct, "#"});
            }
        } else if (IsWordStart(c)) {
            while (i < n && IsWordChar(static_cast<unsigned char>(s[i]))) ++i;
            out.push_back({Tok::Word, s.substr(start, i - start)});
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
            // Letters belong to the token, so 1e5 and 0x1F stay whole. 1e-5 falls into "1e", "-"
            // and "5", which makes no difference once the texts are written out again in order.
            out.push_back({Tok::Number, s.substr(start, i - start)});
        } else {
            // Two-character operators are tried before single ones because later rules compare
            // whole token texts: "<=" as "<" and "=" would no longer equal its entry among the
            // stops of IsConcatBoundary.
            static const char* twos[] = {"<>", "<=", ">=", "!=", "||", "=="};
            std::string two = s.substr(i, 2);
            bool matched = false;
            for (const char* t : twos)
                if (two == t) {
                    matched = true;
                    break;
                }
            i += matched ? 2 : 1;
            out.push_back({Tok::Punct, s.substr(start, i - start)});
        }
    }
    return out;
}

// Works on a copy; comparisons use the upper-case form while the output keeps the spelling of the
// statement.
std::string Upper(const std::string& s) {
    std::string r = s;
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// Only an unquoted word can match, so [SELECT] or 'SELECT' is never taken for a keyword. The
// second argument has to be in upper case already.
bool IsWord(const Token& t, const char* upper) { return t.kind == Tok::Word && Upper(t.text) == upper; }
bool IsPunct(const Token& t, const char* p) { return t.kind == Tok::Punct && t.text == p; }

// Inner text of a quoted token, with the doubled delimiter undone.
std::string Unquote(const std::string& text) {
    // Cuts one character at each end, so it expects a token with both delimiters; anything shorter
    // than two characters gives an empty text.
    if (text.size() < 2) return "";
    char q = text[0];
    std::string body = text.substr(1, text.size() - 2);
    if (q == '[') return body;
    std::string r;
    for (size_t i = 0; i < body.size(); ++i) {
        r += body[i];
        // Skips the second of two equal delimiters: the body it''s becomes it's.
        if (body[i] == q && i + 1 < body.size() && body[i + 1] == q) ++i;
    }
    return r;
}

// Doubles only the delimiter and leaves backslashes alone. That suits names and SQLite texts; text
// literals for MySQL go through MySqlTextLiteral instead.
std::string Quote(const std::string& body, char q) {
    std::string r(1, q);
    for (char c : body) {
        r += c;
        if (c == q) r += q;
    }
    r += q;
    return r;
}

// "#1/31/2024 10:05#" or "#2024-01-31#" as a stored date text.
std::string DateLiteral(const std::string& text) {
    // Expects both "#" signs to be there, as Tokenize guarantees for a Date token.
    std::string body = text.substr(1, text.size() - 2);
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    char rest[16] = {0};
    int got = 0;
    // The year has to be above 31 to count as year first, so "1-31-2024" is not read as year 1. It
    // matches neither form and is passed on as written, in quotes.
    if (std::sscanf(body.c_str(), "%d-%d-%d", &y, &m, &d) == 3 && y > 31) {
        size_t sp = body.find(' ');
        if (sp != std::string::npos) got = std::sscanf(body.c_str() + sp, "%d:%d:%d", &hh, &mm, &ss);
    } else if (std::sscanf(body.c_str(), "%d/%d/%d", &m, &d, &y) == 3) {
        size_t sp = body.find(' ');
        if (sp != std::string::npos) {
            // got counts the parts found: "3:05 PM" stops after two because no second colon
            // follows, and rest stays empty; "3:05:09 PM" gives four with "PM" in rest. This is
            // why the checks below also search the whole body.
            got = std::sscanf(body.c_str() + sp, "%d:%d:%d %15s", &hh, &mm, &ss, rest);
            std::string ampm = Upper(rest);
            if (got >= 2 && (ampm == "PM" || (got == 2 && Upper(body).find("PM") != std::string::npos)) && hh < 12)
                hh += 12;
            // 12 AM is hour 0, while 12 PM stays 12 because the line above adds only to hours
            // below 12. "#1/31/2024 3:05 PM#" ends as '2024-01-31 15:05:00'.
            if (got >= 2 && (ampm == "AM" || Upper(body).find("AM") != std::string::npos) && hh == 12) hh = 0;
        }
        // Two-digit years turn at 30: 29 becomes 2029 and 30 becomes 1930.
        if (y < 100) y += y < 30 ? 2000 : 1900;
    } else {
        return Quote(body, '\'');
    }
    char buf[40];
    // A time is written only when at least hour and minute were read; otherwise the literal holds
    // the date alone.
    if (got >= 2) std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d %02d:%02d:%02d'", y, m, d, hh, mm, ss);
    else std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d'", y, m, d);
    return buf;
}

// A quoted token of the statement as a MySQL literal with the same text.
std::string MySqlLiteral(const Token& t) {
    // A literal without its end would let the server read on past a backslash.
    if (t.open) ThrowJetTranslationError("The statement has a text literal without its closing quote.");
    // Doubled quotes are undone first and then put back by MySqlTextLiteral, which also doubles
    // backslashes: "a\b" becomes "a\\b". The quote character of the statement is kept.
    return MySqlTextLiteral(Unquote(t.text), t.text[0]);
}

// A Jet LIKE pattern: "%" any text, "_" one character, "[...]" a class with
// ranges and "!" for "not"; every other character, the backslash included,
// stands for itself.
struct LikeItem {
    // One stands for an unknown single character, Char for a fixed one, which can be several bytes
    // long in UTF-8.
    enum Kind { Any, One, Char, Class } kind;
    std::string text;  // the character, or the class without its brackets
    bool negated = false;
};

std::vector<LikeItem> ParseLikePattern(const std::string& p) {
    std::vector<LikeItem> out;
    for (size_t i = 0; i < p.size();) {
        char c = p[i];
        if (c == '%' || c == '_') {
            out.push_back({c == '%' ? LikeItem::Any : LikeItem::One, ""});
            ++i;
            continue;
        }
        // The search for "]" starts two places on, so a "]" right after the "[" is a member of the
        // class: "[]a]" is the class of "]" and "a". Without a closing bracket the "[" stands for
        // itself.
        size_t close = c == '[' && i + 2 < p.size() ? p.find(']', i + 2) : std::string::npos;
        if (close != std::string::npos) {
            std::string body = p.substr(i + 1, close - i - 1);
            bool negated = body[0] == '!';
            if (negated) body.erase(0, 1);
            if (body.empty()) out.push_back({LikeItem::One, ""});  // "[!]": any one character
            else if (!negated && Utf8SequenceLength(body, 0) == body.size()) out.push_back({LikeItem::Char, body});
            else out.push_back({LikeItem::Class, body, negated});
            i = close + 1;
            continue;
        }
        // Steps by whole characters, so that "_" and the classes never meet half of one.
        // TranslateJetSql has already refused statements that are not UTF-8.
        size_t n = Utf8SequenceLength(p, i);
        out.push_back({LikeItem::Char, p.substr(i, n)});
        i += n;
    }
    return out;
}

// One class anywhere turns the entire pattern into a regular expression; the two notations cannot
// be mixed.
bool NeedsRegexp(const std::vector<LikeItem>& items) {
    for (const LikeItem& it : items)
        if (it.kind == LikeItem::Class) return true;
    return false;
}

// The Jet pattern of a literal on MySQL: a LIKE pattern with the backslash
// as its escape, or, for classes MySQL's LIKE lacks, a regular expression
// (REGEXP) that matches the whole text without regard to case.
std::string MySqlLikePattern(const Token& literal, bool& regexp) {
    if (literal.open) ThrowJetTranslationError("The statement has a text literal without its closing quote.");
    std::vector<LikeItem> items = ParseLikePattern(Unquote(literal.text));
    regexp = NeedsRegexp(items);
    // "i" ignores case and "s" lets "." match line breaks as well. With "^" here and "\z" at the
    // end the whole text has to match: "a[0-9]%" becomes (?is)^a[0-9].*\z.
    std::string r = regexp ? "(?is)^" : "";
    for (const LikeItem& it : items) {
        if (!regexp) {
            if (it.kind == LikeItem::Any) r += '%';
            else if (it.kind == LikeItem::One) r += '_';
            else {
                // These would act as wildcards or as the escape in LIKE. The Jet pattern "50[%]"
                // turns into 50\% here, and the literal then holds 50\\% because the server undoes
                // one level.
                if (it.text == "%" || it.text == "_" || it.text == "\\") r += '\\';
                r += it.text;
            }
            continue;
        }
        if (it.kind == LikeItem::Any) r += ".*";
        else if (it.kind == LikeItem::One) r += '.';
        else if (it.kind == LikeItem::Char) {
            // Only one-byte characters can have a meaning in a regular expression; longer UTF-8
            // sequences are copied as they are.
            if (it.text.size() == 1 && std::strchr("\\^$.|?*+()[]{}", it.text[0])) r += '\\';
            r += it.text;
        } else {
            r += it.negated ? "[^" : "[";
            for (char c : it.text) {
                // "-" is left unescaped because it forms the ranges of the class, as in "[a-f]".
                if (c == '\\' || c == '[' || c == ']' || c == '^') r += '\\';
                r += c;
            }
            r += ']';
        }
    }
    if (regexp) r += "\\z";
    // Quoting comes last, over the finished pattern, so the escapes of the pattern and those of
    // the literal stay two separate levels.
    return MySqlTextLiteral(r);
}

using Args = JetArgs;
using FunctionRule = JetFunctionRule;

std::string Join(const Args& a) {
    std::string r;
    for (size_t i = 0; i < a.size(); ++i) r += (i ? ", " : "") + a[i];
    return r;
}

FunctionRule Named(std::string name) {
    return [name](const Args& a) { return name + "(" + Join(a) + ")"; };
}

// Jet functions the SQLite extension provides under a "jet_" name (several
// are keywords in SQLite or mean something else there).
const std::unordered_map<std::string, FunctionRule>& SqliteFunctions() {
    // Built once, on the first call, and shared afterwards. Keys are in upper case because Emit
    // looks a word up by its upper-case form.
    static const std::unordered_map<std::string, FunctionRule> rules = [] {
        std::unordered_map<std::string, FunctionRule> m;
        // Each name here is sent to SQLite as "jet_" plus its lower-case form, LEN as jet_len, so
        // a name added to the list needs a function of that name on the connection. Functions not
        // listed, such as ABS or SUM, go through under their own name.
        static const char* names[] = {
            "NZ",      "ISNULL",   "MID",      "LEN",       "VAL",    "FORMAT",  "NOW",       "DATE",    "TIME",
            "DATEADD", "DATEDIFF", "DATEPART", "CLNG",      "CINT",   "CDBL",    "CSNG",      "CSTR",    "CBOOL",
            "UCASE",   "LCASE",    "INSTR",    "LEFT",      "RIGHT",  "SPACE",   "YEAR",      "MONTH",   "DAY",
            "HOUR",    "MINUTE",   "SECOND",   "INT",       "FIX",    "SGN",     "ISNUMERIC", "STRCOMP", "ASC",
            "CHR",     "IIF",      "CDATE",    "DATEVALUE", "STRING", "WEEKDAY", "INSTRREV"};
        for (const char* n : names) {
            std::string lower = "jet_" + std::string(n);
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            m[n] = Named(lower);
        }
        // The day the week starts on, when given, counts as 1.
        m["WEEKDAY"] = [](const Args& a) {
            if (a.size() < 2) return "jet_weekday(" + Join(a) + ")";
            // Replaces the plain entry made by the loop. With Saturday (7) as the first day, a
            // Sunday gives (1 + 7 - 7) % 7 + 1 = 2.
            return "((jet_weekday(" + a[0] + ") + 7 - (" + a[1] + ")) % 7 + 1)";
        };
        return m;
    }();
    return rules;
}

// The SQL type of a Jet column type on the target.
std::string MapType(const std::string& type, const Args& sizeArgs, SqlTarget target, bool inCreate) {
    // The type name is matched without regard to case. A type that fits no group is returned as
    // the statement wrote it, so types the target knows by the same name need no entry.
    std::string u = Upper(type);
    bool text = u == "TEXT" || u == "VARCHAR" || u == "CHAR" || u == "NVARCHAR" || u == "NCHAR" || u == "STRING" ||
                u == "CHARACTER" || u == "VARCHAR2" || u == "ALPHANUMERIC";
    bool memo = u == "MEMO" || u == "LONGTEXT" || u == "NOTE" || u == "LONGCHAR" || u == "NTEXT";
    bool counter = u == "COUNTER" || u == "AUTOINCREMENT" || u == "IDENTITY";
    bool yesno = u == "YESNO" || u == "BIT" || u == "LOGICAL" || u == "LOGICAL1" || u == "BOOLEAN";
    bool integer = u == "LONG" || u == "INT" || u == "INTEGER" || u == "SHORT" || u == "SMALLINT" || u == "BYTE" ||
                   u == "TINYINT" || u == "INTEGER1" || u == "INTEGER2" || u == "INTEGER4" || u == "LONGINT";
    bool real = u == "DOUBLE" || u == "FLOAT" || u == "SINGLE" || u == "REAL" || u == "CURRENCY" || u == "MONEY" ||
                u == "NUMERIC" || u == "DECIMAL" || u == "FLOAT4" || u == "FLOAT8" || u == "IEEEDOUBLE" ||
                u == "IEEESINGLE";
    bool date = u == "DATETIME" || u == "DATE" || u == "TIME" || u == "TIMESTAMP";
    if (target == SqlTarget::Sqlite) {
        // NOCASE makes comparisons and sorting ignore the case of ASCII letters. SQLite enforces
        // no text length, so a size is dropped.
        if (text || memo) return "TEXT COLLATE NOCASE";
        // SQLite accepts a PRIMARY KEY in CREATE TABLE but not in ADD COLUMN, so a counter added
        // later becomes a plain INTEGER.
        if (counter) return inCreate ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "INTEGER";
        if (yesno || integer) return "INTEGER";
        if (real) return "REAL";
        if (date) return "DATETIME";
        return type;
    }
    std::string size = sizeArgs.empty() ? "" : "(" + Join(sizeArgs) + ")";
    // VARCHAR needs a length on MySQL: TEXT(50) becomes VARCHAR(50), and TEXT without a size gets
    // 255.
    if (text) return (u == "CHAR" || u == "NCHAR" ? "CHAR" : "VARCHAR") + (size.empty() ? std::string("(255)") : size);
    if (memo) return "LONGTEXT";
    // MySQL takes an AUTO_INCREMENT column only if it is a key, which UNIQUE provides without
    // claiming the primary key.
    if (counter) return "INT NOT NULL AUTO_INCREMENT UNIQUE";
    if (yesno) return "TINYINT";
    if (u == "LONG" || u == "INTEGER4" || u == "LONGINT") return "INT";
    if (u == "SHORT" || u == "INTEGER2") return "SMALLINT";
    // A Jet byte runs from 0 to 255, while a signed TINYINT ends at 127.
    if (u == "BYTE" || u == "INTEGER1") return "TINYINT UNSIGNED";
    if (u == "SINGLE" || u == "IEEESINGLE" || u == "FLOAT4") return "FLOAT";
    if (u == "CURRENCY" || u == "MONEY" || u == "IEEEDOUBLE" || u == "FLOAT8") return "DOUBLE";
    // INTEGER, SMALLINT, DECIMAL and the like are valid on MySQL too and keep their size:
    // DECIMAL(10, 2) stays as it is.
    return type + size;
}

// Translates one statement held as tokens. Run picks a method by the leading words; UpdateJoin and
// SelectInto answer with an empty text when the statement does not have their form, and Run then
// falls back on Emit. Methods pass ranges [b, e) of token indices to one another, not texts, so
// that each part is translated just once in the output.
class Translator {
public:
    Translator(std::vector<Token> toks, SqlTarget target) : m_t(std::move(toks)), m_target(target) {}

    // The result holds the statements to run, in order. It can have several entries, or none when
    // the target needs no change, so a caller has to loop over it.
    std::vector<std::string> Run() {
        CheckParentheses();
        size_t first = Next(0);
        if (first >= m_t.size()) return {Text(0, m_t.size())};
        if (IsWord(m_t[first], "ALTER")) return Alter(first);
        if (IsWord(m_t[first], "CREATE")) {
            size_t second = Next(first + 1);
            if (second < m_t.size() && IsWord(m_t[second], "TABLE")) return {CreateTable(first)};
            if (second < m_t.size() && IsWord(m_t[second], "VIEW")) return {CreateView(first)};
        }
        // Only SQLite needs this: MySQL itself takes joins and qualified columns in an UPDATE.
        if (IsWord(m_t[first], "UPDATE") && m_target == SqlTarget::Sqlite) {
            std::string u = UpdateJoin(first);
            if (!u.empty()) return {u};
        }
        if (IsWord(m_t[first], "SELECT")) {
            std::string s = SelectInto(first);
            if (!s.empty()) return {s};
        }
        return {Emit(0, m_t.size())};
    }

private:
    // A statement whose parentheses do not pair is refused before any rule
    // looks for a closing one.
    void CheckParentheses() const {
        // A negative depth ends the loop at once, so ") (" is refused although the counts are
        // equal. Parentheses inside literals or bracketed names do not count, as they are part of
        // those tokens.
        int depth = 0;
        for (const Token& t : m_t) {
            if (IsPunct(t, "(")) ++depth;
            else if (IsPunct(t, ")") && --depth < 0) break;
        }
        if (depth != 0) ThrowJetTranslationError("The parentheses of the statement do not pair.");
    }

    // Returns i itself when it already stands on a token that is no space, and an index at or past
    // the end when nothing is left. Callers have to compare the result with a bound before using
    // it.
    size_t Next(size_t i) const {
        while (i < m_t.size() && m_t[i].kind == Tok::Space) ++i;
        return i;
    }
    size_t Prev(size_t i) const {  // last significant token before i, or npos
        while (i > 0) {
            --i;
            if (m_t[i].kind != Tok::Space) return i;
        }
        return std::string::npos;
    }
    // The tokens as written, without any translation; Emit is the counterpart that translates.
    std::string Text(size_t b, size_t e) const {
        std::string r;
        for (size_t i = b; i < e && i < m_t.size(); ++i) r += m_t[i].text;
        return r;
    }
    // Index of the ")" that closes the "(" at open, or the end.
    size_t Matching(size_t open, size_t end) const {
        int depth = 0;
        for (size_t i = open; i < end; ++i) {
            if (IsPunct(m_t[i], "(")) ++depth;
            else if (IsPunct(m_t[i], ")") && --depth == 0) return i;
        }
        // Reached only when the closing one lies outside the range; callers that step past the
        // result have to allow for this.
        return end;
    }
    // Ranges between commas at depth 0 in [b, e).
    std::vector<std::pair<size_t, size_t>> SplitCommas(size_t b, size_t e) const {
        // The ranges keep the spaces around them. An empty range still gives one empty part, so a
        // caller that must tell "no arguments" from "one empty argument" has to check beforehand.
        std::vector<std::pair<size_t, size_t>> parts;
        int depth = 0;
        size_t start = b;
        for (size_t i = b; i < e; ++i) {
            if (IsPunct(m_t[i], "(")) ++depth;
            else if (IsPunct(m_t[i], ")")) --depth;
            else if (depth == 0 && IsPunct(m_t[i], ",")) {
                parts.push_back({start, i});
                start = i + 1;
            }
        }
        parts.push_back({start, e});
        return parts;
    }

    // Jet functions whose result is a text.
    static bool IsTextFunction(const Token& t) {
        if (t.kind != Tok::Word) return false;
        std::string u = Upper(t.text);
        // LEFT$ and LEFT are the same function here.
        if (!u.empty() && u.back() == '$') u.pop_back();
        for (const char* f : {"LEFT", "RIGHT", "MID", "TRIM", "LTRIM", "RTRIM", "UCASE", "LCASE", "FORMAT", "CSTR",
                              "CHR", "SPACE", "STRING"})
            if (u == f) return true;
        return false;
    }

    // The operand of a "+" that ends at i (before) or starts at i (after).
    bool IsTextOperand(size_t i, bool before = false) const {
        // Prev reports "nothing before" as npos, which is caught here together with an index past
        // the end.
        if (i == std::string::npos || i >= m_t.size()) return false;
        const Token& t = m_t[i];
        if (t.kind == Tok::String || t.kind == Tok::DString) return true;
        if (before && IsPunct(t, ")")) {
            int depth = 0;
            // Walks back to the matching "(" and looks at the word before it: in Left(a, 2) + b
            // the operand ends in ")" and counts as text because of Left. A plain group such as (a
            // + b) does not.
            for (size_t k = i + 1; k-- > 0;) {
                if (IsPunct(m_t[k], ")")) ++depth;
                else if (IsPunct(m_t[k], "(") && --depth == 0) {
                    size_t f = Prev(k);
                    return f != std::string::npos && IsTextFunction(m_t[f]);
                }
            }
            return false;
        }
        if (!before && IsTextFunction(t)) {
            // The name alone is not enough; without a "(" after it, it could be a column or a join
            // word.
            size_t open = Next(i + 1);
            return open < m_t.size() && IsPunct(m_t[open], "(");
        }
        std::string name;
        if (t.kind == Tok::Word) name = t.text;
        else if (t.kind == Tok::Bracket || t.kind == Tok::Backtick) name = Unquote(t.text);
        else return false;
        // The system's naming: s... and m... columns hold text, as do C1 to C50.
        if (name.size() >= 2 && (name[0] == 's' || name[0] == 'm') && std::isupper(static_cast<unsigned char>(name[1])))
            return true;
        if (name.size() >= 2 && name[0] == 'C' && std::isdigit(static_cast<unsigned char>(name[1]))) {
            // Digits only to the end: C12 counts as text, C1a does not. The number itself has no
            // upper limit in this test.
            for (size_t k = 1; k < name.size(); ++k)
                if (!std::isdigit(static_cast<unsigned char>(name[k]))) return false;
            return true;
        }
        return false;
    }

    // Takes the token at a place where the grammar wants a name: [Order Details] becomes "Order
    // Details" on SQLite and the same in backticks on MySQL. Unquoted words pass unchanged.
    std::string Name(const Token& t) const {
        if (t.kind == Tok::Bracket || t.kind == Tok::Backtick ||
            (t.kind == Tok::DString && m_target == SqlTarget::Sqlite))
            return m_target == SqlTarget::Sqlite ? Quote(Unquote(t.text), '"') : Quote(Unquote(t.text), '`');
        return t.text;
    }

    // Tokens that end an operand of "&" (its precedence is below arithmetic
    // and above comparison).
    bool IsConcatBoundary(const Token& t) const {
        if (t.kind == Tok::Punct) {
            // "&" itself ends an operand, which is what cuts a chain into its parts. "+" and "*"
            // are left out because they bind tighter: in a & b + c the second operand is b + c.
            static const char* stops[] = {",", "=", "<>", "<", ">", "<=", ">=", "!=", ";", "&"};
            for (const char* p : stops)
                if (t.text == p) return true;
            return false;
        }
        if (t.kind != Tok::Word) return false;
        static const char* words[] = {"AND",   "OR",    "NOT",     "SELECT", "FROM",     "WHERE", "AS",
                                      "ON",    "ORDER", "GROUP",   "BY",     "HAVING",   "SET",   "THEN",
                                      "ELSE",  "WHEN",  "END",     "INTO",   "VALUES",   "DESC",  "ASC",
                                      "UNION", "JOIN",  "INNER",   "LEFT",   "RIGHT",    "OUTER", "LIKE",
                                      "IS",    "IN",    "BETWEEN", "CASE",   "DISTINCT", "TOP",   "ALL"};
        std::string u = Upper(t.text);
        for (const char* w : words)
            if (u == w) {
                // LEFT( and RIGHT( are the functions
                if ((u == "LEFT" || u == "RIGHT")) {
                    // The index comes from the address of t, so t has to be an element of m_t
                    // itself; a copy of a token would give a meaningless position.
                    size_t k = &t - &m_t[0];
                    size_t n = Next(k + 1);
                    if (n < m_t.size() && IsPunct(m_t[n], "(")) return false;
                }
                return true;
            }
        return false;
    }

    // A chain "a & b & c" around the "&" at amp within [b, e): its operand
    // ranges. Jet treats a Null operand as an empty text.
    bool ConcatChain(size_t amp, size_t b, size_t e, std::vector<std::pair<size_t, size_t>>& operands) const {
        // left end of the first operand
        size_t left = amp;
        // Walks left from the "&" until a boundary. A group in parentheses is jumped over as a
        // whole, so commas inside Mid(a, 1, 2) do not end the operand, and the function name
        // before it is then taken in as well.
        while (left > b) {
            const Token& t = m_t[left - 1];
            if (IsPunct(t, ")")) {
                int depth = 0;
                size_t k = left - 1;
                for (;; --k) {
                    if (IsPunct(m_t[k], ")")) ++depth;
                    else if (IsPunct(m_t[k], "(") && --depth == 0) break;
                    // The "(" lies before the range, so the operand cannot be bounded and the
                    // caller makes no chain.
                    if (k == b) return false;
                }
                left = k;
                continue;
            }
            if (IsPunct(t, "(") || IsConcatBoundary(t)) break;
            // In SELECT TOP 5 a & b the walk would otherwise take the 5 into the first operand and
            // the LIMIT would be lost.
            if (t.kind == Tok::Number) {  // the n of TOP n
                size_t p = Prev(left - 1);
                if (p != std::string::npos && IsWord(m_t[p], "TOP")) break;
            }
            --left;
        }
        size_t start = left;
        size_t i = amp;
        while (true) {
            // Each round closes the operand to the left of the "&" at i and then looks for the end
            // of the one to its right. A result therefore has at least two operands, and a & b & c
            // has three.
            operands.push_back({start, i});
            // right end of the next operand
            size_t k = i + 1;
            while (k < e) {
                const Token& t = m_t[k];
                if (IsPunct(t, "(")) {
                    // Matching returns e when it finds no partner; the bound keeps k inside the
                    // range.
                    k = std::min(Matching(k, e) + 1, e);
                    continue;
                }
                if (IsPunct(t, ")") || IsConcatBoundary(t)) break;
                ++k;
            }
            start = i + 1;
            if (k < e && IsPunct(m_t[k], "&")) {
                i = k;
                continue;
            }
            operands.push_back({start, k});
            return true;
        }
    }

    // The general token walk over [b, e).
    std::string Emit(size_t b, size_t e) {
        // Calls itself for the operands of a chain and the arguments of a function, each with its
        // own depth and its own pending limits, so a subquery in an argument gets its LIMIT inside
        // that argument.
        std::string out;
        // Jet names the row count after SELECT, the targets at the end of the query, so it is held
        // here until its query closes. SELECT TOP 5 a FROM t ORDER BY a becomes SELECT a FROM t
        // ORDER BY a LIMIT 5.
        struct Pending {
            int depth;
            std::string limit;
        };
        std::vector<Pending> limits;
        int depth = 0;
        // Writes the limits of queries at this depth or deeper, the innermost first.
        auto flush = [&](int atDepth) {
            while (!limits.empty() && limits.back().depth >= atDepth) {
                while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
                out += " LIMIT " + limits.back().limit;
                limits.pop_back();
            }
        };
        // Chains of "&" start where their first operand starts.
        std::vector<std::pair<size_t, std::vector<std::pair<size_t, size_t>>>> chains;
        // Chains are found before anything is written, because their opening function name goes in
        // front of the first operand, which the walk would have passed by the time it met the "&".
        for (size_t i = b; i < e; ++i) {
            if (!IsPunct(m_t[i], "&")) continue;
            bool inChain = false;
            for (auto& c : chains)
                if (i >= c.first && i < c.second.back().second) inChain = true;
            if (inChain) continue;
            std::vector<std::pair<size_t, size_t>> operands;
            if (ConcatChain(i, b, e, operands)) chains.push_back({operands.front().first, operands});
        }
        for (size_t i = b; i < e; ++i) {
            const Token& t = m_t[i];
            bool chained = false;
            for (auto& c : chains) {
                if (c.first != i) continue;
                std::string lead;
                size_t first = c.second.front().first;
                while (first < c.second.front().second && m_t[first].kind == Tok::Space) lead += m_t[first++].text;
                // Both forms treat Null as an empty text: CONCAT_WS leaves out its NULL arguments,
                // so a & Null & "x" gives the value of a followed by x. Spaces around the chain
                // are written outside the call.
                out += lead + (m_target == SqlTarget::Sqlite ? "jet_cat(" : "CONCAT_WS('', ");
                for (size_t k = 0; k < c.second.size(); ++k)
                    out += (k ? ", " : "") + Trimmed(Emit(c.second[k].first, c.second[k].second));
                out += ")";
                size_t last = c.second.back().second;
                std::string trail;
                size_t back = last;
                while (back > c.second.back().first && m_t[back - 1].kind == Tok::Space)
                    trail = m_t[--back].text + trail;
                out += trail;
                // One short of the end, since the loop adds one.
                i = last - 1;
                chained = true;
                break;
            }
            if (chained) continue;
            switch (t.kind) {
            case Tok::Space:
            case Tok::Number: out += t.text; break;
            case Tok::String:
            case Tok::DString:
                if (m_target == SqlTarget::MySql) {
                    size_t p = Prev(i);
                    bool regexp = false;
                    // A literal after LIKE is a pattern in Jet's notation and needs its own
                    // conversion. The case for the word LIKE runs the same function on the same
                    // token, so the operator and the pattern agree.
                    if (p != std::string::npos && p >= b && IsWord(m_t[p], "LIKE")) out += MySqlLikePattern(t, regexp);
                    else out += MySqlLiteral(t);
                } else {
                    // SQLite reads double quotes as a name first, so a Jet text in double quotes
                    // is given single ones.
                    out += t.kind == Tok::DString ? Quote(Unquote(t.text), '\'') : t.text;
                }
                break;
            case Tok::Bracket:
            case Tok::Backtick: out += Name(t); break;
            case Tok::Date: out += DateLiteral(t.text); break;
            case Tok::Punct:
                if (t.text == "(") {
                    ++depth;
                    out += t.text;
                } else if (t.text == ")") {
                    // Before the depth goes down and before the ")" is written, so that the LIMIT
                    // of a subquery lands inside its parentheses.
                    flush(depth);
                    --depth;
                    out += t.text;
                } else if (t.text == "&") {
                    out += "||";
                } else if (t.text == "+" && (IsTextOperand(Prev(i), true) || IsTextOperand(Next(i + 1)))) {
                    // Unlike the "&" chain this keeps Null: on SQLite 'a' || NULL is NULL.
                    // Operands that do not look like text leave "+" an addition.
                    out += "||";
                } else {
                    out += t.text;
                }
                break;
            case Tok::Word: {
                std::string u = Upper(t.text);
                size_t prev = Prev(i);
                // A word after "." is a column or a member of something else and is not looked up
                // as a function.
                bool qualified = prev != std::string::npos && prev >= b && IsPunct(m_t[prev], ".");
                size_t next = Next(i + 1);
                bool call = next < e && IsPunct(m_t[next], "(");
                if (call && !qualified) {
                    const auto& rules = m_target == SqlTarget::Sqlite ? SqliteFunctions() : MySqlJetFunctions();
                    auto it = rules.find(u);
                    if (it != rules.end()) {
                        size_t close = Matching(next, e);
                        Args args;
                        // Now() must reach its rule with no arguments; SplitCommas would report
                        // one empty argument.
                        if (Next(next + 1) < close)
                            for (auto [ab, ae] : SplitCommas(next + 1, close)) {
                                std::string a = Emit(ab, ae);
                                size_t s = a.find_first_not_of(" \t\r\n");
                                size_t f = a.find_last_not_of(" \t\r\n");
                                args.push_back(s == std::string::npos ? "" : a.substr(s, f - s + 1));
                            }
                        out += it->second(args);
                        // The closing parenthesis was written by the rule, so the walk goes on
                        // after it. The opening one was never counted in depth either.
                        i = close;
                        break;
                    }
                }
                if (!qualified && !call && (u == "TRUE" || u == "FALSE")) {
                    // Jet's True is -1, and a comparison with a stored value fails on SQLite if it
                    // is written as 1.
                    if (m_target == SqlTarget::Sqlite) out += u == "TRUE" ? "-1" : "0";
                    else out += t.text;
                    break;
                }
                // Mod as an operator becomes "%"; followed by "(" it is left as a word.
                if (u == "MOD" && !call) {
                    out += "%";
                    break;
                }
                if (u == "LIKE" && m_target == SqlTarget::MySql && next < e &&
                    (m_t[next].kind == Tok::String || m_t[next].kind == Tok::DString)) {
                    bool regexp = false;
                    // Only the flag is wanted here; the pattern itself is written when the walk
                    // reaches the literal.
                    MySqlLikePattern(m_t[next], regexp);
                    out += regexp ? "REGEXP" : t.text;
                    break;
                }
                if (u == "DISTINCTROW") {
                    out += "DISTINCT";
                    break;
                }
                if (u == "SELECT") {
                    out += t.text;
                    // SELECT [DISTINCT] TOP n
                    size_t k = Next(i + 1);
                    // When TOP follows, DISTINCT is skipped together with it and has to be written
                    // here. Without TOP the index stays put and the next passes write DISTINCT
                    // themselves.
                    std::string between;
                    if (k < e && (IsWord(m_t[k], "DISTINCT") || IsWord(m_t[k], "DISTINCTROW"))) {
                        between = " DISTINCT";
                        k = Next(k + 1);
                    }
                    if (k < e && IsWord(m_t[k], "TOP")) {
                        size_t num = Next(k + 1);
                        if (num < e && m_t[num].kind == Tok::Number) {
                            limits.push_back({depth, m_t[num].text});
                            out += between;
                            i = num;
                        }
                    }
                    break;
                }
                out += t.text;
                break;
            }
            }
        }
        // Lower than any depth that can occur, so limits still pending at the end of the range are
        // all written.
        flush(-1000);
        return out;
    }

    // Column definitions "name type[(size)] [rest]" between b and e.
    std::string ColumnDef(size_t b, size_t e, bool inCreate) {
        size_t nameTok = Next(b);
        if (nameTok >= e) return Emit(b, e);
        std::string first = Upper(m_t[nameTok].text);
        // An entry that starts with one of these unquoted words is a rule of the table and not a
        // column. In brackets it is a name, so [Index] LONG is still read as a column.
        if (m_t[nameTok].kind == Tok::Word &&
            (first == "CONSTRAINT" || first == "PRIMARY" || first == "UNIQUE" || first == "FOREIGN" || first == "KEY" ||
             first == "INDEX" || first == "CHECK"))
            return Emit(b, e);
        std::string out = Text(b, nameTok) + Name(m_t[nameTok]);
        size_t typeTok = Next(nameTok + 1);
        // A column without a type is allowed; the rest is walked as ordinary tokens.
        if (typeTok >= e || m_t[typeTok].kind != Tok::Word) return out + Emit(nameTok + 1, e);
        Args sizes;
        size_t after = typeTok + 1;
        size_t open = Next(typeTok + 1);
        if (open < e && IsPunct(m_t[open], "(")) {
            size_t close = Matching(open, e);
            // Sizes are plain numbers and are taken as written. Example: [Name] TEXT(50) NOT NULL
            // becomes "Name" TEXT COLLATE NOCASE NOT NULL on SQLite, and `Name` VARCHAR(50) NOT
            // NULL on MySQL.
            for (auto [ab, ae] : SplitCommas(open + 1, close)) sizes.push_back(Text(ab, ae));
            after = close + 1;
        }
        out += Text(nameTok + 1, typeTok) + MapType(m_t[typeTok].text, sizes, m_target, inCreate);
        return out + Emit(after, e);
    }

    std::string CreateTable(size_t first) {
        size_t open = first;
        while (open < m_t.size() && !IsPunct(m_t[open], "(")) ++open;
        // Without parentheses there is no column list to convert, so the general walk is enough.
        if (open >= m_t.size()) return Emit(0, m_t.size());
        size_t close = Matching(open, m_t.size());
        std::string out = Emit(0, open) + "(";
        bool firstDef = true;
        // Splitting at depth 0 keeps DECIMAL(10, 2) and a key over several columns in one piece.
        for (auto [db, de] : SplitCommas(open + 1, close)) {
            if (!firstDef) out += ",";
            firstDef = false;
            out += ColumnDef(db, de, true);
        }
        if (close < m_t.size()) out += ")" + Emit(close + 1, m_t.size());
        return out;
    }

    // CREATE VIEW v AS (SELECT ...): the parentheses go.
    std::string CreateView(size_t first) {
        size_t as = first;
        while (as < m_t.size() && !IsWord(m_t[as], "AS")) ++as;
        size_t open = Next(as + 1);
        if (as < m_t.size() && open < m_t.size() && IsPunct(m_t[open], "(")) {
            size_t close = Matching(open, m_t.size());
            // The pair is dropped only if nothing follows it. In (SELECT ...) UNION (SELECT ...)
            // the first ")" is not the end, and the text keeps its parentheses.
            if (Next(close + 1) >= m_t.size()) return Emit(0, open) + Emit(open + 1, close);
        }
        return Emit(0, m_t.size());
    }

    std::vector<std::string> Alter(size_t first) {
        // ALTER TABLE t ADD [COLUMN] def, [COLUMN] def ... / ALTER COLUMN c type
        size_t tableKw = Next(first + 1);
        size_t table = Next(tableKw + 1);
        size_t action = Next(table + 1);
        // Testing action against the end covers table too, since action always lies behind it.
        if (tableKw >= m_t.size() || !IsWord(m_t[tableKw], "TABLE") || action >= m_t.size())
            return {Emit(0, m_t.size())};
        std::string head = Text(0, table) + Name(m_t[table]) + " ";
        size_t body = Next(action + 1);
        bool add = IsWord(m_t[action], "ADD");
        bool alterColumn = IsWord(m_t[action], "ALTER") && body < m_t.size() && IsWord(m_t[body], "COLUMN");
        if (alterColumn) {
            // The empty list means there is nothing to run, which the caller has to take as
            // success.
            if (m_target == SqlTarget::Sqlite) return {};  // SQLite columns take any type
            return {head + "MODIFY COLUMN " + ColumnDef(Next(body + 1), m_t.size(), false)};
        }
        if (!add) return {Emit(0, m_t.size())};
        std::vector<std::string> defs;
        for (auto [db, de] : SplitCommas(body, m_t.size())) {
            size_t k = Next(db);
            // Jet lets COLUMN stand once, before each definition or not at all; it is removed here
            // and written again below.
            if (k < de && IsWord(m_t[k], "COLUMN")) db = k + 1;
            // Skips an empty part, such as the one after a trailing comma.
            if (Next(db) >= de) continue;
            std::string def = ColumnDef(Next(db), de, false);
            while (!def.empty() && std::isspace(static_cast<unsigned char>(def.back()))) def.pop_back();
            defs.push_back(def);
        }
        // SQLite adds one column per statement, so ADD a LONG, b TEXT(10) gives two statements
        // there. MySQL takes both in a single ALTER TABLE.
        if (m_target == SqlTarget::Sqlite) {
            std::vector<std::string> out;
            for (const auto& d : defs) out.push_back(head + "ADD COLUMN " + d);
            return out;
        }
        std::string out = head;
        for (size_t k = 0; k < defs.size(); ++k) out += (k ? ", " : "") + std::string("ADD COLUMN ") + defs[k];
        return {out};
    }

    // UPDATE a INNER JOIN b ON c SET x.y = v WHERE w
    //   -> UPDATE x SET y = v FROM others WHERE (c) AND (w)
    std::string UpdateJoin(size_t first) {
        size_t set = first + 1;
        int depth = 0;
        bool join = false;
        for (; set < m_t.size(); ++set) {
            if (IsPunct(m_t[set], "(")) ++depth;
            else if (IsPunct(m_t[set], ")")) --depth;
            else if (depth == 0 && IsWord(m_t[set], "SET")) break;
            else if (IsWord(m_t[set], "JOIN")) join = true;
        }
        if (set >= m_t.size()) return "";
        // The rewrite with FROM is needed only for joins; one table just needs its column names
        // freed of the table name.
        if (!join) return UpdateSingle(set);
        struct Ref {
            std::string name, alias;
        };
        std::vector<Ref> tables;
        std::vector<std::string> conditions;
        size_t i = Next(first + 1);
        while (i < set) {
            const Token& t = m_t[i];
            if (IsPunct(t, "(") || IsPunct(t, ")") || IsWord(t, "INNER") || IsWord(t, "JOIN")) {
                i = Next(i + 1);
                continue;
            }
            // FROM with conditions in WHERE works as an inner join and would drop the rows without
            // a partner, so outer joins are not rewritten.
            if (IsWord(t, "LEFT") || IsWord(t, "RIGHT") || IsWord(t, "OUTER")) return "";
            if (IsWord(t, "ON")) {
                size_t c = i + 1;
                int d = 0;
                for (; c < set; ++c) {
                    if (IsPunct(m_t[c], "(")) ++d;
                    else if (IsPunct(m_t[c], ")")) {
                        // A ")" without an opening one in the condition closes the group around an
                        // inner join, as in (a INNER JOIN b ON x) INNER JOIN c ON y, and so ends
                        // the condition.
                        if (d == 0) break;
                        --d;
                    } else if (d == 0 && (IsWord(m_t[c], "INNER") || IsWord(m_t[c], "JOIN"))) break;
                }
                conditions.push_back(Emit(i + 1, c));
                i = Next(c);
                continue;
            }
            // What is neither a parenthesis nor a keyword of the join is a table name, with or
            // without AS before its alias.
            Ref r{Name(t), ""};
            size_t k = Next(i + 1);
            if (k < set && IsWord(m_t[k], "AS")) k = Next(k + 1);
            if (k < set && (m_t[k].kind == Tok::Word || m_t[k].kind == Tok::Bracket) && !IsWord(m_t[k], "INNER") &&
                !IsWord(m_t[k], "ON") && !IsWord(m_t[k], "JOIN")) {
                r.alias = Name(m_t[k]);
                k = Next(k + 1);
            }
            tables.push_back(r);
            i = k;
        }
        if (tables.size() < 2) return "";
        size_t where = set + 1;
        depth = 0;
        for (; where < m_t.size(); ++where) {
            if (IsPunct(m_t[where], "(")) ++depth;
            else if (IsPunct(m_t[where], ")")) --depth;
            else if (depth == 0 && IsWord(m_t[where], "WHERE")) break;
        }
        // The target is the table of the first assignment's column.
        std::string target;
        auto assignments = SplitCommas(set + 1, where);
        std::string sets;
        for (size_t a = 0; a < assignments.size(); ++a) {
            auto [ab, ae] = assignments[a];
            size_t q = Next(ab), dot = Next(q + 1), col = Next(dot + 1);
            if (dot < ae && IsPunct(m_t[dot], ".")) {
                if (col >= ae || (m_t[col].kind != Tok::Word && m_t[col].kind != Tok::Bracket))
                    ThrowJetTranslationError("An assignment of the UPDATE names no column after its table.");
                // Only the first qualified assignment decides the target; later ones just lose
                // their table name, which SQLite does not accept in SET.
                if (target.empty()) target = Name(m_t[q]);
                sets += (a ? ", " : "") + Name(m_t[col]) + Emit(col + 1, ae);
            } else {
                sets += (a ? "," : "") + Emit(ab, ae);
            }
        }
        if (target.empty()) target = tables[0].alias.empty() ? tables[0].name : tables[0].alias;
        std::string head, from;
        for (const auto& r : tables) {
            bool isTarget =
                Upper(r.alias.empty() ? r.name : r.alias) == Upper(target) || Upper(r.name) == Upper(target);
            std::string ref = r.name + (r.alias.empty() ? "" : " AS " + r.alias);
            // The first table that matches becomes the target and all others go to FROM, so a
            // table joined with itself still appears there under its other alias.
            if (isTarget && head.empty()) head = ref;
            else from += (from.empty() ? "" : ", ") + ref;
        }
        if (head.empty()) return "";
        std::string cond;
        // Each condition gets its own parentheses, so an OR inside one cannot reach over the AND.
        // UPDATE a INNER JOIN b ON a.id = b.id SET a.x = b.y WHERE b.z > 1 becomes UPDATE a SET x
        // = b.y FROM b WHERE (a.id = b.id) AND (b.z > 1).
        for (const auto& c : conditions) cond += (cond.empty() ? "(" : " AND (") + Trimmed(c) + ")";
        if (where < m_t.size()) cond += (cond.empty() ? "(" : " AND (") + Trimmed(Emit(where + 1, m_t.size())) + ")";
        std::string out = "UPDATE " + head + " SET " + Trimmed(sets) + " FROM " + from;
        if (!cond.empty()) out += " WHERE " + cond;
        return out;
    }

    // UPDATE t SET t.x = v WHERE w -> UPDATE t SET x = v WHERE w (SQLite takes
    // no table name before an assigned column).
    std::string UpdateSingle(size_t set) {
        // The index passed in is that of the word SET, found by UpdateJoin. WHERE counts only at
        // depth 0, so one inside a subquery of an assignment does not cut the list short.
        size_t where = set + 1;
        int depth = 0;
        for (; where < m_t.size(); ++where) {
            if (IsPunct(m_t[where], "(")) ++depth;
            else if (IsPunct(m_t[where], ")")) --depth;
            else if (depth == 0 && IsWord(m_t[where], "WHERE")) break;
        }
        auto assignments = SplitCommas(set + 1, where);
        std::string sets;
        bool qualified = false;
        for (size_t a = 0; a < assignments.size(); ++a) {
            auto [ab, ae] = assignments[a];
            size_t q = Next(ab), dot = Next(q + 1), col = Next(dot + 1);
            if (dot < ae && col < ae && IsPunct(m_t[dot], ".") &&
                (m_t[col].kind == Tok::Word || m_t[col].kind == Tok::Bracket)) {
                qualified = true;
                sets += (a ? ", " : "") + Name(m_t[col]) + Emit(col + 1, ae);
            } else {
                sets += (a ? "," : "") + Emit(ab, ae);
            }
        }
        // No assignment names its table, so nothing needs rewriting and Run uses the general walk.
        if (!qualified) return "";
        std::string out = Emit(0, set + 1) + " " + Trimmed(sets);
        if (where < m_t.size()) out += " " + Emit(where, m_t.size());
        return out;
    }

    // SELECT cols INTO t FROM ... -> CREATE TABLE t AS SELECT cols FROM ...
    std::string SelectInto(size_t first) {
        // Only an INTO outside parentheses and before the FROM makes a new table.
        int depth = 0;
        for (size_t i = first + 1; i < m_t.size(); ++i) {
            if (IsPunct(m_t[i], "(")) ++depth;
            else if (IsPunct(m_t[i], ")")) --depth;
            else if (depth == 0 && IsWord(m_t[i], "FROM")) return "";
            else if (depth == 0 && IsWord(m_t[i], "INTO")) {
                size_t name = Next(i + 1);
                if (name >= m_t.size()) return "";
                // The SELECT without its INTO part, walked as one, so that a
                // TOP n becomes a LIMIT at its very end.
                std::vector<Token> select(m_t.begin() + static_cast<long>(first),
                                          m_t.begin() + static_cast<long>(Prev(i) + 1));
                // Everything behind the table name follows directly after the column list. SELECT
                // TOP 5 a INTO t FROM b is then walked as SELECT TOP 5 a FROM b and gives CREATE
                // TABLE t AS SELECT a FROM b LIMIT 5.
                select.insert(select.end(), m_t.begin() + static_cast<long>(name + 1), m_t.end());
                // A second translator is needed because the methods work on indices into their own
                // m_t, and the shortened statement is a different token list.
                Translator rest(std::move(select), m_target);
                return "CREATE TABLE " + Name(m_t[name]) + " AS " + Trimmed(rest.Emit(0, rest.m_t.size()));
            }
        }
        return "";
    }

    static std::string Trimmed(const std::string& s) {
        size_t b = s.find_first_not_of(" \t\r\n");
        if (b == std::string::npos) return "";
        size_t e = s.find_last_not_of(" \t\r\n");
        return s.substr(b, e - b + 1);
    }

    // Not changed after the constructor; the indices passed between the methods and the address
    // arithmetic in IsConcatBoundary depend on it.
    std::vector<Token> m_t;
    SqlTarget m_target;
};

// Transparent, so a statement is looked up without a string built from it.
struct CacheKeyHash {
    using is_transparent = void;
    // The standard guarantees the same hash for a string and a view of the same characters, so a
    // view finds the entry of a stored string.
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

using TranslationCache = std::unordered_map<std::string, std::vector<std::string>, CacheKeyHash, std::equal_to<>>;
// Guards g_cache and also the retired caches in TranslateJetSqlCached.
std::mutex g_cacheMutex;
// One cache per target, indexed by the value of SqlTarget; a further target needs a further
// element.
TranslationCache g_cache[3];
constexpr size_t kCacheLimit = 8192;

}  // namespace

std::vector<std::string> TranslateJetSql(const std::string& sql, SqlTarget target) {
    // Text that is not UTF-8 is refused on every engine, as in bound values.
    if (!IsValidUtf8(sql)) ThrowJetTranslationError("The statement holds bytes that are not UTF-8 text.");
    // Jet reads its own SQL, so the text goes through unchanged once it has passed the UTF-8
    // check.
    if (target == SqlTarget::Jet) return {sql};
    return Translator(Tokenize(sql), target).Run();
}

const std::vector<std::string>& TranslateJetSqlCached(std::string_view sql, SqlTarget target) {
    auto& cache = g_cache[static_cast<int>(target)];
    {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        auto it = cache.find(sql);
        if (it != cache.end()) return it->second;
    }
    // The translation runs without the lock, so other threads are not held up. Two threads may
    // then translate the same text; emplace keeps the first result and both get that one. If the
    // translation throws, nothing is stored.
    std::string key(sql);
    std::vector<std::string> done = TranslateJetSql(key, target);
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    // Statements that carry values make the cache grow without bound; start
    // again when it is full. Entries are never erased one by one, so earlier
    // references stay valid until the whole cache goes.
    if (cache.size() >= kCacheLimit) {
        // Moving a map keeps its entries where they are, so references into a full cache remain
        // usable while it waits here. The list is shared by all targets and keeps four, so a cache
        // is destroyed when the fourth one after it retires; callers must not hold a reference for
        // long.
        static std::vector<TranslationCache> retired;
        retired.push_back(std::move(cache));
        // A moved-from map has no defined content, so it is set to empty explicitly.
        cache = {};
        if (retired.size() > 4) retired.erase(retired.begin());
    }
    return cache.emplace(std::move(key), std::move(done)).first->second;
}

// Ends the life of the entries in the current caches, so no reference returned by
// TranslateJetSqlCached from them may still be in use.
void ClearJetSqlCache() {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    for (auto& c : g_cache) c.clear();
}

// The parts come in order and together give the whole statement. Numbers and dates count as text;
// an empty statement makes no call at all.
void ForEachSqlPart(const CString& sql, const std::function<void(SqlPart part, const std::string& text)>& visit) {
    // Neighbouring unquoted tokens make one text part.
    std::string run;
    for (const Token& t : Tokenize(sql.str())) {
        SqlPart part = t.kind == Tok::String || t.kind == Tok::DString     ? SqlPart::Literal
                       : t.kind == Tok::Bracket || t.kind == Tok::Backtick ? SqlPart::Name
                                                                           : SqlPart::Text;
        if (part == SqlPart::Text) {
            run += t.text;
            continue;
        }
        // The collected text has to go out before the quoted token, or the order of the statement
        // would change.
        if (!run.empty()) visit(SqlPart::Text, run);
        run.clear();
        visit(part, t.text);
    }
    if (!run.empty()) visit(SqlPart::Text, run);
}

CString ReplaceOutsideLiterals(const CString& sql, const char* from, const char* to, bool wholeWord) {
    std::string out, f = from;
    // Each text part is searched as plain text, so that a pattern spanning
    // several tokens ("SELECT TOP 1", "LEN(") is found.
    auto replaceIn = [&](const std::string& run) {
        // The character before this run is the end of what was written last, for example the
        // closing quote of a literal. Behind the run a blank is assumed, because only a quoted
        // token or the end can follow.
        const char before = out.empty() ? ' ' : out.back(), after = ' ';
        size_t pos = 0;
        std::string r;
        while (true) {
            // An empty search text would be found everywhere without ever moving on, so it counts
            // as not found. The search minds the case of letters.
            size_t hit = f.empty() ? std::string::npos : run.find(f, pos);
            if (hit == std::string::npos) break;
            bool ok = true;
            if (wholeWord) {
                // A hit is refused where a word character touches another one outside it: LEN is
                // left alone in LENGTH. A pattern ending in "(" has no such limit on that side.
                char b = hit > 0 ? run[hit - 1] : before;
                char a = hit + f.size() < run.size() ? run[hit + f.size()] : after;
                ok =
                    !(IsWordChar(static_cast<unsigned char>(b)) && IsWordChar(static_cast<unsigned char>(f.front()))) &&
                    !(IsWordChar(static_cast<unsigned char>(a)) && IsWordChar(static_cast<unsigned char>(f.back())));
            }
            r += run.substr(pos, hit - pos) + (ok ? std::string(to) : f);
            // Goes on behind the hit, so the replacement is not searched again and replacing "a"
            // with "aa" comes to an end.
            pos = hit + f.size();
        }
        r += run.substr(pos);
        out += r;
    };
    ForEachSqlPart(sql, [&](SqlPart part, const std::string& text) {
        if (part == SqlPart::Text) replaceIn(text);
        else out += text;
    });
    return CString(out);
}

// Position and start are byte offsets into the text. A word counts only if it begins at or after
// start; -1 means there is none.
int FindWordOutsideLiterals(const CString& sql, const char* word, int start) {
    std::vector<Token> toks = Tokenize(sql.str());
    std::string w = Upper(word);
    size_t pos = 0;
    for (const Token& t : toks) {
        if (t.kind == Tok::Word && static_cast<int>(pos) >= start && Upper(t.text) == w) return static_cast<int>(pos);
        pos += t.text.size();
    }
    return -1;
}

namespace {

// The plain scalar functions (and aggregates) that the program's own SQL, its
// views and filters use, in Jet's names as the translator takes them: none
// reads files, waits, takes locks, reads the server's state or makes a text of
// any length asked (Space, String, Replace are left out).
bool IsAllowedFunction(const std::string& upper) {
    static const char* const kAllowed[] = {
        "ABS",       "ASC",   "AVG",    "CBOOL", "CDATE", "CDBL",    "CHR",      "CINT",     "CLNG",
        "CONVERT",   "COUNT", "CSNG",   "CSTR",  "DATE",  "DATEADD", "DATEDIFF", "DATEPART", "DATEVALUE",
        "DAY",       "FIX",   "FORMAT", "HOUR",  "IIF",   "INSTR",   "INSTRREV", "INT",      "ISNULL",
        "ISNUMERIC", "LCASE", "LEFT",   "LEN",   "LTRIM", "MAX",     "MID",      "MIN",      "MINUTE",
        "MONTH",     "NOW",   "NZ",     "RIGHT", "ROUND", "RTRIM",   "SECOND",   "SGN",      "STRCOMP",
        "SUM",       "TIME",  "TRIM",   "UCASE", "VAL",   "WEEKDAY", "YEAR"};
    for (const char* name : kAllowed)
        if (upper == name) return true;
    return false;
}

// Words that a "(" may follow without making a call.
bool IsKeywordBeforeParenthesis(const std::string& upper) {
    // LEFT and RIGHT stand in both lists, since they are join words as well as functions. A word
    // added here may be followed by "(" without being checked against the allowed functions.
    static const char* const kWords[] = {
        "SELECT", "FROM",  "WHERE",   "AND",    "OR",       "NOT",         "IN",        "EXISTS", "ON",   "JOIN",
        "AS",     "ALL",   "ANY",     "SOME",   "UNION",    "BY",          "WHEN",      "THEN",   "ELSE", "CASE",
        "IS",     "LIKE",  "BETWEEN", "HAVING", "DISTINCT", "DISTINCTROW", "USING",     "ESCAPE", "TOP",  "LIMIT",
        "OFFSET", "INNER", "OUTER",   "LEFT",   "RIGHT",    "CROSS",       "INTERSECT", "EXCEPT", "WITH", "NULL"};
    for (const char* word : kWords)
        if (upper == word) return true;
    return false;
}

size_t SkipSpaces(const std::vector<Token>& t, size_t i) {
    while (i < t.size() && t[i].kind == Tok::Space) ++i;
    return i;
}

// The position after the ")" that closes the "(" at open.
size_t AfterParentheses(const std::vector<Token>& t, size_t open) {
    // Expects t[open] to be the "(". Without a closing one it gives the end, which stops the loops
    // of the caller.
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (IsPunct(t[i], "(")) ++depth;
        else if (IsPunct(t[i], ")") && --depth == 0) return i + 1;
    }
    return t.size();
}

// The bare name of a word or a quoted name, upper case.
std::string NameOf(const Token& t) {
    // Lets t, [t], `t` and "t" compare as the same name; a token of any other kind gives an empty
    // text, which callers treat as no name.
    if (t.kind == Tok::Word) return Upper(t.text);
    if (t.kind == Tok::Bracket || t.kind == Tok::Backtick || t.kind == Tok::DString || t.kind == Tok::String)
        return Upper(Unquote(t.text));
    return "";
}

// Calls of functions outside the allowed list, "#" comments (MySQL), and
// common table expressions that are recursive (RECURSIVE, or one that names
// itself in its own query, which SQLite takes without the word).
CString CheckCallsAndCtes(const std::vector<Token>& t) {
    // Works on the tokens of the Jet statement, before translation, so the names compared are
    // Jet's and not the "jet_" ones. An empty result means nothing was found.
    CString reason;
    // Without this mark the name in WITH c (a) AS (...) would look like a call of a function c.
    std::vector<bool> cteName(t.size(), false);  // a name that "(" and its columns may follow
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& tok = t[i];
        // Tokenize has already made a Date token of every "#...#" that looks like one, so a single
        // "#" here is none of those.
        if (IsPunct(tok, "#")) return "the statement holds a comment";
        if (IsWord(tok, "RECURSIVE")) return "the statement holds a recursive query";
        if (IsWord(tok, "WITH")) {
            // name [(columns)] AS (query) [, ...]
            size_t at = SkipSpaces(t, i + 1);
            while (at < t.size()) {
                const std::string name = NameOf(t[at]);
                cteName[at] = true;
                at = SkipSpaces(t, at + 1);
                if (at < t.size() && IsPunct(t[at], "(")) at = SkipSpaces(t, AfterParentheses(t, at));
                if (at >= t.size() || !IsWord(t[at], "AS")) break;
                at = SkipSpaces(t, at + 1);
                if (at >= t.size() || !IsPunct(t[at], "(")) break;
                const size_t end = AfterParentheses(t, at);
                // Looks for the name anywhere inside its own query, as in WITH t AS (SELECT 1
                // UNION ALL SELECT 2 FROM t). Text literals are left out, since a text equal to
                // the name refers to nothing.
                for (size_t k = at; k < end; ++k)
                    if (!name.empty() && NameOf(t[k]) == name && t[k].kind != Tok::String && t[k].kind != Tok::DString)
                        return "the statement holds a recursive query";
                at = SkipSpaces(t, end);
                if (at >= t.size() || !IsPunct(t[at], ",")) break;
                at = SkipSpaces(t, at + 1);
            }
        }
        const size_t next = SkipSpaces(t, i + 1);
        if (cteName[i] || next >= t.size() || !IsPunct(t[next], "(")) continue;
        const std::string name = NameOf(tok);
        // The keyword test holds for unquoted words only; a quoted name before "(" goes on to the
        // checks below.
        if (name.empty() || (tok.kind == Tok::Word && IsKeywordBeforeParenthesis(name))) continue;
        const size_t before = i == 0 ? 0 : i - 1;
        if (i > 0 && IsPunct(t[before], ".")) {
            reason.Format("the statement calls %s of another schema", Unquote(tok.text).c_str());
            return reason;
        }
        // A quoted name is refused even if the same word unquoted is allowed.
        if (tok.kind != Tok::Word || !IsAllowedFunction(name)) {
            reason.Format("the statement calls %s, which is not one of the plain functions allowed",
                          tok.kind == Tok::Word ? tok.text.c_str() : Unquote(tok.text).c_str());
            return reason;
        }
    }
    return reason;
}

}  // namespace

bool IsReadOnlySelect(const CString& sql, CString& reason) {
    // Compared with whole unquoted words wherever they stand. A column named Set is therefore
    // refused unless it is written as [Set], and a text such as 'drop' does no harm.
    static const char* const kRefused[] = {
        "INTO",    "INSERT",   "UPDATE", "DELETE",  "DROP",    "CREATE", "ALTER",  "PRAGMA",   "ATTACH",  "DETACH",
        "REPLACE", "TRUNCATE", "VACUUM", "REINDEX", "GRANT",   "REVOKE", "RENAME", "CALL",     "EXEC",    "EXECUTE",
        "SET",     "LOCK",     "UNLOCK", "LOAD",    "HANDLER", "BEGIN",  "COMMIT", "ROLLBACK", "OUTFILE", "DUMPFILE"};
    reason.Empty();
    std::string first;
    bool ended = false;  // a ";" was seen
    ForEachSqlPart(sql, [&](SqlPart part, const std::string& text) {
        // The walk cannot be stopped from in here, so later parts are ignored and the first reason
        // found is the one reported.
        if (!reason.IsEmpty()) return;
        if (part != SqlPart::Text) {
            // A quoted part after the ";" means that more than one statement was given.
            if (ended) reason = "a second statement follows the first";
            if (first.empty()) reason = "the statement is not a SELECT";
            return;
        }
        for (size_t i = 0; i < text.size() && reason.IsEmpty();) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            // Words end at "$" and at bytes outside ASCII here, unlike in the tokenizer, so DROP$x
            // is still read as DROP.
            if (std::isalnum(c) || c == '_') {
                size_t j = i;
                while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
                std::string word = text.substr(i, j - i);
                for (char& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                i = j;
                if (ended) reason = "a second statement follows the first";
                else if (first.empty() && word != "SELECT") reason = "the statement is not a SELECT";
                else {
                    if (first.empty()) first = word;
                    for (const char* refused : kRefused)
                        if (word == refused) reason.Format("the statement holds %s", refused);
                }
                continue;
            }
            // A ";" at the very end is accepted: "SELECT 1;" passes, "SELECT 1; SELECT 2" does
            // not.
            if (c == ';') ended = true;
            else if (!std::isspace(c) && ended) reason = "a second statement follows the first";
            else if ((c == '-' && i + 1 < text.size() && text[i + 1] == '-') ||
                     (c == '/' && i + 1 < text.size() && text[i + 1] == '*'))
                reason = "the statement holds a comment";
            ++i;
        }
    });
    // Nothing but spaces or ";" was given.
    if (reason.IsEmpty() && first.empty()) reason = "the statement is not a SELECT";
    // Runs only when the word check found nothing, and needs the tokens themselves, since the
    // parts above no longer tell a name from the parenthesis behind it.
    if (reason.IsEmpty()) reason = CheckCallsAndCtes(Tokenize(sql.str()));
    return reason.IsEmpty();
}
