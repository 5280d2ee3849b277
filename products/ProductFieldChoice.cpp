// Reading and writing the user's choice of product list fields.
#include "products/ProductFieldChoice.h"

#include <algorithm>

#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "platform/File.h"

namespace {
CString Section(long n) {
    CString s;
    s.Format("Field%ld", n);
    return s;
}
}  // namespace

ProductFieldChoice ReadProductFieldChoice() {
    ProductFieldChoice choice;
    {
        CIniCache fields(PRODUCT_FIELDS_FILE);
        for (long n = 1;; ++n) {
            int map = 0;
            if (!fields.GetInt(Section(n), "IDMap", map)) break;
            CString name;
            fields.GetString(Section(n), "Name", name);
            choice.names.push_back(name);
        }
    }
    std::vector<long> ids;
    {
        CIniCache user(PRODUCT_USER_FIELDS_FILE);
        for (long i = 1;; ++i) {
            int id = 0;
            if (!user.GetInt(Section(i), "ID", id)) break;
            ids.push_back(id);
        }
    }
    const long count = static_cast<long>(choice.names.size());
    for (long n = 1; n <= count; ++n)
        if (std::find(ids.begin(), ids.end(), n) == ids.end()) choice.available.push_back(n);
    for (long id : ids)
        if (id >= 1 && id <= count) choice.selected.push_back(id);
    return choice;
}

bool WriteProductUserFields(const std::vector<long>& ids) {
    const CString list = GetProgramFilePath(PRODUCT_USER_FIELDS_FILE);
    const CString backup = GetProgramFilePath(PRODUCT_USER_FIELDS_BACKUP);
    const CString fresh = GetProgramFilePath(PRODUCT_USER_FIELDS_NEW);
    // A missing list gives no backup.
    if (PathFileExists(list)) CopyFile(list, backup, FALSE);
    DeleteFile(fresh);
    {
        CIniCache writer(PRODUCT_USER_FIELDS_NEW);
        long i = 0;
        for (long id : ids) {
            CString value;
            value.Format("%ld", id);
            if (!writer.WriteString(Section(++i), "ID", value)) return false;
        }
    }
    // The writer is closed: the new file is complete. Its copy goes in by rename; the new file stays.
    const CString copy = list + ".tmp";
    if (!CopyFile(fresh, copy, FALSE)) {
        // An empty choice writes no sections, so there may be no new file at all.
        if (!ids.empty() || !WriteFileText(copy, "")) return false;
    }
    if (!MoveFileEx(copy, list, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(copy);
        return false;
    }
    return true;
}
