// Times the order export of 10,000 list rows to a quoted comma-separated file
// and to a worksheet, against stdio writing the same bytes: for the text file
// its lines formatted with fprintf, for the workbook the cells laid out by the
// workbook writer alone and written with fwrite. Both sides' files are compared
// byte for byte before a ratio is printed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/BenchTiming.h"
#include "TestSupport.h"
#include "bench/support/RunSpread.h"
#include "bench/support/ThreadCpu.h"
#include "connectors/shopfiles/ExportPasses.h"
#include "core/ProductGeneration.h"
#include "core/XlsWorkbookFile.h"
#include "platform/File.h"

namespace fs = std::filesystem;

namespace {

// Writes one fixed table of order lines through the export and through a plain baseline, first as
// text and then as a worksheet, timing both in turn. Cell is the single source of the texts:
// BenchRows keeps a copy for the export, and the baselines call it directly. Each run compares the
// two files byte for byte, so the settings in Export and the layout in RawText and RawSheet have
// to change together. A mismatch ends that format's runs and makes the exit code 1.
const int kRuns = 5;
const int kRows = 10000;
// The captions, the cases in Cell and the index arithmetic in BenchRows all assume this many
// columns.
const int kColumns = 8;

// Ends the process without removing the temporary folder.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "orderexport: %s\n", what.c_str());
    std::exit(1);
}

const char* const kCaptions[kColumns] = {"Order", "Date", "Name", "Street", "SKU", "Title", "Qty", "Total"};

// The list's texts: three lines an order, a name and title outside ASCII, a quote in every fifth title.
std::string Cell(int row, int column) {
    const int order = row / 3, line = row % 3;
    switch (column) {
    case 0: return std::to_string(100000 + order);
    // The minutes run from 10 to 59, so they have two digits without padding.
    case 1: return "2026/12/01 10:" + std::to_string(10 + order % 50);
    case 2: return "Zo\xC3\xAB M\xC3\xBCller " + std::to_string(order);
    case 3:
        // The literal is split after \x9F because a hex escape takes in every hex digit that
        // follows, and the "e" of the street name is one.
        return "Stra\xC3\x9F"
               "e " +
               std::to_string(order % 200) + ", K\xC3\xB6ln";
    case 4: return "SKU-" + std::to_string(line);
    case 5: return std::string("Mug ") + (row % 5 == 0 ? "\"large\" " : "") + std::to_string(line);
    case 6: return std::to_string(line + 1);
    default: return std::to_string(5 * (line + 1)) + ".00";
    }
}

// Serves the list from memory with the answers fixed: each row is ticked, ticks cannot be changed
// and numbers read as 0, so one object can be reused for all runs.
class BenchRows : public CExportRows {
public:
    BenchRows() {
        // Filled row by row, which GetText depends on: row 2, column 3 is found at 2 * 8 + 3 = 19.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) m_texts.emplace_back(Cell(r, c).c_str());
    }
    int GetRowCount() const override { return kRows; }
    CString GetText(int row, int column) const override { return m_texts[row * kColumns + column]; }
    bool GetCheck(int) const override { return true; }
    void SetCheck(int, bool) override {}
    // Three neighbouring rows share one order, as in Cell; the first order's sequence is 0.
    long GetOrderSeq(int row) const override { return row / 3; }
    double GetNumber(int, int) const override { return 0; }

private:
    std::vector<CString> m_texts;
};

// Sets up everything before the clock starts, so only the passes are timed. An empty result from
// them counts as a failure.
double Export(CExportRows& rows, const std::vector<CExportColumn>& columns, const CString& path, int format) {
    CExportView view;
    view.ExportFile = path;
    view.OutputFormat = format;
    // Separator, quote character and headers mirror what RawText writes by hand.
    view.Separator = ",";
    view.IncQuotes = TRUE;
    view.QuoteChar = "\"";
    view.IncHeaders = TRUE;
    CExportRunOptions options;
    options.noConfirmation = true;
    // A fixed time keeps the run independent of the day it is made.
    options.now = CTime(2026, 12, 28, 12, 0, 0);
    CExportCallbacks calls;
    const auto start = std::chrono::steady_clock::now();
    if (RunExportPasses(view, columns, rows, options, calls).IsEmpty()) Fail("the export wrote nothing");
    return Seconds(start);
}

// Doubles each inner quote and wraps the whole: Mug "large" 0 becomes "Mug ""large"" 0". The bytes
// of UTF-8 letters pass through unchanged.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The file is opened in binary mode and the line ends are written out as CR LF. Closing it belongs
// to the timed part, because that is when stdio hands over its last buffer.
double RawText(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Fail("cannot write " + path);
    for (int c = 0; c < kColumns; ++c) std::fprintf(f, "%s%s", c ? "," : "", Quoted(kCaptions[c]).c_str());
    std::fputs("\r\n", f);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) std::fprintf(f, "%s%s", c ? "," : "", Quoted(Cell(r, c)).c_str());
        std::fputs("\r\n", f);
    }
    std::fclose(f);
    return Seconds(start);
}

// Builds all the cells and then the whole workbook in memory before one fwrite, all of it timed. A
// short write is treated as a failure.
double RawSheet(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<CXlsSheet> sheets(1);
    sheets[0].name = "Orders";
    std::vector<CString> header;
    for (const char* c : kCaptions) header.emplace_back(c);
    sheets[0].rows.push_back(header);
    for (int r = 0; r < kRows; ++r) {
        std::vector<CString> cells;
        for (int c = 0; c < kColumns; ++c) cells.emplace_back(Cell(r, c).c_str());
        sheets[0].rows.push_back(std::move(cells));
    }
    std::string bytes;
    CString error;
    if (!BuildXlsWorkbookBytes(sheets, bytes, error)) Fail(error.GetString());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) Fail("cannot write " + path);
    std::fclose(f);
    return Seconds(start);
}

}  // namespace

int main() {
    const std::string folder =
        (fs::temp_directory_path() / ("tvlo-bench-export-" + std::to_string(getpid()))).string() + "/";
    fs::create_directories(folder);
    setenv("TVLO_HOME", folder.c_str(), 1);
    SetProductGeneration(30, true);
    BenchRows rows;
    std::vector<CExportColumn> columns;
    for (int c = 0; c < kColumns; ++c)
        columns.push_back(CExportColumn{kCaptions[c], kCaptions[c], false, false, c >= 4 ? 10 : 1});
    bool same = true;
    // The number is passed to the export as its output format and also picks the baseline: 0 for
    // text, 1 for the worksheet.
    for (int format : {0, 1}) {
        const char* ext = format == 0 ? ".csv" : ".xls";
        const std::string enginePath = folder + "export" + ext, rawPath = folder + "raw" + ext;
        std::vector<double> engine, baseline, engineCpu, baselineCpu;
        for (int run = 0; run < kRuns; ++run) {
            // CPU time is taken as a difference around each side, with a new starting value for
            // the baseline.
            double cpu = ThreadCpu();
            engine.push_back(Export(rows, columns, enginePath.c_str(), format));
            engineCpu.push_back(ThreadCpu() - cpu);
            cpu = ThreadCpu();
            baseline.push_back(format == 0 ? RawText(rawPath) : RawSheet(rawPath));
            baselineCpu.push_back(ThreadCpu() - cpu);
            // Compared outside both timed parts, so reading the files back costs neither side.
            if (ReadWholeFile(enginePath.c_str()) != ReadWholeFile(rawPath.c_str())) {
                std::printf("%s: the export and stdio wrote different bytes: no ratio\n", ext);
                same = false;
                break;
            }
        }
        if (engine.size() < static_cast<size_t>(kRuns)) continue;
        const Spread e = SpreadOf(engine), r = SpreadOf(baseline), ec = SpreadOf(engineCpu), rc = SpreadOf(baselineCpu);
        std::printf("%d list rows of %d columns to %s; both sides wrote the same %zu bytes\n", kRows, kColumns,
                    format == 0 ? "quoted comma-separated text" : "an Orders worksheet",
                    ReadWholeFile(rawPath.c_str()).size());
        std::printf("%-44s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n",
                    format == 0 ? "stdio fprintf, median" : "workbook writer and fwrite, median", r.median, r.min,
                    r.max, rc.median);
        std::printf("%-44s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n", "the export, median", e.median, e.min,
                    e.max, ec.median);
        // Both ratios divide medians, and the goal is tested on the unrounded elapsed one.
        std::printf("%-44s %.2f wall, %.2f thread CPU (goal 2 or less: %s)\n", "ratio", e.median / r.median,
                    ec.median / rc.median, e.median / r.median <= 2 ? "met" : "missed");
    }
    // After a mismatch the folder stays, so the two files can still be compared by hand.
    if (!same) return 1;
    fs::remove_all(folder);
    return 0;
}
