// CFieldValueEditor: the borderless editor placed over one cell of the order list: an edit box, a fixed choice
// list, a value list that takes typed values, or a date and time picker, and the rows the new value goes to.
#pragma once

#include "core/ui/InPlaceEditors.h"
#include "platform/Time.h"
#include "platform/ui/Dialog.h"

class CViewField;

// The editor's own message that places it once it is open.
#define WM_PLACE_VALUE_EDITOR (WM_USER + 10)

class CFieldValueEditor : public CDialog {
public:
    enum Action { NoAction = 0, ThisRow = 1, SelectedRows = 2, TickedRows = 3 };

    CFieldValueEditor(const CString& cellText, const CViewField& field, const RECT& cell, bool rowTicked,
                      bool rowSelected, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    LRESULT OnPlace(WPARAM, LPARAM);
    void OnSaveChanges() { Finish(ThisRow); }
    void OnUpdateSelected() { Finish(SelectedRows); }
    void OnUpdateTicked() { Finish(TickedRows); }
    void OnCancelEditing() { OnCancel(); }
    void OnEditKillFocus();
    void OnCopy();
    void OnPaste();

    // Results after IDOK.
    int m_nAction = NoAction;
    CString m_strValue;
    CString m_strNumberText;
    CString m_strDateText;
    long m_nChoiceId = 0;
    // The order's courier for courier-service fields; -1 when not set.
    long m_nCourier = -1;
    bool IsPlaced() const { return m_bPlaced; }
    int Kind() const { return m_nKind; }

    DECLARE_MESSAGE_MAP()

private:
    void Finish(int action);
    CString m_strEntryValue;
    const CViewField& m_field;
    RECT m_cell;
    bool m_bRowTicked, m_bRowSelected;
    int m_nKind = 0;
    bool m_bPlaced = false, m_bDone = false, m_bCancelled = false;
    CInPlaceEdit m_edit;
    CInPlaceComboBox m_choices, m_list;
    CInPlaceDateTimeCtrl m_date, m_time;
};
