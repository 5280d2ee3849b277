// The fixed column layouts that PayPal, ekmPowershop and Oxatis order files are
// rewritten into, by column name, before their replacement header is applied.
#pragma once

#include "platform/CString.h"

struct NativeShopLayout {
    CString header;     // the layout's column names joined by the separator
    CString keyColumn;  // a line without a value here is dropped
};

// The layout of presets 5 ("PayPal"), 2 ("ekmPowershop") and 4 ("Oxatis", always
// ";"), its names joined by separator; false for every other preset.
bool FindNativeShopLayout(int preset, char separator, NativeShopLayout& layout);
