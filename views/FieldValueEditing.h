// The value rules of the in-place field value editor: a number edited in place keeps the decimals and currency
// sign of the cell it replaces, and a pasted text is cut to the edit's size.
#pragma once

#include "platform/CString.h"

// The filter types whose values are numbers kept with the cell's decimals (3, 10, 14, 15, 20 and 22).
bool IsNumberEditType(long filterType);
// value (the new text) takes the decimals of entryValue, filled with zeros or cut (not rounded), and its
// currency sign; numberText is the number in SQL form with those decimals.
void NormaliseEditedNumber(const CString& entryValue, CString& value, CString& numberText);
// At most maxBytes bytes of text, cut before a character that would not fit whole.
CString CutToWholeCharacters(const CString& text, int maxBytes);
