// A column list with its bound values, turned into the INSERT or UPDATE of an
// imported row (column and table names come from the writers' fixed lists, whose
// texts outlive every statement: only their pointers are kept).
#pragma once

#include <vector>

#include "platform/Collections.h"
#include "platform/odbc/Database.h"

class CImportStatement {
public:
    CImportStatement() {
        m_columns.reserve(64);
        m_values.reserve(64);
    }
    // Text cut to maxChars characters (0: whole), never splitting a character.
    void Text(const char* column, const CString& value, int maxChars = 0);
    // A number written with the given decimals, as the "%.Nf" text would store it.
    void Number(const char* column, const CString& value, int decimals);
    void Number(const char* column, double value, int decimals);
    void Integer(const char* column, const CString& value);
    void Integer(const char* column, long value);
    // A value as it stands.
    void Value(const char* column, const CDBValue& value);
    bool IsEmpty() const { return m_columns.empty(); }
    // No columns again, the room of both lists kept for the next row.
    void Clear() {
        m_columns.clear();
        m_values.clear();
    }

    // The values of a later statement over this one's: a column of both takes the
    // later value, one only there is added (the row an INSERT of this one and then
    // an UPDATE of the later one would leave).
    void Overwrite(const CImportStatement& later);
    // The same, taking the later statement's values.
    void Overwrite(CImportStatement&& later);

    // "INSERT INTO table (a, b) VALUES (?, ?)".
    CString InsertSql(const char* table) const;
    // "UPDATE table SET a = ?, b = ? WHERE keyColumn = ?"; bind the key after Values().
    CString UpdateSql(const char* table, const char* keyColumn) const;
    const CDBParams& Values() const { return m_values; }
    const std::vector<const char*>& Columns() const { return m_columns; }
    // The value bound for a column; nullptr when the statement has none.
    const CDBValue* Find(const char* column) const;

private:
    template <typename Later>
    void OverwriteFrom(Later&& later);
    // The index of a column (its text compared, its pointer first), from a
    // start on and round; the count when the statement has none.
    size_t IndexOf(const char* column, size_t from) const;
    std::vector<const char*> m_columns;
    CDBParams m_values;
};

// The INSERT text of one table's rows, made again only when the column list
// changes (the same column pointers are the same texts).
class CInsertSqlCache {
public:
    const CString& Of(const CImportStatement& row, const char* table);

private:
    const char* m_table = nullptr;
    std::vector<const char*> m_columns;
    CString m_sql;
};
