// The application's logged-on register "LDZVP": the computers that use the
// sites of a database location, signed on by the order list query.
#include "mainwindow/SiteLoggedOnRegister.h"

#include "core/FileHelpers.h"
#include "core/ProgramState.h"

namespace {

// Kept past the program's end: its entry is given up by SignOffSiteRegister, not at exit.
CLoggedOnRegister* g_register = nullptr;

void ResetSiteRegister() {
    if (!g_register) return;
    // Forgotten without touching the file of a folder that may be gone.
    g_register->SetFolder("");
    delete g_register;
    g_register = nullptr;
}
const bool g_registered = RegisterProgramStateReset(ResetSiteRegister);

}  // namespace

CLoggedOnRegister& GetSiteLoggedOnRegister() {
    if (!g_register) g_register = new CLoggedOnRegister("LDZVP", 30, 20);
    return *g_register;
}

int SignOnSiteRegister(const CString& folder) {
    CLoggedOnRegister& reg = GetSiteLoggedOnRegister();
    // A call like the last one does no file work until the count passes the limit.
    ++reg.m_nCounter;
    // One entry per computer; every computer of the location may hold the same text.
    return reg.Update(folder, GetUserAndComputerName(true), true, false, false);
}

void SignOffSiteRegister() {
    CLoggedOnRegister& reg = GetSiteLoggedOnRegister();
    reg.Update("", "", false, true, false);
    reg.m_nCounter = reg.m_nInterval + 1;
}

CStringArray SiteRegisterEntries() {
    CLoggedOnRegister& reg = GetSiteLoggedOnRegister();
    CStringArray entries;
    if (reg.m_strFolder.IsEmpty()) return entries;
    // The list pass, then this computer's entry as before.
    reg.ListHolders(reg.m_strFolder);
    entries.Copy(reg.m_arrNames);
    return entries;
}
