// CRecordset: the rows of one table or query, bound to the members of a
// subclass through DoFieldExchange. Edit, AddNew and Delete become UPDATE,
// INSERT and DELETE by the row's key.
#include "platform/odbc/Recordset.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Utf8.h"
#include "platform/odbc/DbConnection.h"

namespace {

// Runs a table or query, keeps its rows and copies the current one into the bound members; changed
// members are written back as parameterised statements. Open collects the fields through
// DoFieldExchange, builds the SELECT and calls BuildAndRun, which reads the rows and moves to the
// first. Fields and result columns are matched by position throughout, so the exchange has to name
// the same fields in the same order each time. Unless the set is forward-only, its rows stay in
// m_rows and m_pCurrent points into them; a forward-only set reuses m_row. Edit or AddNew notes
// the members' values, and Update writes what differs from them.
[[noreturn]] void ThrowRecordsetError(const char* text, const char* state = "State:HY000,Native:0,Origin:[TVLO]\n") {
    throw new CDBException(-1, CString(text) + "\n", state);
}

// Whether s, after its leading white space, starts with prefix (an ASCII word).
bool StartsWithNoCase(const CString& s, const char* prefix) {
    const std::string& t = s.str();
    // strchr also finds the NUL that ends its list, so the skip tests t[i] itself too; a NUL
    // inside the text is not white space.
    size_t i = 0;
    while (i < t.size() && std::strchr(" \t\r\n\v\f", t[i]) && t[i]) ++i;
    // Folds ASCII letters only, so the result does not depend on the locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *prefix; ++prefix, ++i)
        if (i >= t.size() || lower(t[i]) != lower(*prefix)) return false;
    return true;
}

// The part of "[TOrder].[nOrderSeq]" after the table.
std::string ColumnOnly(const std::string& name) {
    // Dots inside brackets belong to a name: "[TOrder].[nOrderSeq]" is cut at its middle dot and
    // gives "[nOrderSeq]", while "[a.b]" stays whole.
    int depth = 0;
    size_t cut = std::string::npos;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '[') ++depth;
        else if (name[i] == ']') --depth;
        else if (name[i] == '.' && depth == 0) cut = i;
    }
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

void RFX_Long(CFieldExchange* fx, const char* name, long& value) {
    fx->m_prs->ExchangeField(fx, name, RfxKind::Long, &value, 0);
}
void RFX_Int(CFieldExchange* fx, const char* name, int& value) {
    fx->m_prs->ExchangeField(fx, name, RfxKind::Int, &value, 0);
}
void RFX_Bool(CFieldExchange* fx, const char* name, BOOL& value) {
    fx->m_prs->ExchangeField(fx, name, RfxKind::Bool, &value, 0);
}
void RFX_Double(CFieldExchange* fx, const char* name, double& value) {
    fx->m_prs->ExchangeField(fx, name, RfxKind::Double, &value, 0);
}
void RFX_Text(CFieldExchange* fx, const char* name, CString& value, int maxLength, int, short) {
    // A length of zero or less becomes 255, which BuildAndRun passes on as the most characters to
    // read for the column.
    fx->m_prs->ExchangeField(fx, name, RfxKind::Text, &value, maxLength > 0 ? maxLength : 255);
}
void RFX_Date(CFieldExchange* fx, const char* name, CTime& value) {
    fx->m_prs->ExchangeField(fx, name, RfxKind::Time, &value, 0);
}
void RFX_Date(CFieldExchange* fx, const char* name, COleDateTime& value) {
    fx->m_prs->ExchangeField(fx, name, RfxKind::OleDate, &value, 0);
}

CRecordset::CRecordset(CDatabase* database) : m_pDatabase(database) {}

CRecordset::~CRecordset() {
    // Closing may throw, and an exception that leaves a destructor ends the program, so it is
    // deleted here.
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

CString CRecordset::GetDefaultConnect() { return "ODBC;"; }
CString CRecordset::GetDefaultSQL() { return CString(); }
void CRecordset::DoFieldExchange(CFieldExchange*) {}

// A table text that names one table ("[TOrder]", "TOrder") can be updated.
CString CRecordset::TableOf(const CString& sqlText) {
    // An empty result marks the set as not updatable. "[TOrder]" is accepted because its first "]"
    // is also its last character; "[A],[B]" fails that test and then the letter test, as does a
    // join or an unbracketed name with a space.
    CString t = sqlText;
    t.Trim();
    if (t.GetLength() >= 2 && t[0] == '[' && t.Right(1) == "]" && t.Find(']') == t.GetLength() - 1) return t;
    for (int i = 0; i < t.GetLength(); ++i) {
        char c = t[i];
        if (!(isalnum(static_cast<unsigned char>(c)) || c == '_')) return CString();
    }
    return t;
}

namespace {
// A bound member set from its column's value.
void FixMember(RfxKind kind, void* member, const CDBValue& v) {
    // Relies on the reads set in BuildAndRun: whole numbers and Yes/No arrive in n, doubles in d,
    // texts and times in s. A NULL becomes 0, FALSE, an empty text or an empty time.
    switch (kind) {
    case RfxKind::Long: *static_cast<long*>(member) = v.kind == CDBValue::Null ? 0 : static_cast<long>(v.n); break;
    case RfxKind::Int: *static_cast<int*>(member) = v.kind == CDBValue::Null ? 0 : static_cast<int>(v.n); break;
    case RfxKind::Bool: *static_cast<BOOL*>(member) = v.kind != CDBValue::Null && v.n != 0; break;
    case RfxKind::Double: *static_cast<double*>(member) = v.kind == CDBValue::Null ? 0 : v.d; break;
    case RfxKind::Text:
        // Into the member's own buffer: a move to the next row allocates nothing.
        if (v.kind == CDBValue::Null) static_cast<CString*>(member)->Empty();
        else static_cast<CString*>(member)->str().assign(v.s);
        break;
    case RfxKind::Time:
    case RfxKind::OleDate: {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        // Three parts are enough, so "2024-03-05" is taken as midnight of that day. A text with
        // fewer gives an empty time.
        bool have =
            v.kind != CDBValue::Null && std::sscanf(v.s.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) >= 3;
        if (kind == RfxKind::Time) *static_cast<CTime*>(member) = have ? CTime(y, mo, d, h, mi, s) : CTime();
        else *static_cast<COleDateTime*>(member) = have ? COleDateTime(y, mo, d, h, mi, s) : COleDateTime();
        break;
    }
    }
}
}  // namespace

// Called once per field by the RFX functions, with the operation deciding what happens: Name
// registers the field, SetNull clears the member, Fixup fills it from the current row, and the
// last two append its value to m_before. Fields outside the output columns are passed over.
void CRecordset::ExchangeField(CFieldExchange* fx, const char* name, RfxKind kind, void* member, int maxLength) {
    if (fx->m_nFieldType != CFieldExchange::outputColumn) return;
    switch (fx->m_nOperation) {
    case CFieldExchange::Name: m_fields.push_back({name, kind, member, maxLength}); return;
    case CFieldExchange::SetNull:
        switch (kind) {
        case RfxKind::Long: *static_cast<long*>(member) = 0; break;
        case RfxKind::Int: *static_cast<int*>(member) = 0; break;
        case RfxKind::Bool: *static_cast<BOOL*>(member) = FALSE; break;
        case RfxKind::Double: *static_cast<double*>(member) = 0; break;
        case RfxKind::Text: static_cast<CString*>(member)->Empty(); break;
        case RfxKind::Time: *static_cast<CTime*>(member) = CTime(); break;
        case RfxKind::OleDate: *static_cast<COleDateTime*>(member) = COleDateTime(); break;
        }
        return;
    case CFieldExchange::Fixup: {
        static const CDBValue empty;
        // Counts the fields of this one exchange, so the n-th call takes the n-th column. A row
        // that is too short, or no current row, gives the member an empty value.
        size_t i = static_cast<size_t>(fx->m_nField++);
        const std::vector<CDBValue>& row = Current();
        FixMember(kind, member, i < row.size() ? row[i] : empty);
        return;
    }
    case CFieldExchange::MarkForEdit:
    case CFieldExchange::Value: {
        CDBValue v;
        switch (kind) {
        case RfxKind::Long: v = CDBValue::FromLong(*static_cast<long*>(member)); break;
        case RfxKind::Int: v = CDBValue::FromLong(*static_cast<int*>(member)); break;
        case RfxKind::Bool: {
            bool on = *static_cast<BOOL*>(member) != 0;
            // Access keeps TRUE as -1; the servers as 1.
            long long t = m_pDatabase && m_pDatabase->GetSqlTarget() == SqlTarget::MySql ? 1 : -1;
            v = CDBValue::FromLong(on ? t : 0);
            break;
        }
        case RfxKind::Double: v = CDBValue::FromDouble(*static_cast<double*>(member)); break;
        case RfxKind::Text: v = CDBValue::FromText(static_cast<CString*>(member)->str()); break;
        case RfxKind::Time: {
            const CTime& t = *static_cast<CTime*>(member);
            // An empty time leaves v as it was made, so it is written as NULL and not as a date.
            if (t.GetTime() != 0) {
                v.kind = CDBValue::Timestamp;
                v.s = t.Format("%Y-%m-%d %H:%M:%S").GetString();
            }
            break;
        }
        case RfxKind::OleDate: {
            const COleDateTime& t = *static_cast<COleDateTime*>(member);
            if (t.GetStatus() == COleDateTime::valid && static_cast<double>(t) != 0) {
                v.kind = CDBValue::Timestamp;
                v.s = t.Format("%Y-%m-%d %H:%M:%S").GetString();
            }
            break;
        }
        }
        // ValuesOf starts with an empty m_before, so its size is the index of the field at hand.
        // Marks count for Value only; the values noted by MarkForEdit stay as the members had
        // them.
        if (fx->m_nOperation == CFieldExchange::Value && m_before.size() < m_nullMarks.size() &&
            m_nullMarks[m_before.size()])
            v = CDBValue();
        m_before.push_back(v);  // the collecting vector of ValuesOf
        return;
    }
    }
}

void CRecordset::CollectFields() {
    m_fields.clear();
    CFieldExchange fx(CFieldExchange::Name, this);
    DoFieldExchange(&fx);
}

std::vector<CRecordset::FieldInfo> CRecordset::DescribeFields() {
    // An open set gets its own field list back; a closed one keeps the list just collected, which
    // Open collects again.
    std::vector<Field> saved = m_fields;
    CollectFields();
    std::vector<FieldInfo> out;
    for (const Field& f : m_fields) out.push_back({f.name, f.kind, f.member, f.maxLength});
    if (IsOpen()) m_fields = saved;
    return out;
}

// Borrows m_before as the collector for ExchangeField and then puts the earlier content back.
// Update depends on this: it collects the new values while m_before still holds those noted by
// Edit or AddNew.
std::vector<CDBValue> CRecordset::ValuesOf(CFieldExchange::RFX_Operation op) {
    std::vector<CDBValue> saved;
    saved.swap(m_before);
    CFieldExchange fx(op, this);
    DoFieldExchange(&fx);
    std::vector<CDBValue> result;
    result.swap(m_before);
    m_before.swap(saved);
    return result;
}

BOOL CRecordset::Open(UINT openType, const char* sql, DWORD options) {
    if (IsOpen()) Close();
    m_nOpenType = openType == AFX_DB_USE_DEFAULT_TYPE ? m_nDefaultType : openType;
    m_dwOptions = options;
    // A missing or closed database is replaced by one of the set's own, opened with
    // GetDefaultConnect; Close ends it again.
    if (!m_pDatabase || !m_pDatabase->IsOpen()) {
        m_pOwnDatabase = std::make_unique<CDatabase>();
        m_pOwnDatabase->OpenEx(GetDefaultConnect(), CDatabase::noOdbcDialog);
        m_pDatabase = m_pOwnDatabase.get();
    }
    CString source = sql && *sql ? CString(sql) : GetDefaultSQL();
    CollectFields();
    CString statement;
    m_strUpdateTable.Empty();
    m_bHasRowid = false;
    // A full SELECT runs as given and leaves m_strUpdateTable empty, so Edit, AddNew and Delete
    // refuse it. Otherwise source is taken as what follows FROM, and the column list is built from
    // the bound fields.
    if (StartsWithNoCase(source, "SELECT")) {
        statement = source;
    } else {
        m_strUpdateTable = TableOf(source);
        statement = "SELECT ";
        for (size_t i = 0; i < m_fields.size(); ++i) statement += (i ? "," : "") + CString(m_fields[i].name);
        if (m_fields.empty()) statement += "*";
        if (!m_strUpdateTable.IsEmpty() && m_pDatabase->GetSqlTarget() == SqlTarget::Sqlite && !(options & readOnly) &&
            m_nOpenType != forwardOnly) {
            // Added last, where BuildAndRun and KeyCondition expect it: fields a and b of TOrder
            // give "SELECT a,b,_rowid_ FROM TOrder". The leading comma is part of the text that
            // the retry below removes.
            statement += ",_rowid_";
            m_bHasRowid = true;
        }
        statement += " FROM " + source;
    }
    CString tail;
    // A statement of its own may have its condition already (looked for only when a filter is to be added).
    bool hasWhere = !m_strFilter.IsEmpty() && StartsWithNoCase(source, "SELECT") &&
                    FindWordOutsideLiterals(statement, "WHERE") >= 0;
    // The brackets keep an OR in the filter together when it joins an existing condition: "x=1 OR
    // x=2" is added as " AND (x=1 OR x=2)".
    if (!m_strFilter.IsEmpty()) tail += hasWhere ? " AND (" + m_strFilter + ")" : " WHERE " + m_strFilter;
    if (!m_strSort.IsEmpty()) tail += " ORDER BY " + m_strSort;
    m_strSQL = statement + tail;
    try {
        BuildAndRun();
    } catch (CDBException* e) {
        if (!m_bHasRowid) throw;
        // A view has no row id; such a set is updated by its values.
        e->Delete();
        m_bHasRowid = false;
        m_strSQL.Replace(",_rowid_ FROM ", " FROM ");
        BuildAndRun();
    }
    return TRUE;
}

// Never fails: without a current row it gives an empty one, which callers handle through their
// size checks. The reference is good until the set moves, is closed or runs again.
const std::vector<CDBValue>& CRecordset::Current() const {
    static const std::vector<CDBValue> none;
    return m_pCurrent ? *m_pCurrent : none;
}

void CRecordset::BuildAndRun() {
    // The old state goes first, so a query that fails leaves a closed set without rows of the
    // earlier result.
    m_pCursor.reset();
    m_rows.clear();
    m_deleted.clear();
    m_pCurrent = nullptr;
    m_lPosition = -1;
    m_bAllFetched = false;
    m_lRecordCount = 0;
    m_nEditMode = noMode;
    m_bOpen = false;

    const std::vector<std::string>& translated = m_pDatabase->Translate(m_strSQL);
    if (translated.empty()) ThrowRecordsetError("The statement is empty.");
    const std::shared_ptr<CDbConnection>& connection = m_pDatabase->GetConnection();
    if (!connection) ThrowRecordsetError("The database is not open.", "State:08003,Native:0,Origin:[TVLO]\n");
    std::unique_ptr<CDbCursor> cursor = connection->Query(translated.back(), m_params);
    m_nResultColumns = cursor->ColumnCount();
    m_columnNames.clear();
    // Columns are asked for in the type of the field at the same position. Columns beyond the
    // fields keep the default read, except the row id at the end.
    std::vector<DbColumnRead> reads(static_cast<size_t>(m_nResultColumns));
    for (int c = 0; c < m_nResultColumns; ++c) {
        m_columnNames.push_back(cursor->ColumnName(c));
        DbColumnRead& r = reads[static_cast<size_t>(c)];
        if (static_cast<size_t>(c) < m_fields.size()) {
            switch (m_fields[c].kind) {
            case RfxKind::Long:
            case RfxKind::Int:
            case RfxKind::Bool: r.as = DbColumnRead::Long; break;
            case RfxKind::Double: r.as = DbColumnRead::Double; break;
            case RfxKind::Text:
                r.as = DbColumnRead::Text;
                r.maxChars = m_fields[c].maxLength;
                break;
            case RfxKind::Time:
            case RfxKind::OleDate: r.as = DbColumnRead::Timestamp; break;
            }
        } else if (c == m_nResultColumns - 1 && m_bHasRowid) {
            r.as = DbColumnRead::RowId;
        }
    }
    cursor->SetReads(reads);
    m_pCursor = std::move(cursor);
    // Set only after the query and its reads have succeeded, and before MoveNext, which refuses a
    // set that is not open.
    m_bOpen = true;
    if (m_nOpenType != forwardOnly) {
        // A snapshot is the rows as they were at the open, whatever this
        // connection writes while it moves through them.
        std::vector<CDBValue> row;
        while (FetchNext(row)) {
            m_rows.push_back(std::move(row));
            row.clear();
        }
        // One flag per row, by the same index as m_rows. A forward-only set has none, so IsDeleted
        // is FALSE there.
        m_deleted.assign(m_rows.size(), false);
    }
    m_bBOF = m_bEOF = false;
    // Goes from position -1 to the first row. With no rows it sets m_bEOF, and the next line
    // copies that to m_bBOF, so both are true for an empty result.
    MoveNext();
    m_bBOF = m_bEOF;
}

bool CRecordset::FetchNext(std::vector<CDBValue>& row) {
    if (!m_pCursor || m_bAllFetched) return false;
    if (!m_pCursor->Fetch(row)) {
        // The cursor is released as soon as the rows end, not at Close, and the flag keeps later
        // calls from asking again.
        m_bAllFetched = true;
        m_pCursor.reset();
        return false;
    }
    return true;
}

void CRecordset::Fix() {
    // A shortcut that fills the members straight from the collected fields, without calling
    // DoFieldExchange. It suits a subclass whose exchange does nothing beyond its RFX calls, since
    // anything else in it is not run here.
    if (m_bPlainFieldExchange) {
        static const CDBValue empty;
        const std::vector<CDBValue>& row = Current();
        for (size_t i = 0; i < m_fields.size(); ++i)
            FixMember(m_fields[i].kind, m_fields[i].member, i < row.size() ? row[i] : empty);
        return;
    }
    CFieldExchange fx(CFieldExchange::Fixup, this);
    DoFieldExchange(&fx);
}

void CRecordset::LoadRow() { Fix(); }

void CRecordset::MoveNext() {
    if (!IsOpen()) ThrowRecordsetError("The recordset is not open.");
    // One step past the last row is allowed and sets m_bEOF; the next one throws. An empty set
    // stands at position 0 after the open, so its first MoveNext by a caller throws already.
    if (m_bEOF && m_lPosition >= 0) ThrowRecordsetError("Attempt to move past the end of the records.");
    m_nEditMode = noMode;
    bool cached = m_nOpenType != forwardOnly;
    long next = m_lPosition + 1;
    if (cached && next < static_cast<long>(m_rows.size())) {
        m_pCurrent = &m_rows[static_cast<size_t>(next)];
    } else if (!cached && FetchNext(m_row)) {
        m_pCurrent = &m_row;
    } else {
        m_bEOF = true;
        // One behind the last row: with 3 rows the position becomes 3, so a Move(-1) arrives at 2,
        // the last row.
        m_lPosition = cached ? static_cast<long>(m_rows.size()) : m_lPosition + 1;
        m_pCurrent = nullptr;
        Fix();
        return;
    }
    m_lPosition = next;
    m_bBOF = false;
    m_bEOF = false;
    // The count is the furthest row reached so far, not the size of the result, until the set has
    // been walked to its end or MoveLast is called.
    if (m_lPosition + 1 > m_lRecordCount) m_lRecordCount = m_lPosition + 1;
    Fix();
}

void CRecordset::Move(long rows, WORD) {
    if (m_nOpenType == forwardOnly && rows < 0) ThrowRecordsetError("A forward-only recordset cannot move back.");
    if (rows > 0) {
        // Stops quietly at the end instead of throwing as MoveNext does, even when rows asks for
        // more.
        for (long i = 0; i < rows && !m_bEOF; ++i) MoveNext();
        return;
    }
    if (rows == 0) {
        Fix();
        return;
    }
    long target = m_lPosition + rows;
    m_nEditMode = noMode;
    // Before the first row the position is held at -1, however far back was asked, so that one
    // MoveNext reaches row 0 again.
    if (target < 0) {
        m_lPosition = -1;
        m_bBOF = true;
        m_bEOF = m_rows.empty() && m_bAllFetched;
        m_pCurrent = nullptr;
        Fix();
        return;
    }
    // On an open set target is a valid index here: the position is at most the number of rows, and
    // rows is at least one back.
    m_lPosition = target;
    m_pCurrent = &m_rows[static_cast<size_t>(target)];
    m_bBOF = m_bEOF = false;
    Fix();
}

void CRecordset::MovePrev() { Move(-1); }

void CRecordset::MoveFirst() {
    if (m_nOpenType == forwardOnly) ThrowRecordsetError("A forward-only recordset cannot move back.");
    // An empty set is left as it is, with both end flags still true; no exception is thrown.
    if (m_rows.empty()) return;
    m_lPosition = 0;
    m_pCurrent = &m_rows[0];
    m_bBOF = m_bEOF = false;
    m_nEditMode = noMode;
    Fix();
}

void CRecordset::MoveLast() {
    if (m_nOpenType == forwardOnly) ThrowRecordsetError("A forward-only recordset cannot move to the last row.");
    if (m_rows.empty()) return;
    m_lPosition = static_cast<long>(m_rows.size()) - 1;
    // The whole result is in memory, so the full count is known here without a walk.
    m_lRecordCount = static_cast<long>(m_rows.size());
    m_pCurrent = &m_rows.back();
    m_bBOF = m_bEOF = false;
    m_nEditMode = noMode;
    Fix();
}

void CRecordset::SetAbsolutePosition(long row) {
    if (row < 1) ThrowRecordsetError("Invalid row position.");
    // Positions count from 1: row 3 goes to the first row and moves 2 on, to index 2. A row beyond
    // the end leaves the set at m_bEOF.
    MoveFirst();
    if (row > 1) Move(row - 1);
}

BOOL CRecordset::IsDeleted() const {
    return m_lPosition >= 0 && static_cast<size_t>(m_lPosition) < m_deleted.size() && m_deleted[m_lPosition];
}

BOOL CRecordset::Requery() {
    if (!m_pDatabase) return FALSE;
    CString source = GetDefaultSQL();
    if (!StartsWithNoCase(source, "SELECT") && !m_strSQL.IsEmpty()) {
        // Filter and sort may have changed since the open.
        int from = m_strSQL.Find(" FROM ");
        // Keeps the column list built by Open, including _rowid_ when it was added, because
        // m_bHasRowid is not worked out again here. The old filter and sort fall away with the
        // rest of the text.
        CString head = from >= 0 ? m_strSQL.Left(from) : CString("SELECT *");
        m_strSQL = head + " FROM " + source;
    } else {
        m_strSQL = source;
    }
    if (!m_strFilter.IsEmpty()) m_strSQL += " WHERE " + m_strFilter;
    if (!m_strSort.IsEmpty()) m_strSQL += " ORDER BY " + m_strSort;
    BuildAndRun();
    return TRUE;
}

void CRecordset::Close() {
    m_pCursor.reset();
    m_rows.clear();
    m_deleted.clear();
    m_row.clear();
    m_pCurrent = nullptr;
    m_bOpen = false;
    m_bEOF = m_bBOF = true;
    m_nEditMode = noMode;
    // Only a database that Open made is closed. Clearing m_pDatabase lets the next Open make a new
    // one; a database given by the caller stays open and set.
    if (m_pOwnDatabase) {
        m_pOwnDatabase->Close();
        m_pOwnDatabase.reset();
        m_pDatabase = nullptr;
    }
}

long CRecordset::FieldIndexOf(const void* member) const {
    // The member of the last look-up first (a loop asks for one field on every
    // row), then from there on, so a walk in field order finds each at once.
    size_t n = m_fields.size();
    // m_nNextProbe is one past the last hit: after finding field 2 of 4 it is 3, so field 2 is
    // tried first and then 3, 0, 1, 2. Without fields the loop does not run, so the remainder
    // never divides by zero.
    if (m_nNextProbe > 0 && m_nNextProbe <= n && m_fields[m_nNextProbe - 1].member == member)
        return static_cast<long>(m_nNextProbe - 1);
    for (size_t k = 0; k < n; ++k) {
        size_t i = (m_nNextProbe + k) % n;
        if (m_fields[i].member != member) continue;
        m_nNextProbe = i + 1;
        return static_cast<long>(i);
    }
    return -1;
}

// Fields are known by the address of their member. The answer comes from the row as kept here, not
// from the member's present value; an unknown member or no current row counts as NULL.
BOOL CRecordset::IsFieldNull(const void* member) const {
    long i = FieldIndexOf(member);
    if (i < 0) return TRUE;
    return static_cast<size_t>(i) >= Current().size() || Current()[static_cast<size_t>(i)].kind == CDBValue::Null;
}

// Has to come between Edit or AddNew, which clear the marks, and Update, which applies them. The
// member itself is not changed.
void CRecordset::SetFieldNull(const void* member, BOOL null) {
    long i = FieldIndexOf(member);
    if (i < 0) return;
    if (m_nullMarks.size() < m_fields.size()) m_nullMarks.resize(m_fields.size(), false);
    m_nullMarks[static_cast<size_t>(i)] = null != FALSE;
}

void CRecordset::GetFieldValue(short index, CString& value) const {
    const std::vector<CDBValue>& row = Current();
    if (index < 0 || static_cast<size_t>(index) >= row.size()) ThrowRecordsetError("Invalid field index.");
    const CDBValue& v = row[static_cast<size_t>(index)];
    switch (v.kind) {
    case CDBValue::Null: value.Empty(); break;
    case CDBValue::Long: value.Format("%lld", v.n); break;
    // Fifteen significant digits hide the binary rounding of a double, so 0.1 reads "0.1".
    case CDBValue::Double: value.Format("%.15g", v.d); break;
    default: value.str().assign(v.s); break;  // into value's own storage
    }
}

// Moves the text out instead of copying it, and only from the reused row of a forward-only set;
// snapshot rows must keep their values and are copied. A second call for the same column gives an
// empty text, while IsFieldNull still answers rightly because the kind stays.
void CRecordset::TakeFieldValue(short index, CString& value) {
    if (m_pCurrent != &m_row || index < 0 || static_cast<size_t>(index) >= m_row.size())
        return GetFieldValue(index, value);
    CDBValue& v = m_row[static_cast<size_t>(index)];
    if (v.kind != CDBValue::Text && v.kind != CDBValue::Timestamp) return GetFieldValue(index, value);
    value.str().swap(v.s);
    v.s.clear();
}

void CRecordset::RequireUpdatable() const {
    if (m_strUpdateTable.IsEmpty() || (m_dwOptions & readOnly))
        ThrowRecordsetError("The recordset is not updatable.", "State:HY092,Native:0,Origin:[TVLO]\n");
}

void CRecordset::Edit() {
    RequireUpdatable();
    if (m_bEOF || m_bBOF || m_lPosition < 0) ThrowRecordsetError("No current record.");
    m_nullMarks.clear();
    // Notes the members as they are now, so a member assigned before Edit counts as unchanged and
    // is not written. Assignments belong between Edit and Update.
    m_before = ValuesOf(CFieldExchange::MarkForEdit);
    m_nEditMode = edit;
}

void CRecordset::AddNew() {
    RequireUpdatable();
    // Clears the members before they are noted, so that values of the row shown before do not get
    // into the new one.
    CFieldExchange fx(CFieldExchange::SetNull, this);
    DoFieldExchange(&fx);
    m_nullMarks.clear();
    m_before = ValuesOf(CFieldExchange::MarkForEdit);
    m_nEditMode = addnew;
}

std::string CRecordset::KeyCondition(CDBParams& params) const {
    const std::vector<CDBValue>& row = Current();
    if (m_bHasRowid && !row.empty()) {
        // The row id was selected last, so it is the last value of the row.
        params.push_back(row.back());
        return " WHERE _rowid_ = ?";
    }
    // Without a row id the row is found by the values it was read with.
    std::string where;
    for (size_t i = 0; i < m_fields.size() && i < row.size(); ++i) {
        const CDBValue& v = row[i];
        // A value that was cut when read would not equal the stored one, so it cannot help to find
        // the row.
        if (v.truncated) continue;
        where += where.empty() ? " WHERE " : " AND ";
        // In SQL "= NULL" matches nothing, so a NULL needs its own test and takes no parameter.
        if (v.kind == CDBValue::Null) {
            where += m_fields[i].name + " IS NULL";
        } else {
            where += m_fields[i].name + " = ?";
            params.push_back(v);
        }
    }
    // Rows with the same values all match, and the limit keeps the change to one of them.
    if (m_pDatabase->GetSqlTarget() == SqlTarget::MySql) where += " LIMIT 1";
    return where;
}

BOOL CRecordset::Update() {
    if (m_nEditMode == noMode) ThrowRecordsetError("Update without Edit or AddNew.");
    std::vector<CDBValue> after = ValuesOf(CFieldExchange::Value);
    CDBParams params;
    std::string sql;
    std::vector<size_t> changed;
    for (size_t i = 0; i < m_fields.size() && i < after.size(); ++i) {
        bool isNumber = m_fields[i].kind != RfxKind::Text && m_fields[i].kind != RfxKind::Time &&
                        m_fields[i].kind != RfxKind::OleDate;
        // A new row gets its numbers and Yes/No fields even when untouched, as 0, while untouched
        // texts and times are left out of the INSERT. In an edit, a text that was cut when read
        // and then left alone compares equal, so the short form is not written back.
        if (after[i] != m_before[i] || (m_nEditMode == addnew && isNumber)) changed.push_back(i);
    }
    // Nothing to write: no statement runs, and FALSE tells the caller so.
    if (changed.empty()) {
        m_nEditMode = noMode;
        return FALSE;
    }
    if (m_nEditMode == addnew) {
        sql = "INSERT INTO " + std::string(m_strUpdateTable) + " (";
        std::string values;
        for (size_t k = 0; k < changed.size(); ++k) {
            // A name such as "[TOrder].[nOrderSeq]" is fine in the SELECT, but the column list
            // here takes the bare column.
            sql += (k ? "," : "") + ColumnOnly(m_fields[changed[k]].name);
            values += k ? ",?" : "?";
            params.push_back(after[changed[k]]);
        }
        sql += ") VALUES (" + values + ")";
    } else {
        sql = "UPDATE " + std::string(m_strUpdateTable) + " SET ";
        for (size_t k = 0; k < changed.size(); ++k) {
            sql += (k ? "," : "") + ColumnOnly(m_fields[changed[k]].name) + " = ?";
            params.push_back(after[changed[k]]);
        }
        // Appends its parameters after those of SET, in the order of the "?" marks in the
        // statement.
        sql += KeyCondition(params);
    }
    // A failure throws from here with the edit mode and noted values still in place, so the caller
    // can correct a member and call Update again.
    m_pDatabase->ExecuteSQL(sql.c_str(), params);
    // Also keeps the row findable: without a row id, the next Update or Delete looks for it by
    // these values. A row added by AddNew does not join the snapshot until the set is run again.
    if (m_nEditMode == edit && m_pCurrent) {
        // The snapshot shows its own changes.
        for (size_t i : changed) {
            if (i >= m_pCurrent->size()) continue;
            CDBValue v = after[i];
            if (m_fields[i].kind == RfxKind::Time || m_fields[i].kind == RfxKind::OleDate)
                v.kind = v.kind == CDBValue::Null ? v.kind : CDBValue::Timestamp;
            (*m_pCurrent)[i] = v;
        }
    }
    m_nEditMode = noMode;
    return TRUE;
}

void CRecordset::Delete() {
    RequireUpdatable();
    if (m_bEOF || m_bBOF || m_lPosition < 0) ThrowRecordsetError("No current record.");
    CDBParams params;
    std::string sql = "DELETE FROM " + std::string(m_strUpdateTable) + KeyCondition(params);
    m_pDatabase->ExecuteSQL(sql.c_str(), params);
    // The row stays in the snapshot and stays current, so positions do not shift; the caller moves
    // on by itself and can ask IsDeleted.
    if (static_cast<size_t>(m_lPosition) < m_deleted.size()) m_deleted[m_lPosition] = true;
}
