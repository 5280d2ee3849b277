// The recordsets over the company and connection tables: bound columns, and the
// cache of the company row.
#include "database/recordsets/CompanyRecordsets.h"

#include "core/ProgramState.h"

namespace {
// Binds the company and connection tables to members, and keeps one process-wide copy of the
// company values. A successful read in CCompanyRS::Open fills the copy, later ordinary opens take
// their values from it, and Update or closing a live recordset drops it. The program state reset
// drops it too.
CCompanyRS* g_pCompanyCache = nullptr;
const bool kStateResetRegistered = RegisterProgramStateReset([] { ReleaseCompanyRS(); });
}  // namespace

BOOL ReleaseCompanyRS() {
    if (!g_pCompanyCache) return FALSE;
    delete g_pCompanyCache;
    g_pCompanyCache = nullptr;
    return TRUE;
}

CCompanyRS::CCompanyRS(CDatabase* database, bool live) : CSiteRecordset(database), m_bLive(live) {
    // Must equal the number of RFX calls in DoFieldExchange, here 18.
    m_nFields = 18;
    m_nDefaultType = snapshot;
}

CString CCompanyRS::GetDefaultSQL() { return "[TCompany]"; }

void CCompanyRS::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(fx, "[sSellerID]", m_sSellerID);
    RFX_Text(fx, "[sContactName]", m_sContactName);
    RFX_Text(fx, "[sCompany]", m_sCompany);
    RFX_Text(fx, "[sPhone]", m_sPhone);
    RFX_Text(fx, "[sFax]", m_sFax);
    RFX_Text(fx, "[sEmail]", m_sEmail);
    RFX_Text(fx, "[sWebsite]", m_sWebsite);
    RFX_Text(fx, "[sVat]", m_sVat);
    RFX_Text(fx, "[sReg]", m_sReg);
    RFX_Text(fx, "[sAddress1]", m_sAddress1);
    RFX_Text(fx, "[sAddress2]", m_sAddress2);
    RFX_Text(fx, "[sAddress3]", m_sAddress3);
    RFX_Text(fx, "[sAddress4]", m_sAddress4);
    RFX_Text(fx, "[sCounty]", m_sCounty);
    RFX_Text(fx, "[sPostcode]", m_sPostcode);
    RFX_Text(fx, "[sCountry]", m_sCountry);
    RFX_Text(fx, "[sInvoiceID]", m_sInvoiceID);
    RFX_Text(fx, "[sProductID]", m_sProductID);
}

// Carries the values into the cache and out again. A column added to DoFieldExchange has to be
// added here too, or opens served from the cache would leave its member unset.
void CCompanyRS::CopyValuesFrom(const CCompanyRS& o) {
    m_sSellerID = o.m_sSellerID;
    m_sContactName = o.m_sContactName;
    m_sCompany = o.m_sCompany;
    m_sPhone = o.m_sPhone;
    m_sFax = o.m_sFax;
    m_sEmail = o.m_sEmail;
    m_sWebsite = o.m_sWebsite;
    m_sVat = o.m_sVat;
    m_sReg = o.m_sReg;
    m_sAddress1 = o.m_sAddress1;
    m_sAddress2 = o.m_sAddress2;
    m_sAddress3 = o.m_sAddress3;
    m_sAddress4 = o.m_sAddress4;
    m_sCounty = o.m_sCounty;
    m_sPostcode = o.m_sPostcode;
    m_sCountry = o.m_sCountry;
    m_sInvoiceID = o.m_sInvoiceID;
    m_sProductID = o.m_sProductID;
}

// Reads the table when there is no cache or the recordset is live. Otherwise it ignores all its
// arguments, a different statement included, and only copies the cached values; m_bOpened then
// stays false, since no cursor is open.
BOOL CCompanyRS::Open(UINT openType, const char* sql, DWORD options) {
    if (!g_pCompanyCache || m_bLive) {
        BOOL ok = CRecordset::Open(openType, sql, options);
        if (ok) {
            // The cache object has no database and is never opened; it only holds values. It is
            // filled before the old one is deleted.
            auto* cache = new CCompanyRS(nullptr, false);
            cache->CopyValuesFrom(*this);
            ReleaseCompanyRS();
            g_pCompanyCache = cache;
            m_bOpened = true;
        }
        return ok;
    }
    CopyValuesFrom(*g_pCompanyCache);
    return TRUE;
}

void CCompanyRS::Close() {
    // After an open served from the cache there is nothing to close.
    if (!m_bOpened) return;
    CRecordset::Close();
    m_bOpened = false;
    if (m_bLive) ReleaseCompanyRS();
}

BOOL CCompanyRS::Update() {
    // Dropped before the write, so the next ordinary open reads the table again, whether or not
    // the update succeeds.
    ReleaseCompanyRS();
    return CRecordset::Update();
}

// Without an open cursor IsEOF isn't asked, and the cached values count as a row.
BOOL CCompanyRS::IsAtEnd() { return m_bOpened ? IsEOF() : FALSE; }

CConnectionTable::CConnectionTable(CDatabase* database) : CSiteRecordset(database) {
    m_nFields = 3;
    m_nDefaultType = snapshot;
}

CString CConnectionTable::GetDefaultSQL() { return "[TConnect]"; }

void CConnectionTable::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(fx, "[nID]", m_nID);
    RFX_Long(fx, "[nConnectID]", m_nConnectID);
    // The explicit length replaces RFX_Text's default limit, for long connection texts.
    RFX_Text(fx, "[sConnect]", m_sConnect, 5000);
}
