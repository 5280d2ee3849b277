// A column list with its bound values, turned into the INSERT or UPDATE of an imported row.
#include "import/ImportStatement.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"

void CImportStatement::Text(const char* column, const CString& value, int maxChars) {
    m_columns.emplace_back(column);
    // Up to a NUL, as the text reads in C; one no longer in bytes than the limit needs no cut.
    const std::string_view whole(value.GetString());
    CDBValue v;
    v.kind = CDBValue::Text;
    if (maxChars > 0 && whole.size() > static_cast<size_t>(maxChars))
        v.s = Utf8Left(whole, static_cast<size_t>(maxChars));
    else v.s.assign(whole);
    m_values.push_back(std::move(v));
}

namespace {
// A plain decimal ("-12.5") of at most that many decimals and below a
// thousand million: its value is already what its "%.Nf" text reads back as
// (the nearest double is far closer to it than half of the last decimal).
bool PlainDecimal(std::string_view text, int decimals, double& value) {
    size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    const size_t digitsFrom = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == digitsFrom) return false;
    if (i < text.size()) {
        if (text[i] != '.') return false;
        const size_t point = i++;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i != text.size() || i - point - 1 > static_cast<size_t>(decimals)) return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > -1e9 && value < 1e9;
}
}  // namespace

void CImportStatement::Number(const char* column, const CString& value, int decimals) {
    double plain = 0;
    if (PlainDecimal(value.GetString(), decimals == 4 ? 4 : 2, plain)) {
        m_columns.emplace_back(column);
        m_values.push_back(CDBValue::FromDouble(plain));
        return;
    }
    Number(column, AtofClassic(value), decimals);
}

void CImportStatement::Number(const char* column, double value, int decimals) {
    m_columns.emplace_back(column);
    // The value as its "%.Nf" text reads back, so stored amounts match the file's rounding.
    m_values.push_back(CDBValue::FromDouble(RoundedClassic(value, decimals == 4 ? 4 : 2)));
}

void CImportStatement::Integer(const char* column, const CString& value) { Integer(column, atol(value)); }

void CImportStatement::Integer(const char* column, long value) {
    m_columns.emplace_back(column);
    m_values.push_back(CDBValue::FromLong(value));
}

void CImportStatement::Value(const char* column, const CDBValue& value) {
    m_columns.emplace_back(column);
    m_values.push_back(value);
}

size_t CImportStatement::IndexOf(const char* column, size_t from) const {
    const size_t count = m_columns.size();
    // The same text is mostly the same pointer; the texts are compared only when none is.
    for (size_t k = 0; k < count; ++k) {
        const size_t at = from + k < count ? from + k : from + k - count;
        if (m_columns[at] == column) return at;
    }
    for (size_t k = 0; k < count; ++k) {
        const size_t at = from + k < count ? from + k : from + k - count;
        if (m_columns[at][0] == column[0] && std::strcmp(m_columns[at], column) == 0) return at;
    }
    return count;
}

const CDBValue* CImportStatement::Find(const char* column) const {
    const size_t at = IndexOf(column, 0);
    return at < m_columns.size() ? &m_values[at] : nullptr;
}

template <typename Later>
void CImportStatement::OverwriteFrom(Later&& later) {
    // Both lists mostly hold their common columns in the same order: each search
    // starts after the last column found.
    size_t from = 0;
    for (size_t i = 0; i < later.m_columns.size(); ++i) {
        const char* column = later.m_columns[i];
        const size_t count = m_columns.size();
        const size_t found = IndexOf(column, from < count ? from : 0);
        auto& value = later.m_values[i];
        if (found == count) {
            m_columns.push_back(column);
            if constexpr (std::is_const_v<std::remove_reference_t<Later>>) m_values.push_back(value);
            else m_values.push_back(std::move(value));
        } else {
            if constexpr (std::is_const_v<std::remove_reference_t<Later>>) m_values[found] = value;
            else m_values[found] = std::move(value);
            from = found + 1;
        }
    }
}

void CImportStatement::Overwrite(const CImportStatement& later) { OverwriteFrom(later); }

void CImportStatement::Overwrite(CImportStatement&& later) {
    OverwriteFrom(std::move(later));
    later.Clear();
}

CString CImportStatement::InsertSql(const char* table) const {
    std::string sql = "INSERT INTO ";
    sql.reserve(32 + 16 * m_columns.size());
    sql += table;
    sql += " (";
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i) sql += ", ";
        sql += m_columns[i];
    }
    sql += ") VALUES (";
    for (size_t i = 0; i < m_columns.size(); ++i) sql += i ? ", ?" : "?";
    sql += ")";
    return CString(std::move(sql));
}

CString CImportStatement::UpdateSql(const char* table, const char* keyColumn) const {
    std::string sql = "UPDATE ";
    sql.reserve(48 + 20 * m_columns.size());
    sql += table;
    sql += " SET ";
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i) sql += ", ";
        sql += m_columns[i];
        sql += " = ?";
    }
    sql += " WHERE ";
    sql += keyColumn;
    sql += " = ?";
    return CString(std::move(sql));
}

const CString& CInsertSqlCache::Of(const CImportStatement& row, const char* table) {
    if (!m_table || std::strcmp(table, m_table) != 0 || row.Columns() != m_columns || m_sql.IsEmpty()) {
        m_sql = row.InsertSql(table);
        m_table = table;
        m_columns = row.Columns();
    }
    return m_sql;
}
