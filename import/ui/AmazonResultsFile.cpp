// CAmazonResultsFile: the processing report file of an Amazon shipment or stock upload.
#include "import/ui/AmazonResultsFile.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "import/ui/AmazonFileDialogsResources.h"
#include "platform/ui/FileDialog.h"

// Lets the user type or browse for a results file and closes with OK only once that file is found.
// One class serves two dialog templates: the dialog number given to the constructor also selects
// the registry value that supplies the first path and receives the accepted one.
BEGIN_MESSAGE_MAP(CAmazonResultsFile, CDialog)
ON_BN_CLICKED(IDC_RESULTS_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CAmazonResultsFile::CAmazonResultsFile(UINT dialogId, CWnd* parent) : CDialog(dialogId, parent), m_nDialogId(dialogId) {
    // The template has to be registered before the dialog window is created from it.
    RegisterAmazonFileDialogsResources();
    try {
        m_strPath = CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\TVLO", SettingName(), "");
    } catch (...) {
        ReportCurrentException();
    }
}

const char* CAmazonResultsFile::SettingName() const {
    return m_nDialogId == IDD_SHIPMENT_RESULTS_FILE ? "AmazonResultsFile" : "AmazonResultsFile2";
}

void CAmazonResultsFile::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_RESULTS_FILE, m_strPath);
}

void CAmazonResultsFile::OnBrowse() {
    try {
        g_nErrorCode = -41132;
        // Takes over a typed path first, so that the chooser starts from it.
        if (!UpdateData(TRUE)) return;
        CFileDialog chooser(TRUE, "*.txt, *.*", m_strPath.IsEmpty() ? nullptr : m_strPath.GetString(),
                            OFN_FILEMUSTEXIST, "TXT Files (*.txt)|*.txt|All Files (*.*)|*.*|", this);
        // Cancelling keeps the path already entered.
        if (chooser.DoModal() != IDOK) return;
        m_strPath = chooser.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CAmazonResultsFile::OnOK() {
    try {
        g_nErrorCode = -41133;
        if (!UpdateData(TRUE)) return;
        if (m_strPath.IsEmpty() || !WaitForFile(m_strPath, 1, 1000)) {
            AfxMessageBox("Select the Results file", MB_OK);
            return;
        }
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\TVLO", SettingName(), m_strPath);
    } catch (...) {
        ReportCurrentException();
        // After an error the dialog stays open, as the base OnOK is skipped.
        return;
    }
    CDialog::OnOK();
}
