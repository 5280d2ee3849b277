// Reads the rows of one table or view through a table of field descriptors.
#include "database/TableReader.h"

#include <cstdlib>
#include <cstring>

#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "core/ProgramState.h"

// Builds a SELECT from an array of field descriptors and reads each row back into the value
// members of that same array. Open fetches the first row and NextRow each later one; the lookups
// then search the descriptors, not the recordset. Result columns are matched by position, so Open
// and ReadValues must pass over exactly the same descriptors. The catalog version and match
// settings are globals shared by all readers.
int g_nCatalogVersion = 0;
BOOL g_bExportAltNames = FALSE;
int g_nMatchMode = 0;

namespace {
// g_strEmpty holds the texts that GetPreferredValue treats as no value.
CString g_strPreferredKey, g_strFallbackKey, g_strEmpty[3];

void ResetTableReaderState() {
    g_nCatalogVersion = 0;
    g_bExportAltNames = FALSE;
    g_nMatchMode = 0;
    g_strPreferredKey.Empty();
    g_strFallbackKey.Empty();
    for (CString& empty : g_strEmpty) empty.Empty();
}
const bool kStateResetRegistered = RegisterProgramStateReset(ResetTableReaderState);

// A null matches nothing, not even another null, so entries without a key are never found by key.
bool Same(const char* a, const char* b) { return a && b && strcmp(a, b) == 0; }
bool Eligible(const FIELD_DESCRIPTOR& f) { return f.minVersion <= g_nCatalogVersion; }
}  // namespace

// An entry ends the array only when both key and caption are null or empty; one with just a
// caption is still a field. Each loop here relies on such a last entry to stop.
BOOL IsEndOfFieldTable(const FIELD_DESCRIPTOR* entry) {
    return (!entry->key || !*entry->key) && (!entry->caption || !*entry->caption);
}

// Also switches back from mode 1, so GetPreferredValue goes by these keys again. It applies to
// every reader until the next call.
void SetMatchFields(const char* preferredKey, const char* fallbackKey, const char* empty1, const char* empty2,
                    const char* empty3) {
    g_nMatchMode = 0;
    g_strPreferredKey = preferredKey;
    g_strPreferredKey.Trim();
    g_strFallbackKey = fallbackKey;
    g_strEmpty[0] = empty1;
    g_strEmpty[1] = empty2;
    g_strEmpty[2] = empty3;
}

// The version test uses g_nCatalogVersion, which the CTableReader constructor sets; while it is
// still 0, only fields with a minVersion of 0 or less are listed.
CString BuildFieldList(const FIELD_DESCRIPTOR* fields, int variant) {
    CString out;
    for (const FIELD_DESCRIPTOR* f = fields; !IsEndOfFieldTable(f); ++f) {
        if (f->skip || !Eligible(*f)) continue;
        const char* text = variant == 0 ? f->key : (g_bExportAltNames ? f->caption2 : f->caption);
        if (!out.IsEmpty()) out += ", ";
        out += text;
    }
    return out;
}

// Skipped entries take no position: with the second of three skipped, the third has index 1. An
// unknown key gives -1.
int FindFieldIndex(const FIELD_DESCRIPTOR* fields, const char* key) {
    int index = 0;
    for (const FIELD_DESCRIPTOR* f = fields; !IsEndOfFieldTable(f); ++f) {
        if (f->skip) continue;
        if (Same(f->key, key)) return index;
        ++index;
    }
    return -1;
}

// Keeps the caller's array without copying it, so the array must outlive the reader, and two
// readers on one array overwrite each other's values.
CTableReader::CTableReader(CDatabase* database, const char* table, const char* filter, FIELD_DESCRIPTOR* fields)
    : m_pDatabase(database), m_strTable(table), m_strFilter(filter), m_pFields(fields) {
    int generation = GetProductGeneration();
    // Generation 75 counts as version 7; taken as 75 it would admit fields with a minVersion of 8
    // and above.
    g_nCatalogVersion = generation == 75 ? 7 : generation;
}

CTableReader::~CTableReader() {
    if (m_pRecordset) {
        try {
            m_pRecordset->Close();
        } catch (CException* e) {
            // An exception leaving a destructor would end the program, so a failing Close is
            // swallowed.
            e->Delete();
        }
        delete m_pRecordset;
    }
}

// Set m_strWhere, m_strFilter and m_strSort before this call. FALSE means either no rows, without
// a message, or an error that was shown.
BOOL CTableReader::Open() {
    CString columns;
    for (FIELD_DESCRIPTOR* f = m_pFields; !IsEndOfFieldTable(f); ++f) {
        // Skipped fields are still selected, so that GetValue can supply them.
        if (!Eligible(*f)) continue;
        if (!columns.IsEmpty()) columns += ", ";
        columns += f->column;
    }
    CString sql;
    if (m_strWhere.IsEmpty()) sql.Format("SELECT %s FROM %s", columns, m_strTable);
    else sql.Format("SELECT %s FROM %s WHERE %s", columns, m_strTable, m_strWhere);
    try {
        delete m_pRecordset;
        m_pRecordset = new CRecordset(m_pDatabase);
        m_pRecordset->m_strFilter = m_strFilter;
        m_pRecordset->m_strSort = m_strSort;
        m_pRecordset->Open(CRecordset::forwardOnly, sql);
    } catch (CDBException* e) {
        CString text;
        text.Format(
            "Unable to collect data from table %s, the table could not be opened\n\nThe reason given was:\n\n%s",
            m_strTable, e->m_strError);
        e->Delete();
        theLog.ShowAndLog(text, "Error", MB_OK);
        return FALSE;
    }
    if (m_pRecordset->IsEOF() || m_pRecordset->IsBOF()) return FALSE;
    return ReadValues(true);
}

BOOL CTableReader::ReadValues(bool firstRow) {
    // Counts selected columns, not descriptors: with minVersion 0, 8, 0 at version 7, the third
    // descriptor reads column 1.
    short column = 0;
    for (FIELD_DESCRIPTOR* f = m_pFields; !IsEndOfFieldTable(f); ++f) {
        if (!Eligible(*f)) continue;
        try {
            m_pRecordset->GetFieldValue(column, f->value);
        } catch (CDBException* e) {
            CString text;
            if (firstRow)
                text.Format("Unable to collect data for field <%s>from table %s.\n\nThe reason given was:\n\n%s",
                            f->column, m_strTable, e->m_strError);
            else
                text.Format(
                    "Unable to collect the next data row from table %s, the table could not be opened\n\nThe reason "
                    "given "
                    "was:\n\n%s",
                    m_strTable, e->m_strError);
            e->Delete();
            theLog.ShowAndLog(text, "Error", MB_OK);
            return FALSE;
        }
        ++column;
    }
    return TRUE;
}

// FALSE at the end of the rows as well as after an error; only the error shows a message.
BOOL CTableReader::NextRow() {
    if (!m_pRecordset) return FALSE;
    try {
        m_pRecordset->MoveNext();
    } catch (CDBException* e) {
        CString text;
        text.Format(
            "Unable to collect the next data row from table %s, the table could not be opened\n\nThe reason given "
            "was:\n\n%s",
            m_strTable, e->m_strError);
        e->Delete();
        theLog.ShowAndLog(text, "Error", MB_OK);
        return FALSE;
    }
    if (m_pRecordset->IsEOF()) return FALSE;
    return ReadValues(false);
}

CString CTableReader::JoinValues(BOOL pipe) {
    CString out;
    if (AtEnd()) return out;
    // A flag rather than a test for empty output, because the first value may itself be empty: ""
    // and "x" must give ",x".
    bool first = true;
    for (FIELD_DESCRIPTOR* f = m_pFields; !IsEndOfFieldTable(f); ++f) {
        if (f->skip || !Eligible(*f)) continue;
        if (!first) out += pipe ? " | " : ",";
        first = false;
        if (!pipe && f->value.Find(',') >= 0) out += "\"" + f->value + "\"";
        else out += f->value;
    }
    return out;
}

// Leaves value untouched when it returns FALSE.
BOOL CTableReader::GetValue(const char* key, CString& value) {
    if (AtEnd()) return FALSE;
    for (FIELD_DESCRIPTOR* f = m_pFields; !IsEndOfFieldTable(f); ++f)
        if (Same(f->key, key)) {
            value = f->value;
            return TRUE;
        }
    return FALSE;
}

BOOL CTableReader::HasValue(const char* key) {
    CString v;
    return GetValue(key, v);
}

// Text that is no number gives 0 with TRUE; only the result tells it from a missing field.
BOOL CTableReader::GetLongValue(const char* key, long& value) {
    CString v;
    if (!GetValue(key, v)) {
        value = 0;
        return FALSE;
    }
    value = atol(v);
    return TRUE;
}

// In mode 1 the first descriptor marked preferred supplies the value. Otherwise the preferred key
// does, unless its trimmed text is empty or one of the three empty texts: with "0" among those, "
// 0 " yields the fallback field's value. This second way returns TRUE even when neither key
// exists, with value then empty.
BOOL CTableReader::GetPreferredValue(CString& value) {
    if (g_nMatchMode == 1) {
        for (FIELD_DESCRIPTOR* f = m_pFields; !IsEndOfFieldTable(f); ++f)
            if (f->preferred == 1) {
                value = f->value;
                return TRUE;
            }
        return FALSE;
    }
    CString preferred, fallback;
    bool havePreferred = false;
    for (FIELD_DESCRIPTOR* f = m_pFields; !IsEndOfFieldTable(f); ++f) {
        if (Same(f->key, g_strFallbackKey)) fallback = f->value;
        if (Same(f->key, g_strPreferredKey)) {
            preferred = f->value;
            havePreferred = true;
        }
    }
    preferred.Trim();
    if (!havePreferred || preferred.IsEmpty() || preferred == g_strEmpty[0] || preferred == g_strEmpty[1] ||
        preferred == g_strEmpty[2])
        value = fallback;
    else value = preferred;
    return TRUE;
}
