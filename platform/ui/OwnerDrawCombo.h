// Owner-drawn combo boxes, the installed font faces and text measuring in a
// given font.
#pragma once

#include <functional>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Gdi.h"

#define ODT_COMBOBOX 3
#define ODS_COMBOBOXEDIT 0x1000
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160
#define RASTER_FONTTYPE 0x1
#define TRUETYPE_FONTTYPE 0x4

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    DWORD_PTR itemData;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

// A combo box whose list items and edit part are drawn by DrawItem, each
// item as high as MeasureItem says.
class COwnerDrawComboBox : public CComboBox {
public:
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    // Called once the control has its widget (PreSubclassWindow).
    void EnableOwnerDraw();
    int GetDroppedWidth() const;
    int SetDroppedWidth(UINT width);
};

// The font faces installed on the system; TRUETYPE_FONTTYPE for scalable ones.
void EnumerateFontFaces(const std::function<void(const CString& face, DWORD fontType)>& callback);
// Size of a text in a font (null: the window's font, or the default GUI font).
SIZE MeasureTextInFont(const LOGFONT* font, const char* text, const CWnd* wnd = nullptr);
// Line height in pixels of a font.
int GetFontLineHeight(const LOGFONT& font);
// The default GUI font.
void GetDefaultGuiFont(LOGFONT* font);
