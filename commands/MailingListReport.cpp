// The mailing-list report (kind 11) of the mailing-list print dialog, produced by ProduceReport.
#include "commands/MailingListReport.h"

#include "commands/ProduceReport.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/PrinterSettings.h"
#include "core/RunOptions.h"
#include "database/OrderStatements.h"
#include "email/MailingListPrinting.h"
#include "platform/Window.h"

namespace {
// The leading space belongs to the match: a condition without it counts as another form.
const char kConditionStart[] = " TOrder.nOrderSeq IN (";
}  // namespace

void ProduceMailingListReportFor(const CString& condition, const CString& templatePath, const CString& printerText) {
    try {
        g_nErrorCode = -1345;
        // sizeof counts the closing null, hence the minus one: 22 characters. For "
        // TOrder.nOrderSeq IN (12,15)", 28 long, Mid(22, 5) gives "12,15".
        const int start = static_cast<int>(sizeof(kConditionStart) - 1);
        CString ids = condition.Left(start) == kConditionStart && condition.Right(1) == ")"
                          ? condition.Mid(start, condition.GetLength() - start - 1)
                          : CString();
        // The ids are checked before they reach the request. The throw ends in the catch below, so
        // a refused condition is reported there and the caller gets no exception.
        if (!IsSqlIdList(ids)) throw new CInvalidArgException();
        CReportRequest request;
        request.kind = MAILING_LIST_REPORT_KIND;
        request.orderIds = ids;
        request.batchRun = RunOptions.bBatch;
        request.reportTemplate = templatePath;
        // The text only decides between printing and opening; the printer's name comes from the
        // settings stored under the template's file name, without its folder.
        if (!printerText.IsEmpty()) {
            request.reportPrinter =
                GetPrinterNameOrFirst(CPrinterSettings().GetStoredPrinterName(GetFileNameFromPath(templatePath)));
            if (request.reportPrinter.IsEmpty()) {
                AfxMessageBox("There is no printer set up on this computer. Please add a printer and try again.",
                              MB_OK);
                return;
            }
        }
        ProduceReport(request);
    } catch (...) {
        ReportCurrentException();
    }
}

void InstallMailingListReport() {
    // The producer's first argument is not used: the kind is fixed in the request.
    SetMailingListReportProducer(
        [](long, const CString& condition, const CString& templatePath, const CString& printer) {
            ProduceMailingListReportFor(condition, templatePath, printer);
        });
}
