// The process-wide "changed" flags of the order details pages, read by the
// sheet's owner after the sheet has closed.
#include "orders/OrderChangedFlags.h"

#include "core/ProgramState.h"

namespace {
bool g_bChanged[ORDER_CHANGED_FLAG_COUNT] = {};
const bool kStateResetRegistered = RegisterProgramStateReset(ResetOrderChangedFlags);
}  // namespace

bool IsOrderDetailChanged(OrderChangedFlag flag) { return g_bChanged[flag]; }

void SetOrderDetailChanged(OrderChangedFlag flag, bool changed) { g_bChanged[flag] = changed; }

void ResetOrderChangedFlags() {
    for (bool& changed : g_bChanged) changed = false;
}
