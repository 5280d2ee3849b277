// The order weight text shared by the pages of the open order details sheet,
// and the flag that tells the shipping page the lines page added to it.
#include "orders/OrderWeight.h"

#include "core/ProgramState.h"
#include "orders/OrderChangedFlags.h"
#include "platform/ClassicNumbers.h"

namespace {
CString g_strOrderWeight;
bool g_bOrderWeightChanged = false;
double g_dUnsavedWeight = 0;
const bool kStateResetRegistered = RegisterProgramStateReset(ResetSharedOrderWeight);
}  // namespace

void AddToOrderWeight(double weight) {
    g_strOrderWeight.Format("%.4f", AtofClassic(g_strOrderWeight) + weight);
    g_bOrderWeightChanged = true;
    g_dUnsavedWeight += weight;
    SetOrderDetailChanged(ORDER_SHIPPING_CHANGED);
}

CString& SharedOrderWeight() { return g_strOrderWeight; }
double UnsavedOrderWeight() { return g_dUnsavedWeight; }
void ClearUnsavedOrderWeight() { g_dUnsavedWeight = 0; }
bool IsOrderWeightChanged() { return g_bOrderWeightChanged; }
void SetOrderWeightChanged(bool changed) { g_bOrderWeightChanged = changed; }

void ResetSharedOrderWeight() {
    g_strOrderWeight.Empty();
    g_bOrderWeightChanged = false;
    g_dUnsavedWeight = 0;
}
