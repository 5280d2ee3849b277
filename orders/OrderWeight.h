// The order weight text shared by the pages of the open order details sheet,
// and the flag that tells the shipping page the lines page added to it.
#pragma once

#include "platform/CString.h"

// Adds weight to the shared weight text ("%.4f"; empty reads 0), sets the
// weight-changed flag and the shipping page's changed flag.
void AddToOrderWeight(double weight);

CString& SharedOrderWeight();
// The weight added since the sheet's last committed save (the stored weight lacks it).
double UnsavedOrderWeight();
// After a committed save.
void ClearUnsavedOrderWeight();
bool IsOrderWeightChanged();
void SetOrderWeightChanged(bool changed);
// Text empty, nothing unsaved, flag cleared (also from ResetProgramState).
void ResetSharedOrderWeight();
