// CReportText: the print fields of TText, with one process-wide cache of the
// rows of the last whole reading, cleared by ClearReportTextCache.
#pragma once

#include "database/recordsets/SiteRecordset.h"

class CReportText : public CSiteRecordset {
public:
    // Rows a cache holds: the places less one for the end of the reading.
    static constexpr int kCachedRows = 511;

    explicit CReportText(CDatabase* database = nullptr);
    ~CReportText() override;

    // Served from the cache when it is valid for the same sort and no filter is
    // set; otherwise read from the database, and a whole unfiltered reading of
    // up to 511 rows fills the cache.
    BOOL Open(UINT openType = AFX_DB_USE_DEFAULT_TYPE, const char* sql = nullptr, DWORD options = none) override;
    // These three replay a served reading; call them on a CReportText, not through its base.
    BOOL IsOpen() const { return m_bServed || CSiteRecordset::IsOpen(); }
    BOOL IsEOF() const;
    void MoveNext();
    void Close() override { Close(FALSE); }
    // Ends the reading; a filling reading makes the cache valid; with clear, ClearReportTextCache.
    void Close(BOOL clear);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    CString GetCheckValue() const { return m_sCheckValue; }
    // The check value with the operator character of nCheckOp in front, unless it already begins with it.
    CString GetCheckValueWithOperator() const;
    // Whether this reading is served from the cache.
    BOOL IsServedFromCache() const { return m_bServed; }

    long m_ID = 0;
    CString m_sField, m_sValue, m_sDesc;
    long m_nType = 0, m_nCheckOp = 0;
    CString m_sCheckField, m_sCheckValue;
    // Set by a writer before opening, so that the database numbers new rows.
    BOOL m_bOmitIdColumn = FALSE;
    // The "PrintingFields" setting of section "\Cache".
    BOOL m_bCacheOn = TRUE;

private:
    void AddCurrentRow();
    void LoadCachedRow();
    BOOL m_bServed = FALSE;
    BOOL m_bFilling = FALSE;
    int m_nReadPosition = 0;
};

// Empties the cache; the next whole reading fills it again.
void ClearReportTextCache();
// Whether the cache holds a valid reading (tests).
bool IsReportTextCacheValid();
