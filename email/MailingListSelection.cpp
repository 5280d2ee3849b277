// The selection of a mailing list from the pages of the mailing-list sheet.
#include "email/MailingListSelection.h"

#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"

namespace {
// Combines the conditions from the sheet's pages into one SQL condition, a view name and a
// readable description. Conditions that include rows are joined straight into the result, while
// excluding ones are collected apart and run first, to store the keys of the people to leave out
// in a temporary table. The final condition then tests each row against that table, so the list
// must be read through the same connection.
void AddPart(CString& description, const char* part) {
    if (!description.IsEmpty()) description += ", ";
    description += part;
}

void Append(CString& condition, CString& joiner, const CString& part) {
    condition += joiner + part;
    // The joiner is empty only while the condition is empty, so the first part gets no leading
    // AND.
    joiner = " AND ";
}

// Temporary tables belong to the connection: another computer's selection on
// the same site database never sees them, and they go when it closes.
void DropTemporary(CDatabaseConnection& conn, const char* table) {
    CString sql;
    if (IsMySqlMode()) sql.Format("DROP TEMPORARY TABLE IF EXISTS %s", table);
    else sql.Format("DROP TABLE IF EXISTS temp.%s", table);
    conn.ExecuteSQL(sql, TRUE);
}

void CreateTemporary(CDatabaseConnection& conn, const char* table, const CString& select) {
    CString sql;
    if (IsMySqlMode()) sql.Format("CREATE TEMPORARY TABLE %s AS (%s)", table, select);
    else sql.Format("CREATE TEMP TABLE %s AS %s", table, select);
    conn.ExecuteSQL(sql);
}
}  // namespace

bool BuildMailingListSelection(CDatabaseConnection& conn, const MailingListCriteria& c, MailingListSelection& out) {
    out = MailingListSelection();
    out.condition = c.mainCondition;
    out.viewName = c.viewName;
    if (!out.condition.IsEmpty()) AddPart(out.description, "Main");
    if (!c.mainValid) return false;

    CString joiner = out.condition.IsEmpty() ? "" : " AND ";
    CString exclusion, exclusionJoiner;
    if (!c.blankEmailCondition.IsEmpty()) {
        AddPart(out.description, "Only Dummy Or Blank Emails");
        Append(out.condition, joiner, c.blankEmailCondition);
    }
    if (!c.productCondition.IsEmpty()) {
        AddPart(out.description, "Products (searched)");
        // Product and location exclusions are joined by AND, so with both set a row must match
        // both to be excluded.
        if (c.productExclude) Append(exclusion, exclusionJoiner, c.productCondition);
        else Append(out.condition, joiner, c.productCondition);
        // Needed for an exclusion too, since sSKU and sItemTitle exist only in the _Prod views.
        out.viewName += "_Prod";
    }
    if (!c.locationCondition.IsEmpty()) {
        AddPart(out.description, "Location (searched)");
        if (c.locationExclude) Append(exclusion, exclusionJoiner, c.locationCondition);
        else Append(out.condition, joiner, c.locationCondition);
    }
    if (c.orderDetailsActive) AddPart(out.description, "Order Details");
    if (exclusion.IsEmpty()) return true;

    const CString& key = c.keyColumn;
    // NULL keeps the sAltKey column in place, so both temporary tables have the same shape with or
    // without an alternate field.
    CString alt = c.altColumn.IsEmpty() ? CString("NULL") : c.altColumn;
    CString select;
    // Exclusion P and condition M give WHERE (P AND M); with no condition the joiner is empty as
    // well and P stands alone.
    select.Format("SELECT %s AS sKey, %s AS sAltKey FROM %s WHERE (%s %s %s)", key, alt, out.viewName, exclusion,
                  joiner, out.condition);
    // Tables from an earlier selection on this connection may still exist, and creating them again
    // would fail.
    DropTemporary(conn, "VN_ML_TEMP_EXCLUDE_TABLE_WORKER");
    CreateTemporary(conn, "VN_ML_TEMP_EXCLUDE_TABLE_WORKER", select);
    DropTemporary(conn, "VN_ML_TEMP_EXCLUDE_TABLE");
    CreateTemporary(conn, "VN_ML_TEMP_EXCLUDE_TABLE",
                    "SELECT DISTINCT sKey, sAltKey FROM VN_ML_TEMP_EXCLUDE_TABLE_WORKER");

    // A row stays unless an excluded row is the same person: the same key,
    // any letter case, or, where the key is blank or a dummy value on both,
    // the same alternate value.
    const CString& view = out.viewName;
    CString test;
    if (c.altColumn.IsEmpty())
        test.Format("NOT EXISTS (SELECT sKey FROM VN_ML_TEMP_EXCLUDE_TABLE WHERE LCase(sKey) = LCase(%s.%s))", view,
                    key);
    else {
        CString rowKey = view + "." + key;
        // Gives the SQL test for a key that identifies nobody: null, only spaces, or in the dummy
        // list. It serves both the stored key and the row's own key.
        auto blank = [&c](const CString& column) {
            CString test = "(" + column + " Is Null OR Trim(" + column + ") = ''";
            if (!c.dummyList.IsEmpty()) test += " OR " + column + " In (" + c.dummyList + ")";
            return test + ")";
        };
        CString excludedBlank = blank("sKey"), rowBlank = blank(rowKey);
        // When just one side has a usable key neither branch matches, so the row stays.
        test.Format(
            "NOT EXISTS (SELECT sKey FROM VN_ML_TEMP_EXCLUDE_TABLE WHERE (NOT %s AND NOT %s AND LCase(sKey) "
            "= LCase(%s)) OR (%s AND %s AND LCase(sAltKey) = LCase(%s.%s)))",
            excludedBlank, rowBlank, rowKey, excludedBlank, rowBlank, view, alt);
    }
    out.condition += joiner + test;
    return true;
}
