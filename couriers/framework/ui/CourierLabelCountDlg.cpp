// CCourierLabelCountDlg: the label counts of the couriers.
#include "couriers/framework/ui/CourierLabelCountDlg.h"

#include "core/CourierLists.h"
#include "core/RegistryKey.h"
#include "core/ui/OrderListFont.h"
#include "couriers/framework/LabelCounts.h"
#include "couriers/framework/ui/LabelHousekeepingResources.h"
#include "printing/ui/NumberOfLabelsDlg.h"

BEGIN_MESSAGE_MAP(CCourierLabelCountDlg, CDialogBase)
ON_BN_CLICKED(IDC_LC_RESET, OnReset)
ON_NOTIFY(NM_DBLCLK, IDC_LC_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

namespace {
const UINT kLayout[][2] = {
    {IDC_LC_LIST, ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_LC_RESET_DAILY, ANCHOR_MOVE_DOWN},
    {IDC_LC_RESET, ANCHOR_MOVE_DOWN},
    {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
};

CString CountText(long count) {
    CString text;
    text.Format("%ld", count);
    return text;
}

CString ShowSection(DWORD_PTR courier) {
    CString section;
    section.Format("\\CourierLabel%ld", static_cast<long>(courier));
    return section;
}
}  // namespace

CCourierLabelCountDlg::CCourierLabelCountDlg(CWnd* parent) : CDialogBase(IDD_COURIER_LABEL_COUNT, parent) {
    RegisterLabelHousekeepingResources();
}

BOOL CCourierLabelCountDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    InitLayout(kLayout, std::size(kLayout));
    m_list.SubclassDlgItem(IDC_LC_LIST, this);
    CRegistryKey reg;
    CheckDlgButton(IDC_LC_RESET_DAILY,
                   reg.ReadBool(REG_PRODUCT_TVLO, "\\CourierLabel", "ResetLabelTotalAtMidnight", true) ? BST_CHECKED
                                                                                                     : BST_UNCHECKED);
    ApplyOrderListFont(m_list);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, "Courier", LVCFMT_LEFT, reg.ReadInt(REG_PRODUCT_TVLO, "\\CourierCount", "CourierNumbersCol0", 245));
    m_list.InsertColumn(1, "Labels", LVCFMT_LEFT, reg.ReadInt(REG_PRODUCT_TVLO, "\\CourierCount", "CourierNumbersCol1", 51));
    for (int i = 0; const CourierEntry* courier = GetCourierByIndex(i); ++i) {
        if (courier->m_strName.IsEmpty() || courier->m_strName == TVLO_DISABLED_COURIER_NAME) continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), courier->m_strName);
        m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
        m_list.SetItemText(row, 1, CountText(ReadCourierLabelCount(i)));
        m_list.SetCheck(row, reg.ReadBool(REG_PRODUCT_TVLO, ShowSection(static_cast<DWORD_PTR>(i)), "ShowCourierLabels",
                                          true));
    }
    return TRUE;
}

void CCourierLabelCountDlg::OnListDoubleClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int row = reinterpret_cast<NMLISTVIEW*>(header)->iItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    const int courier = static_cast<int>(m_list.GetItemData(row));
    CNumberOfLabelsDlg number(this);
    number.m_nNumber = static_cast<int>(ReadCourierLabelCount(courier));
    if (number.DoModal() != IDOK) return;
    WriteCourierLabelCount(courier, number.m_nNumber);
    IncrementTotalLabelsCreated();
    m_list.SetItemText(row, 1, CountText(number.m_nNumber));
}

void CCourierLabelCountDlg::OnReset() {
    ResetCourierLabelCounts();
    IncrementTotalLabelsCreated();
    for (int row = 0; row < m_list.GetItemCount(); ++row) m_list.SetItemText(row, 1, "0");
}

void CCourierLabelCountDlg::OnOK() {
    CRegistryKey reg;
    const bool daily = IsDlgButtonChecked(IDC_LC_RESET_DAILY) == BST_CHECKED;
    reg.WriteInt(REG_PRODUCT_TVLO, "\\CourierCount", "CourierNumbersCol0", m_list.GetColumnWidth(0));
    reg.WriteInt(REG_PRODUCT_TVLO, "\\CourierCount", "CourierNumbersCol1", m_list.GetColumnWidth(1));
    reg.WriteBool(REG_PRODUCT_TVLO, "\\CourierLabel", "ResetLabelTotalAtMidnight", daily);
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        reg.WriteBool(REG_PRODUCT_TVLO, ShowSection(m_list.GetItemData(row)), "ShowCourierLabels",
                      m_list.GetCheck(row) != FALSE);
    IncrementTotalLabelsCreated();
    CDialogBase::OnOK();
}
