// The window's listed rows against the C API's rows of the same SELECT.
#include "bench/mainwindow/RowCheck.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace {

// Filter types whose value is shown through a text of its own (dates, statuses, couriers, numbers).
bool ShownThroughText(long filterType) {
    // Type 15 is left out here because CheckSameRows compares it as an amount; types 3, 6, 7 and
    // those outside 2 to 25 must be shown exactly as stored.
    return filterType >= 2 && filterType <= 25 && filterType != 3 && filterType != 6 && filterType != 7 &&
           filterType != 15;
}

// "12.5" without a currency gives "£12.50". An empty value reads as 0 and gives "£0.00".
std::string Amount(const RawRow& row, const std::string& value) {
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", std::strtod(value.c_str(), nullptr));
    return (row.currency.empty() ? std::string("£") : row.currency) + number;
}

}  // namespace

// Stops at the first difference and puts it in why. The counts are added to, not reset, so after a
// failure they cover only the cells passed so far.
bool CheckSameRows(const std::vector<RawRow>& raw, const WindowRun& window, RowCheckCounts& counts, std::string& why) {
    char text[512];
    // Returns false so that a caller can report and leave in one statement. Columns are printed
    // from 1; checks that concern a whole row pass 0. Text beyond the buffer is cut off.
    auto fail = [&](long seq, size_t column, const char* what, const std::string& listed, const std::string& read) {
        std::snprintf(text, sizeof text, "order %ld, column %zu: %s (window \"%s\", SELECT \"%s\")", seq, column + 1,
                      what, listed.c_str(), read.c_str());
        why = text;
        return false;
    };
    // With equal sizes, no order twice on either side and each listed order found in the SELECT,
    // no row of the SELECT can be missing from the window.
    if (window.rows.size() != raw.size()) {
        why = "the window listed " + std::to_string(window.rows.size()) + " rows, the SELECT gave " +
              std::to_string(raw.size());
        return false;
    }
    // Points into raw, which must stay unchanged meanwhile. Looking rows up by order id makes the
    // listing order irrelevant.
    std::unordered_map<long, const RawRow*> bySeq;
    for (const RawRow& r : raw)
        if (!bySeq.emplace(r.orderSeq, &r).second) return fail(r.orderSeq, 0, "an order twice in the SELECT", "", "");
    std::vector<std::unordered_map<std::string, std::string>> textOf(window.columns.size());
    std::unordered_map<long, bool> listed;
    for (const ShownRow& row : window.rows) {
        auto found = bySeq.find(row.orderSeq);
        if (found == bySeq.end()) return fail(row.orderSeq, 0, "an order the SELECT does not give", "", "");
        if (!listed.emplace(row.orderSeq, true).second) return fail(row.orderSeq, 0, "an order listed twice", "", "");
        const RawRow& r = *found->second;
        if (row.paymentStatus != r.payment || row.orderType != r.orderType)
            return fail(row.orderSeq, 0, "another payment status or order type", "", "");
        // A colour of -1 means the SELECT gave none, so the window's own is accepted.
        if (r.colour != -1 && row.colour != static_cast<unsigned long>(r.colour))
            return fail(row.orderSeq, 0, "another row colour", std::to_string(row.colour), std::to_string(r.colour));
        // c walks the window's columns and k the SELECT's. Link columns take no k: with a link in
        // the middle of three, c = 0 and c = 2 read values 0 and 1.
        size_t k = 0;
        for (size_t c = 0; c < window.columns.size(); ++c) {
            const ShownColumn& column = window.columns[c];
            if (column.link) continue;
            if (k >= r.values.size()) return fail(row.orderSeq, c, "more list columns than the SELECT has", "", "");
            const std::string& value = r.values[k++];
            // Indexing by c relies on each row holding one value and one text per column, as
            // ReadWindowRun ensures. A "0" in the window also matches an empty value.
            if (row.values[c] != value && !(value.empty() && row.values[c] == "0"))
                return fail(row.orderSeq, c, "another value read", row.values[c], value);
            ++counts.storedValues;
            const std::string& shown = row.texts[c];
            if (column.templated) {
                ++counts.templated;
            } else if (column.filterType == 15) {
                if (shown != Amount(r, value)) return fail(row.orderSeq, c, "another amount shown", shown, value);
                ++counts.amounts;
            } else if (ShownThroughText(column.filterType)) {
                // The first text seen for a value is kept, since emplace leaves an existing entry
                // alone. If "3" was shown as "Sent" once, a later "3" in that column shown as
                // "Open" fails.
                auto [at, made] = textOf[c].emplace(value, shown);
                if (!made && at->second != shown)
                    return fail(row.orderSeq, c, "one value shown as two texts", shown, at->second);
                ++counts.mapped;
            } else {
                if (shown != value) return fail(row.orderSeq, c, "another text shown", shown, value);
                ++counts.plainTexts;
            }
        }
        // The opposite case to the check on k above: values left over once the window's columns
        // are used up.
        if (k != r.values.size()) return fail(row.orderSeq, k, "the SELECT has columns the list does not show", "", "");
        ++counts.rows;
    }
    return true;
}
