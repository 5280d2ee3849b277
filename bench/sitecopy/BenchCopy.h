// The sides of the site copy benchmark: the source site made with SQLite's C
// API, the raw copies it is measured against, and the checksums that show
// both sides wrote the same rows.
#pragma once

#include <string>
#include <vector>

// The number of rows and a sum of the rows' hashes (independent of their order).
struct CopyChecksum {
    long long rows = 0;
    unsigned long long sum = 0;
    bool operator==(const CopyChecksum& o) const { return rows == o.rows && sum == o.sum; }
};

// The thirteen copied tables.
const std::vector<std::string>& CopiedTables();

// Fills a site file that has the empty schema: orders, two lines each, a
// customer and a custom value row each (no empty texts: the copy stores them
// as NULL, INSERT ... SELECT would keep them).
void FillSourceSite(const std::string& file, int orders);

// INSERT ... SELECT over the attached source, one transaction a table.
double CopyAttached(const std::string& destination, const std::string& source);
CopyChecksum SqliteChecksum(const std::string& file);

// Reads the source with SQLite's C API and writes through prepared ODBC
// INSERTs into the MariaDB database, one transaction a table.
double CopyToOdbc(const std::string& connect, const std::string& source);
CopyChecksum OdbcChecksum(const std::string& connect);

[[noreturn]] void BenchFail(const std::string& what);
