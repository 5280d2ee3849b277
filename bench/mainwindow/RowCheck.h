// The rows of the window's SELECT as SQLite's C API reads them, and their
// check against the rows the main window listed, cell by cell.
#pragma once

#include <string>
#include <vector>

#include "bench/mainwindow/WindowRun.h"

// One row of the window's SELECT: the leading columns as numbers, the view's columns as texts.
struct RawRow {
    long orderSeq = 0, colour = -1, state = 0, shipped = 0, payment = 0, orderType = 0;
    std::string currency;
    std::vector<std::string> values;
};

// What the check compared.
struct RowCheckCounts {
    long rows = 0;
    long storedValues = 0;  // the value each cell read, equal to the SELECT's
    long plainTexts = 0;    // shown as stored
    long amounts = 0;       // shown as the currency and the amount to two decimals
    long mapped = 0;        // shown through a value's text (statuses, dates, names): one text for each value
    long templated = 0;     // the view's template may stand in: only the value read is compared
};

// True when the window listed the SELECT's rows (in any order) with their values; else false and why.
bool CheckSameRows(const std::vector<RawRow>& raw, const WindowRun& window, RowCheckCounts& counts, std::string& why);
