// Converts a 100 MB UTF-16 order file with VN_UTF16ToUTF8 and, as the
// baseline, with iconv in the same run; prints both times, the ratio and the
// converter's peak memory for a small and the large input.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// A UTF-16 LE order file with its mark of about the given size.
void WriteOrderFile(const CString& path, size_t bytes) {
    std::u16string row = u"100123,Jane Smith,12 High Street,London,W1A 1AA,\u00A312.50,Widget \u2013 blue,2\r\n";
    std::string unit;
    for (char16_t u : row) {
        unit += static_cast<char>(u & 0xFF);
        unit += static_cast<char>(u >> 8);
    }
    std::string block;
    while (block.size() < (1u << 20)) block += unit;
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write("\xFF\xFE", 2);
    for (size_t written = 0; written < bytes; written += block.size())
        file.Write(block.data(), static_cast<UINT>(block.size()));
    file.Close();
}

struct RunResult {
    double ms = 0;
    ULONGLONG peak = 0;
};

RunResult Time(const CStringArray& argv, const char* output) {
    auto start = std::chrono::steady_clock::now();
    PROCESS_INFORMATION pi;
    if (!CreateProcessArgv(argv, 0, nullptr, &pi, output)) {
        std::fprintf(stderr, "cannot start %s\n", argv[0].GetString());
        std::exit(1);
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    RunResult r;
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    GetProcessPeakMemory(pi.hProcess, &r.peak);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return r;
}

CStringArray Args(std::initializer_list<CString> list) {
    CStringArray a;
    for (const CString& s : list) a.Add(s);
    return a;
}

}  // namespace

int main() {
    fs::path dir = fs::temp_directory_path() / ("tvlo-bench-utf16." + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
    CString folder = CString(dir.string()) + "/";
    CString converter = GetSiblingProgramPath("VN_UTF16ToUTF8");

    WriteOrderFile(folder + "small.txt", 10u << 20);
    WriteOrderFile(folder + "large.txt", 100u << 20);

    RunResult small = Time(Args({converter, folder + "small.txt", folder + "small.out"}), (folder + "log").GetString());
    RunResult best, baseline;
    best.ms = baseline.ms = 1e99;
    for (int round = 0; round < 3; ++round) {
        RunResult c = Time(Args({converter, folder + "large.txt", folder + "large.out"}), (folder + "log").GetString());
        RunResult i = Time(Args({"iconv", "-f", "UTF-16", "-t", "UTF-8", folder + "large.txt"}),
                           (folder + "iconv.out").GetString());
        if (c.ms < best.ms) best = c;
        baseline.ms = std::min(baseline.ms, i.ms);
    }
    LONGLONG ours = GetFileSizeByName(folder + "large.out"), theirs = GetFileSizeByName(folder + "iconv.out");

    std::printf("input: %.0f MB UTF-16 (best of 3 runs each)\n",
                static_cast<double>(GetFileSizeByName(folder + "large.txt")) / (1 << 20));
    std::printf("VN_UTF16ToUTF8:       %8.1f ms\n", best.ms);
    std::printf("iconv (baseline):     %8.1f ms\n", baseline.ms);
    std::printf("ratio:                %8.2f (goal: at most 1.50)\n", best.ms / baseline.ms);
    std::printf("peak memory, 10 MB:   %8.1f MB\n", static_cast<double>(small.peak) / (1 << 20));
    std::printf("peak memory, 100 MB:  %8.1f MB\n", static_cast<double>(best.peak) / (1 << 20));
    std::printf("output sizes:         %lld (mark + text) / %lld (iconv)%s\n", static_cast<long long>(ours),
                static_cast<long long>(theirs), ours == theirs + 3 ? "" : "  MISMATCH");
    fs::remove_all(dir);
    return ours == theirs + 3 ? 0 : 1;
}
