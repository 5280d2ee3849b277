// The Export options and Import options dialogs.
#include "orderprocessor/ui/DeliveryOptionsFileDlg.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "orderprocessor/ui/OrderProcessorResources.h"
#include "platform/ui/FileDialog.h"

namespace {
const char* const kSection = "\\TarvelloDelivery";
// Export and import share this one value, so a path confirmed in either dialog is the one both
// open with next.
const char* const kValue = "ImportExportDelOptions";
}  // namespace

BEGIN_MESSAGE_MAP(CDeliveryOptionsFile, CDialog)
ON_BN_CLICKED(IDC_OPTIONS_FILE_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CDeliveryOptionsFile::CDeliveryOptionsFile(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {
    RegisterOrderProcessorResources();
    m_strPath = CRegistryKey().ReadString(REG_PRODUCT_TVLO, kSection, kValue, "C:\\DeliveryOptions.vno");
}

void CDeliveryOptionsFile::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_OPTIONS_FILE, m_strPath); }

void CDeliveryOptionsFile::OnBrowse() {
    try {
        // The typed path is fetched first, so that browsing starts from it and not from the path
        // the dialog opened with.
        UpdateData(TRUE);
        // Only the import template browses with an open dialog; any other template gets a save
        // dialog.
        const bool open = m_nIDTemplate == IDD_IMPORT_OPTIONS;
        CFileDialog dialog(open, "*.vno, *.*", m_strPath.IsEmpty() ? nullptr : m_strPath.GetString(),
                           OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, "VNO Files (*.vno)|*.vno|All Files (*.*)|*.*|");
        if (dialog.DoModal() != IDOK) return;
        m_strPath = dialog.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CDeliveryOptionsFile::OnOK() {
    if (!UpdateData(TRUE)) return;
    // The path is remembered here and nowhere else, so cancelling keeps the stored one.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, kSection, kValue, m_strPath);
    EndDialog(IDOK);
}
