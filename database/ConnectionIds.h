// Numeric ids of shop-connection texts (the "#" locations of automatic order
// sources), kept scrambled in TConnect, with their process-wide cache.
#pragma once

#include "database/DatabaseConnection.h"

// The nConnectID of the text, adding a TConnect row for a text not there yet;
// -1 for an empty text or one that does not begin with "#". Two computers
// adding texts at once never get one id. No connection: one of its own.
long GetConnectionId(CDatabaseConnection* database, const CString& text);
// The text of an id; empty for an id of 0 or less or one not in TConnect.
CString GetConnectionText(long id);
// Forgets the cached pairs; the next look-up reads TConnect again.
void ClearConnectionCache();
// Reads TConnect into the cache unless it is loaded. No connection: one of its own.
void LoadConnectionCache(CDatabaseConnection* database = nullptr);
// "#" and the first (at most four) non-empty bracketed parts of the text, each in brackets.
CString NormaliseConnectionText(const CString& text);
