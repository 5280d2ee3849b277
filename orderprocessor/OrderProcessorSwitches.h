// The order processor's command line: the switches read together with the batch switch B.
#pragma once

#include "platform/Collections.h"

struct OrderProcessorSwitches {
    bool batch = false;
    CString site;                  // S
    CString toDate;                // T
    CString fromDate;              // F
    CString orderList;             // O
    CString optionsFile;           // L
    bool runDeliveryRules = true;  // D (with B only when given)
    bool runOtherRules = true;     // N (with B only when given)
    bool editRules = false;        // G
    CString dsnBaseName;           // A
    long logWindow = 0;            // W, the caller's list box
    int indent = 0;                // I
    CString user, password;        // U, P
    bool hasUser = false, hasPassword = false;
};

// The arguments as main() has them (the program's path first). Without B every other
// switch is ignored; names are matched exactly.
OrderProcessorSwitches ReadOrderProcessorSwitches(const CStringArray& args);

// The switches of the running order processor, read once at start-up (empty until then).
OrderProcessorSwitches& TheOrderProcessorSwitches();
