// CSelectOrderType: "Select order type to import", the kind of order source of
// a new import type; "Next" gives the import type, its sub-format and its name.
#pragma once

#include "platform/ui/Dialog.h"

class CSelectOrderType : public CDialog {
public:
    // The entry chosen at first is "\TVLO" "DefaultImportType".
    explicit CSelectOrderType(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // Takes the entry's result and keeps the entry as the next default.
    void OnOK() override;

    // The import type and native sub-format of an entry (-1 or outside the list: 6 and 0).
    static void GetEntryType(int entry, int& importType, int& subFormat);
    // The display name of an entry: its own name, else the import type's name.
    static CString GetEntryName(int entry);

    int m_nEntry = -1;
    int m_nImportType = 6;
    int m_nSubFormat = 0;
    CString m_strName;
};
