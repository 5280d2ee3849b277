// The program-wide stock-log source text ("Imported:" + an import type, ...)
// that the next stock log row carries; every stock log call clears it.
#pragma once

#include "platform/CString.h"

void SetStockLogSource(const CString& source);
CString GetStockLogSource();
