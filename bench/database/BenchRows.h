// The TOrder rows every side of the database benchmark writes and the
// checksum every side computes over what it reads back.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

// The ten columns each side writes and reads.
#define BENCH_COLUMNS \
    "nOrderSeq,sSalesSource,sSalesNum,sOrderID,sOrderDate,dGrandTotal,dTotalPaid,nState,nShippedStatus,mNotes"

struct BenchRow {
    long long seq = 0, state = 0, shipped = 0;
    std::string source, num, id, date, notes;
    double total = 0, paid = 0;
};

inline void MakeBenchRow(int i, BenchRow& r) {
    char buf[64];
    r.seq = i;
    r.source = i % 2 ? "Shopify" : "eBay";
    std::snprintf(buf, sizeof buf, "S-%d", i);
    r.num = buf;
    std::snprintf(buf, sizeof buf, "#%08d", i);
    r.id = buf;
    std::snprintf(buf, sizeof buf, "2024-05-%02d 10:%02d", 1 + i % 28, i % 60);
    r.date = buf;
    r.total = i * 0.5;
    r.paid = i * 0.25;
    r.state = i % 5;
    r.shipped = i % 3;
    r.notes = i % 4 ? "deliver to the back door" : "";
}

// Row count and an order-independent sum of the rows' hashes.
struct BenchChecksum {
    long long rows = 0;
    std::uint64_t sum = 0;
    void Add(long long seq, const std::string& source, const std::string& num, const std::string& id,
             const std::string& date, double total, double paid, long long state, long long shipped,
             const std::string& notes) {
        std::uint64_t h = 1469598103934665603ULL;
        auto mix = [&h](const std::string& s) {
            for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
            h = (h ^ 0xFF) * 1099511628211ULL;
        };
        auto number = [&h](long long n) { h = (h ^ static_cast<std::uint64_t>(n)) * 1099511628211ULL; };
        number(seq);
        mix(source);
        mix(num);
        mix(id);
        mix(date);
        number(std::llround(total * 100));
        number(std::llround(paid * 100));
        number(state);
        number(shipped);
        mix(notes);
        ++rows;
        sum += h;
    }
    bool operator==(const BenchChecksum& o) const { return rows == o.rows && sum == o.sum; }
};

// Seconds of one write and one forward-only read, with the checksum of the read.
struct BenchTimes {
    double write = 0, read = 0;
    BenchChecksum checksum;
};
