// The Archive Orders dialog: which orders move to another site, and the site
// that receives them. It changes no data; its caller moves the orders.
#pragma once

#include "core/ui/DialogBase.h"
#include "database/SiteServerOptions.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"

class CMoveOrdersDlg : public CDialogBase {
public:
    CMoveOrdersDlg(long tickedCount, long callerValue, const CString& location, const CString& currentSite,
                   CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnAllOrders();
    void OnSelectedOrders();
    void UpdateButtons();
    void FillSiteList();
    void OnNewSite();

    CListBox m_siteList;
    CListCtrl m_orderList;
    // 0 all orders, 1 the selected (ticked) ones.
    int m_nWhich = 1;
    int m_nOverwrite = 0;
    CListCtrl* m_pMainOrderList = nullptr;
    BYTE m_bNoneTicked;
    long m_nCallerValue;
    long m_nAllCount = 0;
    long m_nTickedCount = 0;
    CString m_strChosenSite;
    CString m_strLocation;
    CString m_strCurrentSite;
    SiteServerOptions m_server;
    DECLARE_MESSAGE_MAP()
};
