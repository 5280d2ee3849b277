// COrderProcessingTasks: "Order Processing Tasks".
#include "views/ui/OrderProcessingTasks.h"

#include "core/ErrorReport.h"
#include "views/ui/AutoCombineOrders.h"
#include "views/ui/CancelOrdersSettings.h"
#include "views/ui/HighlightColourCombo.h"
#include "views/ui/ProcessingTasksResources.h"

BEGIN_MESSAGE_MAP(COrderProcessingTasks, CDialog)
ON_BN_CLICKED(IDC_PT_SHIP, OnShipOrders)
ON_BN_CLICKED(IDC_PT_UNSHIP, OnUnshipOrders)
ON_BN_CLICKED(IDC_PT_CANCEL_SETTINGS, OnCancelSettings)
ON_BN_CLICKED(IDC_PT_COMBINE_SETTINGS, OnCombineSettings)
ON_BN_CLICKED(IDC_PT_CANCEL_OPTION, UpdateControls)
ON_BN_CLICKED(IDC_PT_AUTO_COMBINE, UpdateControls)
ON_BN_CLICKED(IDC_PT_BATCHES_ON, UpdateControls)
END_MESSAGE_MAP()

COrderProcessingTasks::COrderProcessingTasks(const CHighlightColourTable* colours, CWnd* parent)
    : CDialog(IDD_ORDER_PROCESSING_TASKS, parent), m_pColours(colours) {
    RegisterProcessingTasksResources();
}

void COrderProcessingTasks::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_PT_FORMAT_ADDRESSES, m_bFormatAddress);
    DDX_Check(dx, IDC_PT_SHIP, m_bShip);
    DDX_Check(dx, IDC_PT_UNSHIP, m_bUnShip);
    DDX_Check(dx, IDC_PT_MARK_PAID, m_bPaid);
    DDX_Check(dx, IDC_PT_PRINT_INVOICES, m_bInvoice);
    DDX_Check(dx, IDC_PT_PRINT_PACKING_LISTS, m_bPackingList);
    DDX_Check(dx, IDC_PT_PRINT_PICKING_LIST, m_bPickingList);
    DDX_Check(dx, IDC_PT_COURIER_LABELS, m_bCourierLabel);
    DDX_Check(dx, IDC_PT_CANCEL_OPTION, m_bCancelOption);
    DDX_Check(dx, IDC_PT_AUTO_COMBINE, m_bAutoCombine);
    DDX_Text(dx, IDC_PT_BATCH_SIZE, m_strOrdersInBatches);
    DDX_Check(dx, IDC_PT_BATCHES_ON, m_nOrdersInBatchesOn);
    DDX_Control(dx, IDC_PT_UNPAID_COLOUR, m_cmbUnpaidColour);
}

BOOL COrderProcessingTasks::OnInitDialog() {
    try {
        CDialog::OnInitDialog();
        if (m_pColours) {
            FillHighlightColourCombo(m_cmbUnpaidColour, *m_pColours);
            m_cmbUnpaidColour.SetCurSel(HighlightComboEntryOf(*m_pColours, m_nUnpaidColour));
        }
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void COrderProcessingTasks::UpdateControls() {
    try {
        UpdateData(TRUE);
        GetDlgItem(IDC_PT_CANCEL_SETTINGS)->EnableWindow(m_bCancelOption);
        GetDlgItem(IDC_PT_COMBINE_SETTINGS)->EnableWindow(m_bAutoCombine);
        GetDlgItem(IDC_PT_BATCH_SIZE)->EnableWindow(m_nOrdersInBatchesOn);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessingTasks::OnShipOrders() {
    try {
        UpdateData(TRUE);
        if (m_bShip && m_bUnShip) {
            m_bUnShip = 0;
            UpdateData(FALSE);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessingTasks::OnUnshipOrders() {
    try {
        UpdateData(TRUE);
        if (m_bShip && m_bUnShip) {
            m_bShip = 0;
            UpdateData(FALSE);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessingTasks::OnCancelSettings() {
    try {
        CCancelOrdersSettings dlg(false, this);
        dlg.m_strFile = m_strCancelOptionFile;
        dlg.m_strServer = m_strCancelOptionServer;
        dlg.m_strPassword = m_strCancelOptionPassword;
        dlg.m_bPassive = m_bCancelOptionPassive;
        dlg.m_nPort = m_nCancelOptionPort;
        dlg.m_nTimeout = m_nCancelOptionTimeout;
        dlg.m_strUsername = m_strCancelOptionUsername;
        dlg.m_strFolder = m_strCancelOptionFolder;
        dlg.m_nAction = m_nCancelOptionType;
        dlg.m_bRemote = m_bCancelOptionRemote;
        if (dlg.DoModal() != IDOK) return;
        m_strCancelOptionFile = dlg.m_strFile;
        m_strCancelOptionServer = dlg.m_strServer;
        m_strCancelOptionPassword = dlg.m_strPassword;
        m_bCancelOptionPassive = dlg.m_bPassive;
        m_nCancelOptionPort = dlg.m_nPort;
        m_nCancelOptionTimeout = dlg.m_nTimeout;
        m_strCancelOptionUsername = dlg.m_strUsername;
        m_strCancelOptionFolder = dlg.m_strFolder;
        m_nCancelOptionType = dlg.m_nAction;
        m_bCancelOptionRemote = dlg.m_bRemote;
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessingTasks::OnCombineSettings() {
    try {
        CAutoCombineOrders dlg(m_pColours, this);
        // The country switch is the country bit of the fields.
        dlg.m_nFieldsToCheck =
            (m_nAutoCombineVals & ~AUTO_COMBINE_COUNTRIES) | (m_bAutoCombineCountry ? AUTO_COMBINE_COUNTRIES : 0);
        dlg.m_bCombine = m_bAutoCombineMerge;
        dlg.m_bChangeColour = m_bAutoCombineColour;
        dlg.m_strCountries = m_strAutoCombineCountryList;
        dlg.m_nColour = m_nAutoCombineColourVal;
        if (dlg.DoModal() != IDOK) return;
        m_nAutoCombineVals = dlg.m_nFieldsToCheck;
        m_bAutoCombineMerge = dlg.m_bCombine;
        m_bAutoCombineColour = dlg.m_bChangeColour;
        m_bAutoCombineCountry = (dlg.m_nFieldsToCheck & AUTO_COMBINE_COUNTRIES) ? 1 : 0;
        m_strAutoCombineCountryList = dlg.m_strCountries;
        m_nAutoCombineColourVal = dlg.m_nColour;
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessingTasks::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        m_nUnpaidColour = m_pColours ? HighlightColourIdOf(*m_pColours, m_cmbUnpaidColour.GetCurSel()) : -1;
    } catch (...) {
        ReportCurrentException();
        return;
    }
    CDialog::OnOK();
}
