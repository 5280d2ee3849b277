// The sample Access (Jet 4) files of the tests, fetched by scripts/test.sh into
// $TVLO_JET_SAMPLES, and their rows as mdb-export gives them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ToolRunner.h"
#include "platform/File.h"
#include "platform/odbc/Recordset.h"

// The sample file's path (node-adodb.mdb, fruit.mdb): in $TVLO_JET_SAMPLES, else
// in the set-up's cache folder. A missing file fails the test: the set-up
// fetches them, so none is skipped for want of them.
inline CString JetSample(const char* name) {
    const char* env = std::getenv("TVLO_JET_SAMPLES");
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    CString dir = env && *env       ? CString(env)
                  : cache && *cache ? CString(cache) + "/tarvello/jet-samples"
                                    : CString(home ? home : "") + "/.cache/tarvello/jet-samples";
    CString path = dir + "/" + name;
    if (!PathFileExists(path))
        ADD_FAILURE() << "The sample Access file " << path.GetString()
                      << " is missing: bash scripts/test.sh fetches it (or set TVLO_JET_SAMPLES)";
    return path;
}

// A copy of the sample in folder, so that a test can check it is never changed.
inline CString CopyJetSample(const char* name, const TempFolder& folder, const char* as = nullptr) {
    CString to = folder.File(as ? as : name);
    WriteWholeFile(to, ReadWholeFile(JetSample(name)));
    return to;
}

// The rows of a table as mdb-export writes them (dates as "YYYY-MM-DD
// HH:MM:SS", Yes/No as 1 and 0), without the header row.
inline std::vector<std::vector<std::string>> MdbExportRows(const char* file, const char* table,
                                                           const TempFolder& folder) {
    CString out = folder.File("mdb-export.csv");
    int rc =
        RunTool(Args({"mdb-export", "-H", "-D", "%Y-%m-%d %H:%M:%S", "-T", "%Y-%m-%d %H:%M:%S", file, table}), out);
    EXPECT_EQ(rc, 0) << "mdb-export " << file << " " << table;
    const std::string text = ReadWholeFile(out);
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool inQuotes = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') cell += c, ++i;
            else if (c == '"') inQuotes = false;
            else cell += c;
        } else if (c == '"') {
            inQuotes = true;
        } else if (c == ',' || c == '\n') {
            rows.back().push_back(cell);
            cell.clear();
            if (c == '\n') rows.emplace_back();
        } else if (c != '\r') {
            cell += c;
        }
    }
    if (!rows.back().empty() || !cell.empty()) rows.back().push_back(cell);
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// Every row of an open recordset, each value as GetFieldValue gives its text.
inline std::vector<std::vector<std::string>> RecordsetRows(CRecordset& rs) {
    std::vector<std::vector<std::string>> rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        rows.emplace_back();
        for (short c = 0; c < rs.GetODBCFieldCount(); ++c) {
            CString v;
            rs.GetFieldValue(c, v);
            rows.back().push_back(v.GetString());
        }
    }
    return rows;
}
