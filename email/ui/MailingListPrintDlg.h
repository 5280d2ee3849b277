// Dialog 142, "Printing": the people of the mailing-list preview as label
// sheets, envelopes or a report, with a campaign message.
#pragma once

#include <vector>

#include "email/MailingListPrinting.h"
#include "platform/ui/Dialog.h"

class CListCtrl;

class CMailingListPrintDlg : public CDialog, public CMailingListPrintSettings {
public:
    // The rows printed are those of the list; reads the settings.
    CMailingListPrintDlg(CWnd* opener, CListCtrl* list);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // "Cl&ose": saves the settings.
    void OnOK() override;
    void OnPreview() { PrintList(false); }
    void OnPrint() { PrintList(true); }
    void OnTypeChanged();
    void OnSizeChanged();
    void OnDefault();
    void OnSelect();
    void UpdateControls();
    // The printer stored for the chosen template, or "Use Default Printer and Settings".
    CString GetPrinterText() const;

    CString m_strPrinter;
    CWnd* m_pOpener;
    CListCtrl* m_pList;

    DECLARE_MESSAGE_MAP()

private:
    void PrintList(bool print);
    std::vector<std::vector<CString>> ListedRows() const;
};
