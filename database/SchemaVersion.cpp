// The schema version of the site database (table VN_PROD_VER) with its
// process-wide cache.
#include "database/SchemaVersion.h"

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "database/DatabaseConnection.h"

namespace {
int g_nCachedVersion = -1;
const bool kStateResetRegistered = RegisterProgramStateReset(ResetDatabaseModeFlags);

// Product codes are the program's own ("TVLO"); a quote cannot end the literal.
CString Literal(const CString& text) {
    CString t = text;
    t.Replace("'", "''");
    return t;
}
}  // namespace

void ResetDatabaseModeFlags() { g_nCachedVersion = -1; }

CSchemaVersion::CSchemaVersion() { g_nErrorCode = -3303; }

CSchemaVersion::~CSchemaVersion() {
    g_nErrorCode = -3304;
    delete m_pConnection;
    m_pConnection = nullptr;
}

CDatabaseConnection* CSchemaVersion::Connection() {
    if (!m_pConnection) m_pConnection = new CDatabaseConnection(FALSE, "", TRUE);
    return m_pConnection;
}

int CSchemaVersion::GetVersion(const CString& product, int defaultVersion) {
    try {
        g_nErrorCode = -3305;
        if (g_nCachedVersion != -1) return g_nCachedVersion;
        CDatabaseConnection* conn = Connection();
        CString sql;
        sql.Format("SELECT VNVersion from VN_PROD_VER WHERE TRIM(VNProduct) = '%s'", Literal(product));
        BYTE saved = conn->m_bLogOnly;
        conn->m_bLogOnly = 1;
        long version = conn->QueryLong(sql);
        conn->m_bLogOnly = saved;
        g_nCachedVersion = version == -1 ? defaultVersion : static_cast<int>(version);
        return g_nCachedVersion;
    } catch (...) {
        ReportCurrentException();
        return defaultVersion;
    }
}

void CSchemaVersion::SetVersion(const CString& product, int version) {
    try {
        g_nErrorCode = -3306;
        int current = GetVersion(product, -1);
        CString sql;
        if (current == -1)
            sql.Format("INSERT INTO VN_PROD_VER (VNProduct, VNVersion) VALUES ('%s', %d)", Literal(product), version);
        else sql.Format("UPDATE VN_PROD_VER SET VNVersion = %d where VNPRoduct='%s'", version, Literal(product));
        Connection()->ExecuteSQL(sql, TRUE);
        ResetDatabaseModeFlags();
    } catch (...) {
        ReportCurrentException();
    }
}
