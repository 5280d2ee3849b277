// The please-wait dialog of the set-up, closed by its cancel event.
#include "core/ui/SetupWaitDlg.h"

#include <atomic>

#include "core/ErrorReport.h"
#include "core/ProgramState.h"
#include "core/ui/CoreResources.h"
#include "platform/Process.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FolderChooser.h"

namespace {
std::atomic<HANDLE> g_setupCancel{nullptr};
const bool kStateResetRegistered = RegisterProgramStateReset([] { SetSetupCancelEvent(nullptr); });
}  // namespace

void SetSetupCancelEvent(HANDLE event) { g_setupCancel = event; }
HANDLE GetSetupCancelEvent() { return g_setupCancel; }

CSetupWaitDlg::CSetupWaitDlg(CWnd* parent) : CDialog(IDD_SETUP_WAIT, parent) { RegisterCoreResources(); }

void CSetupWaitDlg::OnCancel() {
    if (HANDLE event = g_setupCancel) SetEvent(event);
    EndDialog(IDCANCEL);
}
