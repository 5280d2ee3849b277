// The chooser of an X-Cart order-number prefix for a file whose name no prefix
// row matches: installed by a program with windows (the options in select mode).
#pragma once

#include "platform/CString.h"

// Returns the chosen row's order-number prefix, or an empty text when none was chosen.
using XCartPrefixChooser = CString (*)(long importTypeId, const CString& fileName);

void SetXCartPrefixChooser(XCartPrefixChooser chooser);
// false when no chooser is installed.
bool HasXCartPrefixChooser();
// The chooser's answer; empty when none is installed.
CString ChooseXCartPrefix(long importTypeId, const CString& fileName);
