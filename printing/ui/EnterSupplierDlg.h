// CEnterSupplier: the "Enter Supplier " dialog (284) that asks for one
// supplier identifier for a report, remembering the last one entered, and
// finds one among the live suppliers.
#pragma once

#include <functional>

#include "platform/ui/Dialog.h"

class CDatabaseConnection;
class CTVLOAddress;

// The supplier manager shown when Find matches several suppliers: TRUE with the
// recordset left on the supplier the user chose. Installed by the main window;
// without it Find says that the command is not available yet.
using EnterSupplierPicker = std::function<BOOL(CWnd* parent, CTVLOAddress& suppliers, CDatabaseConnection& connection)>;
void SetEnterSupplierPicker(EnterSupplierPicker picker);

class CEnterSupplier : public CDialog {
public:
    // Loads the last supplier ("LastSupplier").
    explicit CEnterSupplier(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // Stores the identifier as "LastSupplier" (also when empty).
    void OnOK() override;

    CString m_strSupplier;  // the identifier, at most 50 characters

protected:
    // The live supplier whose ID contains the typed text (as typed) goes into the field.
    void OnFind();
    DECLARE_MESSAGE_MAP()
};

// Asks the question (Yes/No) and on Yes shows the dialog: true after OK, with
// the identifier entered; false on No or Cancel.
bool ChooseReportSupplier(const char* question, CString& supplier);
