// A courier setting text with its order placeholders filled for one order.
#pragma once

#include "platform/CString.h"

class COrderRecord;

// The text with its [%...%] placeholders replaced by the order's values; a
// text without placeholders comes back unchanged.
CString RenderLabelText(const CString& text, const COrderRecord& record);
