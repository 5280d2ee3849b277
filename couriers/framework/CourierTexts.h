// Text helpers of the courier requests: values the user marks in a text,
// two-decimal amounts and XML-escaped values.
#pragma once

#include <string>

#include "platform/CString.h"

// The value between the first marker and the next "&#125;" after it; marker,
// value and terminator are removed from text. Empty, text unchanged, when
// either is missing. Case-sensitive.
CString ExtractMarkedValue(CString& text, const CString& marker);
// "%01.2f", "." as the decimal point.
std::string FormatAmount2(double value);
// The text with &, <, >, " and ' as entities, fit for an element or a quoted
// attribute; for values that were not entity-encoded before.
std::string EscapeXmlValue(const std::string& text);
