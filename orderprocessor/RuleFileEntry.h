// One test or action of the rule file "QW_OrderStatus.ini" and the reader of its two lists.
#pragma once

#include <vector>

#include "platform/CString.h"

// How the rule dialog edits an entry's value.
enum : int { RULE_VALUE_COLOUR = 1, RULE_VALUE_TEXT = 2, RULE_VALUE_NONE = 3 };

struct RuleFileEntry {
    int ID = 0;
    CString Name;
    CString SQL;
    int Type = 0;
};

// Reads the sections <prefix>1, <prefix>2, ... of the rule file up to the first one
// without "ID" (at most kMaxDeliveryRules). In database-server mode "[" and "]" are
// dropped from the SQL texts.
std::vector<RuleFileEntry> ReadRuleList(const CString& filePath, const char* prefix);

// The test list (Rule<n>) and the action list (Action<n>) of the rule file.
struct RuleFileLists {
    std::vector<RuleFileEntry> tests;
    std::vector<RuleFileEntry> actions;
};
// The rule file "QW_OrderStatus.ini" in the program folder, or the file given.
RuleFileLists ReadRuleFile(const CString& filePath = CString());
