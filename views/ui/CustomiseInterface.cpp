// CCustomiseInterface: the "Customise Interface" dialog of the main window.
#include "views/ui/CustomiseInterface.h"

#include "views/ui/OrderListDialogResources.h"

CCustomiseInterface::CCustomiseInterface(CWnd* parent) : CDialog(IDD_CUSTOMISE_INTERFACE, parent) {
    RegisterOrderListDialogResources();
}

void CCustomiseInterface::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_CI_STORED_FILTERS, m_bStoredFilters);
}
