// Owner-drawn list of the system's fonts, each name shown with a sample.
#pragma once

#include <map>
#include <memory>

#include "platform/ui/Dialog.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/OwnerDrawCombo.h"

class CFontComboBox : public COwnerDrawComboBox {
public:
    CFontComboBox();
    ~CFontComboBox() override { DeleteFonts(); }
    void PreSubclassWindow() override;
    void FillFontList();
    void SetFontHeight(int height, bool refill);
    void DeleteFonts();
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void OnDropDown();
    DECLARE_MESSAGE_MAP()

    CString m_strSample = "abcdeABCDE";
    COLORREF m_textColour;
    CImageList m_images;  // the TrueType mark
    std::map<CString, std::unique_ptr<CFont>> m_fonts;
    int m_nFontHeight = 16;
    int m_nStyle = 2;
    int m_nMaxNameWidth = 0;
    int m_nMaxSampleWidth = 0;

private:
    LOGFONT ItemFont(const CString& face) const;
};

// Moves the chosen font name between the control and a text.
void DDX_FontCombo(CDataExchange* dx, int id, CString& faceName);
