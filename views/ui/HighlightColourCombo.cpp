// The highlight colours in a colour combo.
#include "views/ui/HighlightColourCombo.h"

// Fills a combo with the highlight colours and converts between its entries and colour IDs. All
// three functions rely on "Ignore" holding entry 0, so their shift by one has to stay in step.
void FillHighlightColourCombo(CBitmapComboBox& combo, const CHighlightColourTable& colours) {
    combo.ResetContent();
    combo.AddBitmapString("Ignore", RGB(255, 255, 255));
    for (int i = 0; i < colours.GetCount(); ++i) {
        const CHighlightColour& c = colours.Entry(i);
        combo.AddBitmapString(c.m_sName,
                              i == 0 || c.m_nRGB == -1 ? RGB(255, 255, 255) : static_cast<COLORREF>(c.m_nRGB));
    }
}

int HighlightComboEntryOf(const CHighlightColourTable& colours, long colourId) {
    if (colourId == -1) return 0;
    for (int i = 0; i < colours.GetCount(); ++i)
        if (colours.Entry(i).m_nSeq == colourId) return i + 1;
    return 0;
}

long HighlightColourIdOf(const CHighlightColourTable& colours, int entry) {
    if (entry < 1 || entry > colours.GetCount()) return -1;
    return colours.Entry(entry - 1).m_nSeq;
}
