// Options files (".vno"): one rule set with its two tracking-page addresses, written whole and read back
// value for value.
#pragma once

#include <vector>

#include "orderprocessor/DeliveryRuleRecord.h"
#include "platform/CString.h"

struct DeliveryOptionsSet {
    std::vector<DeliveryRuleRecord> rules;
    CString Website;
    CString Website2;
};

// Writes Version=2, every rule as "Option<n>", Website, Website2 and NumOptions into a temporary file beside
// the path and renames it over the path, so a failed export keeps the old file. False on failure.
bool WriteDeliveryOptionsFile(const CString& path, const DeliveryOptionsSet& options);

enum class OptionsFileRead {
    Nothing,  // no file, no Version or no NumOptions: nothing changes and nothing is said
    Invalid,  // Version 0 or less
    Refused,  // NumOptions below 0 or above the rule table
    Read,
};
// Reads a whole options file; values stand exactly as after their "=". With Refused, message says why.
OptionsFileRead ReadDeliveryOptionsFile(const CString& path, DeliveryOptionsSet& options, CString& message);
