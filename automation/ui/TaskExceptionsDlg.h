// CTaskExceptions: dialog 667, the dates on which a selected-time task does not run.
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CTaskExceptions : public CDialog {
public:
    explicit CTaskExceptions(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAdd();
    void OnAmend();
    void OnDelete();
    void OnListDblClk();

    // The "[n][n]..." text of whole-day numbers: set before the modal run, read after OK.
    CString m_strExceptions;
    CListBox m_list;

    DECLARE_MESSAGE_MAP()

private:
    // Inserts the row of the whole-day number at the index (-1: the end); its index.
    int InsertDay(int index, long day);
};

// The row text of a whole-day number: "Wednesday 25 December 2024".
CString FormatExceptionDay(long day);
