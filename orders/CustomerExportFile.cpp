// The customer export file: writing the ticked rows.
#include "orders/CustomerExportFile.h"

#include "core/FileHelpers.h"
#include "database/recordsets/CustomerAddressRecordset.h"

namespace {
// Builds the whole export in memory, header first and then one quoted line per ticked row, and
// writes it in one go after the walk, which leaves the recordset at its end.
CString Quoted(const CString& value) {
    CString text = value;
    text.Replace("\"", "\"\"");
    return "\"" + text + "\"";
}

}  // namespace

CString FormatCustomerExportLine(const CTVLOAddress& row) {
    CString line;
    for (int n = 0; n < kCustomerExportColumns; ++n) {
        if (n) line += ",";
        line += Quoted(row.GetExportValue(n));
    }
    return line;
}

long ExportCustomers(CTVLOAddress& rows, const CString& checkedIds, const char* path, CString& error,
                     const std::function<void(long)>& progress) {
    CString text = CUSTOMER_EXPORT_HEADER "\r\n";
    long written = 0;
    // An empty recordset is at its beginning and end at once and has no first row to move to.
    if (!rows.IsBOF() || !rows.IsEOF()) rows.MoveFirst();
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CString id;
        // The braces make the search match whole numbers: "{12}" is not found in "{112}", where a
        // bare 12 would be.
        id.Format("{%ld}", rows.m_nCustSeq);
        if (checkedIds.Find(id) < 0) continue;
        text += FormatCustomerExportLine(rows) + "\r\n";
        ++written;
        if (progress) progress(written);
    }
    CreateFolderPath(path, true);
    if (!WriteFileText(path, text)) {
        error.Format("Unable to open %s", path);
        return -1;
    }
    return written;
}
