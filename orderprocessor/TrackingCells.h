// Reading cells out of a courier's tracking page by their markers.
#pragma once

#include "platform/CString.h"

// From position: the text between the start and end markers, without a final "<", trailing blanks and every
// "&nbsp;"; position moves to the end marker. A missing marker gives an empty cell and keeps the position.
CString ExtractHtmlCell(const CString& startMarker, const CString& page, int& position, const CString& endMarker);
// From position: after "<TD>" and then "SIZE=2>", the text up to the end marker, without a final "<" and
// trimmed on the right; position moves to the end marker. Anything missing: empty, position kept.
CString ExtractFontCell(const CString& page, int& position, const CString& endMarker);
