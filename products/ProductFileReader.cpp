// CProductFileReader: the column mapping of product and stock files.
#include "products/ProductFileReader.h"

#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/TextFiles.h"
#include "platform/File.h"
#include "platform/Utf8.h"

// Turns a delimited file with a header line into one fixed column layout, so that derived readers
// need to know only that layout. The header is compared first; when it differs, the records are
// read by column name, filtered by main field and ID list, and written to a second file in the
// expected order. The source is deleted only after that file has been closed successfully. The
// product record is given the address of this reader's next-SKU string, so that string must be
// constructed before the record and outlive it.
CProductFileReader::CProductFileReader(const CString& path, int mode, BOOL onlyNonEmpty, int kind)
    : m_nMode(mode),
      m_bOnlyNonEmpty(onlyNonEmpty),
      m_nKind(kind),
      m_strPath(path),
      m_product(&m_strNextSku, nullptr, FALSE, FALSE) {}

CProductFileReader::~CProductFileReader() = default;

// Only a leading quote starts the stripping: "AB" and "AB both give AB, while AB" comes back
// unchanged. A single quote character gives an empty text.
CString CProductFileReader::StripQuotes(const CString& value) {
    if (value.IsEmpty() || value[0] != '"') return value;
    CString inner = value.Mid(1);
    if (!inner.IsEmpty() && inner[inner.GetLength() - 1] == '"') inner = inner.Left(inner.GetLength() - 1);
    return inner;
}

CString CProductFileReader::ReadProductStockFile(const CString& path, const CString& expectedHeader,
                                                 const CString& mainField, char quote, bool keepQuotes, char delimiter,
                                                 bool quotesOnlyAtStart, CString idList) {
    const CString rewritten = path + "RM";
    try {
        g_nErrorCode = -1262;
        // Removes the result of an earlier run, so that a failure below does not hand its old rows
        // to the caller, who gets this path back even then.
        DeleteFile(rewritten);
        CDelimitedFile in(quote, keepQuotes, delimiter, quotesOnlyAtStart);
        if (!in.Open(path)) return rewritten;
        // The match is exact, including case and column order; a header that differs only in case
        // is rewritten.
        if (in.GetHeaderLine() == expectedHeader) {
            in.Close();
            return path;
        }
        CTextFile out;
        out.SetBuffered();
        if (!out.Open(rewritten, 2)) {
            // The source stays: nothing of it is lost when its rewrite cannot be written.
            in.Close();
            theLog.AppendLogLine("The file " + path + " could not be rewritten as " + rewritten, false, true);
            return rewritten;
        }
        out.WriteLine(expectedHeader);
        const CString delim(std::string(1, delimiter).c_str());
        std::vector<CString> wanted;
        {
            int start = 0;
            // Runs one step past the end so that the last name, which no delimiter follows, is
            // stored too: SKU,Title is cut at 3 and at 9.
            for (int i = 0; i <= expectedHeader.GetLength(); ++i) {
                if (i < expectedHeader.GetLength() && expectedHeader[i] != delimiter) continue;
                wanted.push_back(expectedHeader.Mid(start, i - start));
                start = i + 1;
            }
        }
        // Compared without case, as the columns are read.
        const CString expectedList = CString(Utf8ToLower((expectedHeader + delim).str()).c_str());
        CString unread;
        bool hasAdd = false, hasReduce = false;
        for (int i = 0; i < in.m_arrColumnNames.GetSize(); ++i) {
            CString name = in.m_arrColumnNames[i];
            name.TrimLeft();
            if (name.CompareNoCase("AddStock") == 0) hasAdd = true;
            if (name.CompareNoCase("ReduceStock") == 0) hasReduce = true;
            if (expectedList.Find(CString(Utf8ToLower((name + delim).str()).c_str())) < 0)
                unread += CString(unread.IsEmpty() ? "" : ",") + name;
        }
        if (!unread.IsEmpty()) {
            CString line;
            line.Format("The following fields appear in the file but are not read in: [%s]", unread);
            theLog.AppendLogLine(line, false, false);
        }
        // Settled before the loop because the list shrinks inside it. Only kind 2 crosses IDs off;
        // for other kinds a list that is not empty is just a filter.
        const bool consume = m_nKind == 2 && !idList.IsEmpty();
        bool endOfFile = false;
        // Once the last ID is crossed off the loop must stop, because an empty list means no
        // filter and would let the remaining rows through.
        while (!endOfFile && (!consume || !idList.IsEmpty())) {
            in.ReadRecord(endOfFile);
            // Blank records are passed over without a log line. The end flag is tested only at the
            // top of the loop, so a record that arrives together with it is still handled.
            if (in.m_arrValues.GetSize() <= 1 && (in.m_arrValues.IsEmpty() || in.m_arrValues[0].IsEmpty())) continue;
            bool found = false;
            CString main = StripQuotes(in.GetValue(mainField, found));
            if (main.IsEmpty()) {
                CString all;
                for (int i = 0; i < in.m_arrValues.GetSize(); ++i) all += CString(i ? "," : "") + in.m_arrValues[i];
                CString line;
                line.Format("Line removed - does not have a valid main field ID [%s]", all);
                theLog.AppendLogLine(line, false, false);
                continue;
            }
            if (!idList.IsEmpty()) {
                // The brackets make the match cover the whole ID: [12] is not found in [123].
                const CString key = "[" + main + "]";
                if (idList.Find(key) < 0) continue;
                if (consume) idList.Replace(key, "");
            }
            CString line;
            for (size_t c = 0; c < wanted.size(); ++c) {
                if (c) line += delim;
                CString value = in.GetValue(wanted[c], found);
                // Applies only when the file has no current stock column of its own. AddStock goes
                // before ReduceStock: a quoted "5" becomes +5 or -5, and a sign already there is
                // not doubled.
                if (!found && wanted[c].CompareNoCase("currentstock") == 0) {
                    // A stock file's additions and reductions become relative stock; quotes go before the sign.
                    if (hasAdd) {
                        value = StripQuotes(in.GetValue("AddStock", found));
                        if (value.Left(1) != "+") value = "+" + value;
                    } else if (hasReduce) {
                        value = StripQuotes(in.GetValue("ReduceStock", found));
                        if (value.Left(1) != "-") value = "-" + value;
                    }
                }
                line += value;
            }
            out.WriteLine(line);
        }
        in.Close();
        // Buffered output can still fail at closing, so this result decides whether the source may
        // go.
        if (!out.Close()) {
            theLog.AppendLogLine("The file " + path + " could not be rewritten as " + rewritten, false, true);
            DeleteFile(rewritten);
            return rewritten;
        }
        DeleteFile(path);
        return rewritten;
    } catch (...) {
        ReportCurrentException();
        return rewritten;
    }
}
