// Reading customer files and storing their rows.
#include "import/CustomerFileReader.h"

#include <string>

#include "core/FileHelpers.h"
#include "core/Log.h"
#include "import/OrderConverter.h"
#include "platform/File.h"

namespace {
// The values of one line from pos; pos ends after the line's break.
std::vector<CString> ParseLine(const std::string& text, size_t& pos) {
    std::vector<CString> values;
    std::string value;
    // any tells a blank line from one with an empty value: a line of two quotes gives one empty
    // value, while a bare line break gives no values, which ReadCustomerFile counts as blank.
    bool quoted = false, any = false;
    while (pos < text.size()) {
        const char c = text[pos];
        if (quoted) {
            // The pair is looked for before the single quote below, or its first quote would close
            // the value. So "a ""b""" reads as a "b".
            if (c == '"' && pos + 1 < text.size() && text[pos + 1] == '"') {
                value += '"';
                pos += 2;
                continue;
            }
            if (c == '"') quoted = false;
            else value += c;
            ++pos;
            continue;
        }
        ++pos;
        if (c == '"') {
            quoted = any = true;
        } else if (c == ',') {
            values.push_back(CString(value));
            value.clear();
            any = true;
        } else if (c == '\r' || c == '\n') {
            // Both characters of a CR LF pair are taken here; an LF left over would read as a
            // blank line.
            if (c == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
            break;
        } else {
            value += c;
            any = true;
        }
    }
    if (any) values.push_back(CString(value));
    return values;
}
}  // namespace

bool ReadCustomerFile(const char* path, std::vector<CustomerFileRow>& rows, CString& error, CustomerFileInfo* info) {
    rows.clear();
    CustomerFileInfo found;
    CFileStatus status;
    if (!CFile::GetStatus(path, status)) {
        error.Format("Unable to open %s", path);
        return false;
    }
    // The position of a name here is its index in CustomerFileRow::values, and
    // StoreCustomerFileRows picks values by these numbers, such as v[1] for the ID. IncMailing has
    // to stay last, because hasMailing is taken from the last column.
    static const char* const kNames[kCustomerFileColumns] = {
        "Name",   "ID",       "Company", "Address1",  "Address2",  "Address3", "Address4",
        "County", "PostCode", "Country", "VATNumber", "Fax",       "Tel",      "Email",
        "Type",   "Code",     "Notes",   "Wholesale", "IncMailing"};
    std::string text = ReadFileText(path).str();
    // Left in place, the mark would become part of the first value, and a header beginning with ID
    // would not be recognised by that name.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    size_t pos = 0;
    bool first = true;
    // With a header: the file's column of each layout column, or -1.
    std::vector<int> columnOf;
    while (pos < text.size()) {
        std::vector<CString> values = ParseLine(text, pos);
        if (values.empty()) {
            // Blank lines ahead of the header leave first set, so the header may follow them.
            ++found.blankLines;
            continue;
        }
        if (first) {
            first = false;
            bool header = false;
            for (CString v : values) {
                v.TrimLeft();
                header = header || v.CompareNoCase("ID") == 0;
            }
            if (header) {
                columnOf.assign(kCustomerFileColumns, -1);
                for (size_t c = 0; c < values.size(); ++c) {
                    CString name = values[c];
                    name.TrimLeft();
                    bool known = false;
                    for (int n = 0; n < kCustomerFileColumns; ++n)
                        if (name.CompareNoCase(kNames[n]) == 0) {
                            // With a name given twice the first column counts: in ID,Name,ID the
                            // ID is taken from column 0.
                            if (columnOf[n] < 0) columnOf[n] = static_cast<int>(c);
                            known = true;
                        }
                    if (!known) found.notRead += (found.notRead.IsEmpty() ? "" : ",") + name;
                }
                continue;
            }
        }
        CustomerFileRow row;
        if (!columnOf.empty()) {
            for (int n = 0; n < kCustomerFileColumns; ++n) {
                const int c = columnOf[n];
                // A line shorter than the header leaves its missing values empty.
                if (c >= 0 && c < static_cast<int>(values.size())) row.values[n] = values[c];
            }
            row.hasMailing = columnOf[kCustomerFileColumns - 1] >= 0;
        } else {
            if (values.size() != kCustomerFileColumns && values.size() != kCustomerFileColumns - 1) {
                error.Format("A line of %s has %d values, not %d", path, static_cast<int>(values.size()),
                             static_cast<int>(kCustomerFileColumns));
                // One such line refuses the whole file: the rows read so far are dropped and info
                // is not filled in.
                rows.clear();
                return false;
            }
            row.hasMailing = values.size() == kCustomerFileColumns;
            for (size_t i = 0; i < values.size(); ++i) row.values[i] = values[i];
        }
        rows.push_back(row);
    }
    if (info) *info = found;
    return true;
}

long StoreCustomerFileRows(COrderConverter& converter, const std::vector<CustomerFileRow>& rows, bool suppliers,
                           std::vector<long>* seqs) {
    long stored = 0;
    for (const CustomerFileRow& row : rows) {
        const CString* v = row.values;
        const long type = suppliers ? 2 : atol(v[14]) == 1 ? 1 : 0;
        // The values go in the writer's order, not the file's, so the indexes jump. An empty
        // Wholesale gives false. An empty IncMailing also gives false, while a row without that
        // column gives true.
        const long seq = converter.AddOrUpdateCustomer(type, v[3], v[4], v[5], v[6], v[1], v[2], v[9], v[7], v[13],
                                                       v[11], v[0], v[12], v[8], v[10], v[15], v[16], atol(v[17]) != 0,
                                                       !row.hasMailing || atol(v[18]) != 0);
        if (seq < 0) {
            theLog.AppendLogLine("The line of ID [" + v[1] + "] could not be stored", false, true);
            continue;
        }
        if (seqs) seqs->push_back(seq);
        ++stored;
    }
    return stored;
}
