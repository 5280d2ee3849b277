// Dialog 276, "Setup Email Sent Flag Names": renames the four e-mail flags.
#pragma once

#include "platform/ui/Dialog.h"

class CEmailFlagNamesDlg : public CDialog {
public:
    // Reloads the cached names from the registry.
    explicit CEmailFlagNamesDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    // Stores the names typed.
    void OnOK() override;
    // Puts the stored names back into the cache.
    void OnCancel() override;
};
