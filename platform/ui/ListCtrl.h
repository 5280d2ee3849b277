// Report-view list control: a model/view table; rows carry texts, item data
// and a check box.
#pragma once

#include "platform/ui/Wnd.h"

#define LVS_EX_GRIDLINES 0x1
#define LVS_EX_CHECKBOXES 0x4
#define LVS_EX_FULLROWSELECT 0x20
#define LVCFMT_LEFT 0
#define LVCFMT_RIGHT 1
#define LVCFMT_CENTER 2
#define LVNI_ALL 0
#define LVNI_SELECTED 2

class ListCtrlModel;

class CListCtrl : public CWnd {
public:
    CListCtrl() = default;
    ~CListCtrl() override;
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
    int InsertColumn(int index, const char* heading, int format = LVCFMT_LEFT, int width = -1);
    BOOL DeleteColumn(int index);
    int GetColumnCount() const;
    int InsertItem(int index, const char* text);
    BOOL SetItemText(int index, int subItem, const char* text);
    CString GetItemText(int index, int subItem) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetCheck(int index, BOOL check = TRUE);
    BOOL GetCheck(int index) const;
    int GetItemCount() const;
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetNextItem(int start, int flags) const;
    int GetSelectedCount() const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    BOOL EnsureVisible(int index, BOOL partialOk);
    void SetRedraw(BOOL redraw);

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
    // Column widths in pixels; 0 for a column that is not there.
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);
};
