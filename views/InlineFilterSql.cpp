// The SQL fragments and words of the inline filters of view columns.
#include <cctype>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "database/FieldValueTexts.h"
#include "database/SqlDialect.h"
#include "database/SqlQuoting.h"
#include "database/ViewField.h"
#include "platform/Collections.h"
#include "views/DateCriterionRange.h"
#include "views/InlineFilter.h"

namespace {

// Turns the inline filters of a view's columns into SQL conditions and a readable description.
// BuildViewFilterSql walks the fields and calls BuildFieldFilterSql for each one whose filter is
// on; that finds the criterion code in a table of format strings, prepares the value and fills in
// both texts. Values are handled by kind before they enter the SQL: dates are checked by shape,
// numbers and coded values by CheckCodedValue, and text has its quotes escaped. A value that fails
// its check leaves the filter out and a line in the log.
struct Criterion {
    int code;
    const char* sql;
    const char* words;
    bool twoValues;
};

// The sql formats take the column and the value, and with twoValues the column and the second
// value as well; %% comes out as a single %. An upper bound with < leaves the end out, one with <=
// includes it. A code without a row, such as INLINE_FILTER_NONE, gives no filter. For 3 and 20
// BuildFieldFilterSql has its own SQL format, so changing their sql here has no effect.
const Criterion kCriteria[] = {
    {0, " AND %s LIKE '%%%s%%'", "%s contains %s", false},
    {1, " AND %s LIKE '%s%%'", "%s starts with %s", false},
    {2, " AND %s LIKE '%%%s'", "%s ends with %s", false},
    {3, " AND %s = '%s'", "%s = %s", false},
    {4, " AND %s <= '%s'", "%s was before %s", false},
    {5, " AND %s >= '%s'", "%s was after %s", false},
    {6, " AND %s >= '%s' AND %s <= '%s'", "%s was between %s AND %s", true},
    {7, " AND %s >= '%s' AND %s <= '%s'", "%s was Today", true},
    {8, " AND %s >= '%s' AND %s <= '%s'", "%s was Yesterday", true},
    {9, " AND %s >= '%s' AND %s <= '%s'", "%s = %s", true},
    {10, " AND %s = %s", "%s = %s", false},
    {11, " AND %s < %s", "%s < %s", false},
    {12, " AND %s > %s", "%s > %s", false},
    {13, " AND %s = %s", "%s = %s", false},
    {14, " AND %s = %s", "%s = %s", false},
    {15, " AND %s = %s", "%s = %s", false},
    {16, " AND %s = %s", "%s = %s", false},
    {17, " AND %s < %s", "%s < %s", false},
    {18, " AND %s > %s", "%s > %s", false},
    {19, " AND %s >= %s AND %s <= %s", "%s >= %s AND %s <= %s", true},
    {20, " AND %s <> '%s'", "%s <> %s", false},
    {21, " AND %s >= '%s' AND %s < '%s'", "%s was this Week", true},
    {22, " AND %s >= '%s' AND %s < '%s'", "%s was this Month", true},
    {23, " AND %s >= '%s' AND %s < '%s'", "%s was this Year", true},
    {24, " AND %s >= '%s' AND %s < '%s'", "%s was Last Week", true},
    {25, " AND %s >= '%s' AND %s < '%s'", "%s was Last Month", true},
    {26, " AND %s >= '%s' AND %s < '%s'", "%s was Last Year", true},
    {27, " AND %s >= '%s' AND %s <= '%s'", "%s was in Last 7 Days", true},
    {28, " AND %s >= '%s' AND %s <= '%s'", "%s was in Last 10 Days", true},
    {29, " AND %s >= '%s' AND %s <= '%s'", "%s was in Last 30 Days", true},
    {30, " AND %s >= '%s' AND %s <= '%s'", "%s was in Last 60 Days", true},
    {31, " AND %s >= '%s' AND %s <= '%s'", "%s was in Last 90 Days", true},
    {32, " AND %s < '%s'", "%s was more than 7 Days Ago", false},
    {33, " AND %s < '%s'", "%s was more than 10 Days Ago", false},
    {34, " AND %s < '%s'", "%s was more than 30 Days Ago", false},
    {35, " AND %s < '%s'", "%s was more than 60 Days Ago", false},
    {36, " AND %s < '%s'", "%s was more than 90 Days Ago", false},
    {37, " AND %s >= '%s' AND %s < '%s'", "%s was this Week Last Year", true},
    {38, " AND %s >= '%s' AND %s < '%s'", "%s was this Month Last Year", true},
    {39, " AND %s IN (%s)", "%s is one of (%s)", false},
    {42, " AND %s >= %s", "%s >= %s", false},
    {43, " AND %s <= %s", "%s <= %s", false},
    {45, " AND %s = %s", "%s = %s", false},
    {46, " AND %s NOT IN (%s)", "%s is not one of (%s)", false},
    {47, " AND %s NOT LIKE '%%%s%%'", "%s does not contain %s", false},
};

const Criterion* FindCriterion(int code) {
    for (const Criterion& c : kCriteria)
        if (c.code == code) return &c;
    return nullptr;
}

// Has to agree with the date rows of kCriteria: these codes get their values from
// GetDateCriterionRange, and a date code missing here would be sent to CheckCodedValue.
bool IsDateCode(int code) { return (code >= 4 && code <= 9) || (code >= 21 && code <= 38); }

// The comparisons of text values ignore the case of every letter and keep accents on both engines: SQLite's
// NOCASE folds ASCII only, so both sides go through the Jet extension's UCase (its LIKE folds already); MariaDB's
// utf8mb4_general_ci folds accents too, so the column is compared in an accent-sensitive, case-blind collation.
CString FoldedColumn(const CString& column) {
    if (IsMySqlMode()) return "CONVERT((" + column + ") USING utf8mb4) COLLATE utf8mb4_uca1400_as_ci";
    return "UCase(" + column + ")";
}
CString LikeColumn(const CString& column) { return IsMySqlMode() ? FoldedColumn(column) : column; }
// A quoted text literal on the side of a folded column.
CString FoldedLiteral(const CString& quoted) { return IsMySqlMode() ? quoted : "UCase(" + quoted + ")"; }

// "a,b" as "'a','b'": items between the commas, each quoted, not trimmed; folded gives each its own UCase.
CString QuotedList(CString value, bool folded = false) {
    value.Trim();
    // The added comma closes the last item: "a,b" becomes "a,b," and yields 'a' and 'b'.
    value += ",";
    CString list;
    int start = 0;
    while (start < value.GetLength()) {
        // The search starts one past the item's first character, so a value that ends in a comma,
        // such as "a,", gives 'a' and no empty item after it.
        const int comma = value.Find(',', start + 1);
        if (comma < 0) break;
        if (!list.IsEmpty()) list += ",";
        // The quotes are put round the item as it stands, so the caller must have escaped any
        // quotes inside value.
        const CString item = "'" + value.Mid(start, comma - start) + "'";
        list += folded ? FoldedLiteral(item) : item;
        start = comma + 1;
    }
    return list;
}

// A number written again from its text: an optional sign, digits and (unless whole) a decimal part; else empty.
CString NumberValue(const CString& text, bool whole) {
    // The result goes into the SQL without quotes, so a single character left over after the
    // number makes the whole text fail. "+12.50" gives "12.50", "-.5" stays as it is and "1,5"
    // gives an empty string; "12.0" passes only when whole is false.
    CString trimmed = text;
    trimmed.Trim();
    std::string s = trimmed.str();
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (!whole && i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    // The digit count turns away an empty text, a lone sign and a lone point, which the position
    // test would let through.
    if (i != s.size() || digits == 0) return CString();
    if (s[0] == '+') s.erase(0, 1);
    return CString(s.c_str());
}

// A stored date "yyyy/mm/dd HH:MM".
bool IsStoredDate(const CString& text) {
    // Only the shape is tested, with a digit wherever the form has d: "2024/03/05 14:30" passes
    // and "2024-03-05" fails on its length. With a fixed width and the year first, such texts sort
    // in order of time, which comparing them as quoted text relies on.
    static const char kForm[] = "dddd/dd/dd dd:dd";
    if (text.GetLength() != 16) return false;
    for (int i = 0; i < 16; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (kForm[i] == 'd' ? !std::isdigit(c) : c != static_cast<unsigned char>(kForm[i])) return false;
    }
    return true;
}

// The codes whose value may have a decimal part; 13, 15 and 45 take whole numbers and have their
// own branches in CheckCodedValue.
bool IsNumberCode(int code) {
    return (code >= 16 && code <= 19) || code == 11 || code == 12 || code == 42 || code == 43;
}

// The value of a coded criterion as the fragment takes it; false when it is not one.
bool CheckCodedValue(int code, CString& value) {
    // Each branch replaces value with its normal form or empties it, so a caller that needs the
    // original text must keep a copy.
    CString v = value;
    v.Trim();
    if (IsNumberCode(code)) {
        value = NumberValue(v, false);
    } else if (code == 13 || code == 15) {
        value = NumberValue(v, true);
    } else if (code == 45) {
        // A whole number is taken as it is. Otherwise the texts for 0 to 8 are compared without
        // regard to case, and the first match fills value, which ends the loop.
        value = NumberValue(v, true);
        // An older dialog stored the platform's name.
        for (int n = 0; value.IsEmpty() && n <= 8; ++n) {
            CString number;
            number.Format("%d", n);
            if (GetSellingPlatformText(number).CompareNoCase(v) == 0) value = number;
        }
    } else if (code == 10) {
        // True is 1 in MySQL mode and -1 otherwise, so a filter kept as "-1" becomes 1 there.
        if (v.CompareNoCase("Yes") == 0 || v.CompareNoCase("True") == 0 || v == "-1" || v == "1")
            value = IsMySqlMode() ? "1" : "-1";
        else if (v.CompareNoCase("No") == 0 || v.CompareNoCase("False") == 0 || v == "0") value = "0";
        else value.Empty();
    } else if (code == 14) {
        // Both N and 'N' are accepted and come out as 'N' with its quotes; the letter must be a
        // capital.
        if (v.GetLength() == 3 && v[0] == '\'' && v[2] == '\'') v = v.Mid(1, 1);
        value = (v.GetLength() == 1 && CString("NFS").Find(v[0]) >= 0) ? "'" + v + "'" : CString();
    }
    return !value.IsEmpty();
}

// The number the shipped-status column holds for a checked status letter ('N', 'F' or 'S'):
// pending is 0 (not shipped); complete and shipped are 1.
CString ShippedStatusNumber(const CString& quotedLetter) { return quotedLetter == "'N'" ? "0" : "1"; }

void LogLeftOut(const CString& name, const CString& value) {
    theLog.AppendLogLine("The filter on " + name + " was left out: its value is not one it can take (" + value + ")",
                         false, true);
}

CString FileValue(const CString& path) {
    CString text = ReadFileText(path);
    // The pair has to go first, or a Windows line end would turn into two commas.
    text.Replace("\r\n", ",");
    text.Replace("\r", ",");
    text.Replace("\n", ",");
    return text;
}

}  // namespace

void BuildFieldFilterSql(const CViewField* field, int view, CString& sql, CString& words) {
    sql.Empty();
    words.Empty();
    try {
        g_nErrorCode = -61200;
        // The range check on view protects the per-view arrays read below. Both results are
        // already empty, so returning here means no filter.
        if (!field || field->m_nClass == 11 || view < 0 || view >= kMaxFieldViews) return;
        CString column = field->m_sFieldSQL;
        if (field->m_nClass == 12 && field->m_nSortType >= 3) {
            CString wrapped;
            // A null becomes '' before Val reads it, so the comparison is made with a number and
            // not with null.
            wrapped.Format("Val(IIF(isnull(%s), '',%s))", column, column);
            column = SqlIifFunction(wrapped);
        }
        const CString& name = field->m_sCaption[view];
        CString value = field->m_sInlineFilterValue[view];
        CString value2 = field->m_sInlineFilterValue2[view];
        const int code = field->m_nInlineFilterType[view];
        // Done ahead of the checks, so that the text of a file goes through the same tests and
        // quote escaping as a typed value.
        if (value.Left(2) == "!!") value = FileValue(value.Mid(2));
        const Criterion* criterion = FindCriterion(code);
        if (!criterion) return;
        if (IsDateCode(code)) {
            CString from, to;
            // Both values are replaced by the ends of the range; a date code with one value, such
            // as 4 or 32, goes on to use only the first.
            GetDateCriterionRange(code, value, value2, from, to);
            value = from;
            value2 = to;
        }
        if (!criterion->twoValues) {
            if (value.IsEmpty()) return;
            // CheckCodedValue empties a value it refuses, so the text for the log is kept first.
            const CString stored = value;
            const bool text = code <= 3 || code == 20 || code == 39 || code == 46 || code == 47;
            if (IsDateCode(code) ? !IsStoredDate(value) : !text && !CheckCodedValue(code, value)) {
                LogLeftOut(name, stored);
                return;
            }
            // Code 14 carries its own quotes, as in 'N', and escaping them would spoil the
            // literal. For the text codes this has to come before the steps below, which put
            // quotes round the value.
            if (code != 14) value = EscapeSqlQuotes(value);
            if (code == 39 || code == 46) {
                // The SQL gets the folded list and the words the plain one. Outside MySQL mode
                // red,blue gives IN (UCase('red'),UCase('blue')) and the words "is one of
                // ('red','blue')".
                sql.Format(criterion->sql, FoldedColumn(column), QuotedList(value, true));
                value = QuotedList(value);
            } else if (code == 3 || code == 20) {
                // These formats have no quotes of their own because the literal arrives quoted and
                // may be wrapped in UCase.
                sql.Format(code == 3 ? " AND %s = %s" : " AND %s <> %s", FoldedColumn(column),
                           FoldedLiteral("'" + value + "'"));
            } else if (code <= 2 || code == 47) {
                // With code 0 the value abc becomes LIKE '%abc%'.
                sql.Format(criterion->sql, LikeColumn(column), value);
            } else if (code == 14) {
                // The words keep the letter the filter was set with.
                sql.Format(criterion->sql, column, ShippedStatusNumber(value));
            } else {
                sql.Format(criterion->sql, column, value);
            }
            words.Format(criterion->words, name, value);
            return;
        }
        // Both ends must pass. Code 19 is the one row with two values that is not a date range, so
        // it alone takes the CheckCodedValue side.
        if (IsDateCode(code) ? !IsStoredDate(value) || !IsStoredDate(value2)
                             : !CheckCodedValue(code, value) || !CheckCodedValue(code, value2)) {
            LogLeftOut(name, value + " / " + value2);
            return;
        }
        sql.Format(criterion->sql, column, value, column, value2);
        // Code 19 shows the name twice. The date rows use at most the name and two values, and a
        // row with fewer placeholders, such as "%s was Today", ignores the rest.
        if (code == 19) words.Format(criterion->words, name, value, name, value2);
        else words.Format(criterion->words, name, value, value2);
    } catch (...) {
        ReportCurrentException();
    }
}

void BuildViewFilterSql(const CArray<CViewField*, CViewField*>& fields, int view, CString& sql, CString& words) {
    // Neither text is emptied here or below, so what the caller passes in stays in front.
    if (view < 0 || view >= kMaxFieldViews) return;
    for (int i = 0; i < fields.GetSize(); ++i) {
        const CViewField* field = fields[i];
        if (!field || field->m_bInlineFilterOn[view] != 1) continue;
        CString fragment, text;
        BuildFieldFilterSql(field, view, fragment, text);
        // A fragment brings its own leading " AND ", so sql has to follow an existing condition,
        // while the words get theirs only between descriptions. Two filters give " AND Qty > 5 AND
        // Price < 9" as SQL and "Qty > 5 AND Price < 9" as words.
        sql += fragment;
        if (!words.IsEmpty()) words += " AND ";
        words += text;
    }
}
