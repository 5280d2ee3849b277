// "Send Emai&l" (1014): the ticked orders e-mailed with the template of combo
// 1086, the lines of the run shown in "Email Customers Results".
#include "commands/ProduceReport.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RunOptions.h"
#include "core/TextHelpers.h"
#include "core/ui/ResultsDlg.h"
#include "email/OrderEmail.h"
#include "email/ui/OrderEmailWindows.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/MainWindowResource.h"

// Settles the template and the order ids, asks for confirmation, passes a COrderEmailRun to
// ProduceReport inside a CReportRequest, then shows the log lines captured on the way. Two flags
// count as batch: m_bBatchRun and RunOptions.bBatch. Either one drops the question and the results
// dialog, but only m_bBatchRun swaps the ticked orders for the kept id list.
void CPellorisDlg::InstallEmailCommand() {
    m_commands.Install(IDC_SEND_EMAIL, [this] { OnSendEmail(); });
}

void CPellorisDlg::OnSendEmail() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1442;
        if (!m_bBatchRun && CheckSelectionLimit()) return;
        const bool batch = RunOptions.bBatch || m_bBatchRun;
        // A batch run keeps the index already in m_nEmailTemplate; only an interactive run reads
        // the combo.
        if (!batch) m_nEmailTemplate = m_cmbEmailTemplate.GetCurSel();
        // With nothing selected GetCurSel gives -1, so the command ends here without a message.
        // With 3 templates, 0 to 2 pass and 3 is refused, which keeps the index into m_Templates
        // below in range.
        if (m_nEmailTemplate < 0 || m_nEmailTemplate >= m_emailTemplates.m_nTemplateCount) return;
        CReportRequest request;
        request.kind = kReportEmail;
        if (m_bBatchRun) request.orderIds = m_strKeptOrderIds;
        else GetTickedOrderIds(&request.orderIds, false);
        if (request.orderIds.IsEmpty()) {
            if (batch) theLog.AppendLogLine("Please select an order first", false, true);
            else ShowAssistantMessage("Please select an order first");
            return;
        }
        const CEmailTemplate& t = m_emailTemplates.m_Templates[static_cast<size_t>(m_nEmailTemplate)];
        if (!batch) {
            CString question;
            question.Format("Do you want to send the %s email to the %ld selected customer(s)?", t.Name.GetString(),
                            static_cast<long>(CountCommaItems(request.orderIds)));
            if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
            ShowAssistantMessage(
                "To not be asked before sending every email untick\n'Ask before sending every email' on the Email "
                "Customers options");
        }
        // Set only after the question, so answering No leaves the current template as it was.
        m_emailTemplates.m_nCurrentTemplate = m_nEmailTemplate;
        COrderEmailRun run(m_emailTemplates);
        run.batch = batch;
        if (!batch) UseOrderEmailWindows(run, this);
        run.pauseStarts = [this](const CString& text, int seconds) { ShowInfoBarText(text, seconds); };
        run.pump = [] { PumpMessages(); };
        // Ticked lines of a view of order lines, when only those are to be included.
        if (m_bDisplayOnlyIncludeSelectedLines && m_pViews && m_pViews->HasLineColumns() && !batch)
            request.lineIds = TickedOrderLineIds();
        // The request holds a plain pointer to the local run, which has to outlive the
        // ProduceReport call.
        request.email = &run;
        request.templateIndex = -1;
        request.batchRun = batch;
        CReportOutcome outcome;
        CStringArray lines;
        {
            CLogListBoxScope capture(theLog, GetDlgItem(IDC_WINDOW_LOG) ? GetDlgItem(IDC_WINDOW_LOG)->m_hWnd : nullptr);
            const bool quiet = theLog.SetQuiet(true);
            outcome = ProduceReport(request);
            theLog.SetQuiet(quiet);
            // Copied while the capture scope is still open, because the dialog below runs after
            // that scope has ended.
            if (CStringArray* captured = theLog.GetCapturedLines()) lines.Copy(*captured);
        }
        if (!batch && lines.GetSize() > 0) {
            CResultsDlg results(&lines, "Email Customers Results", this);
            results.DoModal();
        }
        if (outcome.emailsSent > 0) {
            PostOrderChangeNotice();
            if (!batch) QueryOrderList();
        }
    } catch (CException* e) {
        // The text is taken before Delete, since the exception object must not be used afterwards.
        const CString text = e->GetErrorText();
        e->Delete();
        ReportErrorText(text);
    } catch (...) {
        ReportCurrentException();
    }
}
