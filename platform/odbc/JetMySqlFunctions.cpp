// The Jet functions on MySQL and MariaDB: for each, the MySQL expression that
// gives Jet's result, and the literals of the translation.
#include "platform/odbc/JetMySqlFunctions.h"

#include <cctype>
#include <cstdlib>

#include "platform/Exceptions.h"

namespace {

// With no arguments the list is empty, so Named("NOW") still gives "NOW()".
std::string Join(const JetArgs& a) {
    std::string r;
    for (size_t i = 0; i < a.size(); ++i) r += (i ? ", " : "") + a[i];
    return r;
}

// The name is captured by value, so the rule can outlive this call in the table of
// MySqlJetFunctions. Arguments keep their order and number: Mid(a, 2, 3) becomes SUBSTRING(a, 2,
// 3).
JetFunctionRule Named(std::string name) {
    return [name](const JetArgs& a) { return name + "(" + Join(a) + ")"; };
}

std::string Lower(std::string s) {
    // std::tolower is undefined for a negative char, which a byte of UTF-8 text can be, hence the
    // cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The text of an argument that is a literal as MySqlTextLiteral wrote it.
bool LiteralText(const std::string& arg, std::string& text) {
    // A column name does not begin and end with a quote, so it is no literal; DateAdd and Format
    // then throw, since they need the text while the SQL is being written.
    if (arg.size() < 2 || (arg[0] != '\'' && arg[0] != '"') || arg.back() != arg[0]) return false;
    const char q = arg[0];
    text.clear();
    for (size_t i = 1; i + 1 < arg.size(); ++i) {
        // Skips the first half of a doubled quote or backslash, so 'it''s' gives it's. The bound
        // keeps the closing quote from being taken as the second half of a pair.
        if ((arg[i] == '\\' || arg[i] == q) && i + 2 < arg.size()) ++i;
        text += arg[i];
    }
    return true;
}

std::string Arg(const JetArgs& a, size_t i) { return i < a.size() ? a[i] : "NULL"; }

// A number as Jet reads one: Val skips blanks everywhere and stops at the
// first character that cannot continue the number; no number is 0.
std::string ValExpression(const std::string& x) {
    // The blanks are removed by the server, since x may be a column whose value is not known here.
    std::string blanks =
        "REPLACE(REPLACE(REPLACE(REPLACE(" + x + ", ' ', ''), CHAR(9), ''), CHAR(10), ''), CHAR(13), '')";
    // MySQL gives NULL when nothing matches and MariaDB an empty text; NULLIF and COALESCE turn
    // both, and a Null argument, into '0'. The text ' 1 2.5abc' becomes '12.5abc', then '12.5',
    // and "0+" makes it the number 12.5.
    return "(0+COALESCE(NULLIF(REGEXP_SUBSTR(" + blanks +
           ", '^[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?'), ''), '0'))";
}

// CLng and CInt round half to even, as Jet does.
std::string RoundHalfEven(const std::string& arg) {
    std::string x = "(0+(" + arg + "))";
    // Exact halves go through 2 * ROUND(x / 2): 2.5 gives 2 * ROUND(1.25) = 2 and 3.5 gives 2 *
    // ROUND(1.75) = 4. The argument is written into the SQL four times.
    return "CAST(CASE WHEN ABS(" + x + ") - FLOOR(ABS(" + x + ")) = 0.5 THEN 2 * ROUND(" + x + " / 2) ELSE ROUND(" + x +
           ") END AS SIGNED)";
}

std::string DateAdd(const JetArgs& a) {
    std::string interval;
    if (a.size() != 3 || !LiteralText(a[0], interval))
        ThrowJetTranslationError("DateAdd needs its interval as a quoted text on this database.");
    const std::string iv = Lower(interval);
    // The unit is a keyword in MySQL's INTERVAL, not a value, so it has to be known now. "d", "y"
    // and "w" all add days; only "ww" adds weeks.
    const char* unit = iv == "yyyy"                          ? "YEAR"
                       : iv == "q"                           ? "QUARTER"
                       : iv == "m"                           ? "MONTH"
                       : iv == "d" || iv == "y" || iv == "w" ? "DAY"
                       : iv == "ww"                          ? "WEEK"
                       : iv == "h"                           ? "HOUR"
                       : iv == "n"                           ? "MINUTE"
                       : iv == "s"                           ? "SECOND"
                                                             : nullptr;
    if (!unit) ThrowJetTranslationError("DateAdd has the interval '" + interval + "', which Jet does not know.");
    return "DATE_ADD(" + a[2] + ", INTERVAL TRUNCATE(" + a[1] + ", 0) " + unit + ")";
}

// A number format of the kinds "0", "0.00", "#,##0.00", with "%" after it
// or by name; false for others.
bool NumberFormat(std::string f, int& decimals, bool& thousands, bool& percent) {
    const std::string named = Lower(f);
    percent = false;
    if (named == "fixed") f = "0.00";
    else if (named == "standard") f = "#,##0.00";
    else if (named == "percent") f = "0.00%";
    if (!f.empty() && f.back() == '%') {
        percent = true;
        f.pop_back();
    }
    // A test for the prefix: "#,##0.00" sets thousands and leaves "0.00", which the digit check
    // below reads as two decimals.
    thousands = f.rfind("#,##", 0) == 0;
    if (thousands) f.erase(0, 4);
    // Just one "0" may stand before the point; "00", "0." and "0.0#" all end in false, and Format
    // then tries the text as a date format.
    if (f.empty() || f[0] != '0') return false;
    size_t i = 1;
    decimals = 0;
    if (i < f.size() && f[i] == '.') {
        for (++i; i < f.size() && f[i] == '0'; ++i) ++decimals;
        if (decimals == 0) return false;
    }
    return i == f.size();
}

// A date format of Jet's letters as a DATE_FORMAT pattern; false when it has
// a part MySQL cannot give.
bool DateFormat(const std::string& fmt, std::string& out) {
    std::string f = Lower(fmt);
    if (f == "short date") f = "dd/mm/yyyy";
    else if (f == "long date") f = "d mmmm yyyy";
    else if (f == "general date") f = "yyyy-mm-dd hh:nn:ss";
    out.clear();
    // "m" means minutes once an hour was seen and months otherwise: in "dd/mm hh:mm" the first is
    // %m, the second %i. A year or day part ends that state.
    bool afterHour = false;
    for (size_t i = 0; i < f.size();) {
        const char c = f[i];
        size_t run = 1;
        while (i + run < f.size() && f[i + run] == c) ++run;
        const char* part = nullptr;
        if (c == 'y') part = run >= 4 ? "%Y" : run == 2 ? "%y" : nullptr;
        else if (c == 'm' && afterHour && run <= 2) part = run == 2 ? "%i" : nullptr;
        else if (c == 'm') part = run >= 4 ? "%M" : run == 3 ? "%b" : run == 2 ? "%m" : "%c";
        else if (c == 'd') part = run >= 4 ? "%W" : run == 3 ? "%a" : run == 2 ? "%d" : "%e";
        else if (c == 'h') part = run >= 2 ? "%H" : "%k";
        else if (c == 'n') part = run == 2 ? "%i" : nullptr;
        else if (c == 's') part = run == 2 ? "%S" : nullptr;
        if (std::isalpha(static_cast<unsigned char>(c))) {
            // Covers letters without a meaning here and run lengths DATE_FORMAT lacks, such as a
            // single "n" for minutes without a leading zero.
            if (!part) return false;
            out += part;
            if (c == 'h') afterHour = true;
            else if (c == 'y' || c == 'd') afterHour = false;
        } else {
            for (size_t k = 0; k < run; ++k) out += c == '%' ? "%%" : std::string(1, fmt[i + k]);
        }
        i += run;
    }
    return true;
}

std::string Format(const JetArgs& a) {
    if (a.size() < 2) return "IFNULL(CAST(" + Arg(a, 0) + " AS CHAR), '')";
    std::string fmt;
    if (!LiteralText(a[1], fmt)) ThrowJetTranslationError("Format needs its format as a quoted text on this database.");
    int decimals = 0;
    bool thousands = false, percent = false;
    // Number formats have to be tried first: "0.00" holds no letter, so DateFormat would accept it
    // as plain separators.
    if (NumberFormat(fmt, decimals, thousands, percent)) {
        std::string x = percent ? "(" + a[0] + ") * 100" : a[0];
        std::string text = "FORMAT(" + x + ", " + std::to_string(decimals) + ")";
        // MySQL's FORMAT always groups by thousands, so the commas are taken out when the format
        // has none: 1234.5 with "0.00" goes from '1,234.50' to '1234.50'.
        if (!thousands) text = "REPLACE(" + text + ", ',', '')";
        if (percent) text = "CONCAT(" + text + ", '%')";
        return "IFNULL(" + text + ", '')";
    }
    std::string pattern;
    if (Lower(fmt) != "general number" && DateFormat(fmt, pattern))
        return "IFNULL(DATE_FORMAT(" + a[0] + ", " + MySqlTextLiteral(pattern) + "), '')";
    ThrowJetTranslationError("Format with the format '" + fmt + "' cannot be carried out on this database.");
}

}  // namespace

std::string MySqlTextLiteral(const std::string& body, char quote) {
    std::string r(1, quote);
    for (char c : body) {
        if (c == '\\') r += "\\\\";
        else if (c == quote) r += std::string(2, quote);
        else r += c;
    }
    return r + quote;
}

void ThrowJetTranslationError(const std::string& text) {
    // Thrown as a pointer, so a handler has to catch CDBException*; a catch by reference does not
    // match it.
    throw new CDBException(-1, (text + "\n").c_str(), "State:42000,Native:0,Origin:[TVLO][Jet SQL]\n");
}

const std::unordered_map<std::string, JetFunctionRule>& MySqlJetFunctions() {
    // Built once, on the first call. A function without an entry is no error: the translator
    // writes its name as it stands.
    static const std::unordered_map<std::string, JetFunctionRule> rules = {
        {"IIF", Named("IF")},
        {"NZ",
         [](const JetArgs& a) {
             return "IFNULL(" + (a.empty() ? "NULL" : a[0]) + ", " + (a.size() > 1 ? a[1] : "''") + ")";
         }},
        {"MID", Named("SUBSTRING")},
        {"LEN", Named("CHAR_LENGTH")},
        {"VAL", [](const JetArgs& a) { return ValExpression(Join(a)); }},
        {"CDBL", [](const JetArgs& a) { return "(0+(" + Join(a) + "))"; }},
        {"CSNG", [](const JetArgs& a) { return "(0+(" + Join(a) + "))"; }},
        {"CLNG", [](const JetArgs& a) { return RoundHalfEven(Join(a)); }},
        {"CINT", [](const JetArgs& a) { return RoundHalfEven(Join(a)); }},
        {"CSTR", [](const JetArgs& a) { return "CAST(" + Join(a) + " AS CHAR)"; }},
        {"UCASE", Named("UPPER")},
        {"LCASE", Named("LOWER")},
        {"NOW", Named("NOW")},
        {"DATE", [](const JetArgs&) { return std::string("CURDATE()"); }},
        {"TIME", [](const JetArgs&) { return std::string("CURTIME()"); }},
        {"INT", Named("FLOOR")},
        {"FIX", [](const JetArgs& a) { return "TRUNCATE(" + Join(a) + ", 0)"; }},
        {"SGN", Named("SIGN")},
        {"INSTR",
         [](const JetArgs& a) {
             // The order is turned round: InStr(start, text, sought) becomes LOCATE(sought, text,
             // start). A fourth argument is dropped.
             if (a.size() >= 3) return "LOCATE(" + a[2] + ", " + a[1] + ", " + a[0] + ")";
             if (a.size() == 2) return "LOCATE(" + a[1] + ", " + a[0] + ")";
             return "LOCATE(" + Join(a) + ")";
         }},
        // Jet counts from Sunday as 1, or from the day given second.
        {"WEEKDAY",
         [](const JetArgs& a) {
             if (a.size() < 2) return "DAYOFWEEK(" + Arg(a, 0) + ")";
             // With Monday (2) as the first day, a Sunday gives (1 + 7 - 2) % 7 + 1 = 7 and a
             // Monday (2 + 7 - 2) % 7 + 1 = 1.
             return "((DAYOFWEEK(" + a[0] + ") + 7 - (" + a[1] + ")) % 7 + 1)";
         }},
        {"DATEADD", DateAdd},
        {"FORMAT", Format},
    };
    return rules;
}
