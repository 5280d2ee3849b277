// Reads a 200,000-row comma-separated order file field by field with
// CDelimitedFile and, in the same run, with python3's csv module (the
// baseline); prints both times (best of 3) and the ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/TextFiles.h"
#include "platform/File.h"
#include "platform/Process.h"

namespace {
const int kRows = 200000;

void WriteOrderFile(const CString& path) {
    std::string data = "order-id,order-date,buyer-name,ship-address,sku,product-name,quantity,item-price,notes\r\n";
    data.reserve(static_cast<size_t>(kRows) * 260);
    char line[1024];
    for (int i = 0; i < kRows; ++i) {
        std::snprintf(line, sizeof line,
                      "%d-%07d-%07d,2024-%02d-%02dT%02d:%02d:00,Customer %d Smith,\"%d High Street, Flat %d, Town %d, "
                      "County, AB%d %dCD\",SKU-%05d,\"Widget \"\"deluxe\"\" size %d, colour %d\",%d,%d.%02d,"
                      "Please leave the parcel with the neighbour at number %d if nobody is at home today\r\n",
                      200 + i % 700, i * 7 % 10000000, i * 13 % 10000000, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i,
                      i % 500, i % 90, i % 1000, i % 99, i % 9, i % 50000, i % 17, i % 8, 1 + i % 5, i % 300, i % 100,
                      i % 200);
        data += line;
    }
    WriteFileAtomically(path, data.data(), data.size());
}

double ReadWithDelimitedFile(const CString& path, long long& fields, long long& bytes) {
    auto start = std::chrono::steady_clock::now();
    CDelimitedFile file('"', false, ',', true);
    if (!file.Open(path)) return -1;
    fields = bytes = 0;
    bool endOfLine = false, endOfFile = false;
    while (!endOfFile) {
        CString field = file.GetNextField(endOfLine, endOfFile);
        ++fields;
        bytes += field.GetLength();
    }
    file.Close();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double ReadWithPython(const CString& path, const CString& outFile, CString& counts) {
    static const char* script =
        "import csv, sys, time\n"
        "t = time.perf_counter()\n"
        "fields = chars = 0\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    for row in csv.reader(f):\n"
        "        for field in row:\n"
        "            fields += 1\n"
        "            chars += len(field)\n"
        "print((time.perf_counter() - t) * 1000, fields, chars)\n";
    CStringArray argv;
    argv.Add("python3");
    argv.Add("-c");
    argv.Add(script);
    argv.Add(path);
    PROCESS_INFORMATION pi;
    if (!CreateProcessArgv(argv, 0, nullptr, &pi, outFile)) return -1;
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    CStdioFile f;
    CString line;
    if (!f.Open(outFile, CFile::modeRead) || !f.ReadString(line)) return -1;
    double ms = std::atof(line);
    counts = line.Mid(line.Find(' ') + 1);
    return ms;
}
}  // namespace

int main() {
    CString folder = GetTempFolder() + "tvlo_bench_delimited/";
    CreateDirectory(folder);
    CString path = folder + "orders.csv";
    WriteOrderFile(path);

    double ours = 1e99, baseline = 1e99;
    long long fields = 0, bytes = 0;
    CString pythonCounts;
    for (int run = 0; run < 3; ++run) {
        double t = ReadWithDelimitedFile(path, fields, bytes);
        double p = ReadWithPython(path, folder + "python.txt", pythonCounts);
        if (t < 0 || p < 0) {
            std::fprintf(stderr, "a reader failed to run\n");
            return 1;
        }
        ours = std::min(ours, t);
        baseline = std::min(baseline, p);
    }
    std::printf("input: %d rows, %.1f MB (best of 3 runs each)\n", kRows + 1,
                static_cast<double>(GetFileSizeByName(path)) / (1 << 20));
    std::printf("CDelimitedFile:          %8.1f ms (%lld fields)\n", ours, fields);
    std::printf("python3 csv (baseline):  %8.1f ms (fields, characters: %s)\n", baseline, pythonCounts.GetString());
    std::printf("ratio:                   %8.2f times faster (goal: at least 3)\n", baseline / ours);
    DeleteFile(path);
    DeleteFile(folder + "python.txt");
    RemoveDirectory(folder);
    return 0;
}
