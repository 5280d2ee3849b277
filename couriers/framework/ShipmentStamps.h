// The order's tracking texts: bracketed lists of shipment stamps and label
// files, and the shipment stamp ("reference|yyyymmddhhmm|").
#pragma once

#include "platform/CString.h"

// The list with the item appended in brackets; a list without "[" is first
// bracketed as one item.
CString AppendBracketedText(const CString& list, const CString& item);
// The reference with the local date and time of now: "%s|%04d%02d%02d%02d%02d|".
CString MakeShipmentStamp(const CString& reference);
// The reference part of a stamp: the text before its first "|".
CString StripShipmentStamp(const CString& stamp);
// The stamp's date and time in the user's display form; empty when the stamp
// holds no "|...|" part.
CString FormatShipmentStampDate(const CString& stamp);
