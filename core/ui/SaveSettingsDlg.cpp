// The dialog that saves or loads a settings file.
#include "core/ui/SaveSettingsDlg.h"

#include <atomic>

#include "core/ErrorReport.h"
#include "core/ui/CoreResources.h"
#include "platform/Process.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FolderChooser.h"

BEGIN_MESSAGE_MAP(CSaveSettingsDlg, CDialogBase)
ON_BN_CLICKED(IDC_SETTINGS_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CSaveSettingsDlg::CSaveSettingsDlg(bool save, CWnd* parent)
    : CDialogBase(IDD_SAVE_SETTINGS, parent, TRUE, FALSE, FALSE), m_bSave(save) {
    RegisterCoreResources();
}

void CSaveSettingsDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_SETTINGS_FILE, m_strFileName); }

BOOL CSaveSettingsDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {
            {IDC_SETTINGS_FILE, 0x80}, {IDC_SETTINGS_BROWSE, 0x09}, {IDOK, 0x0A}, {IDCANCEL, 0x0A}};
        InitLayout(kLayout, std::size(kLayout));
        SetDlgItemText(IDOK, m_bSave ? "Export" : "Import");
        SetWindowText(m_bSave ? "Save Settings" : "Restore Settings");
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CSaveSettingsDlg::OnBrowse() {
    try {
        UpdateData(TRUE);
        CFileDialog dlg(!m_bSave, "*.vns, *.*", m_strFileName.IsEmpty() ? nullptr : m_strFileName.GetString(),
                        OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "VNS Files (*.vns)|*.vns|All Files (*.*)|*.*|", this);
        if (dlg.DoModal() == IDOK) {
            m_strFileName = dlg.GetPathName();
            UpdateData(FALSE);
        }
    } catch (...) {
        ReportCurrentException();
    }
}
