// The colour chooser.
#pragma once

#include "platform/ui/Wnd.h"

// Declares a modal colour chooser: construct it, set lpCustColors if wanted, call DoModal, and
// read GetColor after IDOK.
#define CC_RGBINIT 0x1
#define CC_FULLOPEN 0x2
class CColorDialog {
public:
    CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    virtual ~CColorDialog() = default;
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_colour; }
    COLORREF m_colour;
    DWORD m_dwFlags;
    COLORREF* lpCustColors = nullptr;  // 16 entries when set
    CWnd* m_pParent;
};
