// CFormatExceptionsDlg: the "Exceptions" dialog (141) of address formatting,
// editing the name prefixes and the words that are never formatted.
#pragma once

#include "platform/Collections.h"
#include "platform/ui/Dialog.h"

class CListBox;

class CFormatExceptionsDlg : public CDialog {
public:
    // The caller's two arrays, written back only on OK.
    CFormatExceptionsDlg(CStringArray* prefixes, CStringArray* words, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnAddPrefix() { AddEntry(IDC_PREFIXES, "&Prefix text to add:"); }
    void OnAddWord() { AddEntry(IDC_WORDS, "&Word to add:"); }
    void OnChangePrefix() { ChangeEntry(IDC_PREFIXES, "&Prefix text to change:"); }
    void OnChangeWord() { ChangeEntry(IDC_WORDS, "&Word to change:"); }
    void OnRemovePrefix() { RemoveEntry(IDC_PREFIXES); }
    void OnRemoveWord() { RemoveEntry(IDC_WORDS); }
    void UpdateControls();
    DECLARE_MESSAGE_MAP()

private:
    static constexpr int IDC_PREFIXES = 1621;
    static constexpr int IDC_WORDS = 1629;
    CListBox* List(int id);
    // The entry dialog's trimmed text after OK; false on Cancel.
    bool AskText(const char* label, CString& text);
    // Whether the list holds the text (case-sensitive) at a position other than skip.
    bool Holds(int id, const CString& text, int skip);
    void AddEntry(int id, const char* label);
    void ChangeEntry(int id, const char* label);
    void RemoveEntry(int id);

    CStringArray* m_pPrefixes;
    CStringArray* m_pWords;
};
