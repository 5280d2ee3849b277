// The three sides of the database benchmark, each on its own SQLite site file
// made with the site schema: the layer, SQLite's C API, raw ODBC through the
// SQLite3 driver.
#pragma once

#include "BenchRows.h"

// Makes an empty site file with the TOrder table and its indexes, and a data
// source of the Access driver naming it.
void MakeBenchSite(const std::string& file, const char* dsn);

// Each writes the rows in one transaction, then reads them back forward-only.
BenchTimes RunLayer(const char* dsn, int rows);
BenchTimes RunSqlite(const std::string& file, int rows);
BenchTimes RunOdbc(const std::string& file, int rows);

// Only a forward-only read through the layer, or through the SQLite3 driver.
BenchChecksum ReadLayer(const char* dsn);
BenchChecksum ReadOdbc(const std::string& file);
