// Loading and saving of the "\TarvelloDelivery" registry section.
#include "orderprocessor/DeliverySettings.h"

#include <algorithm>

#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"

// Maps the order processor's settings to one registry section and back. Each rule is spread over
// ten values whose names carry the rule's index, and NumMappings tells how many rules to read.
// Load and Save must agree on the value names, their types and that index. Load passes a default
// with each read, so an empty section gives the standard interval and address and no rules.
const char* const kDefaultDeliveryWebsite =
    "https://track.tarvelloorders.co.uk/scripts/wsisa.dll/ws_refquickpod.html?lc_SearchValue=[%ORD_NUM%]";

namespace {

const char* const kSection = "\\TarvelloDelivery";

// Indexes start at 0 here, while the sections of an options file are numbered from 1.
CString Key(const char* name, int n) { return AppendNumber(name, n); }

}  // namespace

DeliverySettings LoadDeliverySettings() {
    CRegistryKey reg;
    const int code = REG_PRODUCT_TVLO;
    DeliverySettings s;
    s.UpdateInterval = reg.ReadInt(code, kSection, "UpdateInterval", 15);
    s.SchedulerOn = reg.ReadBool(code, kSection, "SchedulerOn", false);
    s.PlaySound = reg.ReadBool(code, kSection, "PlaySound", false);
    s.Sound = reg.ReadString(code, kSection, "Sound", "");
    s.Website = reg.ReadString(code, kSection, "Website", kDefaultDeliveryWebsite);
    s.Website2 = reg.ReadString(code, kSection, "Website2", "");
    int count = reg.ReadInt(code, kSection, "NumMappings", 0);
    // Compared before the clamp, which would lose the stored number. With 620 stored, the log line
    // names 620 and the first 500 rules are loaded.
    if (count > kMaxDeliveryRules) {
        CString line;
        line.Format("NumMappings %d is more than %d: the first %d rules are loaded", count, kMaxDeliveryRules,
                    kMaxDeliveryRules);
        theLog.AppendLogLine(line, false, false);
    }
    // Also lifts a negative count to 0; resize would take -1 as a huge size.
    count = std::clamp(count, 0, kMaxDeliveryRules);
    s.rules.resize(count);
    for (int n = 0; n < count; ++n) {
        DeliveryRuleRecord& r = s.rules[n];
        r.Name = reg.ReadString(code, kSection, Key("MappingName", n), "");
        r.Test = reg.ReadInt(code, kSection, Key("MappingTest", n), 0);
        // The fallbacks here aren't all the record's initial values: a missing delivery check
        // reads as false and a missing action as 0, while a new DeliveryRuleRecord starts with
        // true and 1.
        r.DeliveryCheck = reg.ReadBool(code, kSection, Key("MappingDeliveryCheck", n), false);
        r.Memo = reg.ReadBool(code, kSection, Key("MappingMemo", n), true);
        r.StoreDelivery = reg.ReadBool(code, kSection, Key("MappingStoreDelivery", n), true);
        r.Value = reg.ReadString(code, kSection, Key("MappingValue", n), "");
        r.DelAction = reg.ReadInt(code, kSection, Key("MappingDelAction", n), 0);
        r.DelActionValue = reg.ReadString(code, kSection, Key("MappingDelActionValue", n), "");
        r.NonDelAction = reg.ReadInt(code, kSection, Key("MappingNonDelAction", n), 0);
        r.NonDelActionValue = reg.ReadString(code, kSection, Key("MappingNonDelActionValue", n), "");
    }
    return s;
}

void SaveDeliverySettings(const DeliverySettings& s) {
    CRegistryKey reg;
    const int code = REG_PRODUCT_TVLO;
    reg.WriteInt(code, kSection, "UpdateInterval", s.UpdateInterval);
    reg.WriteBool(code, kSection, "SchedulerOn", s.SchedulerOn);
    reg.WriteBool(code, kSection, "PlaySound", s.PlaySound);
    reg.WriteString(code, kSection, "Sound", s.Sound);
    reg.WriteString(code, kSection, "Website", s.Website);
    reg.WriteString(code, kSection, "Website2", s.Website2);
    // Set on every save; LoadDeliverySettings doesn't read it.
    reg.WriteInt(code, kSection, "Upgrade1", 1);
    // Rules past the table size aren't saved, so the count written at the end is one that Load
    // takes without cutting.
    const int count = std::min(static_cast<int>(s.rules.size()), kMaxDeliveryRules);
    for (int n = 0; n < count; ++n) {
        const DeliveryRuleRecord& r = s.rules[n];
        reg.WriteString(code, kSection, Key("MappingName", n), r.Name);
        reg.WriteInt(code, kSection, Key("MappingTest", n), r.Test);
        reg.WriteBool(code, kSection, Key("MappingDeliveryCheck", n), r.DeliveryCheck);
        reg.WriteBool(code, kSection, Key("MappingMemo", n), r.Memo);
        reg.WriteBool(code, kSection, Key("MappingStoreDelivery", n), r.StoreDelivery);
        reg.WriteString(code, kSection, Key("MappingValue", n), r.Value);
        reg.WriteInt(code, kSection, Key("MappingDelAction", n), r.DelAction);
        reg.WriteString(code, kSection, Key("MappingDelActionValue", n), r.DelActionValue);
        reg.WriteInt(code, kSection, Key("MappingNonDelAction", n), r.NonDelAction);
        reg.WriteString(code, kSection, Key("MappingNonDelActionValue", n), r.NonDelActionValue);
    }
    // Comes after the rules, so that a save broken off while the list grows from 3 to 5 leaves the
    // count at 3 and Load doesn't reach half-written new entries. Entries below the old count may
    // already hold new values.
    reg.WriteInt(code, kSection, "NumMappings", count);
}
