// The small companions of the order document engine: a line's row and
// separator filled together, decimal values, and the names of label images.
#pragma once

#include "platform/CString.h"
#include "platform/Collections.h"

class CDatabase;
class COrderRecord;

// Fills the row and then the separator text with the line's tokens.
void FillOrderLinePair(CString& row, const COrderRecord& record, int line, bool highlightQuantities,
                       const CString& highlightPattern, bool html, const CString& blankText, long countryLineMode,
                       int wrapWidth, bool euAddressFormat, CString& separator, CDatabase* database = nullptr);

// A value from an order, customer, line or supplier as a document shows it: HTML-escaped in HTML.
CString DocumentValue(const CString& value, bool html);

// Address lines joined with "<br>" (HTML, each piece escaped) or "\r\n", each
// line broken at spaces into pieces of at most the wrap width (0: kept whole).
CString JoinAddressLines(const CStringArray& lines, int wrapWidth, bool html);

// The prefix, as plain text, followed by the value with two decimals.
CString FormatDecimalValue(double value, const CString& prefix);

// The name without its last four characters and "R.PNG"; empty for an empty name.
CString MakeRLabelImageName(const CString& fileName);

// The name without its last four characters and "DOCR.PNG", only when that file exists; else empty.
CString MakeDOCRLabelImageName(const CString& fileName);
