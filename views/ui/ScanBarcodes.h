// CScanBarcodes: "Scan Barcodes to Process Orders", the window in which a
// scanner feeds order numbers to FastPick, with the processing log below.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/ui/ListBox.h"
#include "views/ui/FastPickEdit.h"

class CScanBarcodes : public CDialogBase {
public:
    CScanBarcodes(CFastPickOwner* owner, CWnd* parent = nullptr);
    ~CScanBarcodes() override;

    void DoDataExchange(CDataExchange* dx) override;
    // Binds the edit to the owner and sets its delimiters up; the log writes into the list box.
    BOOL OnInitDialog() override;
    // Enter never closes: it goes to the edit as the character 13.
    void OnOK() override;
    void OnCancel() override;
    void OnClose();

    CFastPickOwner* m_pOwner;
    CFastPickEdit m_edit;
    CListBox m_log;

private:
    // A delimiter of the edit is Tab.
    bool UsesTab() const;
    // The log window before this one.
    void RestoreLogWindow();
    HWND m_hPreviousLog = nullptr;
    bool m_bLogTaken = false;

    DECLARE_MESSAGE_MAP()
};
