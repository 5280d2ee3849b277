// Sender names and reply addresses holding "[%...%]" tokens, filled for an
// empty order as the e-mail test sends them.
#pragma once

#include <functional>

#include "platform/CString.h"

// Fills the order tokens of a text against an empty order record; installed
// by the order-document module. Without one they are left as they stand.
using OrderDocumentFiller = std::function<CString(const CString& text)>;
void SetOrderDocumentFiller(OrderDocumentFiller filler);

// The text unchanged without "[%"; else its company tokens and, through the
// installed filler, its order tokens filled.
CString FillSenderPlaceholders(const CString& text);
