// The Copy Site dialog: fills the current site with every detail of another local site.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CCopySiteDlg : public CDialog {
public:
    explicit CCopySiteDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCopySiteDetails();
    void OnCopyResults();

    CListBox m_results;
    CComboBox m_siteList;
    CColourLabel m_notice;
    CColourLabel m_question;
    CString m_strSourceSite;
    bool m_bCopied = false;
    DECLARE_MESSAGE_MAP()
};
