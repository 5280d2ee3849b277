// CCrystalReportViewer: the report viewer window and the HTML report's production and print.
#include "printing/ui/ReportViewer.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/PrinterSettings.h"
#include "platform/File.h"
#include "printing/HtmlPrinting.h"
#include "printing/ReportFile.h"
#include "printing/ui/ReportEventSink.h"
#include "printing/ui/ReportHolder.h"

BOOL CCrystalReportViewer::Create(const char*, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                                  UINT id, void*) {
    if (!CHtmlBrowser::Create(style, rect, parent, id)) return FALSE;
    if (windowName) SetWindowText(windowName);
    return TRUE;
}

bool ProduceHtmlReport(CCrystalReportHolder& holder, CCrystalEventSink& sink,
                       const std::vector<std::map<CString, CString>>& records, const CString& outputFile) {
    try {
        if (!holder.SwitchReport()) return false;
        CReportFile& report = *holder.m_pCurrent;
        sink.m_pHolder = &holder;
        CString html = report.m_strHead;
        for (const auto& record : records) {
            report.SetRecord(record);
            sink.OnFormat();
            html += report.Render();
        }
        html += report.m_strTail;
        return WriteFileAtomically(outputFile, html.GetString(), static_cast<size_t>(html.GetLength()));
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

CString GetReportPrinterText(const char* report) {
    g_nErrorCode = -3230;
    return CPrinterSettings().GetSummary(report);
}

void ResetReportPrinter(const char* report) {
    try {
        g_nErrorCode = -3231;
        CPrinterSettings().Clear(report);
    } catch (...) {
        ReportCurrentException();
    }
}

CString ChooseReportPrinter(const char* report, int copies) {
    g_nErrorCode = -3233;
    CPrinterSettings settings;
    if (settings.SelectPrinter(report, copies)) settings.Save(report, copies);
    return settings.GetSummary(report);
}

bool PrintHtmlReport(const CString& file, const char* report) {
    CPrinterSettings settings;
    return PrintHtmlFile(file, GetPrinterNameOrFirst(settings.GetStoredPrinterName(report)), false, nullptr, 0);
}
