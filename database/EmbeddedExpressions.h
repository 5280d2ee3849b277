// The embedded blocks of templates (a "<!>" query or an expression between two
// "#!#" marks), and the filling of outside values that can never open one.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

// A value from outside the template (a database value, an order's value) made
// unable to open a block, a query or an include: an invisible word joiner
// (U+2060) goes into every "#!#", "<!>" and "#=#" it holds.
CString DisarmEmbeddedMarks(const CString& value);

// Replaces every token in text by a value from outside the template: disarmed,
// kept from forming a mark with the text beside it, and inside a template's
// query put as one literal or a plain number (SqlValueForPlace of
// database/SqlQuoting.h), so the template's own SQL is the only SQL. Every
// filler of values into a text that is later expanded goes through this.
void ReplaceTemplateToken(CString& text, const char* token, const CString& value);

// Evaluates the blocks between "#!#" marks and puts each result (disarmed) in
// place of every copy of its block. A body that holds "%ITEM_" or "%ORD_" is
// left for the call after those tokens are filled; a body that begins with
// "<!>" is a query ("{" and "}" as "[" and "]") run through the connection's
// read-only path, giving the first column of its first row, empty when it is
// refused (and logged) or has no row; any other body is an expression
// (CDataView::EvaluateTerm, money with the currency symbol and 2 places).
// Marks and queries are trusted as the template's own: values reach the text
// only through ReplaceTemplateToken.
CString ExpandEmbeddedExpressions(CDatabaseConnection& view, const CString& text, const CString& currencySymbol);
