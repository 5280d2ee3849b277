// The order processor's rules and scheduler settings in the registry section "\TarvelloDelivery".
#pragma once

#include <vector>

#include "orderprocessor/DeliveryRuleRecord.h"
#include "platform/CString.h"

// The first tracking-page address template when none is stored.
extern const char* const kDefaultDeliveryWebsite;

struct DeliverySettings {
    int UpdateInterval = 15;
    bool SchedulerOn = false;
    bool PlaySound = false;
    CString Sound;
    CString Website = kDefaultDeliveryWebsite;
    CString Website2;
    std::vector<DeliveryRuleRecord> rules;  // at most kMaxDeliveryRules
};

// Values missing from the registry read as their defaults; a stored NumMappings is
// held to 0 .. kMaxDeliveryRules.
DeliverySettings LoadDeliverySettings();
// Writes every value, Upgrade1 = 1, the rules and NumMappings last. Rules numbered at or
// above the new count stay in the registry, unread.
void SaveDeliverySettings(const DeliverySettings& settings);
