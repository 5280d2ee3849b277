// The built-in plain-text and HTML message bodies that a new message file of
// an e-mail template starts from.
#pragma once

#include "platform/CString.h"

// "Your order details are:" and one "label : placeholder" line per order value,
// groups apart by an empty line, every line ending with CR LF.
CString BuildPlainEmailBody();
// The same values (and the two e-mail addresses) as a table; declares utf-8.
CString BuildHtmlEmailBody();
