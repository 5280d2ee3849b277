// Importing a customer file into TCustomer, one row a line.
#include "import/CustomerFileImport.h"

#include <memory>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "database/DatabaseConnection.h"
#include "import/CustomerFileReader.h"
#include "import/NativeOrderImport.h"

// Reads a customer file into rows, drops the rows without an ID and hands the rest to one
// CNativeOrderImport writer, logging each stage. ImportFile works in this order: ReadCustomerFile,
// the ID check, the connection, then StoreCustomerFileRows, whose row numbers are joined for the
// caller. An unreadable file or a connection that is not open therefore ends the run before a row
// is written. The constructor keeps update only together with overwrite, so overwrite false with
// update true leaves both flags false.
CCustomerFileImport::CCustomerFileImport(const CString& path, bool overwrite, bool update)
    : m_strPath(path), m_bOverwrite(overwrite), m_bUpdate(update && overwrite) {}

long CCustomerFileImport::ImportFile(CString& numbers, const char* kind, CDatabaseConnection* connection) {
    long stored = 0;
    try {
        g_nErrorCode = -15401;
        theLog.AppendLogLine("", false, false);
        theLog.AppendLogLine(CString("Processing ") + m_strPath + "...", false, false);
        CLogIndentScope indent(theLog, 1);
        theLog.AppendLogLine("Removing blank lines", false, false);
        std::vector<CustomerFileRow> rows;
        CString error;
        CustomerFileInfo info;
        if (!ReadCustomerFile(m_strPath, rows, error, &info)) {
            theLog.AppendLogLine(error, false, true);
            return -1;
        }
        {
            CLogIndentScope deeper(theLog, 1);
            CString line;
            line.Format("%ld blank lines removed", info.blankLines);
            theLog.AppendLogLine(line, false, false);
            if (!info.notRead.IsEmpty())
                theLog.AppendLogLine(
                    "The following fields appear in the file but are not read in: [" + info.notRead + "]", false,
                    false);
            line.Format("%d fields per %s found (%s format)", static_cast<int>(kCustomerFileColumns), kind,
                        "Tarvello Order Processing");
            theLog.AppendLogLine(line, false, false);
        }
        theLog.AppendLogLine("Checking each line conforms to format found", false, false);
        const bool suppliers = CString(kind) == "Supplier";
        std::vector<CustomerFileRow> kept;
        for (CustomerFileRow& row : rows) {
            // Value 1 is the ID in the file's column order. The text is tested untrimmed, so an ID
            // made of blanks stays in.
            if (row.values[1].IsEmpty()) {
                CString line;
                for (int i = 0; i < kCustomerFileColumns; ++i) line += (i ? "," : "") + row.values[i];
                theLog.AppendLogLine("Line removed - does not have a valid main field ID [" + line + "]", false, false);
                continue;
            }
            kept.push_back(row);
        }
        // own is declared ahead of the writer and so outlives it, which matters because the writer
        // is given the raw pointer in settings. A connection passed in stays the caller's.
        std::unique_ptr<CDatabaseConnection> own;
        if (!connection) {
            own = std::make_unique<CDatabaseConnection>();
            connection = own.get();
        }
        if (!connection->IsOpen()) return -1;
        CImportSettingsRecord settings;
        settings.bOverwrite = m_bOverwrite;
        settings.bUpdateOnly = m_bUpdate;
        settings.pConnection = connection;
        CNativeOrderImport writer("", settings, false);
        // Each line is one row written on its own: a line the site refuses is left out and not counted.
        std::vector<long> seqs;
        stored = StoreCustomerFileRows(writer, kept, suppliers, &seqs);
        for (long seq : seqs) {
            CString text;
            text.Format("%ld", seq);
            // The numbers are added to what the caller already has in the text: "7" with new rows
            // 8 and 9 becomes "7,8,9".
            if (!numbers.IsEmpty()) numbers += ",";
            numbers += text;
        }
        CString done;
        done.Format("%ld %ss imported", stored, kind);
        theLog.AppendLogLine(done, false, false);
        return stored;
    } catch (...) {
        // Also deletes an MFC exception.
        ReportCurrentException();
        // An exception after the rows were stored still returns their number.
        return stored;
    }
}
