// The unique rows of a mailing list and the order-details filter.
#include "email/MailingListRows.h"

#include <cmath>
#include <cstdlib>

#include "database/DatabaseConnection.h"
#include "database/TableReader.h"
#include "email/MailingListFieldMap.h"
#include "email/MailingListSelection.h"
#include "platform/Utf8.h"

// Turns the rows of a mailing-list view into one entry per person, filters the people by their
// order figures and formats them as text. Collect reads the view row by row, groups the rows under
// a normalised key and lets AddRow add up the orders in cents through ParseMoneyCents; Passes then
// decides who stays. m_order holds the keys as first met and m_entries the data behind them, so
// both must change together.
long long ParseMoneyCents(const char* text) {
    if (!text) return 0;
    char* end = nullptr;
    double value = strtod(text, &end);
    if (end == text || !std::isfinite(value)) return 0;
    // Rounds because 4.35 * 100 comes out just below 435 in binary floating point, where a plain
    // cast would give 434.
    return std::llround(value * 100.0);
}

CString QuoteExportValue(const CString& value) {
    if (value.FindOneOf(",\"\r\n") < 0) return value;
    CString inner = value;
    inner.Replace("\"", "\"\"");
    return "\"" + inner + "\"";
}

bool MailingListOrderFilter::Passes(const MailingListEntry& e) const {
    bool pass;
    switch (ordersSetting) {
    case 0: pass = true; break;
    case 1: pass = e.ordersCounted == static_cast<long long>(orders); break;
    case 2: pass = e.ordersCounted >= static_cast<long long>(orders); break;
    case 3: pass = e.ordersCounted < static_cast<long long>(orders); break;
    // An unknown orders setting rejects the entry, while an unknown value setting further down
    // lets it pass.
    default: return false;
    }
    if (!pass) return false;
    long long v = std::llround(value * 100.0);
    switch (valueSetting) {
    case 1: return e.totalCents >= v;
    case 2: return e.totalCents < v;
    case 3: return e.largestCents >= v;
    case 4: return e.largestCents < v;
    default: return true;
    }
}

void CMailingListRows::Clear() {
    m_entries.clear();
    m_order.clear();
    m_counted.clear();
}

void CMailingListRows::AddRow(MailingListEntry& entry, CTableReader& reader, const MailingListOrderFilter& filter) {
    // Runs before the check for counted orders, so the last row read supplies the shown values
    // even when its order adds nothing.
    entry.values.clear();
    for (const FIELD_DESCRIPTOR* f = MailingListFieldMap; !IsEndOfFieldTable(f); ++f)
        if (!f->skip) entry.values.push_back(f->value);
    // Each order counts once, for the first person met with it (an order shows
    // once per order line in the product views, and under both its customers).
    CString id;
    reader.GetValue("ID", id);
    if (!m_counted.insert(id).second) return;
    CString text;
    reader.GetValue("Order Value", text);
    long long cents = ParseMoneyCents(text);
    // With tax left out, a value of 120.00 and a tax of 20.00 give 12000 - 2000 = 10000 cents.
    if (!filter.includeTax && reader.GetValue("Order Tax", text)) cents -= ParseMoneyCents(text);
    if (!filter.includeShipping && reader.GetValue("Order Ship Hand", text)) cents -= ParseMoneyCents(text);
    ++entry.ordersCounted;
    if (cents > entry.largestCents) entry.largestCents = cents;
    entry.totalCents += cents;
}

bool CMailingListRows::Collect(CDatabaseConnection& conn, const MailingListSelection& selection,
                               const MailingListKeyRule& rule, const MailingListOrderFilter& filter) {
    Clear();
    SetMatchFields(rule.field, rule.altField, rule.dummies[0], rule.dummies[1], rule.dummies[2]);
    ClearMailingListValues();
    CTableReader reader(&conn.m_database, selection.viewName, "", MailingListFieldMap);
    reader.m_strWhere = selection.condition;
    // If Open fails but the recordset is open, the view just has no rows, which counts as success.
    if (!reader.Open()) return reader.m_pRecordset && reader.m_pRecordset->IsOpen();
    do {
        CString key;
        reader.GetPreferredValue(key);
        key.Trim();
        // " Info" and "info" become one person; rows with a blank key all share the entry of the
        // empty string.
        std::string lower = Utf8ToLower(key.str());
        auto [it, added] = m_entries.try_emplace(lower);
        if (added) m_order.push_back(lower);
        AddRow(it->second, reader, filter);
    } while (reader.NextRow());
    // Filtering waits for the last row, since only then are the figures complete. A rejected key
    // leaves both containers, because GetEntry looks it up with at(), which throws on a missing
    // key.
    std::vector<std::string> kept;
    for (const std::string& key : m_order)
        if (filter.Passes(m_entries[key])) kept.push_back(key);
        else m_entries.erase(key);
    m_order.swap(kept);
    return true;
}

CString CMailingListRows::ExportLine(int index) const {
    CString line;
    const MailingListEntry& e = GetEntry(index);
    for (size_t i = 0; i < e.values.size(); ++i) line += (i ? "," : "") + QuoteExportValue(e.values[i]);
    return line;
}

CString CMailingListRows::PreviewLine(int index) const {
    CString line;
    const MailingListEntry& e = GetEntry(index);
    for (size_t i = 0; i < e.values.size(); ++i) line += (i ? " | " : "") + e.values[i];
    return line;
}
