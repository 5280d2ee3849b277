// CMoveBase: the row copier of one site table, a recordset that binds every
// column the site schema lists for the table and takes over another copier's row.
#pragma once

#include <vector>

#include "database/SiteSchema.h"
#include "database/recordsets/SiteRecordset.h"

class CMoveBase : public CSiteRecordset {
public:
    // Opens on database (the current site when none); default type forward-only.
    CMoveBase(CDatabase* database, const SiteTable& table);
    CMoveBase(const CMoveBase&) = delete;
    CMoveBase& operator=(const CMoveBase&) = delete;

    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    // Takes over every column of the source's current row, NULLs as NULLs and
    // texts whole; the source is a copier of the same table. Called between
    // AddNew and Update.
    void CopyFrom(const CMoveBase& source);

    const SiteTable& GetTable() const { return m_table; }
    // Whether the copier binds the column as a text.
    static bool IsTextColumn(const SiteColumn& column);

private:
    enum class Kind { Number, Flag, Real, Text };
    static Kind KindOf(const SiteColumn& column);
    struct Column {
        CString name;  // "[sSKU]"
        Kind kind;
        size_t slot;  // into the member array of its kind
    };

    const SiteTable& m_table;
    std::vector<Column> m_columns;
    std::vector<long> m_numbers;
    std::vector<BOOL> m_flags;
    std::vector<double> m_reals;
    std::vector<CString> m_texts;
};

// The table of the site schema with that name (no case), or none.
const SiteTable* FindSiteTable(const char* name);
