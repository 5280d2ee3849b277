// Connect strings and data source attributes: "KEY=value" parts separated by
// ";", the one reader of their keys and values.
#pragma once

#include <utility>
#include <vector>

#include "platform/CString.h"

// One "KEY=value" part cut at its first "=": the key trimmed, the value as
// written (it may hold further "="). False when nothing comes before the "="
// or there is none.
bool SplitConnectAttribute(const CString& part, CString& key, CString& value);

// The parts between the ";"s, as written; a ";" at the end adds no empty part.
// Braces and quotes mean nothing here: every ";" ends a part.
std::vector<CString> SplitConnectParts(const CString& text);

// "KEY=value;KEY=value" as (key, value) pairs in their order; parts without a
// key are left out.
std::vector<std::pair<CString, CString>> SplitConnectString(const CString& text);

// An attribute list of the installer: "KEY=value" entries, each ended by a
// NUL with a second NUL at the end; each entry may itself hold several parts
// separated by ";". A first entry that holds a ";" is the whole list in one
// text ended by a single NUL (the form "DSN=x;DBQ=y;").
std::vector<std::pair<CString, CString>> SplitAttributeList(const char* attributes);

// The value of the first part with the key (case insensitive); empty when
// there is none.
CString GetConnectValue(const CString& connect, const char* key);

// The connect string without the parts of a key (case insensitive); every
// other non-empty part is kept as written and ended by ";".
CString RemoveConnectKey(const CString& connect, const char* key);

// The connect string without its "ODBC;" prefix (any case), if it has one.
CString StripOdbcPrefix(const CString& connect);
