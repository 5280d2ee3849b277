// The owner-drawn button that shows and picks a colour.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Gdi.h"

class CColourButton : public CButton {
public:
    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }
    // This governs clicks only; SetColour still changes the colour while picking is off.
    void EnablePicking(bool enable) { m_bPickingEnabled = enable; }
    void PreSubclassWindow() override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void OnClicked();

    COLORREF m_colour = 0;
    bool m_bPickingEnabled = true;
    bool m_bDarkBorder = false;
    // Borrowed from the caller, never freed here. The Windows colour dialog expects 16 entries;
    // null leaves the dialog's own array in use.
    COLORREF* m_pCustomColours = nullptr;
    DECLARE_MESSAGE_MAP()
};
