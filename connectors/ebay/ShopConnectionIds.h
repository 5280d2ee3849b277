// The TConnect id of a shop download definition, adding a row for a text not
// stored yet; the texts are kept scrambled.
#pragma once

#include "database/DatabaseConnection.h"

// "#" and the first (at most four) non-empty bracketed fields of the text.
CString ShopConnectionText(const CString& definition);
// The nConnectID of the definition's connection text; -1 for a text that does
// not begin with "#" or when the table cannot be read or written.
long GetShopConnectionId(CDatabaseConnection& database, const CString& definition);
