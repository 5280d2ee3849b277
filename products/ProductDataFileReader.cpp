// CProductDataFileReader: product data files read into the products.
#include "products/ProductDataFileReader.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/TextFiles.h"
#include "platform/File.h"
#include "products/StockLogSource.h"

namespace {
// Places a row keeps past the header's columns; further fields are ignored.
constexpr int kExtraFields = 1000;
}  // namespace

// skuFilter holds SKUs in brackets, such as [A1][B2], and an empty one lets every row through. An
// empty replacementHeader keeps the file's own first line.
CProductDataFileReader::CProductDataFileReader(const CString& path, int mode, BOOL onlyNonEmpty,
                                               const CString& skuFilter, const CString& replacementHeader)
    : CProductFileReader(path, mode, onlyNonEmpty, 4),
      m_strSkuFilter(skuFilter),
      m_strReplacementHeader(replacementHeader) {}

// The commas on both sides limit the change to a column with exactly this name; longer names
// containing it stay as they are.
CString CProductDataFileReader::ExpectedHeader() {
    CString header = ProductDataFileHeader();
    header.Replace(",SellingPlatform,", ",NASellingPlatform,");
    return header;
}

// Works on temporary files: a copy, the copy without blank lines, and the file
// ReadProductStockFile makes of that, whose rows go one by one to ImportProduct. The result counts
// the rows handed over, including those that gave no product; after an exception it is the count
// so far.
int CProductDataFileReader::Import(CString& importedIds, long connectId, const CString& name) {
    int count = 0;
    CString copy, blankFree, readFile;
    theLog.AppendLogLine("", false, false);
    theLog.AppendLogLine("Processing " + m_strPath + "...", false, false);
    CLogIndentScope indent(theLog);
    try {
        g_nErrorCode = -1263;
        copy = CreateUniqueFile(GetProgramFilePath("_dwdXXXXXX"), 0);
        // CreateUniqueFile has already made a file of this name, so the copy must be allowed to
        // overwrite it.
        if (copy.IsEmpty() || !CopyFile(m_strPath, copy, FALSE)) {
            theLog.AppendLogLine("The file " + m_strPath + " could not be copied to read it", false, true);
        } else {
            theLog.AppendLogLine("Removing blank lines", false, false);
            blankFree = copy + "2";
            DeleteFile(blankFree);
            CTextFile in, out;
            bool failed = false;
            long blanks = 0;
            if (in.Open(copy, 1)) {
                out.SetBuffered();
                if (!out.Open(blankFree, 2)) {
                    CString line;
                    line.Format("1. Can't open %s to write to (%ld)", blankFree, static_cast<long>(GetLastError()));
                    theLog.AppendLogLine(line, false, true);
                }
                bool first = true, end = false;
                while (!end) {
                    CString line;
                    // The end is reported together with the last line, so that line is still
                    // handled before the loop stops. An empty last line is dropped without being
                    // counted as a blank.
                    end = in.ReadLine(line);
                    // Swapped in before the blank test, so a blank first line is replaced too
                    // instead of being removed.
                    if (first && !m_strReplacementHeader.IsEmpty()) line = m_strReplacementHeader;
                    first = false;
                    if (line.IsEmpty()) {
                        if (!end) ++blanks;
                        continue;
                    }
                    if (!out.WriteLine(line)) {
                        CString text;
                        text.Format("1. Can't write %s to %s (%ld)", line, blankFree,
                                    static_cast<long>(GetLastError()));
                        theLog.AppendLogLine(text, false, true);
                        failed = true;
                    }
                }
                in.Close();
                // Output is buffered, so a write error may show only on closing. A failure here
                // stops the import just as a failed line does.
                if (!out.Close()) failed = true;
            } else {
                failed = true;
            }
            if (!failed) {
                {
                    CLogIndentScope deeper(theLog);
                    CString line;
                    line.Format("%ld blank lines removed", blanks);
                    theLog.AppendLogLine(line, false, false);
                }
                readFile = ReadProductStockFile(blankFree, ExpectedHeader(), m_nMode == 2 ? "ID" : "SKU", '"', true,
                                                ',', true, CString());
                CDelimitedFile reader('"', true, ',', true);
                if (reader.Open(readFile)) {
                    const int columns = reader.m_arrColumnNames.GetSize();
                    {
                        CLogIndentScope deeper(theLog);
                        CString line;
                        line.Format("%ld fields per product found (%s format)", static_cast<long>(columns),
                                    "Tarvello Order Processing");
                        theLog.AppendLogLine(line, false, false);
                        theLog.AppendLogLine("Checking each line conforms to format found", false, false);
                    }
                    CLogIndentScope rows(theLog);
                    // Set again for each row: each stock log row clears it.
                    const CString source =
                        m_bStockOnly ? "Stock updated from website (using" + m_strPath + ")" : m_strPath;
                    bool endOfFile = false;
                    while (!endOfFile) {
                        // Started afresh for each row, so a short row can't keep values from the
                        // row before it.
                        m_astrValues.RemoveAll();
                        m_astrValues.SetSize(columns + kExtraFields);
                        int position = 0;
                        bool endOfLine = false;
                        bool any = false;
                        while (!endOfLine) {
                            CString field = reader.GetNextField(endOfLine, endOfFile);
                            if (!field.IsEmpty()) any = true;
                            if (position < m_astrValues.GetSize()) m_astrValues[position] = StripQuotes(field);
                            ++position;
                        }
                        // Rows with nothing but empty fields are neither imported nor counted. The
                        // loop condition is tested next, so such a row at the end of the file
                        // still ends the reading.
                        if (!any) continue;
                        // The brackets make the whole SKU match: with the filter [A10], a row for
                        // A1 is skipped.
                        if (!m_strSkuFilter.IsEmpty() && m_strSkuFilter.Find("[" + m_astrValues[1] + "]") < 0) continue;
                        SetStockLogSource(source);
                        // Mode 1 puts -1 in place of the id the file gives, so that id never
                        // reaches ImportProduct.
                        if (m_nMode == 1) m_astrValues[0] = "-1";
                        long id = -1;
                        int flags = 0;
                        // Mode 0 passes FALSE for updateExisting; the other modes pass TRUE. A
                        // stock-only run skips the platform columns, so ImportProduct sets no SKU
                        // maps from them.
                        m_product.ImportProduct(m_astrValues, m_nMode != 0, m_bOnlyNonEmpty, &id, connectId, name,
                                                m_nPlatform, m_bStockOnly, &flags);
                        if (id != -1) {
                            CString text;
                            text.Format("%ld", id);
                            importedIds += CString(importedIds.IsEmpty() ? "" : ",") + text;
                        }
                        ++count;
                        // Added and updated exclude each other, but 4 can join either: flags of 5
                        // count the row as added and as mapped. m_nMapsAdded therefore counts
                        // rows, not single maps.
                        if (flags & 1) ++m_nAdded;
                        if (flags & 2) ++m_nUpdated;
                        if (flags & 4) ++m_nMapsAdded;
                    }
                    reader.Close();
                }
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    // Placed after the catch so that the temporary files go on failure as well. A name still empty
    // belongs to a step that was never reached or gave no file.
    for (const CString& file : {readFile, blankFree, copy})
        if (!file.IsEmpty()) DeleteFile(file);
    return count;
}
