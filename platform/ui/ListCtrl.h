// Report-view list control: a model/view table; rows carry texts, item data,
// a check box, an image of the control's image list and a row colour.
#pragma once

#include "platform/ui/Wnd.h"

#define LVS_EX_GRIDLINES 0x1
#define LVS_EX_CHECKBOXES 0x4
#define LVS_EX_FULLROWSELECT 0x20
#define LVCFMT_LEFT 0
#define LVCFMT_RIGHT 1
#define LVCFMT_CENTER 2
#define LVNI_ALL 0
#define LVNI_FOCUSED 1
#define LVIS_FOCUSED 0x0001
#define LVNI_SELECTED 2
// Parts of a cell for GetSubItemRect.
#define LVIR_BOUNDS 0
#define LVIR_LABEL 2
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define CLR_NONE 0xFFFFFFFFU

struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
};

class CImageList;

class ListCtrlModel;
struct LVHITTESTINFO;

class CListCtrl : public CWnd {
public:
    CListCtrl() = default;
    ~CListCtrl() override;
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
    int InsertColumn(int index, const char* heading, int format = LVCFMT_LEFT, int width = -1);
    BOOL DeleteColumn(int index);
    int GetColumnCount() const;
    // The heading text of a column; empty for a column that is not there.
    CString GetColumnHeading(int column) const;
    int InsertItem(int index, const char* text);
    int InsertItem(int index, const char* text, int image);
    // mask: LVIF_TEXT, LVIF_IMAGE, LVIF_PARAM (item data), LVIF_STATE (state under stateMask).
    int InsertItem(UINT mask, int index, const char* text, UINT state, UINT stateMask, int image, LPARAM param);
    // A new item with the texts of all its columns at once, as InsertItem and
    // one SetItemText per column would make it (in the storage of a row that
    // DeleteAllItemsForRefill kept, when there is one).
    int InsertItemWithTexts(UINT mask, int index, const std::vector<CString>& texts, UINT state, UINT stateMask,
                            int image, LPARAM param);
    BOOL SetItem(int index, int subItem, UINT mask, const char* text, int image, UINT state, UINT stateMask,
                 LPARAM param);
    // Fills what item->mask asks for (the text into pszText, cut to cchTextMax).
    BOOL GetItem(LVITEM* item) const;
    BOOL SetItemText(int index, int subItem, const char* text);
    CString GetItemText(int index, int subItem) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetCheck(int index, BOOL check = TRUE);
    BOOL GetCheck(int index) const;
    // The rows whose check box is ticked, kept as they change.
    int GetCheckedCount() const;
    int GetItemCount() const;
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    // DeleteAllItems for a list about to be filled again through
    // InsertItemWithTexts: the rows' storage is kept for the new rows, so that
    // a refill neither frees nor allocates a row's texts anew.
    BOOL DeleteAllItemsForRefill();
    // Frees the storage DeleteAllItemsForRefill kept that no new row took.
    void ReleaseSpareRows();
    // The rows put in a new order (item i becomes the item that was order[i]),
    // each with its texts, data, check, colours, selection and focus; FALSE
    // (nothing moved) unless order holds every item once.
    BOOL ReorderItems(const std::vector<int>& order);
    int GetNextItem(int start, int flags) const;
    int GetSelectedCount() const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    BOOL EnsureVisible(int index, BOOL partialOk);
    void SetRedraw(BOOL redraw);
    // The images of the first column (LVSIL_SMALL); rows show none while there is
    // no list or their image is not in it. The list stays the caller's.
    CImageList* SetImageList(CImageList* images, int type);
    CImageList* GetImageList(int type) const;
    // A whole row's text and background colour (CLR_NONE: the view's own).
    void SetRowColor(int index, COLORREF text, COLORREF background, BOOL redraw);
    // A column's text and background colour over the rows' (CLR_NONE: the row's).
    BOOL SetColumnColor(int column, COLORREF text, COLORREF background);
    // The colours of the sorted column (-1: none), over the column's and the rows' own.
    void SetSortColor(int column, COLORREF text, COLORREF background);
    // One cell drawn as a solid swatch of the colour (text and background); CLR_NONE gives back the row's.
    void SetCellColor(int index, int subItem, COLORREF colour);
    COLORREF GetCellColor(int index, int subItem) const;

private:
    // The model of the widget, looked up once per widget.
    ListCtrlModel* Model() const { return m_pWidget == m_modelWidget ? m_model : LookUpModel(); }
    ListCtrlModel* LookUpModel() const;
    void ForgetModel() const {
        m_model = nullptr;
        m_modelWidget = nullptr;
    }
    mutable QWidget* m_modelWidget = nullptr;
    mutable ListCtrlModel* m_model = nullptr;  // of m_modelWidget; cleared by the model when it goes
    friend class ListCtrlModel;

public:
    // Column widths in the pixels of the Windows 8-point dialog font, as templates, views and settings
    // store them (also InsertColumn's); 0 for a column that is not there. On screen a width is scaled by
    // the list font's dialog base unit over the Windows one, column 0 also holds its tick box and icon,
    // and no column is made narrower than its heading.
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);
    // The heading's own sort arrow on one column (-1: on none); the headings' texts stay as they are.
    void SetSortArrow(int column, bool ascending);
    // Selected rows drawn as white text on this colour; CLR_NONE gives back the view's own highlight.
    void SetSelectionColor(COLORREF background);
    // The first row in view (0 for an empty list), and scrolling a row to the top as far as the list allows.
    int GetTopIndex() const;
    BOOL SetTopIndex(int index);
    // The row and column under info->pt (client coordinates) and what of the cell is hit
    // (platform/ui/ListCtrlHitTest.h); the row, or -1 when no cell is hit.
    int SubItemHitTest(LVHITTESTINFO* info) const;
    // The cell's rectangle in the control's client coordinates: the whole cell (LVIR_BOUNDS) or its text part
    // (LVIR_LABEL); FALSE for a row or column that is not there.
    BOOL GetSubItemRect(int item, int subItem, int area, CRect& rect) const;
};
