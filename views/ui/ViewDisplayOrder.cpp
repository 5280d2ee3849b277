// The Change View Display Order dialog.
#include "views/ui/ViewDisplayOrder.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "views/ui/ListBoxMove.h"
#include "views/ui/ViewOrderResources.h"

// Lets the user reorder a list of view names and returns the result as a permutation of their old
// positions. Each list entry carries its starting index as item data; the buttons move entries
// through MoveListBoxEntry, and OnOK reads the item data from top to bottom into m_arrOrder. The
// views themselves are not touched here, so applying the order after IDOK is up to the caller.
BEGIN_MESSAGE_MAP(CViewDisplayOrder, CDialogBase)
ON_LBN_SELCHANGE(IDC_VIEW_ORDER_LIST, OnSelChange)
ON_BN_CLICKED(IDC_VIEW_ORDER_MOVE_UP, OnMoveUp)
ON_BN_CLICKED(IDC_VIEW_ORDER_MOVE_DOWN, OnMoveDown)
END_MESSAGE_MAP()

CViewDisplayOrder::CViewDisplayOrder(int currentView, const CStringArray& names, CWnd* parent)
    : CDialogBase(IDD_VIEW_DISPLAY_ORDER, parent), m_nCurrentView(currentView) {
    RegisterViewOrderResources();
    // A copy of the names, so the caller's array is not needed once the dialog is constructed.
    for (int i = 0; i < names.GetSize(); ++i) m_arrNames.Add(names[i]);
}

void CViewDisplayOrder::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_VIEW_ORDER_LIST, m_list); }

BOOL CViewDisplayOrder::OnInitDialog() {
    try {
        g_nErrorCode = -61250;
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {
            {IDC_VIEW_ORDER_LIST, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
            {IDC_VIEW_ORDER_MOVE_UP, ANCHOR_MOVE_RIGHT},
            {IDC_VIEW_ORDER_MOVE_DOWN, ANCHOR_MOVE_RIGHT},
            {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
            {IDCANCEL, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
        };
        InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
        for (int i = 0; i < m_arrNames.GetSize(); ++i) {
            const int at = m_list.AddString(m_arrNames[i]);
            m_list.SetItemData(at, static_cast<DWORD_PTR>(i));
        }
        m_list.SetCurSel(m_nCurrentView);
        SetButtons();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CViewDisplayOrder::SetButtons() {
    const int sel = m_list.GetCurSel();
    // No selection gives -1, which disables both buttons; the first entry cannot go up and the
    // last cannot go down.
    GetDlgItem(IDC_VIEW_ORDER_MOVE_UP)->EnableWindow(sel > 0);
    GetDlgItem(IDC_VIEW_ORDER_MOVE_DOWN)->EnableWindow(sel >= 0 && sel < m_list.GetCount() - 1);
}

void CViewDisplayOrder::Move(int by) {
    if (MoveListBoxEntry(m_list, by)) SetButtons();
}

void CViewDisplayOrder::OnOK() {
    m_arrOrder.clear();
    // With A, B and C listed and C moved to the top, the result is 2, 0, 1.
    for (int i = 0; i < m_list.GetCount(); ++i) m_arrOrder.push_back(static_cast<int>(m_list.GetItemData(i)));
    CDialogBase::OnOK();
}
