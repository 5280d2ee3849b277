// What one start of the main window measured and listed, as the window's
// process writes it to a file for the bench that started it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// A list column: how the window shows its field's value.
struct ShownColumn {
    long filterType = 0;
    bool link = false;       // no column of the SELECT: the template's text
    bool templated = false;  // the view's template may stand in for the value
};

// A listed row: its order, the texts shown and the values it read (its sort texts).
struct ShownRow {
    long orderSeq = 0;
    long paymentStatus = 0, orderType = 0;
    unsigned long colour = 0;
    std::vector<std::string> texts, values;
};

struct WindowRun {
    double startup = 0;                      // StartProgram, before the window
    double firstFill = 0, firstFillCpu = 0;  // the window opened and first filled
    std::vector<double> refreshes, refreshCpus;
    std::vector<long> residentMb;  // after each refresh
    long peakMb = 0;
    long rowCount = 0;
    unsigned long long checksum = 0;  // the list's order ids and texts after the first fill
    std::string sql;                  // the window's SELECT, in the site's dialect
    std::vector<ShownColumn> columns;
    std::vector<ShownRow> rows;  // after the last refresh (none without refreshes)
};

// The figures, columns and rows written once the window has measured them.
class WindowRunWriter {
public:
    explicit WindowRunWriter(const std::string& file);
    ~WindowRunWriter();
    WindowRunWriter(const WindowRunWriter&) = delete;
    WindowRunWriter& operator=(const WindowRunWriter&) = delete;
    bool IsOpen() const { return m_file != nullptr; }
    void Figures(const WindowRun& run);
    void Row(const ShownRow& row);

private:
    void Field(const std::string& text);
    std::FILE* m_file = nullptr;
};

bool ReadWindowRun(const std::string& file, WindowRun& run);
