// The SQL fragments and words of the inline filters of view columns.
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "database/SqlDialect.h"
#include "database/SqlQuoting.h"
#include "database/ViewField.h"
#include "platform/Collections.h"
#include "views/DateCriterionRange.h"
#include "views/InlineFilter.h"

namespace {

struct Criterion {
    int code;
    const char* sql;
    const char* words;
    bool twoValues;
};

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

bool IsDateCode(int code) { return (code >= 4 && code <= 9) || (code >= 21 && code <= 38); }

// "a,b" as "'a','b'": items between the commas, each quoted, not trimmed.
CString QuotedList(CString value) {
    value.Trim();
    value += ",";
    CString list;
    int start = 0;
    while (start < value.GetLength()) {
        const int comma = value.Find(',', start + 1);
        if (comma < 0) break;
        if (!list.IsEmpty()) list += ",";
        list += "'" + value.Mid(start, comma - start) + "'";
        start = comma + 1;
    }
    return list;
}

CString FileValue(const CString& path) {
    CString text = ReadFileText(path);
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
        if (!field || field->m_nClass == 11 || view < 0 || view >= kMaxFieldViews) return;
        CString column = field->m_sFieldSQL;
        if (field->m_nClass == 12 && field->m_nSortType >= 3) {
            CString wrapped;
            wrapped.Format("Val(IIF(isnull(%s), '',%s))", column, column);
            column = SqlIifFunction(wrapped);
        }
        const CString& name = field->m_sCaption[view];
        CString value = field->m_sInlineFilterValue[view];
        CString value2 = field->m_sInlineFilterValue2[view];
        const int code = field->m_nInlineFilterType[view];
        if (value.Left(2) == "!!") value = FileValue(value.Mid(2));
        const Criterion* criterion = FindCriterion(code);
        if (!criterion) return;
        if (IsDateCode(code)) {
            CString from, to;
            GetDateCriterionRange(code, value, value2, from, to);
            value = from;
            value2 = to;
        }
        if (!criterion->twoValues) {
            if (value.IsEmpty()) return;
            if (code != 14) value = EscapeSqlQuotes(value);
            if (code == 39 || code == 46) value = QuotedList(value);
            sql.Format(criterion->sql, column, value);
            words.Format(criterion->words, name, value);
            return;
        }
        // The second value is quoted as well: a stored one is outside text
        // like the first, and the computed date ranges hold no quote.
        value = EscapeSqlQuotes(value);
        value2 = EscapeSqlQuotes(value2);
        sql.Format(criterion->sql, column, value, column, value2);
        if (code == 19) words.Format(criterion->words, name, value, name, value2);
        else words.Format(criterion->words, name, value, value2);
    } catch (...) {
        ReportCurrentException();
    }
}

void BuildViewFilterSql(const CArray<CViewField*, CViewField*>& fields, int view, CString& sql, CString& words) {
    if (view < 0 || view >= kMaxFieldViews) return;
    for (int i = 0; i < fields.GetSize(); ++i) {
        const CViewField* field = fields[i];
        if (!field || field->m_bInlineFilterOn[view] != 1) continue;
        CString fragment, text;
        BuildFieldFilterSql(field, view, fragment, text);
        sql += fragment;
        if (!words.IsEmpty()) words += " AND ";
        words += text;
    }
}
