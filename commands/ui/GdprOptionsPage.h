// CGRPROptions: the "GDPR (PII)" page (6307) of the options sheet over the
// "\GDPR" settings; CGDPRManagementDlg: the warning (359) shown before the
// personal data of old orders is removed.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "core/ui/HyperlinkStatic.h"
#include "platform/ui/PropertyPage.h"

class CGRPROptions : public CPropertyPage {
public:
    CGRPROptions();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnSetActive() override;
    void OnAutoExport();
    void OnBrowse();

    int m_nDays = 30;
    int m_bAll = 0, m_bEbay = 0, m_bAmazon = 1, m_bShopify = 0, m_bMagento = 0;
    int m_bWarn = 1, m_bAutoExport = 1;
    CString m_strExportFolder;
    int m_nPageNumber = 0;
    CColourLabel m_note;
    CColourLabel m_policyNote;
    CHyperlinkStatic m_privacyLink;
    CHyperlinkStatic m_breachLink;
    DECLARE_MESSAGE_MAP()

private:
    void EnableExportFolder();
    bool m_bLoaded = false;
};

class CGDPRManagementDlg : public CDialogBase {
public:
    CGDPRManagementDlg(int days, long count, CWnd* parent);

    BOOL OnInitDialog() override;
    // The sentence on where the orders are exported, from the stored settings.
    void UpdateExportText();
    void OnConfigure();

    int m_nDays;
    long m_nCount;
    CColourLabel m_days;
    CColourLabel m_export;
    CColourLabel m_count;
    DECLARE_MESSAGE_MAP()
};

// The 1348 text of the warning for the stored settings.
CString GdprExportText();
