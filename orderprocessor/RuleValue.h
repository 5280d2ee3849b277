// Turning a rule's value into SQL text for its test template.
#pragma once

#include "platform/CString.h"

// True when the upper-cased value holds an SQL word ("LEFT(", " IN ", "SELECT ", ...).
bool HasSqlKeyword(const CString& value);
// Numbers and quoted values stay; a comma list becomes quoted items; any other value is
// quoted, its single quotes doubled.
CString FormatRuleValue(const CString& value);
