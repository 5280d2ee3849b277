// The SQL condition of a stored order filter as the Custom Filter dialog shows and takes it: only the WHERE
// condition of the order selection, without statement ends or comments.
#pragma once

#include "platform/CString.h"

// The condition shown for editing: the first "1=1" taken out, the rest trimmed, a leading "AND " or "and "
// dropped.
CString ShownFilterCondition(const CString& sql);
// False with a message when the condition holds ";" or a comment marker ("--", "/*", "*/") outside quotes.
bool CheckFilterCondition(const CString& sql, CString& message);
