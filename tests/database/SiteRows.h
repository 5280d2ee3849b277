// Rows for the site copy tests: the tables of the site schema filled with
// values of each column's kind (NULLs, empty texts, accents, quotes and
// backslashes, a 25,000-character macro) and a typed dump to compare by.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/RowCopier.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"

// A local site database "websites/<site>/QW_Orders.mdb" of the program
// folder with the current schema; db is opened on it through its own
// data source.
inline void MakeLocalSite(const CString& home, const CString& site, CDatabase& db) {
    CString folder = home + "websites/" + site;
    ASSERT_TRUE(MakeFolders(folder));
    CString file = folder + "/QW_Orders.mdb";
    WriteWholeFile(file, "");
    // A data source name of its own (at most 32 characters).
    static int sites = 0;
    CString dsn;
    dsn.Format("test_rows_%d", ++sites);
    ASSERT_TRUE(CreateAccessDsn(dsn, file, "test site"));
    // The statements are the SQLite site's, whatever the current site is.
    BOOL mode = SetMySqlMode(FALSE);
    {
        CDatabaseConnection conn(FALSE, "ODBC;DSN=" + dsn);
        EXPECT_TRUE(conn.IsOpen());
        EXPECT_TRUE(CreateSiteSchema(conn));
    }
    SetMySqlMode(mode);
    db.OpenEx("ODBC;DSN=" + dsn);
}

enum class ColumnKind { Key, Number, Flag, Real, Date, Text };

inline ColumnKind KindOf(const SiteColumn& c) {
    CString t = c.type;
    int paren = t.Find('(');
    if (paren >= 0) t = t.Left(paren);
    t.MakeUpper();
    if (t == "COUNTER" || t == "AUTOINCREMENT") return ColumnKind::Key;
    if (t == "BIT" || t == "YESNO") return ColumnKind::Flag;
    if (t == "LONG" || t == "INT" || t == "SHORT") return ColumnKind::Number;
    if (t == "DOUBLE") return ColumnKind::Real;
    if (t == "DATETIME") return ColumnKind::Date;
    return ColumnKind::Text;
}

// The 25,000-character print macro of row 0 of TText.
inline std::string LongMacro() {
    std::string s;
    for (int i = 0; i < 25000; ++i) s += (i % 3 == 0) ? "\xC2\xA3" : (i % 3 == 1 ? "\xC3\xA9" : "x");
    return s;
}

// Adds rows to a table: keys from base, some values NULL, some texts empty.
inline void FillTable(CDatabase& db, const SiteTable& table, int rows, int base) {
    CString sql = CString("INSERT INTO ") + table.name + " (";
    CString marks;
    for (size_t c = 0; c < table.columns.size(); ++c) {
        sql += CString(c ? ", " : "") + table.columns[c].name;
        marks += c ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    bool mySql = db.GetSqlTarget() == SqlTarget::MySql;
    bool inTrans = db.BeginTrans();
    for (int r = 0; r < rows; ++r) {
        CDBParams params;
        for (size_t c = 0; c < table.columns.size(); ++c) {
            const SiteColumn& col = table.columns[c];
            ColumnKind kind = KindOf(col);
            int n = static_cast<int>(c);
            bool null = kind != ColumnKind::Key && (r * 7 + n) % 11 == 3;
            if (null) {
                params.push_back(CDBValue::FromNull());
                continue;
            }
            switch (kind) {
            case ColumnKind::Key: params.push_back(CDBValue::FromLong(base + r)); break;
            case ColumnKind::Number: params.push_back(CDBValue::FromLong((base + r * 10 + n) % 30000)); break;
            case ColumnKind::Flag: params.push_back(CDBValue::FromLong(r % 2 ? (mySql ? 1 : -1) : 0)); break;
            case ColumnKind::Real: params.push_back(CDBValue::FromDouble(r + n + 0.25)); break;
            case ColumnKind::Date: {
                char d[32];
                snprintf(d, sizeof d, "2024-01-%02d 10:20:%02d", r % 28 + 1, n % 60);
                params.push_back(CDBValue::FromText(d));
                break;
            }
            case ColumnKind::Text:
                if (std::string(table.name) == "TText" && std::string(col.name) == "sValue" && r == 0)
                    params.push_back(CDBValue::FromText(LongMacro()));
                else if ((r + n) % 5 == 0) params.push_back(CDBValue::FromText(""));
                else params.push_back(CDBValue::FromText("\xC3\xA9\xC3\x9F\xC2\xA3'\\" + std::to_string(r % 1000)));
                break;
            }
        }
        db.ExecuteSQL(sql, params);
    }
    if (inTrans) db.CommitTrans();
}

inline const SiteTable& Table(const char* name) {
    const SiteTable* t = FindSiteTable(name);
    EXPECT_NE(t, nullptr) << name;
    return *t;
}

// Every row of the table as text, typed by the copier's binding, sorted; an
// empty text and NULL read alike, a NULL number reads "NULL".
inline std::vector<std::string> DumpTable(CDatabase& db, const char* name) {
    CMoveBase rs(&db, Table(name));
    rs.Open();
    std::vector<std::string> rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::string row;
        for (const auto& f : rs.DescribeFields()) {
            row += "|";
            if (rs.IsFieldNull(f.member)) {
                row += "NULL";
                continue;
            }
            char buf[64];
            switch (f.kind) {
            case RfxKind::Long: row += std::to_string(*static_cast<long*>(f.member)); break;
            case RfxKind::Bool: row += *static_cast<BOOL*>(f.member) ? "T" : "F"; break;
            case RfxKind::Double:
                snprintf(buf, sizeof buf, "%.17g", *static_cast<double*>(f.member));
                row += buf;
                break;
            default: {
                const std::string& s = static_cast<CString*>(f.member)->str();
                row += s.empty() ? "NULL" : s;
                break;
            }
            }
        }
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The thirteen copied tables' dumps, by table.
inline std::vector<std::vector<std::string>> DumpSite(CDatabase& db) {
    std::vector<std::vector<std::string>> out;
    for (const char* t : {"TStockLog", "TOrder", "TOrderLine", "TProductMain", "TProductMinor", "TText", "VN_PROD_VER",
                          "TCompany", "TConnect", "TCustomer", "TCustomValues", "TColour", "TProductMap"})
        out.push_back(DumpTable(db, t));
    return out;
}

// Fills every copied table but the version table with rows keys from base.
inline void FillSite(CDatabase& db, int rows, int base) {
    for (const SiteTable& t : GetSiteTables())
        if (std::string(t.name) != "VN_PROD_VER") FillTable(db, t, rows, base);
}
