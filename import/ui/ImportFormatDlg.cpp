// The "Import Format" dialog that asks for the file format preset of a new native import type.
#include "import/ui/ImportFormatDlg.h"

#include "core/ErrorReport.h"
#include "import/NativeImportPresets.h"
#include "import/ui/NativeImportResources.h"

BEGIN_MESSAGE_MAP(CImportFormat, CDialog)
ON_LBN_DBLCLK(IDC_IMPORT_FORMAT_LIST, OnDoubleClickFormat)
END_MESSAGE_MAP()

namespace {
const char kStandardFormat[] = "Standard TVLO format";
}  // namespace

CImportFormat::CImportFormat(CWnd* parent) : CDialog(IDD_IMPORT_FORMAT, parent) { RegisterNativeImportResources(); }

BOOL CImportFormat::OnInitDialog() {
    CDialog::OnInitDialog();
    try {
        m_label.SubclassDlgItem(IDC_IMPORT_FORMAT_TEXT, this);
        m_label.SetBackgroundColour(RGB(255, 255, 151), true);
        m_list.SubclassDlgItem(IDC_IMPORT_FORMAT_LIST, this);
        m_list.AddString(kStandardFormat);
        for (int i = 0; i < kNativePresetCount; ++i) m_list.AddString(FindNativeImportPreset(i)->name);
        m_list.SetCurSel(0);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CImportFormat::OnOK() {
    // Row 0 is the standard format; the presets follow in their own order.
    const int row = m_list.GetCurSel();
    m_nFormat = row > 0 ? row - 1 : 0;
    CDialog::OnOK();
}
