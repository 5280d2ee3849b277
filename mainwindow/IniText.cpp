// Views files composed in memory before they are written whole.
#include "mainwindow/IniText.h"

// Puts double quotes round a value whose ends the INI reader would otherwise strip, and tells
// which filter types cannot stand without a value.
CString ProtectIniValue(const CString& value) {
    const int n = value.GetLength();
    if (n == 0) return value;
    const char first = value[0], last = value[n - 1];
    // A lone quote character is not a pair and stays bare; "a" gets a second pair, and the reader
    // drops only that one.
    const bool quoted = n >= 2 && (first == '"' || first == '\'') && last == first;
    const bool blanks = first == ' ' || first == '\t' || last == ' ' || last == '\t';
    return quoted || blanks ? "\"" + value + "\"" : value;
}

bool NeedsFilterValue(long type) {
    return type == 0 || type == 10 || type == 13 || type == 15 || type == 16 || type == 45;
}
