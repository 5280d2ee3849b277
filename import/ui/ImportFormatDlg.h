// The "Import Format" dialog that asks for the file format preset of a new native import type.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CImportFormat : public CDialog {
public:
    explicit CImportFormat(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDoubleClickFormat() { OnOK(); }

    // The chosen preset after OK ("Standard TVLO format" and "Custom format" give 0); -1 until then.
    int m_nFormat = -1;
    CListBox m_list;
    CColourLabel m_label;
    DECLARE_MESSAGE_MAP()
};
