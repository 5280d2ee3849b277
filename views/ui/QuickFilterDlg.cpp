// The Quick Filter dialog.
#include "views/ui/QuickFilterDlg.h"

#include "views/ui/ViewsWindowsResources.h"

// Lets the user pick one of two choices, carried in and out as a zero-based radio index in
// m_nChoice.
BEGIN_MESSAGE_MAP(CQuickFilterDlg, CDialog)
END_MESSAGE_MAP()

CQuickFilterDlg::CQuickFilterDlg(int choice, CWnd* parent) : CDialog(IDD_QUICK_FILTER, parent), m_nChoice(choice) {
    RegisterViewsWindowsResources();
}

void CQuickFilterDlg::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, IDC_QUICK_FILTER_SHOP_TYPE, m_nChoice); }
