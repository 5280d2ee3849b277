// The converters' country table: country codes to names and back, compared
// without regard to case.
#include "import/OrderCountryTable.h"

#include "core/CountryList.h"
#include "platform/Utf8.h"

namespace {
// The text cut to its first chars characters and stripped of trailing blanks.
std::string CutAndTrim(const CString& text, size_t chars) {
    std::string cut = Utf8Left(text.str(), chars);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut;
}
}  // namespace

void COrderCountryTable::Build() {
    m_entries.clear();
    long count = 0;
    const CountryEntry* list = GetCountryList(count);
    for (long i = 0; i < count; ++i) {
        if (list[i].Code.IsEmpty() || list[i].Name.IsEmpty()) continue;
        Entry entry;
        entry.code = CString(Utf8ToUpper(CutAndTrim(list[i].Code, 4)));
        entry.name = CString(CutAndTrim(list[i].Name, 37));
        entry.lowerCode = Utf8ToLower(entry.code.str());
        entry.lowerName = Utf8ToLower(entry.name.str());
        m_entries.push_back(entry);
    }
}

CString COrderCountryTable::CountryNameFromCode(const CString& code) const {
    const std::string key = Utf8ToLower(CutAndTrim(code, 4));
    if (key.empty()) return code;
    for (const Entry& entry : m_entries)
        if (entry.lowerCode == key) return entry.name;
    return code;
}

CString COrderCountryTable::CountryCodeFromName(const CString& name) const {
    const std::string key = Utf8ToLower(CutAndTrim(name, 37));
    if (key.empty()) return CString();
    for (const Entry& entry : m_entries)
        if (entry.lowerName == key) return entry.code;
    return CString();
}
