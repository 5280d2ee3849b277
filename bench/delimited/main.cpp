// Reads a 200,000-row comma-separated order file (non-ASCII text, quoted
// fields with delimiters, doubled quotes and line breaks) field by field with
// CDelimitedFile and, in the same run, with a minimal C++ reader (the floor)
// and python3's csv module. A check run first shows that all three give the
// same fields (count and CRC-32); then each is timed in interleaved runs and
// the median, min and max are printed with the ratios of the medians.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FieldDigest.h"
#include "MinimalReader.h"
#include "bench/support/RunSpread.h"
#include "core/TextFiles.h"
#include "platform/File.h"
#include "platform/Process.h"

namespace {
const int kRows = 200000;
const int kRuns = 7;

void WriteOrderFile(const CString& path) {
    std::string data = "order-id,order-date,buyer-name,ship-address,sku,product-name,quantity,item-price,notes\r\n";
    data.reserve(static_cast<size_t>(kRows) * 280);
    char line[1024];
    for (int i = 0; i < kRows; ++i) {
        // Every fourth address runs over two lines; every tenth note has a character outside the BMP.
        std::snprintf(line, sizeof line,
                      "%d-%07d-%07d,2024-%02d-%02dT%02d:%02d:00,Customer %d Ren\xC3\xA9\x65 M\xC3\xBCller,"
                      "\"%d High Street, Flat %d%sTown %d \xE2\x80\x93 County, AB%d %dCD\",SKU-%05d,"
                      "\"Widget \"\"deluxe\"\" size %d, colour %d, \xC2\xA3%d\",%d,%d.%02d,"
                      "\"Please leave the parcel with the neighbour at number %d, if nobody is at home%s\"\r\n",
                      200 + i % 700, i * 7 % 10000000, i * 13 % 10000000, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i,
                      i % 500, i % 90, i % 4 == 0 ? "\r\n" : ", ", i % 1000, i % 99, i % 9, i % 50000, i % 17, i % 8,
                      i % 40, 1 + i % 5, i % 300, i % 100, i % 200, i % 10 == 0 ? " \xF0\x9F\x93\xA6" : "");
        data += line;
    }
    WriteFileAtomically(path, data.data(), data.size());
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// What one run of a reader gives: its time, its counts and (in a check run) the CRC-32.
struct Result {
    double ms = -1;
    long long fields = 0;
    long long records = 0;
    long long size = 0;  // bytes, or characters for python3
    uint32_t crc = 0;

    bool SameCounts(const Result& other) const {
        return fields == other.fields && records == other.records && size == other.size;
    }
};

Result FromDigest(double ms, const FieldDigest& digest) {
    return {ms, digest.fields, digest.records, digest.bytes, digest.Crc()};
}

Result ReadWithDelimitedFile(const CString& path, bool check) {
    FieldDigest digest;
    if (check) digest.WithCrc();
    auto start = std::chrono::steady_clock::now();
    CDelimitedFile file('"', false, ',', true);
    if (!file.Open(path)) return {};
    CString field;
    bool endOfLine = false, endOfFile = false;
    while (!endOfFile) {
        file.GetNextField(field, endOfLine, endOfFile);
        digest.AddField(field.GetString(), static_cast<size_t>(field.GetLength()));
        if (endOfLine) digest.EndRecord();
    }
    file.Close();
    return FromDigest(Since(start), digest);
}

Result ReadWithMinimalReader(const CString& path, bool check) {
    FieldDigest digest;
    if (check) digest.WithCrc();
    auto start = std::chrono::steady_clock::now();
    MinimalReader reader('"', ',');
    if (!reader.Open(path)) return {};
    std::string field;
    bool endOfRecord = false, header = true;
    while (reader.Next(field, endOfRecord)) {
        if (header) {
            header = !endOfRecord;
            continue;
        }
        digest.AddField(field.data(), field.size());
        if (endOfRecord) digest.EndRecord();
    }
    return FromDigest(Since(start), digest);
}

// python3 prints its time in ms, the field, record and character counts and,
// when asked to check, the CRC-32 of the fields taken as FieldDigest takes them.
Result ReadWithPython(const CString& path, const CString& outFile, bool check) {
    static const char* script =
        "import csv, sys, time, zlib\n"
        "check = sys.argv[2] == 'check'\n"
        "t = time.perf_counter()\n"
        "fields = records = chars = crc = 0\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    rows = csv.reader(f)\n"
        "    next(rows)\n"
        "    for row in rows:\n"
        "        records += 1\n"
        "        for field in row:\n"
        "            fields += 1\n"
        "            chars += len(field)\n"
        "        if check:\n"
        "            text = ''.join(v.replace('\"', '').replace('\\r', '').replace('\\n', '') + '\\x1f' for v in row)\n"
        "            crc = zlib.crc32((text + '\\x1e').encode(), crc)\n"
        "print((time.perf_counter() - t) * 1000, fields, records, chars, crc)\n";
    CStringArray argv;
    argv.Add("python3");
    argv.Add("-c");
    argv.Add(script);
    argv.Add(path);
    argv.Add(check ? "check" : "time");
    PROCESS_INFORMATION pi;
    if (!CreateProcessArgv(argv, 0, nullptr, &pi, outFile)) return {};
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    Result r;
    std::FILE* f = std::fopen(outFile, "r");
    if (!f) return {};
    unsigned long crc = 0;
    if (std::fscanf(f, "%lf %lld %lld %lld %lu", &r.ms, &r.fields, &r.records, &r.size, &crc) != 5) r.ms = -1;
    std::fclose(f);
    r.crc = static_cast<uint32_t>(crc);
    return r;
}

void PrintRow(const char* name, const Spread& s) {
    std::printf("%-26s %8.1f ms  (min %8.1f, max %8.1f)\n", name, s.median, s.min, s.max);
}
}  // namespace

int main() {
    CString folder = GetTempFolder() + "tvlo_bench_delimited/";
    CreateDirectory(folder);
    CString path = folder + "orders.csv", pythonOut = folder + "python.txt";
    WriteOrderFile(path);
    auto cleanUp = [&] {
        DeleteFile(path);
        DeleteFile(pythonOut);
        RemoveDirectory(folder);
    };

    // The check run: the same fields from every reader before any time counts.
    Result ours = ReadWithDelimitedFile(path, true);
    Result floor = ReadWithMinimalReader(path, true);
    Result python = ReadWithPython(path, pythonOut, true);
    std::printf("input: %d rows, %.1f MB\n", kRows + 1, static_cast<double>(GetFileSizeByName(path)) / (1 << 20));
    std::printf("check: %lld records, %lld fields; CRC-32 %08X (CDelimitedFile) %08X (minimal) %08X (python3)\n",
                ours.records, ours.fields, ours.crc, floor.crc, python.crc);
    if (ours.ms < 0 || floor.ms < 0 || python.ms < 0) {
        std::fprintf(stderr, "a reader failed to run\n");
        cleanUp();
        return 1;
    }
    if (ours.records != kRows || ours.fields != floor.fields || ours.fields != python.fields ||
        ours.records != floor.records || ours.records != python.records || ours.crc != floor.crc ||
        ours.crc != python.crc) {
        std::fprintf(stderr, "MISMATCH: the readers disagree on the fields\n");
        cleanUp();
        return 1;
    }

    std::vector<double> oursMs, floorMs, pythonMs;
    for (int run = 0; run < kRuns; ++run) {
        Result o = ReadWithDelimitedFile(path, false);
        Result m = ReadWithMinimalReader(path, false);
        Result p = ReadWithPython(path, pythonOut, false);
        if (!o.SameCounts(ours) || !m.SameCounts(floor) || !p.SameCounts(python) || p.ms < 0) {
            std::fprintf(stderr, "MISMATCH: run %d counted other fields than the check run\n", run + 1);
            cleanUp();
            return 1;
        }
        oursMs.push_back(o.ms);
        floorMs.push_back(m.ms);
        pythonMs.push_back(p.ms);
    }
    Spread o = SpreadOf(oursMs), m = SpreadOf(floorMs), p = SpreadOf(pythonMs);
    std::printf("median of %d runs each, interleaved:\n", kRuns);
    PrintRow("CDelimitedFile:", o);
    PrintRow("minimal C++ reader:", m);
    PrintRow("python3 csv:", p);
    std::printf("CDelimitedFile / minimal:  %6.2f (goal: at most 2)\n", o.median / m.median);
    std::printf("python3 csv / CDelimitedFile: %6.2f times faster (goal: at least 4)\n", p.median / o.median);
    cleanUp();
    return 0;
}
