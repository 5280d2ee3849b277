// A demo site on each engine for the order and product data helpers: the
// site's schema, an open connection and short statement and query helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "platform/odbc/Recordset.h"

// In a child process: the current site of the parent test, its SQLite site
// (an empty schema) or its MariaDB database.
inline void UseSiteOfParent(const CString& schema) {
    SetProductGeneration(30, true);
    if (schema.IsEmpty()) {
        MakeSiteDatabaseName("Test Site", "", "VN", 30);
        return;
    }
    UseServerSite(schema);
}

class HelperSiteTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        ASSERT_TRUE(conn->IsOpen());
    }
    void TearDown() override {
        conn.reset();
        SiteEngineTest::TearDown();
    }
    void Exec(const CString& sql, const CDBParams& params = {}) {
        try {
            conn->m_database.ExecuteSQL(sql, params);
        } catch (CException* e) {
            ADD_FAILURE() << sql.GetString() << ": " << e->GetErrorText().GetString();
            e->Delete();
        }
    }
    // The rows of a query as "a|b;" texts.
    CString Rows(const CString& sql, const CDBParams& params = {}) {
        CString all;
        try {
            CRecordset rs(&conn->m_database);
            rs.m_params = params;
            rs.Open(CRecordset::forwardOnly, sql);
            for (; !rs.IsEOF(); rs.MoveNext()) {
                for (short i = 0; i < rs.GetODBCFieldCount(); ++i) {
                    CString v;
                    rs.GetFieldValue(i, v);
                    all += (i ? "|" : "") + AsNumber(v);
                }
                all += ";";
            }
        } catch (CException* e) {
            ADD_FAILURE() << sql.GetString() << ": " << e->GetErrorText().GetString();
            e->Delete();
        }
        return all;
    }
    // A decimal number as "%.10g" ("20.0" and "20" both read "20"); other texts as they are.
    static CString AsNumber(const CString& text) {
        char* end = nullptr;
        double d = text.Find('.') < 0 ? 0 : std::strtod(text, &end);
        if (text.Find('.') < 0 || *end) return text;
        CString out;
        out.Format("%.10g", d);
        return out;
    }
    CString Value(const CString& sql, const CDBParams& params = {}) {
        CString rows = Rows(sql, params);
        int end = rows.Find(';');
        return end < 0 ? CString() : rows.Left(end);
    }
    std::string LogText() { return ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME)); }
    CString AllBoxes() const {
        CString all;
        for (const CString& b : boxes) all += b + "\n";
        return all;
    }

    std::unique_ptr<CDatabaseConnection> conn;
};

#define SKIP_HELPER_SITE() SKIP_SITE_WITHOUT_MARIADB()
