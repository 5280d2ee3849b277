// The columns a mailing list reads from its views: the field map of the
// table reader, with the captions of the standard and the Microsoft export.
#pragma once

#include "database/TableReader.h"

// 18 entries and the end entry; the money entries are read, never shown.
extern FIELD_DESCRIPTOR MailingListFieldMap[];
// Number of entries before the end entry.
int MailingListFieldCount();
// The header line of a list: the captions of the shown columns joined by
// ", ", the Microsoft ones when microsoft is set.
CString MailingListHeader(bool microsoft);
// Clears the current values of every entry.
void ClearMailingListValues();
