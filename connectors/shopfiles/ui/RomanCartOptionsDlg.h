// CRomanCartOptions: the options dialog (207) of a Roman Cart import type: the
// first custom value number, and the numbers of the extra fields found so far.
#pragma once

#include <vector>

#include "connectors/shopfiles/RomanCartCustomValues.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"

class CRomanCartOptions : public CDialog {
public:
    CRomanCartOptions(long importTypeId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Refuses a starting number outside 1 to 50 and a number used twice; else writes the numbers of the
    // fields, the starting number and the column widths.
    void OnOK() override;
    void UpdateControls();
    void OnEdit();
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnListDblClk(NMHDR* header, LRESULT* result);

    long m_nTypeId;
    int m_nStartNumber;
    bool m_bNoCustomValues = true;
    CListCtrl m_list;
    DECLARE_MESSAGE_MAP()
};
