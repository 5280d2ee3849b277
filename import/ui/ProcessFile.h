// CProcessFile: "Process File", the pause while the user downloads an Amazon
// order file by hand; its one button goes on.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/Dialog.h"

class CProcessFile : public CDialog {
public:
    explicit CProcessFile(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    // Drawn on the "Process File" button.
    CColourLabel m_button;
};
