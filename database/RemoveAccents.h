// The accent-free form of a text (names for couriers and shops that take ASCII).
#pragma once

#include "platform/CString.h"

// Accented letters become their plain letters (Windows-1252 letters by their
// Unicode characters); with dotsToBlanks, "." becomes a blank.
CString RemoveAccents(const CString& text, bool dotsToBlanks);
