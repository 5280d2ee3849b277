// Courier setting texts made order-specific: their [%...%] placeholders filled
// from the order's record.
#pragma once

#include "platform/CString.h"

class COrderRecord;

// The text with its placeholders replaced by the order's values (as plain
// text); a text without placeholders comes back unchanged.
CString RenderLabelText(const CString& text, const COrderRecord& record);
