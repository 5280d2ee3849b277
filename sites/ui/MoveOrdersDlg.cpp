// The Archive Orders dialog.
#include "sites/ui/MoveOrdersDlg.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "platform/Window.h"
#include "sites/ui/ArchiveSiteList.h"
#include "sites/ui/SitesResources.h"

// Lets the user choose between all orders and the ticked ones, pick the receiving site and
// confirm. The caller sets m_pMainOrderList before the dialog opens; OnInitDialog copies the
// ticked rows from it and takes both counts. Each radio click goes through UpdateButtons, which
// brings the list and the OK caption into line with m_nWhich. After IDOK the caller finds the
// answers in m_nWhich, m_nOverwrite and m_strChosenSite.
BEGIN_MESSAGE_MAP(CMoveOrdersDlg, CDialogBase)
ON_BN_CLICKED(IDC_MOVE_ALL, OnAllOrders)
ON_BN_CLICKED(IDC_MOVE_SELECTED, OnSelectedOrders)
ON_BN_CLICKED(IDC_ARCHIVE_NEW_SITE, OnNewSite)
END_MESSAGE_MAP()

CMoveOrdersDlg::CMoveOrdersDlg(long tickedCount, long callerValue, const CString& location, const CString& currentSite,
                               CWnd* parent)
    : CDialogBase(IDD_MOVE_ORDERS, parent, 1, 0, 0),
      m_bNoneTicked(tickedCount == 0),
      m_nCallerValue(callerValue),
      m_strLocation(location),
      m_strCurrentSite(currentSite) {
    RegisterSitesResources();
    // If the server options can't be read, the error is reported and the dialog is still built,
    // with m_server as its default constructor left it.
    try {
        g_nErrorCode = -1034;
        m_server = ReadSiteServerOptions();
    } catch (...) {
        ReportCurrentException();
    }
}

void CMoveOrdersDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_ARCHIVE_SITE_LIST, m_siteList);
    DDX_Control(dx, IDC_MOVE_ORDERS, m_orderList);
    DDX_Radio(dx, IDC_MOVE_ALL, m_nWhich);
    DDX_Check(dx, IDC_ARCHIVE_OVERWRITE, m_nOverwrite);
}

BOOL CMoveOrdersDlg::OnInitDialog() {
    try {
        g_nErrorCode = -1037;
        // With nothing ticked only "all orders" makes sense. This has to be set before
        // UpdateData(FALSE) sends m_nWhich to the radio buttons, since UpdateButtons then reads it
        // back from them.
        if (m_bNoneTicked) m_nWhich = 0;
        CDialogBase::OnInitDialog();
        if (m_pMainOrderList) {
            m_orderList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
            // The columns keep the main list's order, so one column index serves both lists when
            // the cells are copied below.
            for (int c = 0; c < m_pMainOrderList->GetColumnCount(); ++c)
                m_orderList.InsertColumn(c, m_pMainOrderList->GetColumnHeading(c), LVCFMT_LEFT,
                                         m_pMainOrderList->GetColumnWidth(c));
        }
        if (m_bNoneTicked) {
            GetDlgItem(IDC_MOVE_SELECTED)->EnableWindow(FALSE);
        } else if (m_pMainOrderList) {
            int columns = m_pMainOrderList->GetColumnCount();
            // Ticked rows are counted here afresh; the constructor's tickedCount only decides
            // whether there are any. The running count is also the insert position, which keeps
            // the main list's order: ticked rows 0, 2 and 5 land at 0, 1 and 2 and leave a count
            // of 3.
            for (int row = 0; row < m_pMainOrderList->GetItemCount(); ++row) {
                if (!m_pMainOrderList->GetCheck(row)) continue;
                int at =
                    m_orderList.InsertItem(static_cast<int>(m_nTickedCount), m_pMainOrderList->GetItemText(row, 0));
                for (int c = 1; c < columns; ++c) m_orderList.SetItemText(at, c, m_pMainOrderList->GetItemText(row, c));
                ++m_nTickedCount;
            }
            CString count;
            count.Format("%ld Orders", m_nTickedCount);
            SetDlgItemText(IDC_MOVE_COUNT, count);
        }
        // Without a main list both counts stay 0.
        m_nAllCount = m_pMainOrderList ? m_pMainOrderList->GetItemCount() : 0;
        static const UINT kLayout[][2] = {{IDC_MOVE_GROUP, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
                                          {IDC_MOVE_ORDERS, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
                                          {IDC_MOVE_COUNT, ANCHOR_MOVE_RIGHT},
                                          {IDC_MOVE_SITE_GROUP, ANCHOR_MOVE_DOWN | ANCHOR_STRETCH_RIGHT},
                                          {IDC_ARCHIVE_SITE_LABEL, ANCHOR_MOVE_DOWN},
                                          {IDC_ARCHIVE_SITE_LIST, ANCHOR_MOVE_DOWN | ANCHOR_STRETCH_RIGHT},
                                          {IDC_ARCHIVE_NEW_SITE, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
                                          {IDC_ARCHIVE_OVERWRITE, ANCHOR_MOVE_DOWN},
                                          {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
                                          {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT}};
        InitLayout(kLayout, std::size(kLayout));
        // The members go to the controls first because UpdateButtons starts by reading the
        // controls into the members.
        UpdateData(FALSE);
        UpdateButtons();
        FillSiteList();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Reads the radio buttons, enables the order list only for the ticked choice and puts the matching
// count on the OK button. With 3 of 40 orders ticked it reads "Move 3 orders" or "Move 40 orders".
void CMoveOrdersDlg::UpdateButtons() {
    try {
        g_nErrorCode = -1040;
        UpdateData(TRUE);
        bool selected = m_nWhich == 1;
        m_orderList.EnableWindow(selected);
        CString text;
        text.Format("Move %ld orders", selected ? m_nTickedCount : m_nAllCount);
        SetDlgItemText(IDOK, text);
    } catch (...) {
        ReportCurrentException();
    }
}

void CMoveOrdersDlg::OnAllOrders() {
    g_nErrorCode = -1038;
    UpdateButtons();
}

void CMoveOrdersDlg::OnSelectedOrders() {
    g_nErrorCode = -1039;
    UpdateButtons();
}

void CMoveOrdersDlg::FillSiteList() {
    FillArchiveSiteList(m_siteList, m_strLocation, m_strCurrentSite, m_server, m_strChosenSite);
}

void CMoveOrdersDlg::OnNewSite() {
    try {
        AskForArchiveSite(this, m_strLocation, m_server, m_strChosenSite);
        // The result of the prompt isn't looked at: the list is refilled after a cancel too, with
        // m_strChosenSite as the prompt left it.
        FillSiteList();
    } catch (...) {
        ReportCurrentException();
    }
}

void CMoveOrdersDlg::OnOK() {
    try {
        g_nErrorCode = -1036;
        if (!UpdateData(TRUE)) return;
        CString question;
        question.Format("Are you sure that you want to move %ld orders?", m_nWhich == 1 ? m_nTickedCount : m_nAllCount);
        // No and Cancel both return to the open dialog, with the choices kept.
        if (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return;
        int index = m_siteList.GetCurSel();
        // With no row selected GetCurSel is negative, and m_strChosenSite keeps the value it had.
        if (index >= 0) m_siteList.GetText(index, m_strChosenSite);
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
