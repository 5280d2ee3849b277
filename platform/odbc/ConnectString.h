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
// A value that begins with "{" (after the "=" and any blanks) runs to its
// closing "}" ("}}" inside it stands for one "}"), so a ";" in it ends no part;
// an unclosed brace runs to the end. Quotes mean nothing here.
std::vector<CString> SplitConnectParts(const CString& text);

// "KEY=value;KEY=value" as (key, value) pairs in their order, braced values
// without their braces; parts without a key are left out.
std::vector<std::pair<CString, CString>> SplitConnectString(const CString& text);

// The one writer of a connect string part: "KEY=value", the value in braces
// (each "}" in it doubled) when it holds ";", "{" or "}", and always for UID
// and PWD, so no value can end its part or add one. SplitConnectString reads
// the value back as it was given.
CString MakeConnectPart(const char* key, const CString& value);

// "UID={user};PWD={password};" for a connect string; empty without a user.
CString MakeConnectLogin(const CString& user, const CString& password);

// "ODBC;DSN=name", with the login when there is a user.
CString MakeDsnConnectString(const CString& dsn, const CString& user, const CString& password);

// An attribute list of the installer: "KEY=value" entries, each ended by a
// NUL with a second NUL at the end; each entry may itself hold several parts
// separated by ";". A first entry that holds a ";" is the whole list in one
// text ended by a single NUL (the form "DSN=x;DBQ=y;").
std::vector<std::pair<CString, CString>> SplitAttributeList(const char* attributes);

// The value of the first part with the key (case insensitive), without its
// braces; empty when there is none.
CString GetConnectValue(const CString& connect, const char* key);

// The connect string without the parts of a key (case insensitive); every
// other non-empty part is kept as written and ended by ";".
CString RemoveConnectKey(const CString& connect, const char* key);

// The connect string without its "ODBC;" prefix (any case), if it has one.
CString StripOdbcPrefix(const CString& connect);
