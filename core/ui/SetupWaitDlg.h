// The please-wait dialog of the set-up, closed by its cancel event.
#pragma once

#include "platform/ui/Dialog.h"

// The cancel event that CSetupWaitDlg signals: created by the caller before it
// shows the dialog, closed by the caller afterwards.
void SetSetupCancelEvent(HANDLE event);
HANDLE GetSetupCancelEvent();

class CSetupWaitDlg : public CDialog {
public:
    explicit CSetupWaitDlg(CWnd* parent = nullptr);
    void OnCancel() override;
};
