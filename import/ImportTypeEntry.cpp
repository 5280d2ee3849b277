// One configured order source (import type) and its packed registry value.
#include "import/ImportTypeEntry.h"

#include "core/DefinitionFields.h"
#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/Scrambler.h"

namespace {
// Turns an order source into one bracketed registry text and back. Packing writes six time fields
// and then eight more, and unpacking reads them by position, so both sides must keep the same
// order. A file text beginning with "#" is scrambled on the way out and unscrambled on the way in,
// while a plain path passes as it stands.
CString StoredFileText(const CString& file) {
    if (file.IsEmpty() || file[0] != '#') return file;
    CString scrambled;
    ScrambleTextReversed(file.Mid(1), scrambled);
    return "#" + scrambled;
}
}  // namespace

// The same moment that PackImportTypeEntry writes when the last import time can't be broken down.
CTime NeverImportedTime() { return CTime(1970, 1, 1, 1, 1, 1); }

CString PackImportTypeEntry(const ImportTypeEntry& entry) {
    const char prompt = entry.promptForFile ? 'Y' : 'N';
    const char inUse = entry.inUse ? 'Y' : 'N';
    // These are fields 6 to 13 of the packed text. The constant 'Y' is field 10, which
    // UnpackImportTypeEntry skips but which keeps the later positions in place.
    CString tail;
    // The file and the name may hold brackets: they are the escaped fields.
    tail.Format("[%d]%s[%ld][%c][%c][%c][%ld]%s", entry.orderType, EncloseField(StoredFileText(entry.file)),
                entry.ordersImported, prompt, 'Y', inUse, entry.typeId, EncloseField(entry.name));
    struct tm local {};
    if (entry.lastImport.GetLocalTm(&local) == nullptr) {
        g_nErrorCode = 110001;
        CLogToFileScope toFile(theLog);
        CString line;
        line.Format("%s (Error code: %ld at %s:%ld :: >>%ld<<)", "Import Orders Dialog Error",
                    static_cast<long>(g_nErrorCode), "ImportOrders", static_cast<long>(__LINE__), 0L);
        theLog.WriteToFile(line, true);
        return "[1970][1][1][1][1][1]" + tail;
    }
    CString head;
    // struct tm counts years from 1900 and months from 0, so March 2024 is held as 124 and 2 and
    // written as [2024][3].
    head.Format("[%d][%d][%d][%d][%d][%d]", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec);
    return head + tail;
}

ImportTypeEntry UnpackImportTypeEntry(const CString& packed) {
    std::vector<CString> f = GetAllFields(packed);
    // A shorter text is filled up with empty fields, so that each index below exists.
    f.resize(14);
    ImportTypeEntry entry;
    entry.lastImport = CTime(atoi(f[0]), atoi(f[1]), atoi(f[2]), atoi(f[3]), atoi(f[4]), atoi(f[5]));
    entry.orderType = atoi(f[6]);
    entry.file = f[7];
    if (!entry.file.IsEmpty() && entry.file[0] == '#') {
        CString plain;
        UnscrambleTextReversed(entry.file.Mid(1), plain);
        entry.file = "#" + plain;
    }
    entry.ordersImported = atol(f[8]);
    entry.promptForFile = f[9] == "Y";
    // An empty field counts as in use, but an entry of type kOrderTypeNeverKept reads as not in
    // use whatever was stored.
    entry.inUse = (f[11] == "Y" || f[11].IsEmpty()) && entry.orderType != kOrderTypeNeverKept;
    entry.typeId = atol(f[12]);
    entry.name = f[13];
    if (entry.name.IsEmpty()) entry.name = ReadImportTypes(entry.orderType, entry.typeId);
    return entry;
}
