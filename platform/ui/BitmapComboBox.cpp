// The combo box whose items show a colour picture before their text.
#include "platform/ui/BitmapComboBox.h"

#include <algorithm>

// Keeps one colour per combo item in m_pictures and paints it as a small framed square before the
// item's text. AddBitmapString, DeleteString and ResetContent change the item list and the colours
// together, so index i means the same item in both. DrawItem reads the colour through
// GetItemPicture, which answers CLR_NONE for an item without one.
void CBitmapComboBox::PreSubclassWindow() { EnableOwnerDraw(); }

int CBitmapComboBox::AddBitmapString(const char* text, COLORREF picture) {
    const int at = AddString(text);
    if (at < 0) return at;
    // Items added by plain AddString leave the colours short: with 2 stored and the new item at 5,
    // the list is first padded to 5, so the insert lands on the right index.
    if (static_cast<size_t>(at) > m_pictures.size()) m_pictures.resize(static_cast<size_t>(at), CLR_NONE);
    m_pictures.insert(m_pictures.begin() + at, picture);
    return at;
}

COLORREF CBitmapComboBox::GetItemPicture(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_pictures.size()) return CLR_NONE;
    return m_pictures[static_cast<size_t>(index)];
}

void CBitmapComboBox::ResetContent() {
    CComboBox::ResetContent();
    m_pictures.clear();
}

int CBitmapComboBox::DeleteString(UINT index) {
    if (index < m_pictures.size()) m_pictures.erase(m_pictures.begin() + index);
    return CComboBox::DeleteString(index);
}

void CBitmapComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
    item->itemHeight = std::max<UINT>(item->itemHeight, kPictureSize + 6);
}

void CBitmapComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = item->pDC;
    if (!dc) return;
    CRect rect(item->rcItem);
    const bool selected = (item->itemState & ODS_SELECTED) && !(item->itemState & ODS_COMBOBOXEDIT);
    dc->FillSolidRect(rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int index = static_cast<int>(item->itemID);
    // An empty edit part comes with item -1; its background is already painted by now.
    if (index < 0 || index >= GetCount()) return;
    CRect text = rect;
    text.left += 3;
    const COLORREF picture = GetItemPicture(index);
    if (picture != CLR_NONE) {
        // Centres the square: a row 15 pixels high leaves (15 - 9) / 2 = 3 above it.
        const int top = rect.top + (rect.Height() - kPictureSize) / 2;
        const CRect square(rect.left + 3, top, rect.left + 3 + kPictureSize, top + kPictureSize);
        dc->FillSolidRect(square, picture);
        dc->FrameRect(square, RGB(0, 0, 0));
        text.left = square.right + 4;
    }
    CString name;
    GetLBText(index, name);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->DrawText(name, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
