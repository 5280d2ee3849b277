// The combo box: its item texts and the window procedure of its CB_ messages.
#include "platform/ui/ComboBox.h"

#include <QComboBox>
#include <QLineEdit>

#include <string>

#include "platform/ui/ControlKinds.h"
#include "platform/ui/UiInternal.h"

// Turns CB_ messages into calls on a QComboBox, with texts passed as UTF-8 bytes.
// ComboBoxWindowProc checks the widget and the message range, then ComboBoxMessage does the work
// on the widget, which holds the items itself. GetLBText shows the caller's side: it asks for the
// length, makes a buffer one byte larger for the terminating null, and leaves the text empty for a
// bad index.
void CComboBox::GetLBText(int index, CString& text) const {
    int len = static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    text.Empty();
    if (len < 0) return;
    std::string buffer(static_cast<size_t>(len) + 1, '\0');
    const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index),
                                              reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.c_str();
}

namespace {

LRESULT ComboBoxMessage(QComboBox* combo, DWORD style, UINT message, WPARAM wParam, LPARAM lParam) {
    // Going through intptr_t turns a -1 packed into wParam back into -1.
    const int index = static_cast<int>(static_cast<intptr_t>(wParam));
    const int count = combo->count();
    switch (message) {
    case CB_ADDSTRING: {
        QString text = ToQ(reinterpret_cast<const char*>(lParam));
        int at = count;
        if (style & CBS_SORT) {
            // Finds the place by a linear search that ignores case and steps past equal texts, so
            // a new "b" goes behind an existing "B".
            at = 0;
            while (at < count && QString::compare(combo->itemText(at), text, Qt::CaseInsensitive) <= 0) ++at;
        }
        combo->insertItem(at, text, QVariant::fromValue<qulonglong>(0));
        return at;
    }
    case CB_INSERTSTRING: {
        // A position out of range, -1 included, appends. CBS_SORT plays no part here.
        int at = index < 0 || index > count ? count : index;
        combo->insertItem(at, ToQ(reinterpret_cast<const char*>(lParam)), QVariant::fromValue<qulonglong>(0));
        return at;
    }
    case CB_DELETESTRING:
        if (index < 0 || index >= count) return CB_ERR;
        combo->removeItem(index);
        return combo->count();
    case CB_RESETCONTENT: combo->clear(); return 0;
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return combo->currentIndex();
    case CB_SETCURSEL:
        // -1 clears the selection, yet the answer is CB_ERR as for any index out of range.
        combo->setCurrentIndex(index >= 0 && index < count ? index : -1);
        if (combo->lineEdit()) combo->lineEdit()->setCursorPosition(0);
        return index >= 0 && index < count ? index : CB_ERR;
    // Counts UTF-8 bytes, not characters, because the caller sizes a char buffer from it.
    case CB_GETLBTEXTLEN: return index >= 0 && index < count ? combo->itemText(index).toUtf8().size() : CB_ERR;
    case CB_GETLBTEXT:
        if (index < 0 || index >= count) return CB_ERR;
        CopyTextToBuffer(combo->itemText(index), static_cast<WPARAM>(combo->itemText(index).toUtf8().size() + 1),
                         lParam);
        return combo->itemText(index).toUtf8().size();
    case CB_GETITEMDATA:
        return index >= 0 && index < count ? static_cast<LRESULT>(combo->itemData(index).toULongLong()) : CB_ERR;
    case CB_SETITEMDATA:
        if (index < 0 || index >= count) return CB_ERR;
        combo->setItemData(index, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
        return 0;
    case CB_FINDSTRINGEXACT:
    case CB_FINDSTRING:
    case CB_SELECTSTRING: {
        QString text = ToQ(reinterpret_cast<const char*>(lParam));
        for (int k = 0; k < count; ++k) {
            // Starts after index and wraps, so the start item is tried last: with 4 items and
            // index 1 the order is 2, 3, 0, 1. An empty combo never enters the loop, so there is
            // no division by zero.
            int i = (index + 1 + k + count) % count;
            if (index < 0) i = k;
            QString item = combo->itemText(i);
            bool match = message == CB_FINDSTRINGEXACT ? item.compare(text, Qt::CaseInsensitive) == 0
                                                       : item.startsWith(text, Qt::CaseInsensitive);
            if (match) {
                if (message == CB_SELECTSTRING) combo->setCurrentIndex(i);
                return i;
            }
        }
        return CB_ERR;
    }
    default: return 0;
    }
}

}  // namespace

bool ComboBoxWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* combo = qobject_cast<QComboBox*>(wnd->GetWidget());
    if (!combo || message < CB_ADDSTRING || message > CB_FINDSTRINGEXACT) return false;
    *result = ComboBoxMessage(combo, wnd->GetStyle(), message, wParam, lParam);
    return true;
}
