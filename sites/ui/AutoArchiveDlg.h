// The Auto Archive Orders dialog: when orders move to an archive site by age,
// and which site receives them.
#pragma once

#include "database/SiteServerOptions.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CAutoArchiveDlg : public CDialog {
public:
    CAutoArchiveDlg(const CString& location, const CString& currentSite, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnAutoArchive();
    void UpdateControls();
    void FillSiteList();
    void OnNewSite();

    // The order filter's date criterion code of an age button, and back.
    static int AgeCodeOfIndex(int index);
    static int IndexOfAgeCode(int code);

    CListBox m_siteList;
    int m_nAge = -1;
    int m_nNoAsk = 0;
    int m_nAutomatic = 0;
    int m_nOverwrite = 0;
    CString m_strChosenSite;
    int m_nDays = 1;
    int m_nMaximum = 1000;
    int m_nAgeCode = 32;
    CString m_strLocation;
    CString m_strCurrentSite;
    SiteServerOptions m_server;
    DECLARE_MESSAGE_MAP()
};
