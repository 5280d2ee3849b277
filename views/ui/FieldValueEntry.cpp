// The Field value setup dialog.
#include "views/ui/FieldValueEntry.h"

#include <cstdlib>
#include <cstring>

#include "core/ErrorReport.h"
#include "platform/Window.h"
#include "views/ui/ViewsWindowsResources.h"

// Collects values for a field value list, one after another when adding or a single one when
// changing. "Add another" and OK both read the box, pass the text through CheckValue and append it
// to m_arrValues, where the caller finds the results. CheckValue also records accepted values in
// the caller's map, so duplicates within one session are caught too.
BEGIN_MESSAGE_MAP(CFieldValueEntry, CDialogBase)
ON_BN_CLICKED(IDC_VALUE_ENTRY_ANOTHER, OnAddAnother)
END_MESSAGE_MAP()

CFieldValueEntry::CFieldValueEntry(const CString& fieldType, int mode, CMapStringToString& existing,
                                   const CString& value, CWnd* parent)
    : CDialogBase(IDD_FIELD_VALUE_ENTRY, parent),
      m_strValue(value),
      m_strType(fieldType),
      m_nMode(mode),
      m_existing(existing) {
    RegisterViewsWindowsResources();
}

void CFieldValueEntry::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_VALUE_ENTRY_PROMPT, m_prompt);
    DDX_Text(dx, IDC_VALUE_ENTRY_EDIT, m_strValue);
}

BOOL CFieldValueEntry::OnInitDialog() {
    try {
        g_nErrorCode = -61040;
        CDialogBase::OnInitDialog();
        m_prompt.SetBackgroundColour(RGB(255, 255, 151), true);
        const bool adding = m_nMode == 0;
        SetWindowText(adding ? "Add new list value" : "Change list value");
        SetDlgItemText(IDC_VALUE_ENTRY_PROMPT, adding ? "&Enter the value you want to add to your list"
                                                      : "Chang&e this value to the value you want in your list");
        GetDlgItem(IDC_VALUE_ENTRY_ANOTHER)->ShowWindow(adding ? SW_SHOW : SW_HIDE);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Not a pure check: a value that passes is added to the map, so calling this again with the same
// value reports a duplicate.
CString CFieldValueEntry::CheckValue(const CString& value) {
    if (value.IsEmpty()) return "You must enter a value";
    CString upper = value;
    upper.MakeUpper();
    CString known;
    // The key is in upper case, so "Red" is refused when "RED" is in the list.
    if (m_existing.Lookup(upper, known)) return "Duplicate value";
    if (m_strType == "Number" || m_strType.Left(5) == "Price") {
        CString number = value;
        // A price may start with its currency sign.
        if (m_strType.Left(5) == "Price" && !std::strchr("0123456789.-", number[0])) number = number.Mid(1);
        char* end = nullptr;
        std::strtod(number, &end);
        // strtod stops at the first character it cannot use, so anything left over means the text
        // is not a number: "12a" stops at "a". For a price, "$12.50" is tested as "12.50", while
        // "$" alone becomes empty and is refused here.
        if (number.IsEmpty() || !end || *end != 0) {
            CString message;
            message.Format("The value you entered is no a valid %s", m_strType);
            return message;
        }
    }
    m_existing.SetAt(upper, value);
    return CString();
}

void CFieldValueEntry::OnAddAnother() {
    try {
        g_nErrorCode = -61041;
        UpdateData(TRUE);
        const CString message = CheckValue(m_strValue);
        if (!message.IsEmpty()) {
            AfxMessageBox(message);
        } else {
            m_arrValues.Add(m_strValue);
            // From now on OK may be pressed with an empty box, which finishes with the values
            // already taken.
            SetDlgItemText(IDOK, "&Finish");
            m_strValue.Empty();
            UpdateData(FALSE);
        }
        GetDlgItem(IDC_VALUE_ENTRY_EDIT)->SetFocus();
    } catch (...) {
        ReportCurrentException();
    }
}

void CFieldValueEntry::OnOK() {
    try {
        g_nErrorCode = -61042;
        UpdateData(TRUE);
        // This has to come before CheckValue, which would refuse the empty box. With nothing
        // collected yet, the empty value goes on and gets the error message.
        if (m_strValue.IsEmpty() && m_arrValues.GetSize() > 0) {
            EndDialog(IDOK);
            return;
        }
        const CString message = CheckValue(m_strValue);
        if (!message.IsEmpty()) {
            AfxMessageBox(message);
            return;
        }
        m_arrValues.Add(m_strValue);
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
