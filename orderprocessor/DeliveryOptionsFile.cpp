// Writing and reading options files.
#include "orderprocessor/DeliveryOptionsFile.h"

#include <cstdlib>
#include <map>
#include <string>

#include "core/TextHelpers.h"
#include "platform/File.h"
#include "platform/Profile.h"

namespace {

// Turns a rule set into INI text and back. Writing builds the whole text in memory and hands it
// over in one call. Reading parses the whole file into a map of sections, checks the header
// section, and fills a local set that replaces the caller's only at the end. Both directions must
// keep the same section and key names, because a rule key that isn't found reads as empty text or
// 0 without an error.
const char* const kDetails = "DespatchDetails";

void Line(CString& text, const char* key, const CString& value) { text += CString(key) + "=" + value + "\r\n"; }
void Line(CString& text, const char* key, long value) {
    CString number;
    number.Format("%ld", value);
    Line(text, key, number);
}

// Sections by lower-case name, keys by lower-case name; the first value of a key counts.
using IniValues = std::map<std::string, std::map<std::string, CString>>;

// Names pass through here both when stored and when looked up, so "[ Option1 ]" in a file is found
// as "Option1".
std::string Lower(CString text) {
    text.Trim();
    text.MakeLower();
    return text.GetString();
}

// section points at the map of the heading read last. std::map doesn't move its entries when it
// grows, so the pointer stays valid while sections are added. A repeated heading continues its
// earlier section.
IniValues ParseIni(const CString& text) {
    IniValues values;
    std::map<std::string, CString>* section = nullptr;
    int start = 0;
    // Ends because start moves past the length after the last line. "A=1\n" has length 4: start
    // goes 0, 4, 5, and the pass at 4 sees an empty line, which is skipped.
    while (start <= text.GetLength()) {
        int end = text.Find('\n', start);
        if (end < 0) end = text.GetLength();
        CString line = text.Mid(start, end - start);
        start = end + 1;
        if (line.Right(1) == "\r") line = line.Left(line.GetLength() - 1);
        CString trimmed = line;
        trimmed.TrimLeft();
        if (trimmed.Left(1) == "[") {
            int close = trimmed.Find(']');
            // A heading without "]" clears the section, so the keys under it are dropped instead
            // of landing in the section before.
            section = close > 0 ? &values[Lower(trimmed.Mid(1, close - 1))] : nullptr;
            continue;
        }
        int eq = line.Find('=');
        if (!section || eq <= 0 || trimmed.Left(1) == ";") continue;
        // emplace leaves an existing key alone, which is what makes the first value count. The
        // value is cut from the untrimmed line at the first "=", so "Name= A =b" gives " A =b".
        section->emplace(Lower(line.Left(eq)), line.Mid(eq + 1));
    }
    return values;
}

// On false, value is left as it was; Text relies on this to return an empty string for a missing
// key.
bool Find(const IniValues& values, const CString& section, const char* key, CString& value) {
    auto s = values.find(Lower(section));
    if (s == values.end()) return false;
    auto k = s->second.find(Lower(key));
    if (k == s->second.end()) return false;
    value = k->second;
    return true;
}

CString Text(const IniValues& values, const CString& section, const char* key) {
    CString value;
    Find(values, section, key, value);
    return value;
}

// Missing, empty or non-numeric text gives 0, and "12abc" gives 12. A flag without its key
// therefore reads as false, not as the record's initial value.
int Number(const IniValues& values, const CString& section, const char* key) {
    return atoi(Text(values, section, key).Trim());
}

}  // namespace

bool WriteDeliveryOptionsFile(const CString& path, const DeliveryOptionsSet& options) {
    if (path.IsEmpty()) return false;
    CString text = CString("[") + kDetails + "]\r\n";
    Line(text, "Version", 2);
    Line(text, "Website", options.Website);
    Line(text, "Website2", options.Website2);
    Line(text, "NumOptions", static_cast<long>(options.rules.size()));
    for (size_t n = 0; n < options.rules.size(); ++n) {
        const DeliveryRuleRecord& r = options.rules[n];
        // Sections count from 1 while the vector counts from 0: rules[0] becomes Option1. The
        // reader adds the same 1.
        text += "\r\n[" + AppendNumber("Option", static_cast<long>(n + 1)) + "]\r\n";
        Line(text, "Name", r.Name);
        Line(text, "TestType", r.Test);
        Line(text, "DeliveryCheck", r.DeliveryCheck ? 1 : 0);
        Line(text, "Memo", r.Memo ? 1 : 0);
        Line(text, "StoreDelivery", r.StoreDelivery ? 1 : 0);
        Line(text, "TestValue", r.Value);
        Line(text, "DeliveredAction", r.DelAction);
        Line(text, "DeliveredValue", r.DelActionValue);
        Line(text, "NotDeliveredAction", r.NonDelAction);
        Line(text, "NotDeliveredValue", r.NonDelActionValue);
    }
    return WriteFileAtomically(path, text.GetString(), static_cast<size_t>(text.GetLength()));
}

OptionsFileRead ReadDeliveryOptionsFile(const CString& path, DeliveryOptionsSet& options, CString& message) {
    if (path.IsEmpty() || !PathFileExists(path)) return OptionsFileRead::Nothing;
    const IniValues values = ParseIni(ReadProfileFileText(path));
    CString version, count;
    if (!Find(values, kDetails, "Version", version)) return OptionsFileRead::Nothing;
    // Text that isn't a number counts as 0 and is Invalid too; versions above 2 are accepted.
    if (atoi(version.Trim()) <= 0) return OptionsFileRead::Invalid;
    if (!Find(values, kDetails, "NumOptions", count)) return OptionsFileRead::Nothing;
    const int rules = atoi(count.Trim());
    // Must come before the resize, which would turn a negative count into a huge size. 0 and 500
    // pass; -1 and 501 are refused.
    if (rules < 0 || rules > kMaxDeliveryRules) {
        message.Format("The options file holds %d rules; it can hold 0 to %d.", rules, kMaxDeliveryRules);
        return OptionsFileRead::Refused;
    }
    DeliveryOptionsSet read;
    read.rules.resize(rules);
    for (int n = 0; n < rules; ++n) {
        const CString section = AppendNumber("Option", n + 1);
        DeliveryRuleRecord& r = read.rules[n];
        r.Name = Text(values, section, "Name");
        r.Value = Text(values, section, "TestValue");
        r.DelActionValue = Text(values, section, "DeliveredValue");
        r.NonDelActionValue = Text(values, section, "NotDeliveredValue");
        r.Test = Number(values, section, "TestType");
        r.DelAction = Number(values, section, "DeliveredAction");
        r.NonDelAction = Number(values, section, "NotDeliveredAction");
        r.DeliveryCheck = Number(values, section, "DeliveryCheck") != 0;
        r.Memo = Number(values, section, "Memo") != 0;
        r.StoreDelivery = Number(values, section, "StoreDelivery") != 0;
    }
    read.Website = Text(values, kDetails, "Website");
    read.Website2 = Text(values, kDetails, "Website2");
    // Handed over only after everything is read, so each earlier return leaves the caller's
    // options untouched.
    options = std::move(read);
    return OptionsFileRead::Read;
}
