// CCustomFilter: the Custom Filter dialog, the name and SQL condition of a stored order filter.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/Dialog.h"

class CCustomFilter : public CDialog {
public:
    explicit CCustomFilter(bool readOnlyName, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strName;
    CString m_strSql;
    DECLARE_MESSAGE_MAP()

private:
    bool m_bReadOnlyName;
    CColourLabel m_hint;
};
