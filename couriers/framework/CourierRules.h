// The courier rules of "QW_CourierRules.ini" in the site folder: an ordered
// list of rules, each naming a courier and service and carrying conditions on
// the order's fields; the first rule that holds for an order gives it its
// courier and service.
#pragma once

#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;

#define TVLO_COURIER_RULES_FILE "QW_CourierRules.ini"

struct CourierRuleCondition {
    long m_nFieldId = 0;
    CString m_strValue;
    // The test's number (GetRuleTestName); -1: a name that is none of them.
    long m_nTest = -1;
};

struct CourierRule {
    CString m_strName;
    long m_nCourier = 0;
    long m_nService = 0;
    // One condition is enough (else all must hold).
    bool m_bAny = false;
    std::vector<CourierRuleCondition> m_conditions;
};

inline constexpr int kMaxCourierRules = 100;
inline constexpr int kMaxRuleConditions = 20;

void LoadCourierRules();
const CourierRule* GetCourierRuleByIndex(int position);
int GetCourierRuleCount();
void ClearCourierRules();
// Writes the rule as section Rule<n>.
void WriteCourierRule(int n, const CourierRule& rule);
// Deletes section Rule<position+1> when a loaded rule is at that position.
bool DeleteCourierRuleSection(int position);

// "Equals" ... "Does not contain" for 0 to 9, else empty; and back (-1: none).
CString GetRuleTestName(long test);
long GetRuleTestIndex(const CString& name);

// Whether one condition holds for one order (its nOrderSeq as text).
bool TestRuleCondition(CDatabaseConnection& connection, const CString& order, long fieldId, long test,
                       const CString& value);
// Runs the rules over a comma list of orders: each order gets the courier and
// service of the first rule that holds for it; with returnOnly the ids go to
// courier and service and nothing is written. FALSE when the run failed.
BOOL ApplyCourierRules(const CString& orders, bool returnOnly, long& courier, long& service,
                       CDatabaseConnection& connection);

// The symbol of the order list's money, for the rules' expressions (the main
// window sets it; empty without one).
void SetCourierRulesCurrencySymbol(const CString& symbol);
// The pause at the start of every run, in milliseconds (1000; tests and the
// benchmark time it apart).
void SetCourierRulesStartPause(int milliseconds);
