// The bounds of read-only queries and the cursor that holds a result to them.
#include "platform/odbc/ReadOnlyQuery.h"

namespace {
// Reads a query's result into memory under limits of rows, bytes and time, so that the engine's
// work is over before the caller takes the first row. SetReads does this: it passes the column
// reads on, pulls the rows through ReadAll and then calls End. Fetch hands out the stored rows and
// finds none before SetReads has run. The limits are one set shared by the whole program.
CReadOnlyQueryBounds g_bounds;

[[noreturn]] void ThrowRefused(const CString& reason) {
    throw new CDBException(-1, "Refused: " + reason + ".\n", "State:42000,Native:0,Origin:[TVLO]\n");
}

size_t ValueBytes(const CDBValue& v) {
    return v.kind == CDBValue::Text || v.kind == CDBValue::Timestamp ? v.s.size() : 8;
}
}  // namespace

const CReadOnlyQueryBounds& GetReadOnlyQueryBounds() { return g_bounds; }
void SetReadOnlyQueryBounds(const CReadOnlyQueryBounds& bounds) { g_bounds = bounds; }
void ResetReadOnlyQueryBounds() { g_bounds = CReadOnlyQueryBounds(); }

CReadOnlyRows::CReadOnlyRows(std::unique_ptr<CDbCursor> rows, size_t rowsWanted, std::function<void()> end,
                             std::function<bool()> timedOut)
    : m_rows(std::move(rows)), m_wanted(rowsWanted), m_end(std::move(end)), m_timedOut(std::move(timedOut)) {
    // The names are copied now because the inner cursor is gone after SetReads. A constructor that
    // throws gets no destructor call, so End has to run here.
    try {
        const int columns = m_rows->ColumnCount();
        for (int c = 0; c < columns; ++c) m_names.push_back(m_rows->ColumnName(c));
    } catch (...) {
        End();
        throw;
    }
}

CReadOnlyRows::~CReadOnlyRows() { End(); }

void CReadOnlyRows::End() {
    // The cursor goes before the engine's end is called. m_end is emptied before the call, so a
    // later End, such as the destructor's, does nothing more.
    m_rows.reset();
    if (!m_end) return;
    auto end = std::move(m_end);
    m_end = nullptr;
    end();
}

void CReadOnlyRows::SetReads(const std::vector<DbColumnRead>& reads) {
    if (!m_rows) return;
    try {
        m_rows->SetReads(reads);
        ReadAll();
    } catch (CDBException* e) {
        // Asked before End, which closes the engine's time bound.
        const bool late = m_timedOut && m_timedOut();
        End();
        if (!late) throw;
        e->Delete();
        CString reason;
        reason.Format("the query ran longer than %d ms", g_bounds.milliseconds);
        ThrowRefused(reason);
    } catch (...) {
        End();
        throw;
    }
    End();
}

void CReadOnlyRows::ReadAll() {
    const CReadOnlyQueryBounds& bounds = g_bounds;
    size_t total = 0;
    std::vector<CDBValue> row;
    while (m_wanted == 0 || m_read.size() < m_wanted) {
        if (!m_rows->Fetch(row)) return;
        // Tested after a fetch, so a result of exactly the allowed size passes: with a bound of 3,
        // the fourth row refuses the query.
        if (m_wanted == 0 && m_read.size() >= bounds.rows) {
            CString reason;
            reason.Format("the query gives more than %zu rows", bounds.rows);
            ThrowRefused(reason);
        }
        for (const CDBValue& v : row) {
            const size_t bytes = ValueBytes(v);
            total += bytes;
            CString reason;
            if (bytes > bounds.valueBytes)
                reason.Format("the query gives a value of more than %zu bytes", bounds.valueBytes);
            else if (total > bounds.resultBytes)
                reason.Format("the query gives more than %zu bytes", bounds.resultBytes);
            if (!reason.IsEmpty()) ThrowRefused(reason);
        }
        m_read.push_back(std::move(row));
        row.clear();
    }
}

bool CReadOnlyRows::Fetch(std::vector<CDBValue>& row) {
    if (m_read.empty()) return false;
    row = std::move(m_read.front());
    m_read.pop_front();
    return true;
}
