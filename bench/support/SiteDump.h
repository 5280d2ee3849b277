// The first rows of a site file's tables printed column by column, for a
// benchmark's --dump run that shows what the engine wrote.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <initializer_list>
#include <string>

inline void DumpSiteTables(const std::string& site, std::initializer_list<const char*> tables) {
    sqlite3* db = nullptr;
    sqlite3_open(site.c_str(), &db);
    for (const char* table : tables) {
        sqlite3_stmt* s = nullptr;
        const std::string sql = std::string("SELECT * FROM ") + table + " LIMIT 4";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::printf("%s:", table);
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                const unsigned char* v = sqlite3_column_text(s, i);
                std::printf(" %s=%s", sqlite3_column_name(s, i), v ? reinterpret_cast<const char*>(v) : "NULL");
            }
            std::printf("\n");
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
}
