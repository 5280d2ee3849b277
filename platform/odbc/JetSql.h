// Translation of Access (Jet) SQL into the SQL of the engine behind a
// connection. A tokenizer walks the text; quoted literals and bracketed names
// are never changed, only re-quoted for the target.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"

enum class SqlTarget {
    Jet,     // passed through unchanged
    Sqlite,  // the embedded site database
    MySql,   // MariaDB and MySQL servers
};

// The statements that carry out one Jet statement on the target (an ALTER
// TABLE with several columns becomes several statements on SQLite; a type
// change SQLite cannot make becomes none).
std::vector<std::string> TranslateJetSql(const std::string& sql, SqlTarget target);

// The same through a process-wide cache, one for each target. A cache that
// reaches 8192 statements is set aside whole and a new one begun; the last four
// set aside (of any target) are kept. So the reference stays valid until
// ClearJetSqlCache, or until four more caches have been set aside after the one
// that holds it.
const std::vector<std::string>& TranslateJetSqlCached(std::string_view sql, SqlTarget target);
// Empties the current caches; those set aside stay until they are pushed out.
void ClearJetSqlCache();

// How a part of a statement is quoted.
enum class SqlPart {
    Text,     // outside any quotes (a #date# counts as text)
    Literal,  // '...' or "...", delimiters included
    Name,     // [...] or `...`, delimiters included
};
// Calls visit for each part of a statement in order, as the tokenizer of the
// translator cuts it; the parts put together give the statement back.
void ForEachSqlPart(const CString& sql, const std::function<void(SqlPart part, const std::string& text)>& visit);

// Replaces every occurrence of a text outside quoted literals, bracketed and
// back-quoted names. With wholeWord set, only where it is not part of a longer
// name.
CString ReplaceOutsideLiterals(const CString& sql, const char* from, const char* to, bool wholeWord = false);

// The position of the first occurrence of a word outside literals, case
// insensitive; -1 when absent.
int FindWordOutsideLiterals(const CString& sql, const char* word, int start = 0);

// True when a statement is one SELECT that reads only: no second statement, no
// INTO, no comment and no verb that writes or changes the connection outside
// quoted literals and names, no call of a function outside the plain ones the
// program's own SQL uses (by whole name, however quoted) and no recursive
// common table expression. Otherwise false, with the reason.
bool IsReadOnlySelect(const CString& sql, CString& reason);
