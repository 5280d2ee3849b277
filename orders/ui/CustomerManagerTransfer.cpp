// The customer and supplier manager's import of a customer file and export of
// the ticked rows.
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/WaitWindow.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "core/ui/ViewsResources.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "import/CustomerFileImport.h"
#include "orders/CustomerExportFile.h"
#include "orders/ui/CustomerFileDialogs.h"
#include "orders/ui/CustomerManager.h"
#include "platform/Time.h"

namespace {
// Imports a customer file into the database and exports the ticked rows to a file. Both commands
// take their starting choices from m_settings and put the accepted ones back, so the next dialog
// opens with them. The slow work runs in an inner block that owns the wait window, which is
// therefore gone before the result is shown. An import ends by querying the recordset again and
// refilling the list; an export changes no rows and only has to restore the recordset's position.
const char kCaption[] = "Tarvello Order Processing";
}  // namespace

// False means only that the dialog was cancelled. An unsupported type or a failed import returns
// true as well, so OnImport then reloads the list.
bool CCustomerManager::ImportCustomers() {
    CImportCustomersDlg dlg(m_strType, m_settings.m_nImportType, m_settings.m_strImportFile,
                            m_settings.m_bImportOverwrite, m_settings.m_bImportUpdate, this);
    if (dlg.DoModal() != IDOK) return false;
    m_settings.m_nImportType = dlg.m_nType;
    m_settings.m_strImportFile = dlg.m_strFile;
    m_settings.m_bImportOverwrite = dlg.m_bOverwrite != 0;
    m_settings.m_bImportUpdate = dlg.m_bUpdate != 0;
    CString text;
    // Type 0 is the one that is imported; the choices above are already remembered when another
    // type ends here.
    if (dlg.m_nType != 0) {
        text.Format("Importing %ss from this file type is not supported.\n\n0 %ss imported", m_strType.GetString(),
                    m_strType.GetString());
        AfxMessageBox(text, MB_OK);
        return true;
    }
    long count = 0;
    {
        text.Format("Please wait while the %ss are imported", m_strType.GetString());
        CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, text, FALSE, kCaption);
        CCustomerFileImport import(m_settings.m_strImportFile, m_settings.m_bImportOverwrite,
                                   m_settings.m_bImportUpdate);
        CString numbers;
        count = import.ImportFile(numbers, m_strType, &m_conn);
    }
    // A negative count signals failure, while 0 is an ordinary result and reads as 0 imported.
    if (count < 0) text.Format("There was a problem importing the %s", m_strType.GetString());
    else text.Format("%ld %ss imported", count, m_strType.GetString());
    AfxMessageBox(text, MB_OK);
    return true;
}

void CCustomerManager::OnImport() {
    try {
        g_nErrorCode = -21020;
        if (!ImportCustomers()) return;
        Sleep(750);
        m_rs.Requery();
        FillList(false);
    } catch (...) {
        ReportCurrentException();
    }
}

void CCustomerManager::OnExport() {
    try {
        g_nErrorCode = -21021;
        CExportCustomersDlg dlg(m_strType, m_settings.m_nExportType, m_settings.m_strExportFile, this);
        if (dlg.DoModal() != IDOK) return;
        CString text;
        text.Format("If you change (or add) an ID to a %s, when it is imported it will be imported as a new %s",
                    m_strType.GetString(), m_strType.GetString());
        ShowAssistantMessage(text);
        m_settings.m_nExportType = dlg.m_nType;
        m_settings.m_strExportFile = dlg.m_strFile;
        const CString path = dlg.m_strFile;
        // Each key is in braces, so ticked rows 12 and 7 give {12}{7} and a search for {1} does
        // not match inside {12}.
        const CString checked = GetCheckedIds();
        long written = 0;
        CString error;
        {
            text.Format("Please wait while the %ss are exported", m_strType.GetString());
            CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW_PROGRESS, text, FALSE, kCaption);
            long ticked = 0;
            for (int i = 0; i < m_list.GetItemCount(); ++i)
                if (m_list.GetCheck(i)) ++ticked;
            // The bar's range is the number of ticked rows, to match the running count the export
            // passes to the callback. The callback holds wait by reference, which is valid because
            // the export finishes inside this block.
            wait.SetProgressRange(static_cast<int>(ticked), IDC_MESSAGE_WINDOW_PROGRESS);
            written = ExportCustomers(m_rs, checked, path, error, [&wait](long count) {
                wait.SetProgressPos(static_cast<int>(count), IDC_MESSAGE_WINDOW_PROGRESS);
            });
            // The export works on the manager's own recordset, so its position is set back to the
            // selected row.
            PositionOnSelected();
        }
        // On a negative result the text to show is the one ExportCustomers left in error.
        if (written < 0) {
            AfxMessageBox(error, MB_OK);
            return;
        }
        text.Format("%ld %ss were exported to %s\n\nDo you want to open the exported file?", written,
                    m_strType.GetString(), path.GetString());
        if (AfxMessageBox(text, MB_YESNO) != IDYES) return;
        CProgramsToRunDlg open(path, "ViewExportedCustomerssFile", "Select program to open exported file",
                               PROGRAM_TO_RUN_OPENER, this);
        open.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
