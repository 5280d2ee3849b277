// The source site of the site copy benchmark, written with SQLite's C API.
#include <sqlite3.h>

#include <string>

#include "BenchCopy.h"
#include "database/SiteSchema.h"

namespace {

// Generates repeatable rows from the site schema. FillSourceSite calls Fill for four tables inside
// one transaction; Fill looks up the table's columns, and KindOf sorts each column type into one
// of these kinds, which decides the value bound. Values depend only on row number, column position
// and column name, so the same order count gives the same rows each time.
enum class Kind { Key, Number, Flag, Real, Date, Text };

// Drops a length and ignores case, so Text(50) is compared as TEXT. Types not listed become Text.
Kind KindOf(const SiteColumn& c) {
    std::string t = c.type;
    size_t paren = t.find('(');
    if (paren != std::string::npos) t = t.substr(0, paren);
    // toupper is undefined for negative values, which a plain char may hold, hence the cast.
    for (char& ch : t) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    if (t == "COUNTER" || t == "AUTOINCREMENT") return Kind::Key;
    if (t == "BIT" || t == "YESNO") return Kind::Flag;
    if (t == "LONG" || t == "INT" || t == "SHORT") return Kind::Number;
    if (t == "DOUBLE") return Kind::Real;
    if (t == "DATETIME") return Kind::Date;
    return Kind::Text;
}

// Accepts SQLITE_DONE as well, which is what stepping a finished INSERT returns.
void Check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) BenchFail(std::string(what) + ": " + sqlite3_errmsg(db));
}

const SiteTable& Table(const char* name) {
    for (const SiteTable& t : GetSiteTables())
        if (std::string(t.name) == name) return t;
    BenchFail(std::string("no table ") + name);
}

// rows rows of the table; row r refers to order r / perOrder.
void Fill(sqlite3* db, const char* name, int rows, int perOrder) {
    const SiteTable& table = Table(name);
    std::string sql = std::string("INSERT INTO ") + name + " (", marks;
    for (size_t c = 0; c < table.columns.size(); ++c) {
        sql += (c ? ", " : "") + std::string(table.columns[c].name);
        marks += c ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    sqlite3_stmt* st = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), "prepare");
    std::string text;
    for (int r = 0; r < rows; ++r) {
        int order = r / perOrder;
        for (size_t c = 0; c < table.columns.size(); ++c) {
            const SiteColumn& col = table.columns[c];
            int n = static_cast<int>(c) + 1;
            std::string column = col.name;
            Kind kind = KindOf(col);
            // Spreads NULLs over all columns but the keys: column 1 is NULL in rows 12, 25 and so
            // on, column 2 one row earlier.
            if (kind != Kind::Key && (r + n) % 13 == 0) {
                sqlite3_bind_null(st, n);
                continue;
            }
            switch (kind) {
            case Kind::Key: sqlite3_bind_int64(st, n, r + 1); break;
            // nOrderSeq ties a row to its order: with perOrder 2, rows 6 and 7 both get 3. Other
            // numbers stay below 30,000; row 10, column 3 gives 73.
            case Kind::Number: sqlite3_bind_int64(st, n, column == "nOrderSeq" ? order : (r * 7 + n) % 30000); break;
            case Kind::Flag: sqlite3_bind_int64(st, n, r % 2 ? -1 : 0); break;
            // Multiples of a quarter are exact in binary, so no rounding enters here: row 3,
            // column 2 gives 2.0.
            case Kind::Real: sqlite3_bind_double(st, n, r * 0.5 + n / 4.0); break;
            case Kind::Date: sqlite3_bind_text(st, n, "2024-05-06 07:08:09", -1, SQLITE_STATIC); break;
            case Kind::Text:
                // Columns whose name starts with m get a text of over 180 bytes, the others a
                // short one; both hold non-ASCII letters.
                text = column[0] == 'm' ? std::string(180, 'n') + " caf\xC3\xA9 " + std::to_string(r)
                                        : "\xC3\xA9\xC3\x9F\xC2\xA3 " + std::to_string(r % 100000);
                // SQLite has to copy the text, as the next text column overwrites the variable
                // before the row is stepped.
                sqlite3_bind_text(st, n, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
        }
        Check(db, sqlite3_step(st), "insert");
        // A stepped statement must be reset before new values can be bound.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

}  // namespace

const std::vector<std::string>& CopiedTables() {
    static const std::vector<std::string> tables = {
        "TStockLog", "TOrder",   "TOrderLine", "TProductMain",  "TProductMinor", "TText",      "VN_PROD_VER",
        "TCompany",  "TConnect", "TCustomer",  "TCustomValues", "TColour",       "TProductMap"};
    return tables;
}

// Expects tables without rows, as keys start at 1. Three orders give six lines, rows 0 to 5 for
// orders 0 to 2.
void FillSourceSite(const std::string& file, int orders) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) BenchFail("cannot open " + file);
    // A single transaction saves a commit for every inserted row.
    Check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "begin");
    Fill(db, "TOrder", orders, 1);
    Fill(db, "TOrderLine", 2 * orders, 2);
    Fill(db, "TCustomer", orders, 1);
    Fill(db, "TCustomValues", orders, 1);
    Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "commit");
    sqlite3_close(db);
}
