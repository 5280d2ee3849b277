// MakeEmailAttachment: the report attached to an order's e-mail.
#include "email/EmailAttachment.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/InlineStyleSheets.h"
#include "core/LabelImagePaths.h"
#include "core/MainWindowGlobals.h"
#include "core/TextHelpers.h"
#include "database/OwnConnection.h"
#include "email/EmailTemplate.h"
#include "platform/File.h"
#include "printing/HtmlPrinting.h"
#include "printing/OrderDocument.h"
#include "printing/OrderFieldValues.h"
#include "printing/ReportPrintOptions.h"

namespace {
// Highest image number asked for per order; label images are numbered from 1.
constexpr int kLabelImages = 15;

// The suffix keeps different reports of one order from overwriting each other. A custom report
// takes the default branch, so order 1001 gives "1001EC_CUST.html".
const char* FileSuffix(int reportKind) {
    switch (reportKind) {
    case EMAIL_REPORT_INVOICE: return "EC_INV";
    case EMAIL_REPORT_PACKING_LIST: return "EC_PL";
    case EMAIL_REPORT_PURCHASE_ORDER: return "EC_PO";
    default: return "EC_CUST";
    }
}

// A custom report also gets the invoice options, so its page width, heights and highlighting are
// those of an invoice; only its template path comes from the caller.
CReportPrintOptions DocumentOptions(int reportKind) {
    switch (reportKind) {
    case EMAIL_REPORT_PACKING_LIST: return CReportPrintOptions::PackingList();
    case EMAIL_REPORT_PURCHASE_ORDER: return CReportPrintOptions::PurchaseOrder();
    default: return CReportPrintOptions::Invoice();
    }
}
}  // namespace

CString EmailAttachmentHtmlFile(const CString& orderNumber, int reportKind) {
    return GetProgramFilePath(MakeSafeFileName(orderNumber) + FileSuffix(reportKind) + ".html");
}

bool MakeEmailAttachment(long orderSeq, const CString& orderNumber, const CString& customReport, int format,
                         CString& outputPath, int reportKind, const CString& lineFilter,
                         CDatabaseConnection* connection, const CDBParams& lineParams) {
    // Emptied before anything can fail, since callers tell success by this text and not by the
    // return value.
    outputPath.Empty();
    try {
        // Set before the work starts, so that the CException handler below has a code to show with
        // the error text.
        g_nErrorCode = -1444;
        COwnConnection db(connection);
        if (!db->IsOpen()) return true;
        COrderRecord record;
        CViewFieldList noViewFields;
        if (reportKind == EMAIL_REPORT_LABELS) {
            // Labels need no template: the record is loaded only for its LabelFileName, from which
            // the numbered image paths are made.
            LoadOrderFieldValues(orderSeq, record, g_nIncludeCountryPrintName, lineFilter, noViewFields, false,
                                 g_bEUFormatForAddresses, 0, "", false, &db->m_database, lineParams);
            for (int n = 1; n <= kLabelImages; ++n) {
                const CString path = GetLabelImagePath(record.LabelFileName, n);
                // A number without an image is skipped rather than ending the loop, so images 1
                // and 3 are both found when 2 is missing.
                if (path.IsEmpty() || outputPath.Find(path) >= 0) continue;
                if (!outputPath.IsEmpty()) outputPath += ";";
                outputPath += path;
            }
            return true;
        }
        const CReportPrintOptions options = DocumentOptions(reportKind);
        CString templatePath = reportKind == EMAIL_REPORT_CUSTOM ? customReport : options.GetTemplatePath();
        templatePath.Trim();
        if (templatePath.IsEmpty()) return true;
        // A bare name such as "Custom.html" is taken from the program folder; a name with either
        // kind of slash is used as it stands.
        if (templatePath.Find('\\') < 0 && templatePath.Find('/') < 0) templatePath = GetProgramFilePath(templatePath);
        CString html = ReadFileText(templatePath);
        if (html.IsEmpty()) return true;
        InlineStyleSheets(html);
        LoadOrderFieldValues(orderSeq, record, g_nIncludeCountryPrintName, lineFilter, noViewFields, false,
                             g_bEUFormatForAddresses, 0, templatePath, false, &db->m_database, lineParams);
        html = BuildOrderDocument(html, &record, true, 0, options.m_nPageWidth, options.m_nHeaderHeight,
                                  options.m_nMessageHeight, options.m_bInkSaver, options.m_bHighlightQty,
                                  options.m_strHighlightCode, 0, 0, g_nIncludeCountryPrintName, g_nAddressBlockWidth,
                                  g_bEUFormatForAddresses, &*db);
        const CString htmlFile = EmailAttachmentHtmlFile(orderNumber, reportKind);
        if (!WriteFileText(htmlFile, html)) return true;
        // Assigned before the conversion, so an exception in the PDF step still leaves the HTML
        // file as the attachment.
        outputPath = htmlFile;
        if (format == EMAIL_ATTACHMENT_PDF) {
            const CString pdfFile = GetProgramFilePath(MakeSafeFileName(orderNumber) + FileSuffix(reportKind) + ".PDF");
            // The PDF name is the same each time for one order and report. Deleting the earlier
            // file keeps an old PDF from passing for the new one if the conversion writes nothing.
            DeleteFile(pdfFile);
            outputPath = ConvertHtmlToPdf(htmlFile, pdfFile);
        }
    } catch (CException* e) {
        // The text is copied out first, because Delete frees the exception object.
        CString text;
        text.Format("%s (Error code: %ld)", e->GetErrorText().GetString(), static_cast<long>(g_nErrorCode));
        e->Delete();
        ReportErrorText(text);
    } catch (...) {
        ReportCurrentException();
    }
    return true;
}
