// The colour chooser over Qt's colour dialog; the colour dialog test hook answers it.
#include "platform/ui/ColorDialog.h"

#include <QColorDialog>

#include "platform/ui/UiInternal.h"

// Lets the user pick a colour, starting from m_colour and replacing it only on IDOK. DoModal asks
// the test hook first, then cancels on an offscreen platform, and only then opens Qt's dialog.
CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
    : m_colour(initial), m_dwFlags(flags), m_pParent(parent) {}

INT_PTR CColorDialog::DoModal() {
    if (ColourDialogHook hook = CurrentColourDialogHook()) {
        COLORREF colour = m_colour;
        int result = hook(colour);
        if (result == IDOK) m_colour = colour;
        return result;
    }
    if (IsOffscreenPlatform()) return IDCANCEL;
    if (lpCustColors)
        for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ToQColor(lpCustColors[i]));
    QColor chosen = QColorDialog::getColor(ToQColor(m_colour), m_pParent ? m_pParent->GetWidget() : nullptr);
    // Copied back before the cancel test, so edited custom colours reach the caller even if no
    // colour is chosen.
    if (lpCustColors)
        for (int i = 0; i < 16; ++i) {
            QColor c = QColorDialog::customColor(i);
            lpCustColors[i] = RGB(c.red(), c.green(), c.blue());
        }
    if (!chosen.isValid()) return IDCANCEL;
    m_colour = RGB(chosen.red(), chosen.green(), chosen.blue());
    return IDOK;
}
