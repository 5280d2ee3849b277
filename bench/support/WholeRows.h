// The whole-row check of the benchmarks that write orders into SQLite sites:
// every table of two site files read whole, record numbers left out and the
// links they make compared through the rows they point at, then row counts
// and every other column compared table by table.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wholerows {

// A table's own record number, or a column holding one of another table's.
struct Numbering {
    const char* table;  // "*": every table but the target
    const char* column;
    const char* target;  // the table whose rows the numbers name
    const char* key;     // their column there
};

// The record numbers of the site tables and what they point at.
inline const std::vector<Numbering>& SiteNumberings() {
    static const std::vector<Numbering> n = {
        {"TCustomer", "nCustSeq", "TCustomer", "nCustSeq"},
        {"TOrder", "nOrderSeq", "TOrder", "nOrderSeq"},
        {"TOrderLine", "nOrderLineSeq", "TOrderLine", "nOrderLineSeq"},
        {"TProductMain", "nID", "TProductMain", "nID"},
        {"TOrder", "nInvoiceSeq", "TCustomer", "nCustSeq"},
        {"TOrder", "nDeliverySeq", "TCustomer", "nCustSeq"},
        {"*", "nCustSeq", "TCustomer", "nCustSeq"},
        {"*", "nOrderSeq", "TOrder", "nOrderSeq"},
        {"*", "nOrderLineSeq", "TOrderLine", "nOrderLineSeq"},
        {"*", "nProductSeq", "TProductMain", "nID"},
        {"TProductMap", "nID", "TProductMap", "nID"},
        {"TProductMinor", "nID", "TProductMain", "nID"},
        {"TProductMinor", "nSubID", "TProductMain", "nID"},
        {"TProductMap", "nProductID", "TProductMain", "nID"},
        {"TStockLog", "nID", "TProductMain", "nID"},
    };
    return n;
}

struct Table {
    std::vector<std::string> columns;  // as the site names them
    std::vector<int> kinds;            // 0 value, 1 own record number, 2 link, 3 left out
    std::vector<const Numbering*> links;
    std::vector<std::vector<std::string>> rows;   // the raw texts
    std::vector<std::vector<std::string>> shown;  // links resolved, record numbers and left-out columns empty
    std::map<std::string, size_t> byKey;          // own record number -> row
};

struct Site {
    std::map<std::string, Table> tables;
};

inline std::string Value(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return "\x01null";
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15g", sqlite3_column_double(st, i));
        return buffer;
    }
    default:
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                           static_cast<size_t>(sqlite3_column_bytes(st, i)));
    }
}

// Reads every table; leftOut holds "Table.column" names not compared (times of the run).
inline Site ReadSite(const std::string& file, const std::set<std::string>& leftOut,
                     const std::function<void(const std::string&)>& fail) {
    Site site;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) fail("cannot open " + file);
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& name : names) {
        Table& t = site.tables[name];
        if (sqlite3_prepare_v2(db, ("SELECT * FROM \"" + name + "\"").c_str(), -1, &st, nullptr) != SQLITE_OK)
            fail("cannot read " + name);
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            const std::string column = sqlite3_column_name(st, i);
            t.columns.push_back(column);
            int kind = 0;
            const Numbering* link = nullptr;
            if (column == "ID" || leftOut.count(name + "." + column)) kind = 3;
            for (const Numbering& k : SiteNumberings()) {
                if (kind || column != k.column) continue;
                if (name == k.table && name == k.target) kind = 1;
                else if (name == k.table || (std::string(k.table) == "*" && name != k.target)) kind = 2, link = &k;
            }
            t.kinds.push_back(kind);
            t.links.push_back(link);
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            row.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) row.push_back(Value(st, i));
            for (int i = 0; i < n; ++i)
                if (t.kinds[static_cast<size_t>(i)] == 1) t.byKey[row[static_cast<size_t>(i)]] = t.rows.size();
            t.rows.push_back(std::move(row));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    // Rows named by numbers are resolved first, so that a link shows the row it points at.
    std::vector<std::string> order = {"TCustomer", "TProductMain", "TOrder", "TOrderLine"};
    for (const auto& [name, t] : site.tables)
        if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    std::map<std::string, std::vector<std::string>> identity;  // table -> row -> its shown texts joined
    for (const std::string& name : order) {
        auto it = site.tables.find(name);
        if (it == site.tables.end()) continue;
        Table& t = it->second;
        std::vector<std::string>& ids = identity[name];
        for (const auto& row : t.rows) {
            std::vector<std::string> shown(row.size());
            std::string id;
            for (size_t c = 0; c < row.size(); ++c) {
                if (t.kinds[c] == 0) shown[c] = row[c];
                else if (t.kinds[c] == 2) {
                    const Numbering& k = *t.links[c];
                    auto target = site.tables.find(k.target);
                    auto idsOf = identity.find(k.target);
                    if (target != site.tables.end() && idsOf != identity.end() && target->second.byKey.count(row[c]))
                        shown[c] =
                            "<" + std::string(k.target) + " row " + idsOf->second[target->second.byKey[row[c]]] + ">";
                    else if (row[c] == "\x01null" || row[c] == "0" || row[c] == "-1")
                        shown[c] = "<none: " + row[c] + ">";
                    else shown[c] = "<no such row>";
                }
                id += shown[c];
                id += '\x1f';
            }
            ids.push_back(std::to_string(std::hash<std::string>()(id)));
            t.shown.push_back(std::move(shown));
        }
    }
    return site;
}

inline std::string Cut(const std::string& s) {
    std::string out = s.size() > 60 ? s.substr(0, 60) + "..." : s;
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return "\"" + out + "\"";
}

// Empty when both sites hold the same rows; else what differs (table, column, values), at most a few lines.
inline std::string Compare(Site& a, Site& b, long long* rowsCompared = nullptr, long long* valuesCompared = nullptr) {
    std::string out;
    int shownDifferences = 0;
    std::set<std::string> names;
    for (const auto& [n, t] : a.tables) names.insert(n);
    for (const auto& [n, t] : b.tables) names.insert(n);
    for (const std::string& name : names) {
        if (!a.tables.count(name) || !b.tables.count(name)) {
            out += "table " + name + " on one side only\n";
            continue;
        }
        Table &x = a.tables[name], &y = b.tables[name];
        if (x.rows.size() != y.rows.size())
            out +=
                name + ": " + std::to_string(x.rows.size()) + " rows against " + std::to_string(y.rows.size()) + "\n";
        std::sort(x.shown.begin(), x.shown.end());
        std::sort(y.shown.begin(), y.shown.end());
        std::map<std::string, int> columnDiffs;
        const size_t n = std::min(x.shown.size(), y.shown.size());
        for (size_t r = 0; r < n; ++r) {
            if (rowsCompared) ++*rowsCompared;
            for (size_t c = 0; c < x.columns.size(); ++c) {
                if (x.kinds[c] == 1 || x.kinds[c] == 3) continue;
                if (valuesCompared) ++*valuesCompared;
                if (x.shown[r][c] == y.shown[r][c]) continue;
                if (columnDiffs[x.columns[c]]++ == 0 && shownDifferences++ < 12)
                    out +=
                        name + "." + x.columns[c] + ": " + Cut(x.shown[r][c]) + " against " + Cut(y.shown[r][c]) + "\n";
            }
        }
        for (const auto& [column, count] : columnDiffs)
            out += "  " + name + "." + column + " differs in " + std::to_string(count) + " rows\n";
    }
    return out;
}

}  // namespace wholerows
