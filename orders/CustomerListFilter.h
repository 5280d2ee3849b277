// What the customer and supplier manager lists: its recordset filter, which
// rows it shows, the texts of a row and how two rows sort.
#pragma once

#include "platform/CString.h"

// Filter column choices (combo order) and the columns they search.
int GetCustomerFilterChoiceCount();
const char* GetCustomerFilterChoiceText(int choice);
const char* GetCustomerFilterColumn(int choice);

// The manager's recordset filter: the chosen column containing the typed text
// (matched as typed: "%", "_" and "[" are no wildcards; no term for an empty
// text), the row kinds of the type word and, when asked, wholesale rows only.
CString BuildCustomerListFilter(int choice, const CString& text, bool suppliers, bool wholesaleOnly);

// Address-type radio: 0 all customers, 1 invoice, 2 delivery; suppliers ignore it.
bool IsCustomerRowListed(long state, long type, bool showDeleted, bool suppliers, int addressType);

// "Invoice", "Delivery" or "Supplier" for the "Type" column.
const char* GetCustomerTypeText(long type);

// Item order of two column texts.
int CompareCustomerTexts(const CString& a, const CString& b, bool caseInsensitive, bool descending);
