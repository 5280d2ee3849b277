// The name and field entry dialog: the name form and the field form.
#include "views/ui/CustomFieldDlg.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/ui/SelectFieldDlg.h"
#include "platform/Window.h"
#include "views/FieldValueListStore.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {

// The type list and the filter type each entry gives a value or price field.
const char* const kTypeNames[] = {"Text", "Date", "Number", "Price ", "Price (with Currency)"};
// Runs parallel to kTypeNames: OnOK uses the type list's selection as index here, so both tables
// must keep the same length and order. Selection 3, "Price ", gives 10.
const long kTypeFilterCodes[] = {1, 2, 3, 10, 15};

// The controls that belong to the second text; OnInitDialog shows or hides them as one group.
const UINT kSecondPart[] = {IDC_CUSTOM_FIELD_VALUE_LABEL, IDC_CUSTOM_FIELD_VALUE,        IDC_CUSTOM_FIELD_EXPORT,
                            IDC_CUSTOM_FIELD_TOTAL,       IDC_CUSTOM_FIELD_EDIT_ALLOWED, IDC_CUSTOM_FIELD_EDIT_AS_LIST,
                            IDC_CUSTOM_FIELD_VALUE_LIST};

// Dialog units between the buttons of the field form and those of the name form.
const int kCompactShift = 95;

}  // namespace

BEGIN_MESSAGE_MAP(CCustomFieldDlg, CDialog)
ON_BN_CLICKED(IDC_CUSTOM_FIELD_ORIGINAL, OnUseOriginalName)
ON_BN_CLICKED(IDC_CUSTOM_FIELD_USE_FIELD, OnUseField)
ON_BN_CLICKED(IDC_CUSTOM_FIELD_EXPORT, OnExportClicked)
ON_BN_CLICKED(IDC_CUSTOM_FIELD_EDIT_ALLOWED, OnEditClicked)
ON_BN_CLICKED(IDC_CUSTOM_FIELD_EDIT_AS_LIST, OnEditClicked)
ON_CBN_SELCHANGE(IDC_CUSTOM_FIELD_VALUE_LIST, OnValueListChange)
ON_CBN_SELCHANGE(IDC_CUSTOM_FIELD_TYPE, OnTypeChanged)
END_MESSAGE_MAP()

CCustomFieldDlg::CCustomFieldDlg(const CString& label, const CString& text, const CStringArray* names, int index,
                                 const CString& title, const CString& copyLabel, CWnd* parent)
    : CDialog(IDD_CUSTOM_FIELD, parent),
      m_strText(text),
      m_strLabel(label),
      m_strTitle(title),
      m_strCopyLabel(copyLabel),
      m_pNames(names),
      m_nIndex(index),
      m_bNewEntry(text.IsEmpty()) {
    // An empty starting text has by now marked this as a new entry for good. Typing a name later
    // does not change that, so the copy list and the duplicate check in OnOK keep to it.
    RegisterViewsWindowsResources();
}

// The combo selections and m_nListID have no entry here; OnValueListChange and OnOK carry them
// over.
void CCustomFieldDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_CUSTOM_FIELD_COPY_LIST, m_cmbCopy);
    DDX_Control(dx, IDC_CUSTOM_FIELD_TYPE, m_cmbType);
    DDX_Control(dx, IDC_CUSTOM_FIELD_VALUE_LIST, m_cmbList);
    DDX_Text(dx, IDC_CUSTOM_FIELD_TEXT, m_strText);
    DDV_MaxChars(dx, m_strText, 2047);
    DDX_Text(dx, IDC_CUSTOM_FIELD_VALUE, m_strSecondText);
    DDV_MaxChars(dx, m_strSecondText, 2047);
    DDX_Check(dx, IDC_CUSTOM_FIELD_EXPORT, m_bExport);
    DDX_Check(dx, IDC_CUSTOM_FIELD_TOTAL, m_bTotal);
    DDX_Check(dx, IDC_CUSTOM_FIELD_EDIT_ALLOWED, m_bEditInList);
    DDX_Check(dx, IDC_CUSTOM_FIELD_EDIT_AS_LIST, m_bEditAsList);
}

BOOL CCustomFieldDlg::OnInitDialog() {
    try {
        g_nErrorCode = -17141;
        // An id whose list no longer exists counts as no list, so that OnOK can ask for a new
        // choice instead of keeping a dead id.
        if (m_nListID != 0 && !GetFieldValueListStore()->HasList(m_nListID)) m_nListID = 0;
        CDialog::OnInitDialog();
        if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
        SetDlgItemText(IDC_CUSTOM_FIELD_LABEL, m_strLabel);
        SetDlgItemText(IDC_CUSTOM_FIELD_COPY_LABEL, m_strCopyLabel);
        for (UINT id : {IDC_CUSTOM_FIELD_COPY_LIST, IDC_CUSTOM_FIELD_COPY_LABEL})
            GetDlgItem(id)->ShowWindow(CopyListShown() ? SW_SHOW : SW_HIDE);
        if (CopyListShown()) {
            for (int i = 0; i < m_pNames->GetSize(); ++i) m_cmbCopy.AddString(m_pNames->GetAt(i));
            m_cmbCopy.SetCurSel(m_nIndex);
        }
        const bool former = !m_strFormerName.IsEmpty();
        GetDlgItem(IDC_CUSTOM_FIELD_ORIGINAL)->ShowWindow(former ? SW_SHOW : SW_HIDE);
        // There is nothing to restore while the text already equals the former name.
        GetDlgItem(IDC_CUSTOM_FIELD_ORIGINAL)->EnableWindow(former && m_strText != m_strFormerName);
        for (UINT id : {IDC_CUSTOM_FIELD_TYPE, IDC_CUSTOM_FIELD_TYPE_LABEL})
            GetDlgItem(id)->ShowWindow(former ? SW_SHOW : SW_HIDE);
        if (former) {
            for (const char* name : kTypeNames) m_cmbType.AddString(name);
            // Field types count from 1 and list entries from 0, so type 2 selects entry 1, "Date";
            // type 0 gives -1 and leaves nothing selected.
            m_cmbType.SetCurSel(m_nFieldType - 1);
        }
        SetDlgItemText(IDC_CUSTOM_FIELD_VALUE_LABEL, m_strSecondLabel);
        for (UINT id : kSecondPart) GetDlgItem(id)->ShowWindow(SecondPartShown() ? SW_SHOW : SW_HIDE);
        GetDlgItem(IDC_CUSTOM_FIELD_VALUE)->EnableWindow(SecondPartShown());
        GetDlgItem(IDC_CUSTOM_FIELD_USE_FIELD)->ShowWindow(m_bUseFieldForm ? SW_SHOW : SW_HIDE);
        GetDlgItem(IDC_CUSTOM_FIELD_USE_FIELD)->EnableWindow(m_bUseFieldForm && m_pNames && m_pNames->GetSize() > 0);
        GetDlgItem(IDC_CUSTOM_FIELD_EDIT_ALLOWED)->EnableWindow(m_bEditingPossible);
        if (ListFormOn()) {
            // Comes after the type list has its selection, because that decides which value lists
            // are offered. Filling clears the combo, so the field's own list is looked up again by
            // its id.
            FillValueLists(false);
            for (int i = 0; i < m_arrListIds.GetSize(); ++i)
                if (static_cast<long>(m_arrListIds[i]) == m_nListID) m_cmbList.SetCurSel(i);
        }
        // This and the next call read the check boxes, which hold the members' values only after
        // the base call.
        UpdateListControls();
        OnExportClicked();
        if (!SecondPartShown() && !former && !m_bUseFieldForm) MakeCompact();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Raises both buttons and shortens the window by the same amount, converted from dialog units to
// pixels for the dialog's font. It works from the current positions, so a second call would shift
// everything again.
void CCustomFieldDlg::MakeCompact() {
    CRect shift(0, 0, 0, kCompactShift);
    MapDialogRect(&shift);
    for (UINT id : {IDOK, IDCANCEL}) {
        CWnd* button = GetDlgItem(id);
        CRect place;
        button->GetWindowRect(&place);
        // GetWindowRect gives screen coordinates, while MoveWindow on a child control takes those
        // of the dialog's client area.
        ScreenToClient(&place);
        place.OffsetRect(0, -shift.bottom);
        button->MoveWindow(place);
    }
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - shift.bottom, SWP_NOMOVE | SWP_NOZORDER);
}

// The list's selection counts first. When nothing is selected, as in a form without the type list,
// m_nFieldType decides: 4 gives entry 3, "Price ". Outside 1 to 5 the field is taken as text.
CString CCustomFieldDlg::SelectedTypeText() const {
    const int sel = m_cmbType.GetCurSel();
    if (sel >= 0 && sel < static_cast<int>(std::size(kTypeNames))) return kTypeNames[sel];
    if (m_nFieldType >= 1 && m_nFieldType <= static_cast<int>(std::size(kTypeNames)))
        return kTypeNames[m_nFieldType - 1];
    return "Text";
}

void CCustomFieldDlg::FillValueLists(bool emptyFirst) {
    // Value lists hold text or numbers; prices take number lists.
    const CString type = SelectedTypeText();
    // The first five letters cover both price entries, including the one that ends in a space.
    const CString listType = type == "Number" || type.Left(5) == "Price" ? "Number" : "Text";
    CStringArray names;
    // m_arrListIds must stay in step with the combo: entry i of the one belongs to entry i of the
    // other, so the names are added in the order received.
    GetFieldValueListStore()->GetComboEntries(listType, emptyFirst, names, m_arrListIds);
    m_cmbList.ResetContent();
    for (int i = 0; i < names.GetSize(); ++i) m_cmbList.AddString(names[i]);
}

// The two controls depend on each other in a chain: "edit as list" needs editing to be possible
// and ticked and a type other than Date, and the combo also needs "edit as list" ticked.
void CCustomFieldDlg::UpdateListControls() {
    const bool asList = ListFormOn() && IsDlgButtonChecked(IDC_CUSTOM_FIELD_EDIT_ALLOWED) && m_bEditingPossible &&
                        SelectedTypeText() != "Date";
    GetDlgItem(IDC_CUSTOM_FIELD_EDIT_AS_LIST)->EnableWindow(asList);
    GetDlgItem(IDC_CUSTOM_FIELD_VALUE_LIST)->EnableWindow(asList && IsDlgButtonChecked(IDC_CUSTOM_FIELD_EDIT_AS_LIST));
}

void CCustomFieldDlg::OnExportClicked() {
    // The box is only greyed; its tick stays and still reaches m_bTotal on OK.
    GetDlgItem(IDC_CUSTOM_FIELD_TOTAL)->EnableWindow(IsDlgButtonChecked(IDC_CUSTOM_FIELD_EXPORT));
}

void CCustomFieldDlg::OnUseOriginalName() {
    // Changes the edit alone; m_strText follows with the data exchange on OK.
    SetDlgItemText(IDC_CUSTOM_FIELD_TEXT, m_strFormerName);
    GetDlgItem(IDC_CUSTOM_FIELD_ORIGINAL)->EnableWindow(FALSE);
}

void CCustomFieldDlg::OnUseField() {
    try {
        if (!m_pNames) return;
        CStringArray names;
        for (int i = 0; i < m_pNames->GetSize(); ++i) names.Add(m_pNames->GetAt(i));
        CSelectFieldDlg chooser(&names, this);
        if (chooser.DoModal() != IDOK || chooser.m_strField.IsEmpty()) return;
        // The reference goes into the field's value, the text that refers to other fields.
        const UINT target = SecondPartShown() ? IDC_CUSTOM_FIELD_VALUE : IDC_CUSTOM_FIELD_TEXT;
        // The reference is added at the end of the text, not at the caret: "A" and the field "Qty"
        // give "A[%Qty%]".
        SetDlgItemText(target, GetDlgItem(target)->GetWindowTextString() + "[%" + chooser.m_strField + "%]");
    } catch (...) {
        ReportCurrentException();
    }
}

void CCustomFieldDlg::OnValueListChange() {
    const int sel = m_cmbList.GetCurSel();
    // Kept up to date with each choice, so OnOK tests the id and need not look at the combo.
    m_nListID = sel >= 0 && sel < m_arrListIds.GetSize() ? static_cast<long>(m_arrListIds[sel]) : 0;
}

void CCustomFieldDlg::OnTypeChanged() {
    try {
        // The selection has already moved to the new type here, while m_nListID still tells
        // whether the old type had a list. The message therefore has to come before the id is
        // cleared.
        if (m_nListID != 0) {
            if (SelectedTypeText() != "Date") {
                AfxMessageBox("Changing field type requires a new list to be selected");
            } else {
                CheckDlgButton(IDC_CUSTOM_FIELD_EDIT_AS_LIST, 0);
                AfxMessageBox("You can not define a list for Date type");
            }
        }
        // The list is dropped even when both types take number lists, as from "Number" to "Price
        // ".
        m_nListID = 0;
        if (ListFormOn()) FillValueLists(true);
        UpdateListControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CCustomFieldDlg::OnOK() {
    try {
        g_nErrorCode = -17142;
        if (!UpdateData(TRUE)) return;
        // Taken before the checks below, which may still keep the dialog open; the next OK sets it
        // afresh.
        m_nCopySelection = CopyListShown() ? m_cmbCopy.GetCurSel() : -1;
        // Without names to compare with, an empty text is accepted too.
        if (m_pNames) {
            if (m_strText.IsEmpty()) {
                AfxMessageBox("You must enter a name");
                return;
            }
            for (int i = 0; i < m_pNames->GetSize(); ++i) {
                // A changed entry may keep its own name, so its position is skipped. For a new
                // entry m_nIndex is only the copy list's preselection and excuses nothing: with
                // the names "A" and "B", index 0 and the text "A", a change passes and a new entry
                // is refused.
                if (m_pNames->GetAt(i) != m_strText || (!m_bNewEntry && i == m_nIndex)) continue;
                AfxMessageBox("The name has already been used");
                return;
            }
        }
        // A list is demanded only when the options that use it are all in effect; a tick left in a
        // greyed box does not block OK.
        if (ListFormOn() && m_bEditInList && m_bEditingPossible && m_bEditAsList && m_nListID == 0) {
            AfxMessageBox("Please select a list to use");
            m_cmbList.SetFocus();
            return;
        }
        if (!m_bEditAsList) m_nListID = 0;
        if (!m_strFormerName.IsEmpty()) {
            const int sel = m_cmbType.GetCurSel();
            m_nFieldType = sel + 1;
            // Other fields keep their filter type. Without a selection m_nFieldType becomes 0 and
            // the table is not read; selection 4 gives type 5 and filter type 15.
            if (sel >= 0 && (m_nFieldClass == 11 || m_nFieldClass == 12 || m_nFilterType == 10 || m_nFilterType == 15))
                m_nFilterType = kTypeFilterCodes[sel];
        }
        // The data exchange has already run above, so the dialog is ended directly and not through
        // the base OnOK.
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
