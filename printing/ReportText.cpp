// CReportText: the TText columns and the replay of the cached rows.
#include "printing/ReportText.h"

#include <vector>

#include "core/ProgramState.h"
#include "core/RegistryKey.h"

namespace {

struct CachedRow {
    long id, checkOp, type;
    CString value, field, desc, checkField, checkValue;
};

struct ReportTextCache {
    std::vector<CachedRow> rows;
    CString key;
    // The site database the rows came from (its data source, never its login).
    CString site;
    bool fillPending = true;
    bool valid = false;
    bool overflow = false;
};

ReportTextCache g_cache;
const bool kStateResetRegistered = RegisterProgramStateReset(ClearReportTextCache);

// The data source part of a connect string: up to its login, if any.
CString WithoutLogin(const CString& connect) {
    int login = connect.Find(";UID=");
    return login < 0 ? connect : connect.Left(login);
}

}  // namespace

void ClearReportTextCache() {
    g_cache.rows.clear();
    g_cache.rows.shrink_to_fit();
    g_cache.key.Empty();
    g_cache.site.Empty();
    g_cache.fillPending = true;
    g_cache.valid = false;
    g_cache.overflow = false;
}

bool IsReportTextCacheValid() { return g_cache.valid; }

CReportText::CReportText(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 8;
    m_nDefaultType = snapshot;
    m_strSort = "ID";
    CRegistryKey reg;
    int on = reg.ReadInt(REG_PRODUCT_TVLO, "\\Cache", "PrintingFields", 1);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\Cache", "PrintingFields", on);
    m_bCacheOn = on != 0;
}

CReportText::~CReportText() {
    // A filling reading that never closed leaves no partial rows behind.
    if (m_bFilling && g_cache.fillPending) {
        g_cache.rows.clear();
        g_cache.overflow = false;
    }
}

CString CReportText::GetDefaultSQL() { return "[TText]"; }

void CReportText::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    if (!m_bOmitIdColumn) RFX_Long(fx, "[ID]", m_ID);
    RFX_Text(fx, "[sField]", m_sField);
    RFX_Text(fx, "[sValue]", m_sValue, 20000);
    RFX_Text(fx, "[sDesc]", m_sDesc);
    RFX_Long(fx, "[nType]", m_nType);
    RFX_Long(fx, "[nCheckOp]", m_nCheckOp);
    RFX_Text(fx, "[sCheckField]", m_sCheckField);
    RFX_Text(fx, "[sCheckValue]", m_sCheckValue);
}

BOOL CReportText::Open(UINT openType, const char* sql, DWORD options) {
    m_nFields = m_bOmitIdColumn ? 7 : 8;
    // A filtered reading (or one of its own SQL) may see only some rows: it
    // neither uses nor fills the cache.
    bool cacheable = m_bCacheOn && m_strFilter.IsEmpty() && (sql == nullptr || *sql == 0) && !m_bOmitIdColumn;
    CString site = WithoutLogin(m_pDatabase && m_pDatabase->IsOpen() ? m_pDatabase->m_strConnect : GetDefaultConnect());
    if (cacheable && g_cache.valid) {
        // Rows of another sort order or of another site are not served.
        if (m_strSort != g_cache.key || site != g_cache.site) ClearReportTextCache();
        if (g_cache.valid) {
            m_bServed = TRUE;
            m_nReadPosition = 0;
            LoadCachedRow();
            return TRUE;
        }
    }
    m_bServed = FALSE;
    m_bFilling = cacheable && g_cache.fillPending;
    if (m_bFilling) {
        g_cache.rows.clear();
        g_cache.overflow = false;
        g_cache.site = site;
    }
    BOOL opened = CSiteRecordset::Open(openType, sql, options);
    AddCurrentRow();
    return opened;
}

BOOL CReportText::IsEOF() const {
    if (m_bServed) return m_nReadPosition >= static_cast<int>(g_cache.rows.size());
    return CSiteRecordset::IsEOF();
}

void CReportText::MoveNext() {
    if (m_bServed) {
        if (m_nReadPosition < static_cast<int>(g_cache.rows.size())) {
            ++m_nReadPosition;
            LoadCachedRow();
        }
        return;
    }
    CSiteRecordset::MoveNext();
    AddCurrentRow();
}

void CReportText::Close(BOOL clear) {
    if (m_bServed) {
        m_bServed = FALSE;
    } else {
        if (CSiteRecordset::IsOpen()) CSiteRecordset::Close();
        if (m_bFilling && g_cache.fillPending) {
            if (g_cache.overflow) {
                // More rows than the places hold: nothing is cached.
                ClearReportTextCache();
            } else {
                g_cache.fillPending = false;
                g_cache.valid = true;
                g_cache.key = m_strSort;
            }
        }
        m_bFilling = FALSE;
    }
    if (clear) ClearReportTextCache();
}

CString CReportText::GetCheckValueWithOperator() const {
    static const char kOperators[] = {0, '#', '<', '>', '%'};
    if (m_nCheckOp < 1 || m_nCheckOp > 4) return m_sCheckValue;
    char op = kOperators[m_nCheckOp];
    if (!m_sCheckValue.IsEmpty() && m_sCheckValue[0] == op) return m_sCheckValue;
    return CString(op) + m_sCheckValue;
}

void CReportText::AddCurrentRow() {
    if (!m_bFilling || !g_cache.fillPending || g_cache.overflow || !CSiteRecordset::IsOpen() || CSiteRecordset::IsEOF())
        return;
    if (static_cast<int>(g_cache.rows.size()) >= kCachedRows) {
        g_cache.overflow = true;
        g_cache.rows.clear();
        return;
    }
    g_cache.rows.push_back({m_ID, m_nCheckOp, m_nType, m_sValue, m_sField, m_sDesc, m_sCheckField, m_sCheckValue});
}

void CReportText::LoadCachedRow() {
    if (m_nReadPosition >= static_cast<int>(g_cache.rows.size())) return;
    const CachedRow& row = g_cache.rows[static_cast<size_t>(m_nReadPosition)];
    m_ID = row.id;
    m_nCheckOp = row.checkOp;
    m_nType = row.type;
    m_sValue = row.value;
    m_sField = row.field;
    m_sDesc = row.desc;
    m_sCheckField = row.checkField;
    m_sCheckValue = row.checkValue;
}
