// CCourierServicesDlg: which services of a courier are offered.
#include "couriers/framework/ui/CourierServicesDlg.h"

#include <vector>

#include "core/CourierLists.h"
#include "core/ErrorReport.h"
#include "couriers/framework/CourierListFiles.h"
#include "couriers/framework/ui/CourierPageResources.h"

BEGIN_MESSAGE_MAP(CCourierServicesDlg, CDialogBase)
ON_BN_CLICKED(IDC_SV_ADD, OnAddService)
ON_BN_CLICKED(IDC_SV_REMOVE, OnRemoveService)
ON_BN_CLICKED(IDC_SV_EXPORT, OnExportServices)
ON_LBN_DBLCLK(IDC_SV_AVAILABLE, OnAvailableDblClick)
ON_LBN_SELCHANGE(IDC_SV_AVAILABLE, OnSelChange)
ON_LBN_SELCHANGE(IDC_SV_SELECTED, OnSelChange)
ON_LBN_DBLCLK(IDC_SV_SELECTED, OnSelectedDblClick)
END_MESSAGE_MAP()

namespace {

CourierServiceEntry* EntryOf(const CListBox& list, int index) {
    return reinterpret_cast<CourierServiceEntry*>(list.GetItemData(index));
}

std::vector<int> SelectedIndexes(const CListBox& list) {
    const int count = list.GetSelCount();
    std::vector<int> indexes(static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0) indexes.resize(static_cast<size_t>(list.GetSelItems(count, indexes.data())));
    return indexes;
}

}  // namespace

CCourierServicesDlg::CCourierServicesDlg(int courierId, CWnd* parent)
    : CDialogBase((RegisterCourierPageResources(), IDD_COURIER_SERVICES), parent, 1, 0, 0), m_nCourierId(courierId) {}

void CCourierServicesDlg::DoDataExchange(CDataExchange* dx) {
    try {
        g_nErrorCode = -10138;
        CDialogBase::DoDataExchange(dx);
        DDX_Control(dx, IDC_SV_SELECTED, m_lstSelected);
        DDX_Control(dx, IDC_SV_AVAILABLE, m_lstAvailable);
    } catch (...) {
        ReportCurrentException();
    }
}

BOOL CCourierServicesDlg::OnInitDialog() {
    try {
        g_nErrorCode = -10139;
        CDialogBase::OnInitDialog();
        static const UINT kAnchors[][2] = {
            {IDC_SV_COURIER_LABEL, 5},
            {IDC_SV_COURIER_NAME, 133},
            {IDC_SV_AVAILABLE_LABEL, 773},
            {IDC_SV_AVAILABLE, 773},
            {IDC_SV_ADD, 41},
            {IDC_SV_REMOVE, 41},
            {IDC_SV_SELECTED_LABEL, 777},
            {IDC_SV_SELECTED, 777},
            {IDC_SV_CODE, 522},
            {IDC_SV_ID, 522},
            {IDC_SV_CODE_LABEL, 10},
            {IDC_SV_ID_LABEL, 10},
            {IDC_SV_LINE, 134},
            {IDOK, 10},
            {IDCANCEL, 10},
        };
        InitLayout(kAnchors, static_cast<UINT>(std::size(kAnchors)));
        FillServiceLists();
        OnSelChange();
        if (CWnd* exportButton = GetDlgItem(IDC_SV_EXPORT)) exportButton->ShowWindow(SW_SHOW);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CCourierServicesDlg::FillServiceLists() {
    m_lstSelected.ResetContent();
    m_lstAvailable.ResetContent();
    const CourierEntry* courier = GetCourierByIndex(m_nCourierId);
    if (!courier) return;
    SetDlgItemText(IDC_SV_COURIER_NAME, courier->m_strName);
    for (const auto& service : courier->m_services) {
        if (service->m_strName == TVLO_DISABLED_COURIER_NAME) continue;
        CListBox& list = service->m_bEnabled ? m_lstSelected : m_lstAvailable;
        const int at = list.AddString(service->m_strName);
        if (at >= 0) list.SetItemData(at, reinterpret_cast<DWORD_PTR>(service.get()));
    }
}

void CCourierServicesDlg::OnSelChange() {
    try {
        g_nErrorCode = -10140;
        if (CWnd* add = GetDlgItem(IDC_SV_ADD)) add->EnableWindow(m_lstAvailable.GetSelCount() > 0);
        if (CWnd* remove = GetDlgItem(IDC_SV_REMOVE)) remove->EnableWindow(m_lstSelected.GetSelCount() > 0);
        const int anchor = m_lstSelected.GetAnchorIndex();
        const CourierServiceEntry* service = anchor >= 0 ? EntryOf(m_lstSelected, anchor) : nullptr;
        if (anchor < 0) {
            SetDlgItemText(IDC_SV_CODE, "");
            SetDlgItemText(IDC_SV_ID, "");
        } else if (service) {
            SetDlgItemText(IDC_SV_CODE, service->m_strCode);
            CString id;
            id.Format("%ld", service->m_nId);
            SetDlgItemText(IDC_SV_ID, id);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CCourierServicesDlg::MoveSelected(CListBox& from, CListBox& to) {
    try {
        g_nErrorCode = -10141;
        const std::vector<int> moved = SelectedIndexes(from);
        if (moved.empty()) return;
        for (int index : moved) {
            CString text;
            from.GetText(index, text);
            const int at = to.AddString(text);
            if (at >= 0) to.SetItemData(at, from.GetItemData(index));
        }
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) from.DeleteString(static_cast<UINT>(*it));
        from.SetSel(-1, FALSE);
        const int count = from.GetCount();
        if (count > 0) from.SetSel(moved.front() < count ? moved.front() : count - 1, TRUE);
        OnSelChange();
    } catch (...) {
        ReportCurrentException();
    }
}

void CCourierServicesDlg::OnAddService() { MoveSelected(m_lstAvailable, m_lstSelected); }
void CCourierServicesDlg::OnRemoveService() { MoveSelected(m_lstSelected, m_lstAvailable); }
void CCourierServicesDlg::OnAvailableDblClick() { OnAddService(); }
void CCourierServicesDlg::OnSelectedDblClick() { OnRemoveService(); }

// What the button should export is not settled; it does nothing.
void CCourierServicesDlg::OnExportServices() {}

void CCourierServicesDlg::OnOK() {
    try {
        g_nErrorCode = -10142;
        for (int i = 0; i < m_lstAvailable.GetCount(); ++i)
            if (CourierServiceEntry* service = EntryOf(m_lstAvailable, i)) service->m_bEnabled = false;
        for (int i = 0; i < m_lstSelected.GetCount(); ++i)
            if (CourierServiceEntry* service = EntryOf(m_lstSelected, i)) service->m_bEnabled = true;
        WriteEnabledCourierServices(m_nCourierId);
        CDialogBase::OnOK();
    } catch (...) {
        ReportCurrentException();
    }
}

void OpenCourierServicesDialog(int courierId) {
    try {
        g_nErrorCode = -10153;
        CCourierServicesDlg dlg(courierId, nullptr);
        dlg.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
