// The order weight text shared by the pages of the open order details sheet,
// and the flag that tells the shipping page the lines page added to it.
#pragma once

#include "platform/CString.h"

// Adds weight to the shared weight text ("%.4f"; empty reads 0), sets the
// weight-changed flag and the shipping page's changed flag.
void AddToOrderWeight(double weight);

CString& SharedOrderWeight();
bool IsOrderWeightChanged();
void SetOrderWeightChanged(bool changed);
// Text empty, flag cleared (also from ResetProgramState).
void ResetSharedOrderWeight();
