// The user's names of an order's four e-mail flags ("Email Flag Option Names"),
// cached for the process.
#pragma once

#include "platform/CString.h"

// The key is the product key's name directly followed by this text (no "\").
#define EMAIL_FLAG_NAMES_SECTION "Email Flag Option Names"

// The cached names, loaded from the registry on the first call of the process.
void GetEmailFlagNames(CString& flag1, CString& flag2, CString& flag3, CString& flag4);
// The cache itself, for the flag names dialog to edit (index 0 to 3).
CString& EmailFlagName(int index);
// Reads the four names (with their defaults) into the cache / writes the cache.
void LoadEmailFlagNames();
void SaveEmailFlagNames();
