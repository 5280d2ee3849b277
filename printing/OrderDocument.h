// BuildOrderDocument: the text of an HTML or plain-text template filled for
// one order (print fields, order, lines, includes and embedded blocks).
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;
class COrderRecord;

// Include blocks nest at most this deep.
constexpr int kMaxIncludeDepth = 8;

// The template text filled for the order, pass after pass; a token that no
// pass knows stays. Never throws: an error is reported and the text filled so
// far is returned. documentKind: 0 none, 2 packing list, any other invoice.
// A caller that fills many documents may hand in its open connection; else
// the call opens its own (include files always open their own). problem, when given, is set when a customer
// placeholder is filled for a customer row that the order lacks. With no order
// (null values) the other placeholders are filled and the order's are left empty.
CString BuildOrderDocument(CString text, const COrderRecord* values, bool html, long includePassThrough,
                           long printWidth, long printHeight, long messageHeight, bool inkSaver,
                           bool highlightQuantities, CString highlightPattern, long addressFillMode, long documentKind,
                           long countryLineMode, long wrapWidth, long postcodeFirstMode,
                           CDatabaseConnection* connection = nullptr, bool* problem = nullptr);
