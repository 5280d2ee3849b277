// Site databases of older schema versions for the upgrade tests, and the
// schema of a site as the engine reports it (tables, columns in order with
// their types, indexes).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SiteEngines.h"
#include "TestEngines.h"
#include "TestSupport.h"
#include "database/DatabaseConnection.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "platform/odbc/Recordset.h"

// The current site on an engine, made or (in a child process) found again:
// "Test Site" in the program folder, or a database of the test MariaDB server.
// Its name is the database name on MariaDB, the site's name on SQLite.
class SiteOnEngine {
public:
    ~SiteOnEngine() {
        if (m_bOwner && !name.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(name);
    }
    void Make(Engine engine, const CString& home, const CString& site = "Test Site") {
        if (engine == Engine::Sqlite) {
            name = site;
            ASSERT_TRUE(MakeFolders(home + "websites/" + site));
            WriteWholeFile(home + "websites/" + site + "/QW_Orders.mdb", "");
        } else {
            name = MariaDbServer::FromEnvironment().CreateDatabase();
            m_bOwner = true;
        }
        Attach(engine, name);
    }
    void Attach(Engine engine, const CString& database) {
        name = database;
        if (engine == Engine::Sqlite) {
            ASSERT_TRUE(CreateSiteDsn(name, "", 30, "websites\\" + name + "\\QW_Orders.mdb"));
            MakeSiteDatabaseName(name, "", "VN", 30);
            return;
        }
        UseServerSite(name);
        ASSERT_TRUE(CreateSiteDsn(name, "", 30, ""));
    }
    CString name;

private:
    bool m_bOwner = false;
};

// Builds the schema of a version in an empty site database: -1 the base tables
// without VN_PROD_VER, 0 the base tables with an empty VN_PROD_VER, else the
// tables, columns and indexes of that version with its version row (and, from
// version 23, the company row with its counters).
inline void BuildSiteAtVersion(CDatabaseConnection& conn, int version) {
    for (const CString& sql : BuildSchemaSql(version < 0 ? 0 : version, FALSE)) {
        if (version < 0 && sql.Find("VN_PROD_VER") >= 0) continue;
        ASSERT_TRUE(conn.ExecuteSQL(sql)) << sql.GetString();
    }
    if (version >= 23) {
        ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TCompany (sInvoiceID, sProductID) VALUES ('00000001', 'SKU000001')"));
    }
    if (version > 0) {
        CString sql;
        sql.Format("INSERT INTO VN_PROD_VER (VNProduct, VNVersion) VALUES ('TVLO', %d)", version);
        ASSERT_TRUE(conn.ExecuteSQL(sql));
    }
}

// One line per column ("TOrder 3 sSalesNum varchar(255)") and per index
// ("index TOrder IDXTOrdersSalesNum sSalesNum"), tables in name order.
inline std::vector<std::string> DescribeSiteSchema(CDatabaseConnection& conn) {
    std::vector<std::string> out;
    bool sqlite = conn.m_database.GetSqlTarget() == SqlTarget::Sqlite;
    auto rows = [&](const CString& sql, int columns, auto&& add) {
        CRecordset rs(&conn.m_database);
        rs.Open(CRecordset::forwardOnly, sql);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            std::vector<std::string> v;
            for (int i = 0; i < columns; ++i) {
                CString s;
                rs.GetFieldValue(static_cast<short>(i), s);
                v.push_back(s.str());
            }
            add(v);
        }
    };
    std::vector<std::string> tables;
    rows(sqlite ? "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"
                : "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() ORDER BY "
                  "TABLE_NAME",
         1, [&](const std::vector<std::string>& v) { tables.push_back(v[0]); });
    for (const std::string& t : tables) {
        int n = 0;
        rows(sqlite ? CString("SELECT name, type FROM pragma_table_info('") + t.c_str() + "') ORDER BY cid"
                    : CString("SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                              "DATABASE() AND TABLE_NAME = '") +
                          t.c_str() + "' ORDER BY ORDINAL_POSITION",
             2, [&](const std::vector<std::string>& v) {
                 std::string type = v[1];
                 if (type.find("int(") != std::string::npos) type = type.substr(0, type.find('('));
                 out.push_back(t + " " + std::to_string(++n) + " " + v[0] + " " + type);
             });
    }
    rows(sqlite ? "SELECT m.tbl_name, m.name, i.name FROM sqlite_master m, pragma_index_info(m.name) i WHERE m.type = "
                  "'index' AND m.sql IS NOT NULL ORDER BY m.tbl_name, m.name"
                : "SELECT TABLE_NAME, INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                  "DATABASE() AND INDEX_NAME <> 'PRIMARY' AND INDEX_NAME <> 'ID' AND INDEX_NAME <> 'nAutoID' ORDER BY "
                  "TABLE_NAME, INDEX_NAME",
         3, [&](const std::vector<std::string>& v) { out.push_back("index " + v[0] + " " + v[1] + " " + v[2]); });
    return out;
}
