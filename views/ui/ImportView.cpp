// The Import / Restore View dialog.
#include "views/ui/ImportView.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "platform/ui/FileDialog.h"
#include "views/ui/ViewOrderResources.h"

namespace {
// Collects a file path for importing or exporting one view; no view is read or written here. One
// flag, m_bImport, picks the captions and the kind of file picker. The path runs from the registry
// into m_strPath, through the edit box and back to the registry on OK.
const char* const kPathValue = "ImportExportViewFile";
}  // namespace

BEGIN_MESSAGE_MAP(CImportView, CDialog)
ON_BN_CLICKED(IDC_IMPORT_VIEW_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CImportView::CImportView(bool import, const CString& viewName, CWnd* parent)
    : CDialog(IDD_IMPORT_VIEW, parent), m_bImport(import), m_strViewName(viewName) {
    RegisterViewOrderResources();
    CRegistryKey reg;
    m_strPath = reg.ReadString(REG_PRODUCT_TVLO, "\\" + m_strViewName, kPathValue, "");
    if (m_strPath.IsEmpty()) m_strPath = reg.ReadString(REG_PRODUCT_TVLO, "", kPathValue, "");
}

void CImportView::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_IMPORT_VIEW_PATH, m_strPath);
    // Checked only when the box is read: 255 characters pass, 256 make UpdateData return FALSE,
    // and OnOK then leaves the dialog open.
    DDV_MaxChars(dx, m_strPath, 255);
}

BOOL CImportView::OnInitDialog() {
    try {
        g_nErrorCode = -61260;
        CDialog::OnInitDialog();
        SetWindowText(m_bImport ? "Import/Restore View" : "Export/Backup View");
        SetDlgItemText(IDOK, m_bImport ? "&Import/Restore View" : "&Export/Backup View");
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CImportView::OnBrowse() {
    try {
        // Picks up a path already typed, so the picker starts from it; cancelling the picker
        // leaves the box as it was.
        UpdateData(TRUE);
        // TRUE gives an Open picker and FALSE a Save As one. The flags demand an existing folder,
        // not an existing file, so an export can name a new one.
        CFileDialog dialog(m_bImport ? TRUE : FALSE, "*.vnv, *.*",
                           m_strPath.IsEmpty() ? nullptr : m_strPath.GetString(), OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                           "VNV Files (*.vnv)|*.vnv|All Files (*.*)|*.*|", this);
        if (dialog.DoModal() != IDOK) return;
        m_strPath = dialog.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportView::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Stored only after validation, so a cancelled dialog keeps the earlier path.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\" + m_strViewName, kPathValue, m_strPath);
    EndDialog(IDOK);
}
