// The bounds of a read-only query (the statements that views, templates,
// filters and settings bring, which users write and exchange) and the cursor
// that holds its result to them.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/odbc/DbConnection.h"

// Constants, not settings: far above what any list or value of a view or a
// template needs, and far below what stops a program or a server.
struct CReadOnlyQueryBounds {
    int milliseconds = 20000;       // time on the engine
    size_t valueBytes = 16 << 20;   // any one value made or read (on SQLite also inside the engine)
    size_t rows = 100000;           // rows of a query whose every row is read
    size_t resultBytes = 64 << 20;  // all values together
};
const CReadOnlyQueryBounds& GetReadOnlyQueryBounds();
// Tests make the bounds small; ResetReadOnlyQueryBounds puts the constants back.
void SetReadOnlyQueryBounds(const CReadOnlyQueryBounds& bounds);
void ResetReadOnlyQueryBounds();

// The rows of a read-only query, read when the reads are set: the first
// rowsWanted of them (0: every row, more than the bounds allow refusing the
// query), each value within the bounds. The engine's end (its read-only
// transaction, its time bound) comes once the rows are read or the read fails;
// timedOut says whether the engine stopped the query for its time.
class CReadOnlyRows : public CDbCursor {
public:
    CReadOnlyRows(std::unique_ptr<CDbCursor> rows, size_t rowsWanted, std::function<void()> end,
                  std::function<bool()> timedOut = nullptr);
    ~CReadOnlyRows() override;
    int ColumnCount() override { return static_cast<int>(m_names.size()); }
    CString ColumnName(int column) override { return m_names[static_cast<size_t>(column)]; }
    void SetReads(const std::vector<DbColumnRead>& reads) override;
    bool Fetch(std::vector<CDBValue>& row) override;

private:
    void ReadAll();
    void End();
    std::unique_ptr<CDbCursor> m_rows;
    size_t m_wanted;
    std::function<void()> m_end;
    std::function<bool()> m_timedOut;
    std::vector<CString> m_names;
    std::deque<std::vector<CDBValue>> m_read;
};
