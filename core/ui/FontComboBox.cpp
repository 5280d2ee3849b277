// Owner-drawn list of the system's fonts, each name shown with a sample.
#include "core/ui/FontComboBox.h"

#include <cstring>

#include "platform/ui/ComboBox.h"

// Fills a combo box with the installed font faces and paints each row as a name, a sample or both,
// depending on m_nStyle. FillFontList stores the font type as item data, which DrawItem tests for
// the TrueType mark. MeasureItem collects the widest name and sample for styles 2 and 3, and
// DrawItem and OnDropDown use these widths to align the second column and size the list.
// DDX_FontCombo connects the selection to a dialog's text.
BEGIN_MESSAGE_MAP(CFontComboBox, COwnerDrawComboBox)
ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

CFontComboBox::CFontComboBox() : m_textColour(GetSysColor(COLOR_WINDOWTEXT)) {}

void CFontComboBox::PreSubclassWindow() { EnableOwnerDraw(); }

LOGFONT CFontComboBox::ItemFont(const CString& face) const {
    LOGFONT font{};
    font.lfHeight = m_nFontHeight;
    font.lfWeight = FW_NORMAL;
    // The structure starts zeroed and the last byte is not copied to, so a longer name is cut but
    // stays terminated.
    std::strncpy(font.lfFaceName, face.GetString(), sizeof(font.lfFaceName) - 1);
    return font;
}

void CFontComboBox::FillFontList() {
    // The image list is made once and kept across refills; the rows and fonts are rebuilt each
    // time.
    if (!m_images.IsCreated()) m_images.Create(129, 15, 1, RGB(255, 255, 255));
    ResetContent();
    DeleteFonts();
    EnumerateFontFaces([this](const CString& face, DWORD type) {
        int index = AddString(face);
        if (index < 0) return;
        SetItemData(index, type);
        // Style 1 shows names in the control's own font, so no font per face is kept for it.
        if (m_nStyle != 1) {
            LOGFONT description = ItemFont(face);
            auto font = std::make_unique<CFont>();
            if (font->CreateFontIndirect(&description)) m_fonts[face] = std::move(font);
        }
    });
    SetCurSel(0);
}

// Without refill only the number changes: rows already measured keep their height until the list
// is filled again.
void CFontComboBox::SetFontHeight(int height, bool refill) {
    if (height == m_nFontHeight) return;
    m_nFontHeight = height;
    if (refill) FillFontList();
}

void CFontComboBox::DeleteFonts() {
    for (auto& [face, font] : m_fonts) font->DeleteObject();
    m_fonts.clear();
}

void CFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
    CString face;
    // An itemID outside the list, such as -1, leaves the face name empty, and the height then
    // comes from a font without a face name.
    if (static_cast<int>(item->itemID) >= 0 && static_cast<int>(item->itemID) < GetCount())
        GetLBText(static_cast<int>(item->itemID), face);
    LOGFONT font = ItemFont(face);
    item->itemHeight = static_cast<UINT>(GetFontLineHeight(font) + 4);
    if (m_nStyle == 2 || m_nStyle == 3) {
        LOGFONT gui;
        GetDefaultGuiFont(&gui);
        // The maxima only grow here, so a refill with shorter names keeps the wider columns.
        m_nMaxNameWidth = std::max(m_nMaxNameWidth, static_cast<int>(MeasureTextInFont(&gui, face).cx));
        m_nMaxSampleWidth = std::max(m_nMaxSampleWidth, static_cast<int>(MeasureTextInFont(&font, m_strSample).cx));
    }
}

void CFontComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = item->pDC;
    if (!dc || static_cast<int>(item->itemID) < 0) return;
    CRect rect(item->rcItem);
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    bool inEdit = (item->itemState & ODS_COMBOBOXEDIT) != 0;
    if (item->itemState & ODS_FOCUS) dc->DrawFocusRect(rect);
    COLORREF textColour = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : m_textColour;
    CRect face = rect;
    // The fill stays one pixel inside the row so that it does not paint over the focus rectangle
    // drawn just before.
    face.left += 1;
    face.top += 1;
    face.right -= 1;
    face.bottom -= 1;
    dc->FillSolidRect(face, selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(textColour);
    if (item->itemData & TRUETYPE_FONTTYPE) m_images.Draw(dc, 0, POINT{rect.left + 5, rect.top + 4}, ILD_TRANSPARENT);

    CString name;
    GetLBText(static_cast<int>(item->itemID), name);
    LOGFONT own = ItemFont(name);
    CFont itemFont;
    itemFont.CreateFontIndirect(&own);
    CFont* previous = nullptr;

    CRect text = rect;
    text.left += 25;
    auto draw = [&](const CString& value, CFont* font, int left) {
        CRect r = text;
        r.left = left;
        CFont* old = dc->SelectObject(font);
        // Only the first font replaced is remembered; later calls would return one of the local
        // fonts instead.
        if (!previous) previous = old;
        dc->DrawText(value, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    };
    CFont controlFont;
    LOGFONT controlDescription;
    if (GetWindowLogFont(this, &controlDescription)) controlFont.CreateFontIndirect(&controlDescription);
    int nameWidth = static_cast<int>(MeasureTextInFont(nullptr, name, this).cx);
    int sampleWidth = static_cast<int>(MeasureTextInFont(&own, m_strSample).cx);
    switch (m_nStyle) {
    case 0: draw(name, &itemFont, text.left); break;
    case 1: draw(name, &controlFont, text.left); break;
    case 2:
        draw(name, &controlFont, text.left);
        dc->SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : m_textColour);
        // In the list the sample starts at a common column: with a widest name of 120 it begins at
        // 155, ten pixels after the longest name, which starts at 25. The edit field has one row,
        // so its own name width is used.
        draw(m_strSample, &itemFont, rect.left + 35 + (inEdit ? nameWidth : m_nMaxNameWidth));
        break;
    case 3:
        dc->SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : m_textColour);
        draw(m_strSample, &itemFont, text.left);
        draw(name, &controlFont, rect.left + 35 + (inEdit ? sampleWidth : m_nMaxSampleWidth));
        break;
    default: draw(m_strSample, &itemFont, text.left); break;
    }
    // The local fonts are destroyed on return, so they must no longer be selected into the device
    // context.
    if (previous) dc->SelectObject(previous);
}

void CFontComboBox::OnDropDown() {
    int scroll = GetSystemMetrics(SM_CXVSCROLL);
    int width = 0;
    switch (m_nStyle) {
    case 0:
    case 1: width = scroll + 15 + m_nMaxNameWidth; break;
    case 2:
    // Matches the columns of DrawItem: a name width of 120, a sample width of 80 and a scroll bar
    // of 17 give 252.
    case 3: width = scroll + m_nMaxNameWidth + m_nMaxSampleWidth + 35; break;
    default: width = scroll + 15 + m_nMaxSampleWidth; break;
    }
    SetDroppedWidth(static_cast<UINT>(width));
}

// Saving with no selection yields an empty name. Loading selects the first row that begins with
// the name, falls back to row 0 when none does, and selects nothing in an empty list.
void DDX_FontCombo(CDataExchange* dx, int id, CString& faceName) {
    HWND hwnd = dx->PrepareCtrl(id);
    auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(hwnd));
    if (!combo) return;
    if (dx->m_bSaveAndValidate) {
        int index = combo->GetCurSel();
        faceName.Empty();
        if (index >= 0) combo->GetLBText(index, faceName);
        return;
    }
    int count = combo->GetCount();
    int chosen = 0;
    for (int i = 0; i < count; ++i) {
        CString text;
        combo->GetLBText(i, text);
        if (text.Left(faceName.GetLength()) == faceName) {
            chosen = i;
            break;
        }
    }
    combo->SetCurSel(count > 0 ? chosen : -1);
}
