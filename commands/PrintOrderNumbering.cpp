// Print order numbers in the print-order column this computer claims.
#include "commands/PrintOrderNumbering.h"

#include <set>

#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/RecordFiles.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"

CString ChoosePrintOrderColumn(CLoggedOnRegister& reg) {
    // The site's database folder; without a window that knows it, the program folder.
    CString folder = GetSiteDatabaseLocation(true);
    if (folder.IsEmpty()) folder = GetProgramFilePath("");
    long n = 1;
    for (; n <= 5; ++n) {
        CString entry;
        entry.Format("%ld", n);
        int result = reg.Update(folder, entry, false, false, false);
        if (result == RECORD_FILE_DONE) break;
        if (result != RECORD_FILE_HELD) {
            ++n;
            break;
        }
    }
    if (n == 1) return "nPrintOrder";
    CString column;
    column.Format("nPrintOrder%ld", n > 6 ? 6L : n);
    return column;
}

CString NumberPrintOrder(const CUIntArray& ids, bool lines, CLoggedOnRegister& reg, CDatabaseConnection& conn) {
    const CString column = ChoosePrintOrderColumn(reg);
    const CString table = lines ? "TOrderLine" : "TOrder";
    const CString key = lines ? "nOrderLineSeq" : "nOrderSeq";
    // The column comes from the fixed list above, never from outside.
    if (!ExecuteBound(conn, "UPDATE " + table + " SET " + column + " = 0", {})) return CString();
    std::set<UINT> numbered;
    long number = 0;
    const CString sql = "UPDATE " + table + " SET " + column + " = ? WHERE " + key + " = ?";
    for (int i = 0; i < ids.GetSize(); ++i) {
        if (!numbered.insert(ids[i]).second) continue;
        if (!ExecuteBound(conn, sql, {BoundLong(++number), BoundLong(static_cast<long>(ids[i]))})) return CString();
    }
    return column;
}
