// The data country code: registry value first, else the locale's country.
#include "database/DataCountryCode.h"

#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "platform/LocaleCountry.h"

namespace {
// Keeps one country code for the whole process, read on the first call and then served from memory
// until it is reset.
long g_nDataCountryCode = 0;
// A flag of its own, because a locale code of 0 must also count as read.
bool g_bDataCountryCodeRead = false;
const bool kStateResetRegistered = RegisterProgramStateReset(ResetDataCountryCode);
}  // namespace

long GetDataCountryCode() {
    if (g_bDataCountryCodeRead) return g_nDataCountryCode;
    CRegistryKey reg;
    g_nDataCountryCode = reg.ReadDWord(REG_PRODUCT_UTILITIES, "", "DataCountryCode", 0);
    // A missing value and a stored 0 are treated alike: both fall back to the locale.
    if (g_nDataCountryCode == 0) {
        g_nDataCountryCode = GetUserLocaleCountryCode();
        reg.WriteDWord(REG_PRODUCT_UTILITIES, "", "DataCountryCode", static_cast<int>(g_nDataCountryCode));
    }
    g_bDataCountryCodeRead = true;
    return g_nDataCountryCode;
}

void ResetDataCountryCode() {
    g_nDataCountryCode = 0;
    g_bDataCountryCodeRead = false;
}
