// The date tokens of templates: today and tomorrow, with or without the time.
#pragma once

#include "platform/CString.h"

// Replaces "[%DATE%]", "[%DATETIME%]", "[%TOMORROW_DATE%]" and
// "[%TOMORROW_DATETIME%]" by the local date ("%d/%m/%Y") and date with time
// ("%d/%m/%Y %H:%M") of now and of 86400 seconds later.
void ReplaceDatePlaceholders(CString& text);
