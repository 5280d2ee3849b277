// The Jet functions on MySQL and MariaDB: for each, the MySQL expression that
// gives Jet's result, and the literals of the translation.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

using JetArgs = std::vector<std::string>;
using JetFunctionRule = std::function<std::string(const JetArgs&)>;

// The rules by the upper-case Jet name; each takes the translated arguments.
const std::unordered_map<std::string, JetFunctionRule>& MySqlJetFunctions();

// A text as a MySQL literal: the quote doubled and, since the server reads a
// backslash as an escape, backslashes doubled too. The one place that does so.
std::string MySqlTextLiteral(const std::string& body, char quote = '\'');

// Throws the CDBException* for a statement the translation cannot carry out.
[[noreturn]] void ThrowJetTranslationError(const std::string& text);
