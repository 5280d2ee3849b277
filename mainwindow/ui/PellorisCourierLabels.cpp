// The main window's courier label commands: "Print &Labels" over the ticked
// orders (or, as a step after an import, the kept orders' newest labels), and
// the label dialog that shows each ticked order's labels to pick one to print.
#include <cstdlib>

#include "core/CourierEntryPoints.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "core/TextHelpers.h"
#include "core/ui/MessageWindow.h"
#include "core/ui/ResultsDlg.h"
#include "database/DataView.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"

namespace {

constexpr int kCourierFeature = 0x200000;
const char kCaption[] = "Tarvello Order Processing";

// The run's lines go to the window's log list and are collected; quiet: no box.
class CCourierCapture {
public:
    // Members are initialised in the order they are declared, so m_hList has to stay ahead of
    // m_scope, which uses it. SetQuiet hands back the former setting, kept for the destructor.
    explicit CCourierCapture(CWnd* listBox)
        : m_hList(listBox ? listBox->GetSafeHwnd() : nullptr),
          m_scope(theLog, m_hList),
          m_bQuiet(theLog.SetQuiet(true)) {}
    // This body runs before m_scope is destroyed, so the list box is emptied while the log scope
    // is still in place. Without a list box there is nothing to empty.
    ~CCourierCapture() {
        theLog.SetQuiet(m_bQuiet);
        if (m_hList) ::SendMessage(m_hList, LB_RESETCONTENT, 0, 0);
    }
    CCourierCapture(const CCourierCapture&) = delete;
    CCourierCapture& operator=(const CCourierCapture&) = delete;
    // Returns the lines by value so that they outlive the capture. Call it before the capture goes
    // out of scope; with no captured list the result is empty.
    CStringArray Lines() const {
        const CStringArray* lines = theLog.GetCapturedLines();
        return lines ? *lines : CStringArray();
    }

private:
    HWND m_hList;
    CLogListBoxScope m_scope;
    bool m_bQuiet;
};

}  // namespace

void CPellorisDlg::InstallCourierLabelCommands() {
    for (UINT id : {1019u, 32905u, 32922u}) m_commands.Install(id, [this] { PrintCourierLabelsOfOrders(-1); });
    for (UINT id : {32906u, 32923u}) m_commands.Install(id, [this] { OnCourierLabelsAlt(); });
}

// The orders are the kept ones in a batch run, else the ticked ones. Quiet runs get no question,
// wait window or results box, but their lines are still captured and the list is still refreshed
// when labels were printed.
void CPellorisDlg::PrintCourierLabelsOfOrders(int labelChoice) {
    CBusyScope busy;
    try {
        g_nErrorCode = -1241;
        if (!(m_nFeaturesAvailable & kCourierFeature)) return;
        if (!m_bBatchRun && CheckSelectionLimit()) return;
        const bool quiet = RunOptions.bBatch || m_bBatchRun;
        CRegistryKey reg;
        if (!quiet && reg.ReadBool(REG_PRODUCT_TVLO, "", "ConfirmAllCourierActions", true) &&
            AfxMessageBox("Do you want to print the courier labels?", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
        CString ids;
        if (m_bBatchRun) ids = m_strKeptOrderIds;
        else GetTickedOrderIds(&ids, false);
        CStringArray lines;
        CMessageWindow* wait = nullptr;
        // Clearing the pointer makes repeated calls harmless. After a normal run the window is
        // closed inside the capture block and the later call does nothing; with no ids the later
        // call is the one that closes it.
        auto closeWait = [&wait] {
            if (!wait) return;
            wait->DestroyWindow();
            delete wait;
            wait = nullptr;
        };
        if (!quiet)
            wait = ShowMessageWindow(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the details are printed", FALSE,
                                     kCaption);
        try {
            if (!ids.IsEmpty()) {
                CCourierCapture capture(GetDlgItem(IDC_WINDOW_LOG));
                if (PrintCourierLabels(ids, m_pDataView, labelChoice)) {
                    RefreshOrderList(true, ids, m_bBatchRun);
                    PostOrderChangeNotice();
                }
                closeWait();
                theLog.AppendLogLine(
                    "Untick 'Show detailed processing information' on the Couriers tab in the Options, to not show "
                    "these messages",
                    false, false);
                // Copied here because the results box opens after the capture has ended and the
                // list box has been emptied.
                lines = capture.Lines();
            }
        } catch (...) {
            // This handler only takes the wait window down; the rethrow leaves the reporting to
            // the outer one.
            closeWait();
            throw;
        }
        closeWait();
        if (!quiet && lines.GetSize() > 0 && reg.ReadBool(REG_PRODUCT_TVLO, "", "OnlyShowCourierErrors", true)) {
            CResultsDlg results(&lines, "Print Courier Label Results", this);
            results.DoModal();
        }
    } catch (...) {
        ReportCurrentException();
    }
}

// Handles one order at a time: show its labels, print the chosen one, show the lines. The list
// refresh and the change notice wait until all orders are done and cover just the orders that
// printed.
void CPellorisDlg::OnCourierLabelsAlt() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1242;
        if (!(m_nFeaturesAvailable & kCourierFeature)) return;
        if (!m_bBatchRun && CheckSelectionLimit()) return;
        CString ids;
        if (m_bBatchRun) ids = m_strKeptOrderIds;
        else GetTickedOrderIds(&ids, false);
        bool printed = false;
        CString printedIds;
        // Cuts the comma list by hand. For "12,,15" the pieces are 12, an empty one that is
        // skipped, and 15; start then becomes 7, past the length of 6, and the loop ends.
        for (int start = 0; start < ids.GetLength();) {
            int comma = ids.Find(',', start);
            if (comma < 0) comma = ids.GetLength();
            const CString order = ids.Mid(start, comma - start);
            start = comma + 1;
            if (order.IsEmpty()) continue;
            const CString chosen = ShowLabelPreview(order, m_pDataView, 2);
            // No choice for this order moves on to the next one and does not end the command.
            if (chosen.IsEmpty()) continue;
            CStringArray lines;
            {
                // The inner block ends the capture before the results box opens, and the next
                // order starts a new one.
                CCourierCapture capture(GetDlgItem(IDC_WINDOW_LOG));
                if (PrintCourierLabels(order, m_pDataView, std::atoi(chosen))) {
                    printed = true;
                    printedIds = AppendToCommaList(printedIds, order);
                }
                lines = capture.Lines();
            }
            if (!RunOptions.bBatch && !m_bBatchRun && lines.GetSize() > 0 &&
                CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", "OnlyShowCourierErrors", true)) {
                CResultsDlg results(&lines, "Print Courier Label Results", this);
                results.DoModal();
            }
        }
        if (printed) {
            RefreshOrderList(true, printedIds, m_bBatchRun);
            PostOrderChangeNotice();
        }
    } catch (...) {
        ReportCurrentException();
    }
}
