// CCourierTrackingLinksDlg: the Courier Tracking Links dialog (368), one
// courier's name and tracking link.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/Dialog.h"

class CCourierTrackingLinksDlg : public CDialog {
public:
    explicit CCourierTrackingLinksDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CString m_strCourierName;
    CString m_strTrackLink;
    CColourLabel m_hint;
};
