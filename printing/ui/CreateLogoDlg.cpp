// CCreateLogoDlg: the Create Logo dialog (254).
#include "printing/ui/CreateLogoDlg.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "platform/ui/FileDialog.h"
#include "printing/ui/ImageMakerResources.h"

// Lets the user type or browse for a picture file and remembers its path once the file is found.
// The path lives in m_strSource, which starts with the caller's value and is exchanged with the
// edit field by DoDataExchange. Browse and OK both read the field first, so typed text counts as
// much as a chosen file.
BEGIN_MESSAGE_MAP(CCreateLogoDlg, CDialog)
ON_BN_CLICKED(IDC_CL_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CCreateLogoDlg::CCreateLogoDlg(const CString& source, CWnd* parent)
    : CDialog(IDD_CREATE_LOGO, parent), m_strSource(source) {
    RegisterImageMakerResources();
}

void CCreateLogoDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_CL_SOURCE, m_strSource);
}

void CCreateLogoDlg::OnBrowse() {
    try {
        UpdateData(TRUE);
        // A path already typed becomes the starting name of the file box; an empty one is passed
        // as null, meaning no suggestion.
        CFileDialog box(TRUE, nullptr, m_strSource.IsEmpty() ? nullptr : m_strSource.GetString(),
                        OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        "JPG Files (*.jpg)|*.jpg|BMP Files (*.bmp)|*.bmp|PNG Files (*.png)|*.png|GIF Files "
                        "(*.gif)|*.gif|All Files (*.*)|*.*|",
                        this);
        if (box.DoModal() != IDOK) return;
        m_strSource = box.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CCreateLogoDlg::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        // The empty text is tested first, so WaitForFile is never asked about a missing name.
        if (m_strSource.IsEmpty() || !WaitForFile(m_strSource, 1, 0)) {
            CString text;
            text.Format("Can't find the Logo file '%s'", m_strSource.GetString());
            AfxMessageBox(text, MB_OK);
            return;
        }
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Logo", "Filename", m_strSource);
    } catch (...) {
        ReportCurrentException();
        // After a failed registry write the dialog stays open, because the closing call below lies
        // outside the try block.
        return;
    }
    CDialog::OnOK();
}
