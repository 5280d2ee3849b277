// CDisplayOptions: the "Order Display" page of the main window's options sheet
// over values that the main window copies in before the sheet and back after OK.
#pragma once

#include "core/ui/ColourButton.h"
#include "core/ui/ColourLabel.h"
#include "core/ui/FontComboBox.h"
#include "platform/Collections.h"
#include "platform/ui/PropertyPage.h"

class CDisplayOptions : public CPropertyPage {
public:
    CDisplayOptions();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;
    // "Only show first": the sorting hint when ticked, the count follows the box.
    void OnShowFirst();
    // "List Manager ...": the list manager over the text lists, with the fields that use each list.
    void OnListManager();

    // The page's values (-1: no order selection chosen yet).
    int m_nDisplayDeletedOptions = -1;
    int m_bSettingsShowOnStartup = 0;
    int m_bAutoRefresh = 0;
    int m_bDisplayOrderRefunds = 0;
    int m_bDisplayOptionsShowTopOrdersOn = 0;
    int m_nDisplayOptionsShowTopOrders = 0;
    CString m_strLFont;
    CString m_strLSize;
    int m_bSetCheckWhenSelect = 0;
    int m_bDisplayInlineEditAllowed = 0;
    int m_bAutoEditWhenOpeningOrder = 0;
    int m_bDisplayZeroShippedItems = 0;
    int m_bDisplayOnlyIncludeSelectedLines = 0;
    int m_nItemSelectionColour = 0;
    int m_bDisplaySortingCaseInsensitive = 0;
    int m_bUntickOnSearch = 0;
    // The base name of each order field that uses a value list, to the list's id ("%d"); set by the sheet's builder.
    CMapStringToString m_fieldListUse;
    // This page's index in the sheet, set by the sheet's builder.
    int m_nPageNumber = 0;

    CColourButton m_btnSelectionColour;
    CFontComboBox m_cmbFont;
    CColourLabel m_notes[4];

private:
    void EnableFirstCount();
    bool m_bInitialised = false;

    DECLARE_MESSAGE_MAP()
};
