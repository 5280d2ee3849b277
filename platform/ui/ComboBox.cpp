// The combo box: the text of an item.
#include "platform/ui/ComboBox.h"

#include <string>

void CComboBox::GetLBText(int index, CString& text) const {
    int len = static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    text.Empty();
    if (len < 0) return;
    std::string buffer(static_cast<size_t>(len) + 1, '\0');
    const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.c_str();
}
