// The user's names of an order's four e-mail flags ("Email Flag Option Names"),
// cached for the process.
#include "email/EmailFlagNames.h"

#include "core/ProgramState.h"
#include "core/RegistryKey.h"

namespace {
const char* const kValueNames[4] = {"Email Flag 1", "Email Flag 2", "Email Flag 3", "Email Flag 4"};
const char* const kDefaults[4] = {"Order Shipped", "Feedback", "Flag 3", "Flag 4"};
CString g_names[4];
bool g_loaded = false;
// The variable exists to run the registration at program start. A reset only empties the cache;
// the next access reads the registry again.
const bool g_registered = RegisterProgramStateReset([] {
    for (CString& n : g_names) n.Empty();
    g_loaded = false;
});

void EnsureLoaded() {
    if (!g_loaded) LoadEmailFlagNames();
}
}  // namespace

// Reads even when already loaded, so unsaved edits in the cache are lost.
void LoadEmailFlagNames() {
    CRegistryKey reg;
    for (int i = 0; i < 4; ++i)
        g_names[i] = reg.ReadString(REG_PRODUCT_TVLO, EMAIL_FLAG_NAMES_SECTION, kValueNames[i], kDefaults[i]);
    g_loaded = true;
}

// Loading first keeps a save without any earlier access from writing four empty names.
void SaveEmailFlagNames() {
    EnsureLoaded();
    CRegistryKey reg;
    for (int i = 0; i < 4; ++i) reg.WriteString(REG_PRODUCT_TVLO, EMAIL_FLAG_NAMES_SECTION, kValueNames[i], g_names[i]);
}

// The mask wraps the index into 0 to 3, so 5 gives entry 1. Edits through the reference reach the
// registry only with SaveEmailFlagNames.
CString& EmailFlagName(int index) {
    EnsureLoaded();
    return g_names[index & 3];
}

void GetEmailFlagNames(CString& flag1, CString& flag2, CString& flag3, CString& flag4) {
    EnsureLoaded();
    flag1 = g_names[0];
    flag2 = g_names[1];
    flag3 = g_names[2];
    flag4 = g_names[3];
}
