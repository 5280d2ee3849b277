// The text of one export pass in the delimited-text layouts: plain, one line
// per order, grouped by the first column and the Despatch Express batch file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "connectors/shopfiles/ExportRows.h"
#include "connectors/shopfiles/ExportView.h"
#include "platform/Time.h"

struct CExportPassSettings {
    CExportView view;  // the working values of the export
    bool tickedOnly = false;
    CString headerText;  // tokens already replaced
    CString footerText;
    long despatchBatch = 0;  // the Despatch Express batch number
    int decimals = 2;
    CTime now;
    // Told the count of rows processed after each row.
    std::function<void(long)> progress;
};

struct CExportPassResult {
    long rows = 0;                   // rows processed
    long lines = 0;                  // lines ended
    CString invoiceValue;            // the next unique value after the pass
    std::vector<long> rowOrderSeqs;  // the order of each processed row
};

// The cells of a worksheet pass: the header row (the header text's names, or
// the captions) and the rows.
struct CExportSheet {
    std::vector<CString> header;
    std::vector<std::vector<CString>> rows;
};

// A cell's text as every layout takes it: "%NEW_LINE%" and "%TAB%" replaced,
// "%NOT_FIRST_ORDER%" dropped, line breaks removed with RemoveLineFeeds; false
// when a "%NOT_FIRST_ORDER%" cell is left out (leaveOutNotFirst).
bool TakeExportCellText(const CExportView& view, CString& text, bool leaveOutNotFirst);
void AppendExportText(std::string& out, const CString& text);
// Whether a column is exported under the view's column selection.
bool IsExportedColumn(const CExportView& view, const CExportColumn& column);
// The number of rows the pass takes.
long CountExportRows(const CExportRows& rows, bool tickedOnly);
// Appends the whole text of the pass to out.
void BuildDelimitedExport(const CExportPassSettings& settings, const std::vector<CExportColumn>& columns,
                          const CExportRows& rows, std::string& out, CExportPassResult& result);
// The same pass as worksheet cells: values unquoted, no footer, the special layouts left out.
void BuildSheetExport(const CExportPassSettings& settings, const std::vector<CExportColumn>& columns,
                      const CExportRows& rows, CExportSheet& sheet, CExportPassResult& result);
