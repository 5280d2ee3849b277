// One delivery rule of the order processor and the fixed size of its rule table.
#pragma once

#include "platform/CString.h"

// The rule table, and each of the rule file's two lists, hold at most this many entries.
constexpr int kMaxDeliveryRules = 500;

struct DeliveryRuleRecord {
    CString Name;
    int Test = 0;
    CString Value;
    int DelAction = 1;
    CString DelActionValue;
    int NonDelAction = 1;
    CString NonDelActionValue;
    bool DeliveryCheck = true;
    bool Memo = true;
    bool StoreDelivery = true;
};
