// Printing HTML files: HTML to PDF, then CUPS; temporary print file names.
#pragma once

#include "platform/Collections.h"
#include "platform/Types.h"

// Converts with the "PDFWriter" command line ("<FileName>", "<OutputFileName>");
// the PDF file name when the converter exited 0 and wrote it, else the HTML
// file name. The converter gets a copy of the file (beside it, removed
// afterwards) in which none of the document's scripts may run. wkhtmltopdf
// also gets the page setup, the program folder's page-by-page script with its
// call for the printable page (long lines tables repeat their headings on
// every page), and local file access for the program folder, the document's
// folder and the folders of the local files the document names.
CString ConvertHtmlToPdf(const char* htmlFile, const char* pdfFile, int waitSeconds = 60);
// Prints an HTML file on a printer (empty: the default printer). The browser
// kind (0 to 3) is kept for the callers; every kind prints the same way here.
// True when the file reached the printer; else the user was told why.
bool PrintHtmlFile(const char* file, const char* printer, bool confirm, HWND owner, int browserKind);
// Names of the printers that CUPS knows; false when none could be listed.
bool GetPrinterNames(CStringArray& names);
CString GetBatchPrintFileName();
void ResetBatchPrintCounter(int value = 0);
