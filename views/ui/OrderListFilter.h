// COrderListFilter: the Order List Filter Dialog, where the user sets the inline filter of one view field for the
// current view: a criterion, a value and a second value, with the value controls of the field's filter type.
#pragma once

#include "platform/Collections.h"
#include "platform/Time.h"
#include "platform/ui/Dialog.h"

class CViewField;

class COrderListFilter : public CDialog {
public:
    COrderListFilter(const CArray<CViewField*, CViewField*>& fields, int fieldIndex, int view, long dateCriteria,
                     CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCriteriaChange();
    // The typed value joins the field's recent values (filter types 1 and 3, at most 25 kept).
    void OnValueKillFocus();

    DECLARE_MESSAGE_MAP()

private:
    CViewField* Field() const;
    int CriterionCode() const;
    void FillLists();
    void LoadStoredValues();
    void LayoutControls();
    void Show(UINT id, bool shown);
    // The value box's selected item, or the item whose text is the box's text; -1 for none.
    int ChosenValueItem() const;

    const CArray<CViewField*, CViewField*>& m_fields;
    int m_nField;
    int m_nView;
    long m_nDateCriteria;
    COleDateTime m_from, m_to;
    double m_dNumber1 = 0, m_dNumber2 = 0;
};
