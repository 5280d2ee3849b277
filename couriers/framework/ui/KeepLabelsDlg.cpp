// CKeepLabelsDlg: the days label files stay.
#include "couriers/framework/ui/KeepLabelsDlg.h"

#include "core/RegistryKey.h"
#include "couriers/framework/LabelHousekeeping.h"
#include "couriers/framework/ui/LabelHousekeepingResources.h"

BEGIN_MESSAGE_MAP(CKeepLabelsDlg, CDialogBase)
ON_BN_CLICKED(IDC_KL_REMOVE, OnRemoveLabels)
END_MESSAGE_MAP()

namespace {
void StoreDays(int days) {
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "\\NetDespatch", "KeepLabelsDays", days);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\NetDespatch", "KeepLabelsDaysClickAndDrop", days);
}
}  // namespace

CKeepLabelsDlg::CKeepLabelsDlg(CWnd* parent) : CDialogBase(IDD_KEEP_LABELS, parent) {
    RegisterLabelHousekeepingResources();
}

void CKeepLabelsDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Text(dx, IDC_KL_DAYS, m_nDays);
    DDV_MinMaxInt(dx, m_nDays, 2, 365);
}

BOOL CKeepLabelsDlg::OnInitDialog() {
    m_nDays = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\NetDespatch", "KeepLabelsDays", 31);
    CDialogBase::OnInitDialog();
    m_note.SubclassDlgItem(IDC_KL_NOTE, this);
    m_note.SetBackgroundColour(RGB(255, 255, 151), false);
    return TRUE;
}

void CKeepLabelsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    StoreDays(m_nDays);
    CDialogBase::OnOK();
}

// The typed days are checked and taken before anything is removed, so the
// files removed are the ones the box shows.
void CKeepLabelsDlg::OnRemoveLabels() {
    if (!UpdateData(TRUE)) return;
    StoreDays(m_nDays);
    RemoveOldLabelFiles();
}
