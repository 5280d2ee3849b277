// Text limits of the order windows counted in characters, not in the bytes of
// their UTF-8 text, so that "€" or "é" take as much room as "e".
#include "orders/ui/CharacterLimits.h"

int CharacterCount(const CString& text, bool utf16Units) {
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) ++count;
        if (utf16Units && c >= 0xF0) ++count;
    }
    return count;
}
