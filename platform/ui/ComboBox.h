// The combo box control: a drop-down list with an optional edit part.
#pragma once

#include "platform/ui/Wnd.h"

// Wraps a combo box window in typed calls, each packing its arguments into a CB_ message that
// ComboBoxWindowProc answers. No item is stored here, so the calls need an attached window to have
// an effect. The const getters cast const away only because SendMessage is not const.
class CComboBox : public CWnd {
public:
    int AddString(const char* text) {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int InsertString(int index, const char* text) {
        return static_cast<int>(
            SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    // Returns the number of items left, or CB_ERR for a bad index.
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    void GetLBText(int index, CString& text) const;
    int FindStringExact(int start, const char* text) const {
        return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(
            CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    // Selects the first item after start that begins with the text, ignoring case.
    int SelectString(int start, const char* text) {
        return static_cast<int>(
            SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    // A bad index gives CB_ERR cast to DWORD_PTR, which looks the same as a stored value of -1.
    DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(
            const_cast<CComboBox*>(this)->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data) {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
};
