// The one escape rule of bracketed field lists (the packed import types and the
// "#" definitions of order sources): a "]" inside a field is written twice.
#pragma once

#include <vector>

#include "platform/CString.h"

// "[" + the text with every "]" doubled + "]".
CString EncloseField(const CString& text);
// The field whose "[" comes first at or after position (-2: the start), its doubled
// "]" read as one; position becomes that of the closing "]", or -1 when no field is left.
CString GetNextField(const CString& text, int& position);
// Every field of the text, in order.
std::vector<CString> GetAllFields(const CString& text);
