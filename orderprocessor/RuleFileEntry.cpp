// Reader of the rule file's test and action lists.
#include "orderprocessor/RuleFileEntry.h"

#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/TextHelpers.h"
#include "database/SqlDialect.h"
#include "orderprocessor/DeliveryRuleRecord.h"

// Turns numbered ini sections into lists that a rule addresses by zero-based position, not by ID,
// so section Rule1 becomes index 0 of the tests.
std::vector<RuleFileEntry> ReadRuleList(const CString& filePath, const char* prefix) {
    std::vector<RuleFileEntry> list;
    CIniCache ini(filePath, false, true);
    for (long n = 1; n <= kMaxDeliveryRules; ++n) {
        CString section = AppendNumber(prefix, n);
        RuleFileEntry entry;
        CString id;
        // Numbering must have no gap: with sections 1, 2 and 4, reading ends at 3 and section 4 is
        // not loaded.
        if (!ini.GetString(section, "ID", id) || id.IsEmpty()) break;
        entry.ID = atoi(id);
        ini.GetString(section, "Name", entry.Name);
        ini.GetString(section, "SQL", entry.SQL);
        ini.GetInt(section, "Type", entry.Type, 0);
        if (IsMySqlMode() && !entry.SQL.IsEmpty()) {
            entry.SQL.Remove('[');
            entry.SQL.Remove(']');
        }
        list.push_back(entry);
    }
    return list;
}

RuleFileLists ReadRuleFile(const CString& filePath) {
    // Both lists come from the same path, so the test and action positions of a rule belong to one
    // file.
    CString path = filePath.IsEmpty() ? GetProgramFilePath("QW_OrderStatus.ini") : filePath;
    RuleFileLists lists;
    lists.tests = ReadRuleList(path, "Rule");
    lists.actions = ReadRuleList(path, "Action");
    return lists;
}
