// CFieldValueEntry: the Field value setup dialog, which asks for one or more values of a field value list,
// refusing empty, duplicate and (for number and price lists) non-numeric values.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "platform/Collections.h"

class CFieldValueEntry : public CDialogBase {
public:
    // mode 0 adds values, 1 changes one; existing maps the upper-case form of every value in the list to the value
    // and takes the accepted ones.
    CFieldValueEntry(const CString& fieldType, int mode, CMapStringToString& existing, const CString& value,
                     CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAddAnother();

    CString m_strValue;
    CStringArray m_arrValues;
    DECLARE_MESSAGE_MAP()

private:
    // The message for a value that cannot join the list; empty when it passes (it then joins the map).
    CString CheckValue(const CString& value);
    CString m_strType;
    int m_nMode;
    CMapStringToString& m_existing;
    CColourLabel m_prompt;
};
