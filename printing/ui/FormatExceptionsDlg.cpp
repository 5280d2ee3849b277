// CFormatExceptionsDlg: the "Exceptions" dialog (141) of address formatting.
#include "printing/ui/FormatExceptionsDlg.h"

#include "platform/ui/ListBox.h"
#include "printing/ui/FormatAddressResources.h"
#include "views/ui/CustomFieldDlg.h"

// Edits two lists of texts, prefixes and words, that belong to the caller. OnInitDialog copies the
// arrays into the list boxes, every add, change and remove works on the list boxes alone, and OnOK
// copies them back, so Cancel leaves the arrays as they were. The paired handlers share AddEntry,
// ChangeEntry and RemoveEntry, told apart by the list's control ID. Each of these ends in
// UpdateControls when it has altered a selection, because selecting an entry from code sends no
// selection message.
BEGIN_MESSAGE_MAP(CFormatExceptionsDlg, CDialog)
ON_BN_CLICKED(IDC_FE_ADD_PREFIX, OnAddPrefix)
ON_BN_CLICKED(IDC_FE_ADD_WORD, OnAddWord)
ON_BN_CLICKED(IDC_FE_CHANGE_PREFIX, OnChangePrefix)
ON_BN_CLICKED(IDC_FE_CHANGE_WORD, OnChangeWord)
ON_BN_CLICKED(IDC_FE_REMOVE_PREFIX, OnRemovePrefix)
ON_BN_CLICKED(IDC_FE_REMOVE_WORD, OnRemoveWord)
ON_LBN_DBLCLK(IDC_FE_PREFIXES, OnChangePrefix)
ON_LBN_DBLCLK(IDC_FE_WORDS, OnChangeWord)
ON_LBN_SELCHANGE(IDC_FE_PREFIXES, UpdateControls)
ON_LBN_SELCHANGE(IDC_FE_WORDS, UpdateControls)
END_MESSAGE_MAP()

CFormatExceptionsDlg::CFormatExceptionsDlg(CStringArray* prefixes, CStringArray* words, CWnd* parent)
    : CDialog(IDD_FORMAT_EXCEPTIONS, parent), m_pPrefixes(prefixes), m_pWords(words) {
    RegisterFormatAddressResources();
}

CListBox* CFormatExceptionsDlg::List(int id) { return static_cast<CListBox*>(GetDlgItem(id)); }

BOOL CFormatExceptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::pair<int, CStringArray*> lists[] = {{IDC_PREFIXES, m_pPrefixes}, {IDC_WORDS, m_pWords}};
    for (const auto& [id, items] : lists) {
        for (int i = 0; i < items->GetSize(); ++i) List(id)->AddString(items->GetAt(i));
        // In an empty list this selects nothing, and UpdateControls then disables that list's
        // buttons.
        List(id)->SetCurSel(0);
    }
    UpdateControls();
    return TRUE;
}

void CFormatExceptionsDlg::OnOK() {
    const std::pair<int, CStringArray*> lists[] = {{IDC_PREFIXES, m_pPrefixes}, {IDC_WORDS, m_pWords}};
    for (const auto& [id, items] : lists) {
        // The array is emptied first because the list box holds the complete new contents, not
        // just the additions.
        items->RemoveAll();
        for (int i = 0; i < List(id)->GetCount(); ++i) {
            CString text;
            List(id)->GetText(i, text);
            items->Add(text);
        }
    }
    CDialog::OnOK();
}

void CFormatExceptionsDlg::UpdateControls() {
    const int buttons[][3] = {{IDC_PREFIXES, IDC_FE_REMOVE_PREFIX, IDC_FE_CHANGE_PREFIX},
                              {IDC_WORDS, IDC_FE_REMOVE_WORD, IDC_FE_CHANGE_WORD}};
    for (const auto& b : buttons) {
        BOOL selected = List(b[0])->GetCurSel() >= 0;
        GetDlgItem(b[1])->EnableWindow(selected);
        GetDlgItem(b[2])->EnableWindow(selected);
    }
}

// On OK the text may still be empty after trimming, so callers test for that themselves. On Cancel
// the caller's text is not changed.
bool CFormatExceptionsDlg::AskText(const char* label, CString& text) {
    // The shared name entry dialog in its simplest form: a label and one text, no names to check.
    CCustomFieldDlg entry(label, text, nullptr, -1, "", "", this);
    if (entry.DoModal() != IDOK) return false;
    text = entry.m_strText;
    text.Trim();
    return true;
}

bool CFormatExceptionsDlg::Holds(int id, const CString& text, int skip) {
    for (int i = 0; i < List(id)->GetCount(); ++i) {
        CString entry;
        List(id)->GetText(i, entry);
        if (i != skip && entry == text) return true;
    }
    return false;
}

void CFormatExceptionsDlg::AddEntry(int id, const char* label) {
    CString text;
    // A skip of -1 matches no position, so the whole list is searched for a duplicate. The new
    // entry is selected by the index AddString returns, which holds even if the list sorts its
    // entries.
    if (AskText(label, text) && !text.IsEmpty() && !Holds(id, text, -1)) List(id)->SetCurSel(List(id)->AddString(text));
    UpdateControls();
}

void CFormatExceptionsDlg::ChangeEntry(int id, const char* label) {
    int selected = List(id)->GetCurSel();
    // A double click also leads here and does not depend on the Change button being enabled, so
    // there may be no selection.
    if (selected < 0) return;
    CString text;
    List(id)->GetText(selected, text);
    // The entry's own position is skipped, so confirming it unchanged is not taken for a
    // duplicate.
    if (AskText(label, text) && !text.IsEmpty() && !Holds(id, text, selected)) {
        // A list box cannot rewrite an entry in place; it is deleted and inserted at the same
        // index, which keeps its position, and then selected again.
        List(id)->DeleteString(static_cast<UINT>(selected));
        List(id)->InsertString(selected, text);
        List(id)->SetCurSel(selected);
    }
    UpdateControls();
}

void CFormatExceptionsDlg::RemoveEntry(int id) {
    int selected = List(id)->GetCurSel();
    if (selected < 0) return;
    List(id)->DeleteString(static_cast<UINT>(selected));
    int count = List(id)->GetCount();
    // The selection moves to the entry that took the removed one's place, or to the new last one.
    // Of three entries, removing index 0 selects 0 again, and removing index 2 leaves a count of 2
    // and selects 1. When none is left there is no selection.
    if (count > 0) List(id)->SetCurSel(selected < count ? selected : count - 1);
    UpdateControls();
}
