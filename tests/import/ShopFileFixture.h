// Shop export files written for the converter tests: a header of the file's
// own column order, rows by column name, UTF-8 or Windows-1252.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../database/HelperSite.h"
#include "database/BoundQuery.h"
#include "platform/Utf8.h"

namespace shopfile {

using Row = std::map<std::string, std::string>;

inline const char kName[] = "Zo\xC3\xAB M\xC3\xBCller";
inline const char kStreet[] =
    "Stra\xC3\x9F"
    "e 1; O'Brien \\ [x]";

inline std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

inline std::string ToWindows1252(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) cp = c;
        else if ((c & 0xE0) == 0xC0) cp = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F), n = 2;
        else cp = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F), n = 3;
        out += static_cast<char>(cp < 0x80 ? cp : static_cast<uint32_t>(Utf8CodePointToWindows1252(cp)));
        i += n;
    }
    return out;
}

// The file's text: header, a blank line, then one line per row; quote: every value quoted.
inline std::string FileText(const std::vector<std::string>& columns, const std::vector<Row>& rows, char delimiter,
                            bool quote, bool windows1252) {
    std::string text;
    for (const std::string& c : columns) text += (text.empty() ? "" : std::string(1, delimiter)) + c;
    text += "\r\n\r\n";
    for (const Row& r : rows) {
        std::string line;
        bool first = true;
        for (const std::string& c : columns) {
            auto found = r.find(c);
            const std::string value = found == r.end() ? "" : found->second;
            line += (first ? "" : std::string(1, delimiter)) + (quote ? Quoted(value) : value);
            first = false;
        }
        text += line + "\r\n";
    }
    return windows1252 ? ToWindows1252(text) : text;
}

// A site of each engine with the log written to its file.
class ShopFileSiteTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped() || HasFatalFailure()) return;
        logToFile = std::make_unique<CLogToFileScope>(theLog);
    }
    void TearDown() override {
        logToFile.reset();
        HelperSiteTest::TearDown();
    }
    long Count(const char* table) { return atol(Value(CString("SELECT count(*) FROM ") + table)); }
    CDBParams BySales(const char* salesNum) {
        return {BoundLong(atol(Value("SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", {BoundText(salesNum)})))};
    }
    std::unique_ptr<CLogToFileScope> logToFile;
};

}  // namespace shopfile
