// CCrystalReportViewer: the report viewer window, the rich-text browser
// showing an HTML report filled record by record, and its print.
#pragma once

#include <map>
#include <vector>

#include "platform/ui/HtmlBrowser.h"

class CCrystalReportHolder;
class CCrystalEventSink;

class CCrystalReportViewer : public CHtmlBrowser {
public:
    // Makes the viewer control in the parent window, which destroys it (DestroyWindow) when it is destroyed itself.
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                void* context = nullptr);
};

// The holder's report filled with each record in turn, the sink setting the record's pictures first, written
// whole into the output file; false when there is no report or the file could not be written.
bool ProduceHtmlReport(CCrystalReportHolder& holder, CCrystalEventSink& sink,
                       const std::vector<std::map<CString, CString>>& records, const CString& outputFile);

// The report's printer as the mailing-list windows show it; its reset; its choice in the print-setup dialog.
CString GetReportPrinterText(const char* report);
void ResetReportPrinter(const char* report);
CString ChooseReportPrinter(const char* report, int copies);
// Prints the report file (HTML, then PDF, then lp) on the report's printer; false when it did not reach it.
bool PrintHtmlReport(const CString& file, const char* report);
