// Reads the rows of one table or view through a table of field descriptors.
#pragma once

#include "platform/odbc/Recordset.h"

// Describes a query as an array of entries that double as the row buffer: CTableReader selects
// each entry's column and writes the fetched text back into the entry.
struct FIELD_DESCRIPTOR {
    const char* key;
    const char* caption;
    const char* caption2;
    const char* column;
    CString value;  // of the current row
    BYTE preferred;
    // Nonzero leaves the field out of joined rows, field lists and index counts; it is still read.
    BYTE skip;
    int minVersion;
};

extern int g_nCatalogVersion;
extern BOOL g_bExportAltNames;
extern int g_nMatchMode;

class CTableReader {
public:
    CTableReader(CDatabase* database, const char* table, const char* filter, FIELD_DESCRIPTOR* fields);
    virtual ~CTableReader();
    // A copy would delete the same recordset twice.
    CTableReader(const CTableReader&) = delete;
    CTableReader& operator=(const CTableReader&) = delete;

    BOOL Open();
    BOOL NextRow();
    CString JoinValues(BOOL pipe);
    BOOL GetValue(const char* key, CString& value);
    BOOL HasValue(const char* key);
    BOOL GetLongValue(const char* key, long& value);
    BOOL GetPreferredValue(CString& value);

    BYTE m_bActive = 1;
    CDatabase* m_pDatabase;
    CRecordset* m_pRecordset = nullptr;
    CString m_strTable;
    // Becomes part of the SQL text, while m_strFilter and m_strSort are handed to the recordset.
    CString m_strWhere;
    CString m_strFilter;
    CString m_strSort;
    FIELD_DESCRIPTOR* m_pFields;

private:
    BOOL ReadValues(bool firstRow);
    // Also true before Open, so lookups then find nothing.
    bool AtEnd() const { return !m_pRecordset || m_pRecordset->IsEOF(); }
};

void SetMatchFields(const char* preferredKey, const char* fallbackKey, const char* empty1, const char* empty2,
                    const char* empty3);
CString BuildFieldList(const FIELD_DESCRIPTOR* fields, int variant);
int FindFieldIndex(const FIELD_DESCRIPTOR* fields, const char* key);
BOOL IsEndOfFieldTable(const FIELD_DESCRIPTOR* entry);
