// The SKU map lists: "Product SKUs" (6294) lists one product's maps and can
// pick one, "Product SKU Maps to Remove" (337) the maps the validation found
// not used or duplicated, ticked for removal, and "SKUs for Products to
// Update" (358) a typed list of SKUs.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "platform/ui/ListCtrl.h"

class CDatabaseConnection;

class CProductSKUsDlg : public CDialogBase {
public:
    CProductSKUsDlg(const CString& prompt, long productId, CDatabaseConnection* connection, bool chooseMode,
                    CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The column widths kept; the selected row's map id chosen.
    void OnOK() override;
    void FillList();
    void OnListChanged(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);

    CListCtrl m_list;
    CColourLabel m_label;
    long m_nChosenMapID = -1;

    DECLARE_MESSAGE_MAP()

private:
    CString m_strPrompt;
    long m_nProductID;
    CDatabaseConnection* m_pConnection;
    bool m_bChooseMode;
    bool m_bFilling = false;
};

class CSKUMapsToRemoveDlg : public CDialogBase {
public:
    // notUsed, duplicated: comma lists of TProductMap ids.
    CSKUMapsToRemoveDlg(CDatabaseConnection* connection, const CString& notUsed, const CString& duplicated,
                        CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The ticked rows' map ids into m_strTotal, joined by ",".
    void OnOK() override;
    void OnListDoubleClick(NMHDR* header, LRESULT* result);

    CListCtrl m_list;
    CString m_strTotal;

    DECLARE_MESSAGE_MAP()

private:
    void AddRows(const CString& ids, const char* reason);
    CDatabaseConnection* m_pConnection;
    CString m_strNotUsed, m_strDuplicated;
};

class CSKUsToUpdateDlg : public CDialog {
public:
    explicit CSKUsToUpdateDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;

    CString m_strSKUs;
};
