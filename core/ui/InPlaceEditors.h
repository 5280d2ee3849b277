// The in-place editors of list rows: edit box, combo box and date-time picker with their context menu.
#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Edit.h"

// Which context menu the in-place editors show.
class CInPlaceEditMenu {
public:
    virtual ~CInPlaceEditMenu() = default;
    UINT ChooseMenu() const;
    void ShowContextMenu(CWnd* clicked, int x, int y);
    bool m_bOfferTicked = false;
    bool m_bOfferSelected = false;
    bool m_bOfferCopyPaste = false;
};

class CInPlaceEdit : public CEdit, public CInPlaceEditMenu {
public:
    void OnContextMenu(CWnd* wnd, POINT point);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    // In number mode: digits, ".", "-", the currency signs, R, k, Z and backspace.
    static bool AcceptsInNumberMode(UINT ch);
    bool m_bNumberMode = false;
    DECLARE_MESSAGE_MAP()
};

class CInPlaceComboBox : public CComboBox, public CInPlaceEditMenu {
public:
    void PreSubclassWindow() override;
    void OnContextMenu(CWnd* wnd, POINT point);
    virtual void CancelEditing();
    void OnSaveChanges();
    void OnUpdateTicked();
    void OnUpdateSelected();
    void OnCancelEditing();
    CInPlaceEdit m_edit;
    DECLARE_MESSAGE_MAP()
};

class CInPlaceDateTimeCtrl : public CDateTimeCtrl, public CInPlaceEditMenu {};
