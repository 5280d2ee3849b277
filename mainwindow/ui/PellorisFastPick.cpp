// "&Fast Pick" (32990): the FastPick window, modal, or in FastPick mode modeless over the hidden main window.
#include <memory>

#include "core/ErrorReport.h"
#include "core/RunOptions.h"
#include "mainwindow/ui/FastPickDlg.h"
#include "mainwindow/ui/PellorisDlg.h"

void CPellorisDlg::InstallFastPickCommand() { m_commands.Install(32990, [this] { OnFastPick(); }); }

void CPellorisDlg::OnFastPick() {
    if (!RunOptions.bFastPick) {
        CFastPickDlg dialog(this);
        dialog.DoModal();
        return;
    }
    // A window still open is brought forward. One whose handle is gone falls through and is
    // replaced by a new object.
    if (m_pFastPick && m_pFastPick->m_hWnd) {
        m_pFastPick->SetForegroundWindow();
        return;
    }
    // The main window is hidden, not closed, since it remains the owner of the new window.
    ShowWindow(SW_HIDE);
    m_pFastPick = std::make_unique<CFastPickDlg>(this, this);
    m_pFastPick->Create(364, this);
    m_pFastPick->ShowWindow(SW_SHOW);
}

void CPellorisDlg::ShipOrdersInSelection(const CString& selection) {
    SetOrderSelectionText(selection);
    const CString kept = m_strKeptOrderIds;
    // Replaced just for the shipping call, then put back.
    m_strKeptOrderIds = selection;
    OnShipOrders();
    m_strKeptOrderIds = kept;
}
