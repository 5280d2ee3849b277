// CDisplayOptions: the "Order Display" page of the main window's options sheet.
#include "views/ui/DisplayOptions.h"

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "views/OptionsSheetState.h"
#include "views/ui/FieldListsEditor.h"
#include "views/ui/OptionsResources.h"

// Carries the display settings between the members and the controls of the page. Most values go
// through the data exchange, while the selection colour is set on its button and fetched from it
// by hand. The count's edit follows its check box, both at the start and on each click, and
// m_bInitialised holds the click handler back until the page is set up.
#define TVLO_SHOW_FIRST_HINT                                                                                         \
    "When you are only showing the first few orders you should sort the orders by clicking on the column headings. " \
    "Click twice on the heading to reverse the order"

BEGIN_MESSAGE_MAP(CDisplayOptions, CPropertyPage)
ON_BN_CLICKED(IDC_DO_SHOW_FIRST, OnShowFirst)
ON_BN_CLICKED(IDC_DO_LIST_MANAGER, OnListManager)
END_MESSAGE_MAP()

CDisplayOptions::CDisplayOptions() : CPropertyPage(IDD_DISPLAY_OPTIONS) { RegisterOptionsResources(); }

void CDisplayOptions::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_DO_SELECTION_COLOUR, m_btnSelectionColour);
    // The value is the position within the radio group, from 0; -1 leaves no button ticked.
    DDX_Radio(dx, IDC_DO_ALL_ORDERS, m_nDisplayDeletedOptions);
    DDX_Check(dx, IDC_DO_SHOW_ON_STARTUP, m_bSettingsShowOnStartup);
    DDX_Check(dx, IDC_DO_AUTO_REFRESH, m_bAutoRefresh);
    DDX_Check(dx, IDC_DO_SHOW_REFUNDS, m_bDisplayOrderRefunds);
    DDX_Check(dx, IDC_DO_SHOW_FIRST, m_bDisplayOptionsShowTopOrdersOn);
    DDX_Text(dx, IDC_DO_FIRST_COUNT, m_nDisplayOptionsShowTopOrders);
    // The range is checked on each save, even while the box is unticked and the count greyed.
    DDV_MinMaxInt(dx, m_nDisplayOptionsShowTopOrders, 1, 999999);
    DDX_FontCombo(dx, IDC_DO_FONT, m_strLFont);
    DDX_Text(dx, IDC_DO_FONT_SIZE, m_strLSize);
    DDX_Check(dx, IDC_DO_CLICK_TICKS, m_bSetCheckWhenSelect);
    DDX_Check(dx, IDC_DO_INLINE_EDIT, m_bDisplayInlineEditAllowed);
    DDX_Check(dx, IDC_DO_AUTO_EDIT, m_bAutoEditWhenOpeningOrder);
    DDX_Check(dx, IDC_DO_ZERO_SHIPPED, m_bDisplayZeroShippedItems);
    DDX_Check(dx, IDC_DO_ONLY_TICKED_LINES, m_bDisplayOnlyIncludeSelectedLines);
    DDX_Check(dx, IDC_DO_CASE_INSENSITIVE, m_bDisplaySortingCaseInsensitive);
    DDX_Check(dx, IDC_DO_UNTICK_ON_SEARCH, m_bUntickOnSearch);
}

BOOL CDisplayOptions::OnInitDialog() {
    try {
        const int ids[] = {IDC_DO_NOTE1, IDC_DO_NOTE2, IDC_DO_NOTE3, IDC_DO_NOTE4};
        for (int i = 0; i < 4; ++i) {
            m_notes[i].SubclassDlgItem(ids[i], this);
            m_notes[i].SetBackgroundColour(RGB(255, 255, 151), false);
        }
        // Attached and filled before the base call, so that the exchange there has the fonts to
        // choose m_strLFont from.
        m_cmbFont.SubclassDlgItem(IDC_DO_FONT, this);
        m_cmbFont.FillFontList();
        CPropertyPage::OnInitDialog();
        m_btnSelectionColour.SetColour(static_cast<COLORREF>(m_nItemSelectionColour));
        // Reads the check box, which has its state only since the base call.
        EnableFirstCount();
        m_bInitialised = true;
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

BOOL CDisplayOptions::OnSetActive() {
    // Kept in a global, so the last page shown outlasts this object.
    g_nOptionsLastActivePage = m_nPageNumber;
    return CPropertyPage::OnSetActive();
}

void CDisplayOptions::OnOK() {
    // A refused value ends here, before the colour is taken and the base class is told.
    if (!UpdateData(TRUE)) return;
    m_nItemSelectionColour = static_cast<int>(m_btnSelectionColour.GetColour());
    CPropertyPage::OnOK();
}

void CDisplayOptions::EnableFirstCount() {
    if (CWnd* count = GetDlgItem(IDC_DO_FIRST_COUNT))
        count->EnableWindow(IsDlgButtonChecked(IDC_DO_SHOW_FIRST) == BST_CHECKED);
}

void CDisplayOptions::OnShowFirst() {
    try {
        if (!m_bInitialised) return;
        // Reads the whole page, not just the box. The result is not needed: the steps below ask
        // the control itself and so also work when another value is refused.
        UpdateData(TRUE);
        if (IsDlgButtonChecked(IDC_DO_SHOW_FIRST) == BST_CHECKED) ShowAssistantMessage(TVLO_SHOW_FIRST_HINT);
        EnableFirstCount();
    } catch (...) {
        ReportCurrentException();
    }
}

void CDisplayOptions::OnListManager() {
    try {
        // Id 0 names no list, so the manager opens on its first one. It saves to the shared store
        // itself, which is why the result of DoModal is not used.
        CFieldListsEditor editor("Text", false, 0, &m_fieldListUse, this);
        editor.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
