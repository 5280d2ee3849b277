// COrderDocumentPrinter: one run's printing of order documents (invoices,
// packing lists, purchase orders, mailing-list entries) into its output
// files: templates, label sheets, batches sent to the printer, printed marks.
#pragma once

#include <vector>

#include "core/PageSetupValues.h"
#include "platform/CString.h"
#include "platform/odbc/Database.h"

class CDatabaseConnection;
class CReportPrintOptions;

// Document types.
enum : long { kDocInvoice = 2, kDocPackingList = 3, kDocPurchaseOrder = 10, kDocMailingList = 11 };

class COrderDocumentPrinter {
public:
    COrderDocumentPrinter();

    // Run start: nothing printed, no sheet, no batch; the page setup read from the browser.
    void Reset();

    // One document of one order (kind 1 print, 2 preview, 11 mailing list).
    // A document already produced in this run (same order, supplier and type)
    // is not written again unless copies are printed. lineFilter: SQL of the
    // caller's own for the order's lines, its "?" bound to lineParams. True
    // when written.
    bool PrintOrderDocument(long kind, long orderSeq, const CString& title, const CString& templatePath,
                            const CReportPrintOptions& options, CString& outputFile, CDatabaseConnection& conn,
                            long docType, const CString& lineFilter, const CString& supplier, bool moreCopies,
                            long orderType, const CDBParams& lineParams = {});

    // Run end: an unfinished label sheet is written out without its empty
    // labels; then the last output file is printed (kind 1, or 11 with a
    // printer) or opened. Documents are marked printed only when their file
    // reached the printer. True when the file was printed or opened.
    bool FinishRun(long kind, const CString& outputFile, CDatabaseConnection& conn);

    // Placeholders "[%NAME#n#%]" of label n become "[%NAME%]".
    static void NextLabelOnSheet(CString& sheet, long label);
    // Removes every numbered placeholder left on a sheet.
    static void StripUnusedLabels(CString& sheet);

    bool m_bBatchRun = false;     // messages go to the log
    long m_nOutputEvery = 0;      // "Output to printer every" count of the run's document (0 never)
    bool m_bChanged = false;      // some order was marked printed
    bool m_bPrintFailed = false;  // an output file did not reach the printer
    CPageSetupValues m_saved;     // the browser's page setup at the start
    CPageSetupValues m_current;   // the page setup of the last document

private:
    struct Pending {
        long orderSeq, docType;
    };
    bool WriteOrderDocument(long kind, const CString& title, const CString& templatePath,
                            const CReportPrintOptions& options, long orderSeq, CString& outputFile,
                            CDatabaseConnection& conn, long docType, const CString& lineFilter, long orderType,
                            const CDBParams& lineParams);
    void ReadDirectives(const CReportPrintOptions& options);
    // Prints or opens the file; marks its documents after a print that reached the printer.
    bool SendFile(long kind, const CString& file, CDatabaseConnection& conn);
    void Tell(const CString& text);

    CString m_strPrinted;
    CString m_strSheet;
    bool m_bSheetInProgress = false, m_bAvery = false;
    long m_nLabelsPerSheet = 0, m_nLabels = 0, m_nExtraSheet = 0;
    long m_nSinceLastPrint = 0, m_nFollowUps = 0;
    std::vector<Pending> m_pending;
    CString m_strPrinter;
    bool m_bDismiss = true;
    int m_nPrintMode = 0;
    CString m_strCurrency;
};
