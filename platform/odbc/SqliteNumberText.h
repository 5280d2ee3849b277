// The text SQLite gives a stored number read as text, made without SQLite's
// printf (which the site file's reads spend much of their time in).
#pragma once

#include <string>

// The decimal digits of a whole number.
void SqliteIntegerText(long long value, std::string& text);
// SQLite's text of a real number ("%!.15g"), for the values whose shortest
// exact digits are 15 or fewer and shown without an exponent; false for the
// others (SQLite's own conversion is used for them).
bool SqliteRealText(double value, std::string& text);
