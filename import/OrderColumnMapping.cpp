// COrderConverter: the header check that rewrites an order file with the
// expected columns in their order, and the guess of a file's import type.
#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/TextFiles.h"
#include "import/OrderConverter.h"
#include "platform/File.h"

namespace {
// Chunks of a long "not found" list logged on lines of their own.
constexpr int kListLineChars = 200;

// Rewrites a delimited file so that its columns stand in the expected order, and guesses a file's
// type from its column count. The expected list is split and each name is looked up in the source
// once; then the records are read one by one, and those without a main value are logged and
// dropped. The output grows in memory and is written only after the whole source was read, so a
// read that fails leaves no partial work file. Splitting keeps empty items: "a,,b" gives three, an
// empty text gives one.
CStringArray SplitList(const CString& list, char delimiter) {
    CStringArray items;
    int start = 0;
    for (int i = 0; i <= list.GetLength(); ++i) {
        if (i == list.GetLength() || list[i] == delimiter) {
            items.Add(list.Mid(start, i - start));
            start = i + 1;
        }
    }
    return items;
}

// For lines that must appear even when m_bVerbose is off, such as dropped records.
void LogAlways(const CString& text) { theLog.AppendLogLine(text, false, true); }
}  // namespace

CString COrderConverter::ReportColumnMapping(const CString& fileName, const CString& expectedFields,
                                             const CString& mainField, char quote, bool keepQuotes, char delimiter,
                                             bool quoteAtStart, bool upperCase, bool carryMainField) {
    try {
        g_nErrorCode = -13050;
        CDelimitedFile source(quote, keepQuotes, delimiter, quoteAtStart);
        if (!source.Open(fileName, (m_nSourceCode == 2 || m_nSourceCode == 3) ? 2 : 0, upperCase)) return CString();
        const CString delim(delimiter);
        // The header keeps the caller's spelling; the upper-case copy below serves only for
        // comparing names.
        CString out = expectedFields + "\r\n";
        CString expected = expectedFields;
        if (upperCase) expected.MakeUpper();
        // The closing delimiter lets the last column match the probe below, which ends in one too.
        expected += delim;
        // The delimiter added above is cut off again, since "A,B," would split into a third, empty
        // column.
        const CStringArray fields =
            SplitList(upperCase ? expected.Left(expected.GetLength() - 1) : expectedFields, delimiter);
        CString notRead;
        for (int i = 0; i < source.m_arrColumnNames.GetSize(); ++i) {
            CString name = source.m_arrColumnNames[i];
            // With the delimiter at its end, "Total" does not match inside "TotalTax,".
            CString probe = name + delim;
            probe.TrimLeft();
            if (expected.Find(probe) >= 0) continue;
            if (CString("Postage and Packaging,Postage and Packing" + delim).Find(probe) >= 0) continue;
            notRead += (notRead.IsEmpty() ? "" : ",") + name;
        }
        if (m_bVerbose && !notRead.IsEmpty())
            theLog.AppendLogLine("The following fields appear in the file but are not read in: [" + notRead + "]",
                                 false, false);
        std::vector<CDelimitedFile::ColumnLookup> lookups;
        std::vector<char> carries;  // the column that takes the carried main value
        for (int i = 0; i < fields.GetSize(); ++i) {
            lookups.push_back(source.PrepareLookup(fields[i]));
            // Case is ignored because the expected names may have been made upper case while
            // mainField was not.
            carries.push_back(carryMainField && fields[i].CompareNoCase(mainField) == 0);
        }
        const CDelimitedFile::ColumnLookup mainLookup = source.PrepareLookup(mainField);
        CString carried;
        bool first = true;
        for (;;) {
            bool endOfFile = false;
            source.ReadRecord(endOfFile);
            // The last record can arrive together with the end of the file, so the loop stops here
            // only when there are no values; otherwise the record is handled first and the test at
            // the bottom ends the loop.
            if (source.m_arrValues.GetSize() == 0 && endOfFile) break;
            bool found = false;
            CString main = source.GetValue(mainLookup, found);
            // Follow-on rows of an order may leave the main column blank: with carrying on, rows
            // "100,A" and ",B" come out as "100,A" and "100,B".
            if (main.IsEmpty() && carryMainField) main = carried;
            if (!main.IsEmpty()) {
                carried = main;
                CString missing;
                for (int i = 0; i < fields.GetSize(); ++i) {
                    bool has = false;
                    source.ResetColumnIndex();
                    const CString* value = source.FindValue(lookups[static_cast<size_t>(i)], has);
                    // Missing columns are gathered on the first kept record only, as they are the
                    // same for the whole file.
                    if (!has && first) missing += (missing.IsEmpty() ? "" : ",") + fields[i];
                    // The delimiter is written even when the column is missing, so later values
                    // keep their places: without B, columns A, B and C give "1,,3".
                    if (i) out += delim;
                    if (carries[static_cast<size_t>(i)]) out += main;
                    else if (value) out += *value;
                }
                out += "\r\n";
                if (first && m_bVerbose && !missing.IsEmpty()) {
                    CString text = "Information only (not required):Fields not found in file are [" + missing + "]";
                    // A text of 450 characters becomes pieces of 200, 200 and 50.
                    for (int at = 0; at < text.GetLength(); at += kListLineChars)
                        theLog.AppendLogLine(text.Mid(at, kListLineChars), false, false);
                }
                first = false;
            } else {
                CString joined;
                for (int i = 0; i < source.m_arrValues.GetSize(); ++i) joined += (i ? "," : "") + source.m_arrValues[i];
                LogAlways("Line removed - does not have a valid main field ID (required field(s) " + mainField + ") [" +
                          joined + "]");
            }
            if (endOfFile) break;
        }
        // An open quote draws the rest of the file into one field, so it is known only after the
        // loop. Returning here comes before the write, and no work file is made.
        if (source.GetUnclosedQuoteLine() > 0) {
            CString line;
            line.Format("Line %ld of %s: a quoted field begins here and is not closed; the file is not imported",
                        source.GetUnclosedQuoteLine(), fileName);
            LogAlways(line);
            source.Close();
            return CString();
        }
        source.Close();
        // A work file that the import reads next and then removes: not synced.
        CString result = fileName + "RM";
        if (!WriteFileAtomically(result, out.GetString(), static_cast<size_t>(out.GetLength()), false))
            return CString();
        return result;
    } catch (...) {
        ReportCurrentException();
        return CString();
    }
}

CString COrderConverter::DescribeFormatByColumnCount(long columns) {
    // The names come from the import type table, so the sentence shows each type as it is called
    // there.
    auto name = [](int type) { return ReadImportTypes(type, -1, -1); };
    CString text;
    // Where several types share a count, all of them are named, joined by "or".
    switch (columns) {
    case 3:
    case 5:
    case 46: text = name(5) + " or " + name(11); break;
    case 21: text = name(7); break;
    case 25:
    case 29: text = name(3); break;
    case 26: text = name(2); break;
    case 34:
    case 41:
    case 59: text = name(1) + " or " + name(8) + " or " + name(13) + " or " + name(9); break;
    case 44: text = name(4); break;
    case 56: text = name(10); break;
    case 100: text = name(12); break;
    // An unknown count gives an empty text and not half a sentence.
    default: return CString();
    }
    return "This looks like a " + text + " file";
}
