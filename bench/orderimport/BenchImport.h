// The two sides of the order import benchmark: the rows of a fixture written
// with SQLite's C API, and the digest of the rows a site holds.
#pragma once

#include <string>

#include "NativeOrderFixtures.h"

[[noreturn]] void BenchFail(const std::string& what);
// Writes the fixture's orders, lines, customers and custom values with
// prepared statements in one transaction; the seconds taken.
double InsertRaw(const std::string& siteFile, const CNativeOrderFixture& fixture);
// Rows and a checksum of what both sides write (sales numbers, notes, customers, lines, custom values).
struct RowDigest {
    long long rows = 0;
    unsigned long long sum = 1469598103934665603ULL;
    bool operator==(const RowDigest& o) const { return rows == o.rows && sum == o.sum; }
};
RowDigest DigestOf(const std::string& siteFile);
