// CColourTitleDlg: the Colour Title dialog, a name together with a colour.
#pragma once

#include "core/ui/ColourButton.h"
#include "platform/ui/Dialog.h"

class CColourTitleDlg : public CDialog {
public:
    CColourTitleDlg(COLORREF colour, const CString& name, const CString& caption, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CColourButton m_colourButton;
    CString m_strName;
    COLORREF m_colour;
    CString m_strCaption;
    DECLARE_MESSAGE_MAP()
};
