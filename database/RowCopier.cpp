// CMoveBase: the row copier of one site table, driven by the table's column
// list in the site schema.
#include "database/RowCopier.h"

#include <cstring>

#include "platform/CString.h"

namespace {

bool TypeIs(const char* type, std::initializer_list<const char*> names) {
    CString t = type;
    int paren = t.Find('(');
    if (paren >= 0) t = t.Left(paren);
    t.Trim();
    for (const char* n : names)
        if (t.CompareNoCase(n) == 0) return true;
    return false;
}

}  // namespace

const SiteTable* FindSiteTable(const char* name) {
    for (const SiteTable& t : GetSiteTables())
        if (CString(t.name).CompareNoCase(name) == 0) return &t;
    return nullptr;
}

CMoveBase::Kind CMoveBase::KindOf(const SiteColumn& column) {
    // Yes/No columns are flags, so True is written as each engine keeps it.
    if (TypeIs(column.type, {"Bit", "YESNO"})) return Kind::Flag;
    if (TypeIs(column.type, {"COUNTER", "AUTOINCREMENT", "long", "int", "short", "integer"})) return Kind::Number;
    if (TypeIs(column.type, {"double"})) return Kind::Real;
    return Kind::Text;
}

bool CMoveBase::IsTextColumn(const SiteColumn& column) { return KindOf(column) == Kind::Text; }

CMoveBase::CMoveBase(CDatabase* database, const SiteTable& table) : CSiteRecordset(database), m_table(table) {
    m_nDefaultType = forwardOnly;
    size_t counts[4] = {0, 0, 0, 0};
    for (const SiteColumn& c : table.columns) {
        Kind kind = KindOf(c);
        m_columns.push_back({CString("[") + c.name + "]", kind, counts[static_cast<int>(kind)]++});
    }
    size_t numbers = counts[static_cast<int>(Kind::Number)], flags = counts[static_cast<int>(Kind::Flag)],
           reals = counts[static_cast<int>(Kind::Real)], texts = counts[static_cast<int>(Kind::Text)];
    // Sized once: the members' addresses are what the recordset binds.
    m_numbers.assign(numbers, 0);
    m_flags.assign(flags, FALSE);
    m_reals.assign(reals, 0);
    m_texts.assign(texts, CString());
    m_nFields = static_cast<UINT>(m_columns.size());
}

CString CMoveBase::GetDefaultSQL() { return CString("[") + m_table.name + "]"; }

void CMoveBase::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    for (const Column& c : m_columns) {
        switch (c.kind) {
        case Kind::Number: RFX_Long(fx, c.name, m_numbers[c.slot]); break;
        case Kind::Flag: RFX_Bool(fx, c.name, m_flags[c.slot]); break;
        case Kind::Real: RFX_Double(fx, c.name, m_reals[c.slot]); break;
        // No maximum: memo texts (a 25,000-character macro too) arrive whole.
        case Kind::Text: ExchangeField(fx, c.name, RfxKind::Text, &m_texts[c.slot], 0); break;
        }
    }
}

void CMoveBase::CopyFrom(const CMoveBase& source) {
    for (const Column& c : m_columns) {
        switch (c.kind) {
        case Kind::Number:
            if (source.IsFieldNull(&source.m_numbers[c.slot])) SetFieldNull(&m_numbers[c.slot]);
            else m_numbers[c.slot] = source.m_numbers[c.slot];
            break;
        case Kind::Flag:
            if (source.IsFieldNull(&source.m_flags[c.slot])) SetFieldNull(&m_flags[c.slot]);
            else m_flags[c.slot] = source.m_flags[c.slot];
            break;
        case Kind::Real:
            if (source.IsFieldNull(&source.m_reals[c.slot])) SetFieldNull(&m_reals[c.slot]);
            else m_reals[c.slot] = source.m_reals[c.slot];
            break;
        // An empty text arrives as NULL. Written as NULL rather than left
        // out, every row has the same column list: one prepared INSERT.
        case Kind::Text:
            m_texts[c.slot].str().assign(source.m_texts[c.slot].str());
            if (m_texts[c.slot].IsEmpty()) SetFieldNull(&m_texts[c.slot]);
            break;
        }
    }
}
