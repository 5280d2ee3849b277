// CStoredFilters: the named SQL conditions of the order list.
#include "mainwindow/StoredFilters.h"

#include "core/RegistryKey.h"
#include "database/StripWhere.h"
#include "mainwindow/NumberedKey.h"

namespace {

// Keeps the named SQL conditions of the order list in memory and in numbered registry slots, and
// expands date macros in SQL text. Load packs the filled slots to the front; Add and Remove keep
// that packing and call Save, which writes all slots. ExpandDateMacros stands apart and works only
// on the text and time it is given.
const char* const kSection = "\\TVLOFilter";

CString DayText(const COleDateTime& day) { return day.Format("%Y/%m/%d 00:00"); }

}  // namespace

void CStoredFilters::Load() {
    CRegistryKey reg;
    m_nCount = 0;
    for (int i = 0; i < kMaxStoredFilters; ++i) {
        m_strSql[i].Empty();
        m_strName[i].Empty();
    }
    // If only slots 0 and 3 are filled they become entries 0 and 1, so an entry's index need not
    // match its registry slot until the next Save.
    for (long slot = 0; slot < kMaxStoredFilters; ++slot) {
        const CString sql = reg.ReadString(REG_PRODUCT_TVLO, kSection, NumberedKey("TVLOSQL", slot), "");
        const CString name = reg.ReadString(REG_PRODUCT_TVLO, kSection, NumberedKey("TVLOName", slot), "");
        if (sql.IsEmpty() && name.IsEmpty()) continue;
        m_strSql[m_nCount] = sql;
        m_strName[m_nCount] = name;
        ++m_nCount;
    }
    if (m_nCurrent < 0 || m_nCurrent >= m_nCount) m_nCurrent = m_nCount > 0 ? 0 : -1;
}

bool CStoredFilters::Add(const CString& name, const CString& sql) {
    if (m_nCount >= kMaxStoredFilters || FindByName(name) >= 0) return false;
    // An empty condition becomes one that is true for every row; FindStoredFilterCondition would
    // skip a slot with empty SQL.
    m_strSql[m_nCount] = sql.IsEmpty() ? "1=1" : sql;
    m_strName[m_nCount] = name;
    ++m_nCount;
    Save();
    return true;
}

void CStoredFilters::Remove(int index) {
    if (index < 0 || index >= m_nCount) return;
    for (int i = index; i + 1 < m_nCount; ++i) {
        m_strSql[i] = m_strSql[i + 1];
        m_strName[i] = m_strName[i + 1];
    }
    --m_nCount;
    // The freed last entry must be blank because Save writes every slot; otherwise the old tail
    // would come back as a duplicate on the next Load.
    m_strSql[m_nCount].Empty();
    m_strName[m_nCount].Empty();
    Save();
}

void CStoredFilters::Save() {
    CRegistryKey reg;
    for (long slot = 0; slot < kMaxStoredFilters; ++slot) {
        reg.WriteString(REG_PRODUCT_TVLO, kSection, NumberedKey("TVLOSQL", slot), m_strSql[slot]);
        reg.WriteString(REG_PRODUCT_TVLO, kSection, NumberedKey("TVLOName", slot), m_strName[slot]);
    }
}

CString CStoredFilters::GetCondition(int index) const {
    if (index < 0 || index >= m_nCount) return CString();
    return StripWhere(m_strSql[index]);
}

int CStoredFilters::FindByName(const CString& name) const {
    for (int i = 0; i < m_nCount; ++i)
        if (m_strName[i] == name) return i;
    return -1;
}

const char* GetFilterHintText(bool storedFilters) {
    return storedFilters ? "Advanced filtering is disabled when you use stored filters"
                         : "Right click on the column headers for more filtering";
}

CString ExpandDateMacros(const CString& sql, const COleDateTime& now) {
    if (sql.Find("{{") < 0 || sql.Find("}}") < 0) return sql;
    CString out = sql;
    const COleDateTime today(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    for (long n : {7L, 10L, 30L, 60L, 90L, 1L, 2L, 3L}) {
        CString macro;
        macro.Format("{{LAST%ldDAYS}}", n);
        // Today counts as one of the days, hence n - 1: on the 10th, LAST7DAYS gives the 4th at
        // 00:00.
        out.Replace(macro, DayText(COleDateTime(static_cast<double>(today) - (n - 1))));
    }
    CString macro = "= {{LAST_MONTH}}";
    int at = out.Find(macro);
    if (at < 0) {
        macro = "={{LAST_MONTH}}";
        at = out.Find(macro);
    }
    // At position 0 there is no field name in front of the macro, so nothing is replaced.
    if (at > 0) {
        int end = at;
        while (end > 0 && out[end - 1] == ' ') --end;
        int start = end;
        while (start > 0 && out[start - 1] != ' ') --start;
        const CString field = out.Mid(start, end - start);
        const int y = today.GetYear(), m = today.GetMonth();
        const COleDateTime first(y, m, 1, 0, 0, 0);
        const COleDateTime previous = m == 1 ? COleDateTime(y - 1, 12, 1, 0, 0, 0) : COleDateTime(y, m - 1, 1, 0, 0, 0);
        CString range;
        range.Format(" >= '%s' AND %s < '%s'", DayText(previous), field, DayText(first));
        // In March, a field compared with LAST_MONTH must be at or after 1 February 00:00 and
        // before 1 March 00:00, so every time on the last day is covered. The field name is
        // repeated because the range needs two comparisons.
        out.Replace(macro, range);
    }
    return out;
}
