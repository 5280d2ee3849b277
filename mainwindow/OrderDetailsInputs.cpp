// The refund flag of an order and the custom value defaults filled from it.
#include "mainwindow/OrderDetailsInputs.h"

#include <cstdlib>

#include "core/Log.h"
#include "database/BoundQuery.h"
#include "database/FieldValueFormat.h"
#include "database/ViewField.h"
#include "database/ViewFieldLookup.h"
#include "mainwindow/OrderListSql.h"
#include "mainwindow/OrderViews.h"
#include "platform/Utf8.h"
#include "views/FieldTokens.h"

namespace {

// The field id inside "[%" and "%]" when it is all digits, else -1.
long TokenId(const CString& inside) {
    // Nine digits at most keep the value within a 32-bit long. SpanIncluding returns the leading
    // run of digits, which equals the whole text only if nothing else is in it.
    if (inside.IsEmpty() || inside.GetLength() > 9 || inside.SpanIncluding("0123456789") != inside) return -1;
    return atol(inside);
}

// Calls take(id) for every "[%id%]" of the text; "[%" without "%]" ends the walk.
template <class Take>
void ForEachToken(const CString& text, Take&& take) {
    // The conversion serves only to visit the tokens; the text it returns is dropped. A token that
    // is not a number reaches take as -1.
    ConvertFieldTokens(text, [&](const CString& inside) {
        take(TokenId(inside));
        return CString();
    });
}

// A field whose value is a column of the order query.
bool HasColumn(const CViewField* field) { return field && field->m_nClass != 11 && !field->m_sFieldSQL.IsEmpty(); }

// "TPRODUCTM" matches both TProductMain and TProductMinor. These tables and TOrderLine are joined
// only in the line form of OrderListFromClause.
bool ReadsLines(const CString& expression) {
    CString upper = expression;
    upper.MakeUpper();
    return upper.Find("TORDERLINE") >= 0 || upper.Find("TPRODUCTM") >= 0;
}

// Stored text that is not valid UTF-8 is read as Windows-1252, as the list reads it.
void DecodeStored(CString& value) {
    // A lone byte A3, for example, is not valid UTF-8 and is read as "£".
    std::string_view s(value.GetString(), static_cast<size_t>(value.GetLength()));
    if (!IsValidUtf8(s)) value = CString(Windows1252ToUtf8(s));
}

}  // namespace

bool IsRefundOrderType(long orderType) { return orderType == 1 || orderType == -1; }

// A failed query also gives false, so the caller cannot tell it from an order that is no refund.
bool ReadOrderIsRefund(CDatabaseConnection& connection, long orderSeq) {
    CString type;
    bool found = false;
    if (!QueryBound(connection, "SELECT nOrderType from TOrder WHERE nOrderSeq = ?", {BoundLong(orderSeq)}, type,
                    &found))
        return false;
    return found && !type.IsEmpty() && IsRefundOrderType(atol(type));
}

// The prefix is compared without regard to case and must be followed by one or two digits and
// nothing else: "TCustomValues.C7" gives 7, while C0, C51 and C123 give 0.
int EnteredCustomValue(const CViewField& field) {
    const CString prefix = "TCustomValues.C";
    if (field.m_nClass != 12 || field.m_sFieldSQL.Left(prefix.GetLength()).CompareNoCase(prefix) != 0) return 0;
    const CString digits = field.m_sFieldSQL.Mid(prefix.GetLength());
    if (digits.IsEmpty() || digits.GetLength() > 2 || digits.SpanIncluding("0123456789") != digits) return 0;
    const int n = atoi(digits);
    return n >= 1 && n <= kEnteredCustomValues ? n : 0;
}

bool COrderFieldValues::Read(CDatabaseConnection& connection, long orderSeq, const CStringArray& texts) {
    // Cleared first, so a failed read leaves no values of a previous order behind.
    m_values.clear();
    std::vector<const CViewField*> fields;
    bool lines = false;
    for (int i = 0; i < texts.GetSize(); ++i)
        ForEachToken(texts[i], [&](long id) {
            // The test leaves out 0 and the -1 that TokenId gives for a token that is no number.
            const CViewField* field = id > 0 ? FindViewField(m_views.m_arrFields, id) : nullptr;
            if (!HasColumn(field)) return;
            // A field used by several tokens is selected once. The return leaves only the
            // callback, and the walk goes on with the next token.
            for (const CViewField* known : fields)
                if (known == field) return;
            fields.push_back(field);
            lines = lines || ReadsLines(field->m_sFieldSQL);
        });
    // Nothing to look up counts as success, and no query is run.
    if (fields.empty()) return true;
    // The currency takes column 0, so the value of fields[i] is in column i + 1.
    CString sql = "SELECT TOrder.sCurrency";
    for (const CViewField* field : fields) sql += ", " + field->m_sFieldSQL;
    sql += " " + OrderListFromClause(lines) + " WHERE TOrder.nOrderSeq = ?";
    // The line joins give a row for each order line; the sort puts the one with the lowest
    // nOrderLineSeq first.
    if (lines) sql += " ORDER BY TOrderLine.nOrderLineSeq";
    // Field columns come from view files users exchange: one SELECT, nothing that writes, within the bounds.
    std::vector<std::vector<CString>> rows;
    CString reason;
    if (!connection.QueryReadOnlyRows(sql, {BoundLong(orderSeq)}, 1, rows, reason)) {
        theLog.AppendLogLine("The custom value defaults were not filled: " + reason, false, true);
        return false;
    }
    if (rows.empty()) return false;
    const std::vector<CString>& row = rows[0];
    // Guards the row[i + 1] access below.
    if (row.size() != fields.size() + 1) return false;
    CString currency = row[0];
    DecodeStored(currency);
    // An order without a currency has its amounts formatted in pounds.
    if (currency.IsEmpty()) currency = "£";
    for (size_t i = 0; i < fields.size(); ++i) {
        CString raw = row[i + 1];
        DecodeStored(raw);
        // An empty value of a choice field is formatted as choice 0.
        if (raw.IsEmpty() && fields[i]->IsChoiceType()) raw = "0";
        m_values[fields[i]->m_nID] = FormatFieldValue(raw, *fields[i], 2, currency);
    }
    return true;
}

CString COrderFieldValues::ExpandFieldMacros(const CString& text) const {
    return ConvertFieldTokens(text, [this](const CString& inside) {
        auto it = m_values.find(TokenId(inside));
        // The brackets are put back around an unknown token, so it comes out exactly as it went
        // in.
        return it == m_values.end() ? "[%" + inside + "%]" : it->second;
    });
}

void ReadCustomValueDefaults(CDatabaseConnection& connection, const COrderViews& views, int view, long orderSeq,
                             CStringArray& defaults) {
    defaults.RemoveAll();
    // Sized before any early return, so the caller gets all the entries, empty ones too, even for
    // a view out of range.
    defaults.SetSize(kEnteredCustomValues);
    if (view < 0 || view >= kMaxFieldViews) return;
    bool tokens = false;
    for (int i = 0; i < views.m_arrFields.GetSize(); ++i) {
        const CViewField& field = *views.m_arrFields[i];
        if (const int n = EnteredCustomValue(field)) {
            // EnteredCustomValue gives 1 to 50, so the index is 0 to 49. If two fields show the
            // same custom value, the later one in m_arrFields wins.
            defaults[n - 1] = field.m_sLookupSQL[view];
            tokens = tokens || defaults[n - 1].Find("[%") >= 0;
        }
    }
    // Plain defaults need nothing from the order, so the database is not asked.
    if (!tokens) return;
    COrderFieldValues values(views);
    // If the read fails, the defaults go back with their tokens unfilled.
    if (!values.Read(connection, orderSeq, defaults)) return;
    for (int n = 0; n < kEnteredCustomValues; ++n) defaults[n] = values.ExpandFieldMacros(defaults[n]);
}
