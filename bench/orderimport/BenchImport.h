// The two sides of the order import benchmark: the rows of a fixture written
// with SQLite's C API, and the digest of the rows a site holds.
#pragma once

#include <string>

#include "NativeOrderFixtures.h"

struct sqlite3;
struct sqlite3_stmt;

// Fills the columns an order from a shop carries besides the fixture's own.
void FillShopColumns(CNativeOrderFixture& fixture);
[[noreturn]] void BenchFail(const std::string& what);
// Runs a statement; a failure ends the benchmark.
void BenchExec(sqlite3* db, const char* sql);
// A prepared statement; a failure ends the benchmark.
sqlite3_stmt* BenchPrepare(sqlite3* db, const char* sql);
// The former baseline: the fixture's orders, lines, customers and custom
// values with only a few of their columns, prepared statements in one
// transaction; the seconds taken.
double InsertFormerRaw(const std::string& siteFile, const CNativeOrderFixture& fixture);
// Writes every row and column the import writes for the fixture, worked out
// from the parsed file, with prepared statements in one transaction; the seconds taken.
// A final statement, when given, runs in the same transaction.
double InsertRaw(const std::string& siteFile, const CNativeOrderFixture& fixture, const char* finalSql = nullptr);
// The former check: rows and a checksum of the columns the former baseline writes.
struct RowDigest {
    long long rows = 0;
    unsigned long long sum = 1469598103934665603ULL;
    bool operator==(const RowDigest& o) const { return rows == o.rows && sum == o.sum; }
};
RowDigest FormerDigestOf(const std::string& siteFile);
