// The country list: names and codes read once from "QW_Countries.ini".
#include "core/CountryList.h"

#include <vector>

#include "core/IniFile.h"
#include "core/ProgramState.h"

namespace {
// Caches the countries on the first GetCountryList call and serves later calls from memory. The
// returned pointer is valid until ResetCountryList clears the vector.
std::vector<CountryEntry> g_countries;
bool g_bCountriesLoaded = false;
// The variable exists for its initialiser, which registers the reset at program start.
const bool kStateResetRegistered = RegisterProgramStateReset(ResetCountryList);

CString SectionName(long number) {
    CString section;
    section.Format("Country%ld", number);
    return section;
}
}  // namespace

void ResetCountryList() {
    g_countries.clear();
    g_bCountriesLoaded = false;
}

const CountryEntry* GetCountryList(long& count) {
    if (!g_bCountriesLoaded) {
        CIniCache ini("QW_Countries.ini");
        // Sections from 260 on are counted while they have a name. With 260 and 261 named, total
        // is 262: sections 1 to 261 fill indexes 0 to 260, and index 261 stays empty.
        long total = 260;
        CString name;
        while (ini.GetString(SectionName(total), "Name", name) && !name.IsEmpty()) ++total;
        g_countries.assign(static_cast<size_t>(total), CountryEntry());
        for (long i = 1; i < total; ++i) {
            CountryEntry& entry = g_countries[static_cast<size_t>(i - 1)];
            ini.GetString(SectionName(i), "Code", entry.Code);
            ini.GetString(SectionName(i), "Name", entry.Name);
        }
        g_bCountriesLoaded = true;
    }
    count = static_cast<long>(g_countries.size());
    return g_countries.data();
}
