// Converts UTF-16 order files with VN_UTF16ToUTF8 and, as the baseline, with
// iconv followed by a sync of its output to disk (the converter makes its
// output durable before it renames it into place, so both sides pay for the
// disk). A 100 MB file is converted once per run; a 100 KB file, the usual
// size of an order file, many times per run, each conversion a new process on
// both sides. Before any time counts, the outputs are compared byte for byte;
// then the median, min and max of the runs and the ratio of the medians are
// printed, with the converter's peak memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RunSpread.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

const int kRuns = 7;
const int kSmallRepetitions = 40;

// A UTF-16 LE order file with its mark of about the given size: pound and
// dash signs, a character outside the BMP every few rows, CR LF line ends.
void WriteOrderFile(const CString& path, size_t bytes) {
    std::u16string rows;
    for (int i = 0; i < 10; ++i) {
        rows += u"100123,Jane Smith,12 High Street,London,W1A 1AA,\u00A312.50,Widget \u2013 blue,2";
        if (i % 5 == 0) rows += u" \U0001F4E6";
        rows += u"\r\n";
    }
    std::string unit;
    for (char16_t u : rows) {
        unit += static_cast<char>(u & 0xFF);
        unit += static_cast<char>(u >> 8);
    }
    // Written a block at a time: a started process reports the peak memory of
    // its parent as its own when that is higher.
    std::string block;
    while (block.size() + unit.size() <= (1u << 20)) block += unit;
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write("\xFF\xFE", 2);
    size_t written = 2;
    while (written < bytes) {
        const std::string& part = bytes - written >= block.size() ? block : unit;
        file.Write(part.data(), static_cast<UINT>(part.size()));
        written += part.size();
    }
    file.Close();
}

struct Timed {
    double ms = 0;
    ULONGLONG peak = 0;
};

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Run(const CStringArray& argv, const char* output, ULONGLONG* peak) {
    PROCESS_INFORMATION pi;
    if (!CreateProcessArgv(argv, 0, nullptr, &pi, output)) {
        std::fprintf(stderr, "cannot start %s\n", argv[0].GetString());
        std::exit(1);
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    if (peak) GetProcessPeakMemory(pi.hProcess, peak);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

// One conversion by VN_UTF16ToUTF8 into a new output file.
Timed Converter(const CString& converter, const CString& input, const CString& output, const CString& log) {
    DeleteFile(output);
    CStringArray argv;
    for (const CString& a : {converter, input, output}) argv.Add(a);
    Timed t;
    auto start = std::chrono::steady_clock::now();
    Run(argv, log, &t.peak);
    t.ms = Since(start);
    return t;
}

// One conversion by iconv into a new output file, then the output synced to
// disk (CFile::Flush, an fdatasync: for a file just written that is the same
// disk work as the converter's fsync).
Timed Iconv(const CString& input, const CString& output) {
    DeleteFile(output);
    CStringArray argv;
    for (const char* a : {"iconv", "-f", "UTF-16", "-t", "UTF-8"}) argv.Add(a);
    argv.Add(input);
    Timed t;
    auto start = std::chrono::steady_clock::now();
    Run(argv, output, nullptr);
    CFile out(output, CFile::modeReadWrite);
    out.Flush();
    out.Close();
    t.ms = Since(start);
    return t;
}

// The converter's output is iconv's with the UTF-8 mark in front.
bool SameOutput(const CString& ours, const CString& theirs) {
    CFile a(ours, CFile::modeRead), b(theirs, CFile::modeRead);
    char mark[3] = {};
    if (a.Read(mark, 3) != 3 || std::string(mark, 3) != "\xEF\xBB\xBF") return false;
    const UINT kBlock = 1 << 20;
    auto x = std::make_unique<char[]>(kBlock), y = std::make_unique<char[]>(kBlock);
    for (;;) {
        UINT n = a.Read(x.get(), kBlock), m = b.Read(y.get(), kBlock);
        if (n != m || !std::equal(x.get(), x.get() + n, y.get())) return false;
        if (n == 0) return true;
    }
}

void PrintRow(const char* name, const Spread& s) {
    std::printf("  %-24s %9.2f ms  (min %9.2f, max %9.2f)\n", name, s.median, s.min, s.max);
}

// Converts input with both sides kRuns times, interleaved, repetitions
// conversions per run; prints the times of one conversion. False when the
// outputs differ.
bool Measure(const char* title, const CString& folder, const CString& input, int repetitions, double goal) {
    CString converter = GetSiblingProgramPath("VN_UTF16ToUTF8");
    CString ours = folder + "ours.out", theirs = folder + "iconv.out", log = folder + "log";
    Converter(converter, input, ours, log);
    Iconv(input, theirs);
    bool same = SameOutput(ours, theirs);
    std::printf("%s: %.2f MB UTF-16 in, %.2f MB UTF-8 out; outputs %s\n", title,
                static_cast<double>(GetFileSizeByName(input)) / (1 << 20),
                static_cast<double>(GetFileSizeByName(ours)) / (1 << 20),
                same ? "byte for byte the same (after the mark)" : "DIFFER");
    if (!same) return false;

    std::vector<double> oursMs, theirsMs;
    ULONGLONG peak = 0;
    for (int run = 0; run < kRuns; ++run) {
        double a = 0, b = 0;
        for (int i = 0; i < repetitions; ++i) {
            Timed t = Converter(converter, input, ours, log);
            a += t.ms;
            peak = std::max(peak, t.peak);
            b += Iconv(input, theirs).ms;
        }
        oursMs.push_back(a / repetitions);
        theirsMs.push_back(b / repetitions);
    }
    Spread o = SpreadOf(oursMs), i = SpreadOf(theirsMs);
    std::printf("  median of %d runs of %d conversion(s) each, per conversion, process start included:\n", kRuns,
                repetitions);
    PrintRow("VN_UTF16ToUTF8:", o);
    PrintRow("iconv + sync (baseline):", i);
    std::printf("  ratio:                   %9.2f (goal: at most %.2f)\n", o.median / i.median, goal);
    std::printf("  converter peak memory:   %9.1f MB\n", static_cast<double>(peak) / (1 << 20));
    return SameOutput(ours, theirs);
}

}  // namespace

int main() {
    fs::path dir = fs::temp_directory_path() / ("tvlo-bench-utf16." + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
    CString folder = CString(dir.string()) + "/";

    WriteOrderFile(folder + "small.txt", 100u * 1000);
    WriteOrderFile(folder + "large.txt", 100u * 1000 * 1000);
    bool ok = Measure("100 KB", folder, folder + "small.txt", kSmallRepetitions, 1.5) &&
              Measure("100 MB", folder, folder + "large.txt", 1, 1.0);
    fs::remove_all(dir);
    if (!ok) std::fprintf(stderr, "MISMATCH: the outputs differ\n");
    return ok ? 0 : 1;
}
