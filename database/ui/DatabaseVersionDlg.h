// The dialog that takes another schema version number for the current database.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"

class CDatabaseVersionDlg : public CDialogBase {
public:
    explicit CDatabaseVersionDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CColourLabel m_notice;
    // Set before the dialog runs, read after IDOK.
    int m_nVersion = 0;
    DECLARE_MESSAGE_MAP()
};
