// The installed supplier question of report runs.
#include "commands/ReportSupplierChoice.h"

#include "core/ProgramState.h"

namespace {

// Passes the supplier question to one installed hook, with the supplier cleared beforehand and an
// empty name taken as a refusal; a program state reset uninstalls the hook.
ReportSupplierHook g_hook;

void ResetReportSupplierHook() { g_hook = nullptr; }
const bool kStateResetRegistered = RegisterProgramStateReset(ResetReportSupplierHook);

}  // namespace

void SetReportSupplierHook(ReportSupplierHook hook) { g_hook = std::move(hook); }

bool AskReportSupplier(const char* question, CString& supplier) {
    supplier.Empty();
    if (!g_hook || !g_hook(question, supplier)) return false;
    return !supplier.IsEmpty();
}
