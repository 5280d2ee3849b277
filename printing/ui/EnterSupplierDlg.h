// CEnterSupplier: the "Enter Supplier " dialog (284) that asks for one
// supplier identifier for a report, remembering the last one entered.
#pragma once

#include "platform/ui/Dialog.h"

class CEnterSupplier : public CDialog {
public:
    // Loads the last supplier ("LastSupplier").
    explicit CEnterSupplier(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // Stores the identifier as "LastSupplier" (also when empty).
    void OnOK() override;

    CString m_strSupplier;  // the identifier, at most 50 characters

protected:
    void OnFind();
    DECLARE_MESSAGE_MAP()
};

// Asks the question (Yes/No) and on Yes shows the dialog: true after OK, with
// the identifier entered; false on No or Cancel.
bool ChooseReportSupplier(const char* question, CString& supplier);
