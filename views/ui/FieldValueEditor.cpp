// The in-place field value editor.
#include "views/ui/FieldValueEditor.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "database/FieldChoices.h"
#include "database/ViewField.h"
#include "database/ui/FieldChoiceCombo.h"
#include "platform/System.h"
#include "resources/tvlo/Resource.h"
#include "views/FieldValueEditing.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {
// The edit takes at most this many bytes of a paste.
constexpr int kMaxPasteBytes = 1023;
}  // namespace

// Edits one cell in place. The dialog opens with its controls hidden, then a posted message moves
// it over the cell and shows the control the field needs. Enter, a menu command or loss of focus
// keeps the value: all of them end in OnOK, which reads the control in use into the result
// members, and the last two pass through Finish, which first notes the rows the value is for. The
// flags m_bPlaced, m_bDone and m_bCancelled stop focus changes during opening and closing from
// ending the edit early or twice.
BEGIN_MESSAGE_MAP(CFieldValueEditor, CDialog)
ON_MESSAGE(WM_PLACE_VALUE_EDITOR, OnPlace)
ON_COMMAND(ID_INPLACE_SAVE, OnSaveChanges)
ON_COMMAND(ID_INPLACE_UPDATE_SELECTED, OnUpdateSelected)
ON_COMMAND(ID_INPLACE_UPDATE_TICKED, OnUpdateTicked)
ON_COMMAND(ID_INPLACE_CANCEL, OnCancelEditing)
ON_COMMAND(ID_EDIT_COPY_VALUE, OnCopy)
ON_COMMAND(ID_EDIT_PASTE_VALUE, OnPaste)
ON_EN_KILLFOCUS(IDC_VALUE_EDITOR_EDIT, OnEditKillFocus)
ON_CBN_KILLFOCUS(IDC_VALUE_EDITOR_LIST, OnEditKillFocus)
END_MESSAGE_MAP()

CFieldValueEditor::CFieldValueEditor(const CString& cellText, const CViewField& field, const RECT& cell, bool rowTicked,
                                     bool rowSelected, CWnd* parent)
    : CDialog(IDD_FIELD_VALUE_EDITOR, parent),
      m_strValue(cellText),
      m_strEntryValue(cellText),
      m_field(field),
      m_cell(cell),
      m_bRowTicked(rowTicked),
      m_bRowSelected(rowSelected) {
    RegisterViewsWindowsResources();
}

void CFieldValueEditor::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_VALUE_EDITOR_EDIT, m_edit);
    DDX_Control(dx, IDC_VALUE_EDITOR_CHOICES, m_choices);
    DDX_Control(dx, IDC_VALUE_EDITOR_LIST, m_list);
    DDX_Control(dx, IDC_VALUE_EDITOR_DATE, m_date);
    DDX_Control(dx, IDC_VALUE_EDITOR_TIME, m_time);
}

BOOL CFieldValueEditor::OnInitDialog() {
    try {
        g_nErrorCode = -61055;
        CDialog::OnInitDialog();
        // The combo's inner edit box is a window with menu flags of its own, so it is set up
        // beside the combo that holds it.
        for (CInPlaceEditMenu* menu :
             std::initializer_list<CInPlaceEditMenu*>{&m_edit, &m_choices, &m_list, &m_date, &m_time, &m_list.m_edit}) {
            menu->m_bOfferTicked = m_bRowTicked;
            menu->m_bOfferSelected = m_bRowSelected;
        }
        m_edit.m_bOfferCopyPaste = true;
        for (UINT id : {IDC_VALUE_EDITOR_EDIT, IDC_VALUE_EDITOR_CHOICES, IDC_VALUE_EDITOR_LIST, IDC_VALUE_EDITOR_DATE,
                        IDC_VALUE_EDITOR_TIME, IDC_VALUE_EDITOR_FRAME})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        // Posted rather than called, so the placing waits in the message queue until this handler
        // has returned.
        PostMessage(WM_PLACE_VALUE_EDITOR);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

LRESULT CFieldValueEditor::OnPlace(WPARAM, LPARAM) {
    try {
        g_nErrorCode = -61056;
        if (m_bPlaced || m_bDone) return 0;
        MoveWindow(m_cell);
        m_nKind = GetFieldEditorKind(m_field);
        const long type = m_field.m_nFilterType;
        CWnd* control = nullptr;
        switch (m_nKind) {
        case FIELD_EDITOR_TEXT:
            m_edit.SetWindowText(m_strEntryValue);
            // With the whole text selected, the first key typed replaces the old value.
            m_edit.SetSel(0, -1);
            m_edit.m_bNumberMode = IsNumberEditType(type);
            control = &m_edit;
            break;
        case FIELD_EDITOR_LIST:
            // m_nCourier is read here, so the caller has to set it before the dialog runs.
            FillFieldChoiceCombo(type, m_strEntryValue, &m_choices, m_field.m_nListID, m_nCourier);
            control = &m_choices;
            break;
        case FIELD_EDITOR_COMBO:
            FillFieldChoiceCombo(type, m_strEntryValue, &m_list, m_field.m_nListID, -1);
            m_list.m_edit.m_bNumberMode = IsNumberEditType(type);
            control = &m_list;
            break;
        case FIELD_EDITOR_DATE: {
            CRect frame;
            GetDlgItem(IDC_VALUE_EDITOR_FRAME)->GetWindowRect(&frame);
            // Two pickers have to fit, so the window keeps the cell's top left corner but takes
            // its size from the template's frame. control stays null in this case, which skips the
            // single-control placing below.
            MoveWindow(m_cell.left, m_cell.top, frame.Width(), frame.Height());
            // The current time stands in when the cell's text does not parse as a date.
            COleDateTime at = COleDateTime::GetCurrentTime();
            COleDateTime parsed;
            if (parsed.ParseDateTime(m_strEntryValue)) at = parsed;
            m_date.SetTime(at);
            m_time.SetTime(at);
            m_date.ShowWindow(SW_SHOW);
            m_time.ShowWindow(SW_SHOW);
            m_date.SetFocus();
            break;
        }
        default: break;
        }
        if (control) {
            CRect client;
            GetClientRect(&client);
            control->MoveWindow(0, 0, client.Width(), client.Height() > 0 ? client.Height() : 12);
            control->ShowWindow(SW_SHOW);
            control->SetFocus();
        }
        // Set last, so a focus loss caused by the moves above finds the flag still false and
        // Finish ignores it.
        m_bPlaced = true;
    } catch (...) {
        ReportCurrentException();
    }
    return 0;
}

// Ends the edit for the given rows. An action already chosen is kept, so a later focus loss cannot
// turn an update of the ticked rows into one of this row.
void CFieldValueEditor::Finish(int action) {
    if (!m_bPlaced || m_bDone || m_bCancelled) return;
    if (m_nAction == NoAction) m_nAction = action;
    OnOK();
}

// Leaving the edit box or the value list saves to this row. The fixed choice list and the pickers
// are not in the message map for this, so focus can move from date to time without closing the
// editor.
void CFieldValueEditor::OnEditKillFocus() { Finish(ThisRow); }

void CFieldValueEditor::OnCopy() {
    if (!m_bPlaced) return;
    CopyTextToClipboard(m_edit.GetWindowTextString());
}

void CFieldValueEditor::OnPaste() {
    try {
        g_nErrorCode = -61057;
        if (!m_bPlaced) return;
        const CString text = GetClipboardText();
        if (text.IsEmpty()) return;
        // The paste replaces the whole text, not just the selection; an empty clipboard text
        // leaves it as it was.
        m_edit.SetWindowText(CutToWholeCharacters(text, kMaxPasteBytes));
    } catch (...) {
        ReportCurrentException();
    }
}

void CFieldValueEditor::OnOK() {
    try {
        g_nErrorCode = -61058;
        if (m_bDone) return;
        // Set before EndDialog, because closing can take focus from the control and bring Finish
        // back in.
        m_bDone = true;
        // Enter reaches OnOK without Finish, so no action has been chosen yet and the value goes
        // to this row.
        if (m_nAction == NoAction) m_nAction = ThisRow;
        const long type = m_field.m_nFilterType;
        switch (m_nKind) {
        case FIELD_EDITOR_TEXT: m_strValue = m_edit.GetWindowTextString(); break;
        case FIELD_EDITOR_LIST:
        case FIELD_EDITOR_COMBO: {
            CInPlaceComboBox& combo = m_nKind == FIELD_EDITOR_LIST ? m_choices : m_list;
            m_strValue = combo.GetWindowTextString();
            int sel = combo.GetCurSel();
            // Typed text leaves no selection even when it equals an entry, so the entry is looked
            // up by its text; text that matches none gets the ID 0.
            if (sel < 0 && !m_strValue.IsEmpty()) sel = combo.FindStringExact(-1, m_strValue);
            m_nChoiceId = sel < 0 ? 0 : static_cast<long>(combo.GetItemData(sel));
            break;
        }
        case FIELD_EDITOR_DATE: {
            COleDateTime day, time;
            m_date.GetTime(day);
            m_time.GetTime(time);
            const COleDateTime at(day.GetYear(), day.GetMonth(), day.GetDay(), time.GetHour(), time.GetMinute(),
                                  time.GetSecond());
            // The same moment is kept in two forms: 5 March 2024, 14:30 gives "05 Mar 2024 14:30"
            // as the value and "2024/03/05 14:30" as the date text. Seconds are dropped from both.
            m_strValue = at.Format("%d %b %Y") + " " + at.Format("%H:%M");
            m_strDateText = at.Format("%Y/%m/%d %H:%M");
            break;
        }
        default: break;
        }
        if (IsNumberEditType(type)) NormaliseEditedNumber(m_strEntryValue, m_strValue, m_strNumberText);
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}

void CFieldValueEditor::OnCancel() {
    // Set before the dialog closes, so the focus loss that follows does not save the value.
    m_bCancelled = true;
    EndDialog(IDCANCEL);
}
