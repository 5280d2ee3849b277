// CFastPickDlg: "Tarvello Order Processing FastPick". Each scanned (or typed) order or invoice number finds one
// order and runs the chosen tasks on it through the main window; the settings live in "\QuickPick".
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "views/ui/FastPickEdit.h"

class CPellorisDlg;

class CFastPickDlg : public CDialogBase, public CFastPickOwner {
public:
    explicit CFastPickDlg(CPellorisDlg* mainWindow, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The checks and radios: the controls again.
    void OnEnable();
    void OnStoreInMemoDetails();
    void OnScanOrdersToRunTasks();
    void SaveSettings();

    // CFastPickOwner
    FastPickScanSettings GetScanSettings() const override;
    void SetComment(const CString& comment) override;
    void SetOrderNumber(const CString& number) override;
    void RunTasks() override;

    CPellorisDlg* m_pMain;
    int m_bUseScanner = TRUE;
    int m_nFindBy = 0;  // 0 order number, 1 invoice number
    int m_bUseOrderStart = FALSE;
    CString m_strOrderStart = "+";
    CString m_strOrderNumber;
    CString m_strOrderEnd = "+";
    int m_bCommentEnabled = FALSE;
    int m_bUseCommentStart = FALSE;
    CString m_strCommentStart = "%";
    CString m_strComment;
    CString m_strCommentEnd = "%";
    int m_nStoreMemo = 1;  // the radio: 0 memo, 1 custom field
    int m_nCustomField = 0;  // the combo: custom field number minus 1
    int m_bPackingList = FALSE, m_bPrintInvoice = FALSE, m_bViewOrder = FALSE, m_bSendToCourier = FALSE,
        m_bShipOrder = FALSE;

private:
    void UpdateControls();
    // A task's feature is on in the main window's mask (all on without a main window).
    bool TaskAvailable(UINT taskId) const;
    void PrintDocument(long orderSeq, bool invoice);
    CColourLabel m_explanation;

    DECLARE_MESSAGE_MAP()
};
