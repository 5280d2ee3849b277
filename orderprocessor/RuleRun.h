// The rule run of the order processor: each rule selects open orders of the site by its test
// and applies its action to each of them, logging every step.
#pragma once

#include <functional>
#include <vector>

#include "database/DatabaseConnection.h"
#include "orderprocessor/DeliveryRuleRecord.h"
#include "orderprocessor/RuleFileEntry.h"

class COrdersSet;

struct RuleRunOptions {
    CString site;       // replaces "[%SITE_NAME%]"
    CString fromDate;   // orders whose sOrderDate sorts at or after it
    CString toDate;     // ... at or before it
    CString orderList;  // nOrderSeq numbers separated by commas; anything else is refused
    bool runDeliveryRules = true;
    bool runOtherRules = true;
    DWORD pauseAfterCustomRows = 1000;  // ms after the custom-value rows are made
    // Decides whether a found order of a rule with DeliveryCheck counts as delivered;
    // may set stop. None installed: no order of such a rule counts.
    std::function<bool(const DeliveryRuleRecord& rule, COrdersSet& order, bool& stop)> deliveryCheck;
};

// Runs the rules in table order on the open connection.
void RunDeliveryRules(CDatabaseConnection& db, const std::vector<DeliveryRuleRecord>& rules, const RuleFileLists& lists,
                      const RuleRunOptions& options);

// The template with its one "%s" replaced by the value as plain text.
CString FillRuleTemplate(const CString& sql, const CString& value);
// The SQL value of a rule for its test template (steps of quoting, "!!" and "#=#" files).
CString MakeRuleSqlValue(const CString& testSql, const CString& value);
// Appends a stamped line to the order's notes.
void AddOrderNote(long orderSeq, const CString& text);
