// Dialog 1102, "Tarvello Order Processing Marketing": the mailing-list sheet
// with the preview and the export of the list to a file.
#pragma once

#include <memory>

#include "core/ui/DialogBase.h"
#include "email/MailingListRows.h"
#include "email/ui/OurMLPages.h"
#include "platform/ui/ComboBox.h"

class CDatabaseConnection;

#define MAILING_LIST_MAIN_SECTION "\\Main"

class CMarketingExportDlg : public CDialogBase {
public:
    // Makes the views and tables of the lists on a connection of its own, reads "\Main".
    explicit CMarketingExportDlg(CWnd* parent = nullptr);
    // Saves "\Main".
    ~CMarketingExportDlg() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // No OK action: Enter does not close the dialog.
    void OnOK() override {}
    void OnCancel() override { OnClose(); }
    void OnClose();
    void OnDestroy();
    void OnPreviewList();
    void OnExportList();
    void OnCtl1058();
    void OnFormatSelChange();
    // Collects the list into m_rows; false when it could not be read.
    bool CollectRows(bool preview);
    void ExportList();

    CString m_strFileName;
    int m_nFormat = -1;
    CComboBox m_cmbFormat;
    COurMLPages* m_pSheet = nullptr;
    CMailingListRows m_rows;
    CString m_strDescription;
    std::unique_ptr<CDatabaseConnection> m_pConnection;
    bool m_bObjectsMade = false;

    DECLARE_MESSAGE_MAP()

private:
    void SaveMain();
    CString HeaderLine() const;
    void PlaceBelowSheet();
};

// Makes the main window's "&Mailing Lists" open this dialog, without a parent.
void InstallMailingListCommand();
