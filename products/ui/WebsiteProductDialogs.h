// The website product dialogs: "Select the Import Type" (295) picks one
// website connection, "Website Product Details" (294) chooses the details to
// take from a website, "Update Website Stock Levels" (332) all websites or one.
#pragma once

#include <vector>

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "import/WebsiteCandidates.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"

class CSelectImportTypeDlg : public CDialog {
public:
    CSelectImportTypeDlg(std::vector<WebsiteCandidate> candidates, const CString& connection, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The selected candidate's connection, name and type (an empty connection without a selection).
    void OnOK() override;
    void OnListChanged(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);

    CListCtrl m_list;
    CColourLabel m_label;
    CString m_strConnection, m_strName;
    int m_nType = 0;

    DECLARE_MESSAGE_MAP()

private:
    std::vector<WebsiteCandidate> m_candidates;
};

class CWebsiteProductDetailsDlg : public CDialog {
public:
    CWebsiteProductDetailsDlg(int detailsMask, int sizeWeightMask, const CString& scaling, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The eBay numbers in their ranges, then both masks rebuilt and the numbers stored.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_bDetail[16] = {};  // in mask bit order: Title, Description, Price, Current Stock, ...
    CString m_strScaling;
    int m_bSize = 0, m_bWeight = 0, m_bEbayOnly = 0;
    CString m_strItems, m_strDays, m_strTimeout;
    int m_nDetailsMask;
    int m_nSizeWeightMask;
    CColourLabel m_hint, m_label;

    DECLARE_MESSAGE_MAP()
};

class CUpdateWebsiteStockDlg : public CDialogBase {
public:
    explicit CUpdateWebsiteStockDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The chosen website kept with the choice of all or one.
    void OnOK() override;
    void OnChoice();

    CComboBox m_websites;
    int m_nWhich = 0;  // 0 all websites, 1 the selected one
    long m_nSite = 0;  // TConnect id of the selected website

    DECLARE_MESSAGE_MAP()
};
