// Text limits of the order windows counted in characters, not in the bytes of
// their UTF-8 text, so that "€" or "é" take as much room as "e".
#pragma once

#include "platform/ui/Dialog.h"

// Characters of UTF-8 text; with utf16Units, the UTF-16 units an edit control counts them in.
int CharacterCount(const CString& text, bool utf16Units = false);
