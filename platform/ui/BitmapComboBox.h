// CBitmapComboBox: an owner-drawn combo box whose items show a small colour
// picture before their text.
#pragma once

#include <vector>

#include "platform/ui/OwnerDrawCombo.h"

class CBitmapComboBox : public COwnerDrawComboBox {
public:
    // The side of an item's picture in pixels.
    static constexpr int kPictureSize = 9;

    void PreSubclassWindow() override;
    // Appends an item with a square of the colour (CLR_NONE: no picture); its index.
    int AddBitmapString(const char* text, COLORREF picture);
    // The picture colour of an item (CLR_NONE for none or no such item).
    COLORREF GetItemPicture(int index) const;
    // Empties the combo and forgets the pictures.
    void ResetContent();
    int DeleteString(UINT index);

    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    // One colour per item, in item order.
    std::vector<COLORREF> m_pictures;
};
