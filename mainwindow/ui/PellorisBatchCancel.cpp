// The main window's "Batch Cancel/Hold Orders" (35010): the orders of a file of
// sales numbers, local or fetched by FTP, cancelled or held.
#include <memory>

#include "commands/BatchCancelOrders.h"
#include "core/ErrorReport.h"
#include "core/RunOptions.h"
#include "core/ui/MessageWindow.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/CommandLogCapture.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "resources/tvlo/MainWindowResource.h"
#include "views/ui/CancelOrdersSettings.h"

namespace {
constexpr UINT kBatchCancelHoldOrders = 35010;
}  // namespace

void CPellorisDlg::InstallBatchCancelCommand() {
    m_commands.Install(kBatchCancelHoldOrders, [this] { OnBatchCancelHoldOrders(); });
}

void CPellorisDlg::OnBatchCancelHoldOrders() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1236;
        CCancelOrdersOptions o = ReadCancelOrdersOptions();
        CCancelOrdersSettings dialog(true, this);
        dialog.m_strFile = o.m_strFile;
        dialog.m_strServer = o.m_strServer;
        dialog.m_strPassword = o.m_strPassword;
        dialog.m_bPassive = o.m_bPassive;
        dialog.m_nPort = o.m_nPort;
        dialog.m_nTimeout = o.m_nTimeout;
        dialog.m_strUsername = o.m_strUsername;
        dialog.m_strFolder = o.m_strFolder;
        dialog.m_nAction = o.m_nAction;
        dialog.m_bRemote = o.m_bRemote;
        if (dialog.DoModal() != IDOK) return;
        o.m_strFile = dialog.m_strFile;
        o.m_strServer = dialog.m_strServer;
        o.m_strPassword = dialog.m_strPassword;
        o.m_bPassive = dialog.m_bPassive != 0;
        o.m_nPort = dialog.m_nPort;
        o.m_nTimeout = dialog.m_nTimeout;
        o.m_strUsername = dialog.m_strUsername;
        o.m_strFolder = dialog.m_strFolder;
        o.m_nAction = dialog.m_nAction;
        o.m_bRemote = dialog.m_bRemote != 0;
        // Hidden and destroyed before the results show, on every way out.
        std::unique_ptr<CMessageWindow, void (*)(CMessageWindow*)> wait(
            RunOptions.bBatch ? nullptr
                              : ShowMessageWindow(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the order details are found",
                                                  FALSE, "Tarvello Order Processing"),
            [](CMessageWindow* w) {
                if (!w) return;
                w->DestroyWindow();
                delete w;
            });
        WriteCancelOrdersOptions(o);
        CString changed;
        {
            CCommandLogCapture log(GetDlgItem(IDC_WINDOW_LOG));
            changed = RunBatchCancelOrders(o);
            wait.reset();
            ShowCapturedLines("Processing orders results", this);
        }
        QueryOrderList();
        if (!changed.IsEmpty()) PostOrderChangeNotice();
    } catch (...) {
        ReportCurrentException();
    }
}
