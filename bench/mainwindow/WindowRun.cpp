// The main window bench's run file: one line per figure, column and row,
// texts with their tabs, line breaks and backslashes escaped.
#include "bench/mainwindow/WindowRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Undoes Field. Pairs are taken from the left, so two backslashes and an n give a backslash and an
// n, not a line break. A lone backslash at the end is kept.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Empty parts are kept, so n tabs give n + 1 parts and even an empty line has a part 0 for
// ReadWindowRun to look at.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(line.substr(start, tab - start));
    parts.push_back(line.substr(start));
    return parts;
}

}  // namespace

// If the file cannot be opened the pointer stays null, and the writing methods do not test it:
// callers ask IsOpen first.
WindowRunWriter::WindowRunWriter(const std::string& file) : m_file(std::fopen(file.c_str(), "w")) {}

WindowRunWriter::~WindowRunWriter() {
    if (m_file) std::fclose(m_file);
}

// Writes its own leading tab, so it continues a line already begun. Tabs and line breaks in the
// text are escaped, which leaves the raw ones as pure separators.
void WindowRunWriter::Field(const std::string& text) {
    std::fputc('\t', m_file);
    for (char c : text) {
        if (c == '\\') std::fputs("\\\\", m_file);
        else if (c == '\t') std::fputs("\\t", m_file);
        else if (c == '\n') std::fputs("\\n", m_file);
        else if (c == '\r') std::fputs("\\r", m_file);
        else std::fputc(c, m_file);
    }
}

// Must be called before Row, because the reader takes the number of cells in a row from the column
// lines it has already seen.
void WindowRunWriter::Figures(const WindowRun& run) {
    std::fprintf(m_file, "startup\t%.9g\nfirst\t%.9g\t%.9g\n", run.startup, run.firstFill, run.firstFillCpu);
    // The three vectors run in parallel and need one entry each per refresh.
    for (size_t i = 0; i < run.refreshes.size(); ++i)
        std::fprintf(m_file, "refresh\t%.9g\t%.9g\t%ld\n", run.refreshes[i], run.refreshCpus[i], run.residentMb[i]);
    // The last word has no line break, because Field appends the SELECT to the same line.
    std::fprintf(m_file, "peak\t%ld\nrows\t%ld\nchecksum\t%llu\nsql", run.peakMb, run.rowCount, run.checksum);
    Field(run.sql);
    std::fputc('\n', m_file);
    for (const ShownColumn& c : run.columns)
        std::fprintf(m_file, "column\t%ld\t%d\t%d\n", c.filterType, c.link ? 1 : 0, c.templated ? 1 : 0);
}

void WindowRunWriter::Row(const ShownRow& row) {
    std::fprintf(m_file, "row\t%ld\t%ld\t%ld\t%lu", row.orderSeq, row.paymentStatus, row.orderType, row.colour);
    for (const std::string& t : row.texts) Field(t);
    for (const std::string& v : row.values) Field(v);
    std::fputc('\n', m_file);
}

// Appends to the vectors of run, so it should come in fresh. Lines of an unknown kind are skipped,
// and missing numbers count as 0; only an unopened file or a row of the wrong length gives false.
bool ReadWindowRun(const std::string& file, WindowRun& run) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> p = SplitTabs(line);
        const std::string& kind = p[0];
        auto number = [&](size_t i) { return i < p.size() ? std::strtod(p[i].c_str(), nullptr) : 0.0; };
        if (kind == "startup") {
            run.startup = number(1);
        } else if (kind == "first") {
            run.firstFill = number(1);
            run.firstFillCpu = number(2);
        } else if (kind == "refresh") {
            run.refreshes.push_back(number(1));
            run.refreshCpus.push_back(number(2));
            run.residentMb.push_back(static_cast<long>(number(3)));
        } else if (kind == "peak") {
            run.peakMb = static_cast<long>(number(1));
        } else if (kind == "rows") {
            run.rowCount = static_cast<long>(number(1));
        } else if (kind == "checksum") {
            // Read as an integer, since a double holds whole numbers exactly only up to 2^53 and
            // the checksum uses all 64 bits.
            run.checksum = p.size() > 1 ? std::strtoull(p[1].c_str(), nullptr, 10) : 0;
        } else if (kind == "sql") {
            run.sql = p.size() > 1 ? Unescape(p[1]) : "";
        } else if (kind == "column") {
            run.columns.push_back({static_cast<long>(number(1)), number(2) != 0, number(3) != 0});
        } else if (kind == "row") {
            const size_t cells = run.columns.size();
            // Five leading parts, the kind and four numbers, then all texts and all values. Three
            // columns need 11 parts: texts in 5 to 7, values in 8 to 10.
            if (p.size() != 5 + 2 * cells) return false;
            ShownRow& row = run.rows.emplace_back();
            row.orderSeq = static_cast<long>(number(1));
            row.paymentStatus = static_cast<long>(number(2));
            row.orderType = static_cast<long>(number(3));
            row.colour = static_cast<unsigned long>(number(4));
            for (size_t c = 0; c < cells; ++c) row.texts.push_back(Unescape(p[5 + c]));
            for (size_t c = 0; c < cells; ++c) row.values.push_back(Unescape(p[5 + cells + c]));
        }
    }
    return true;
}
