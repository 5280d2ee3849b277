// The Import Orders dialog's import command: the selected type's file (a "*"
// pattern resolved), the database backup, the engine run, the run's result in
// the dialog, the "_imq" details file and the file moved into "Processed".
#include "connectors/shopfiles/ui/SelectOrdersFile.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/TypeSettings.h"
#include "import/ImportCommand.h"
#include "import/RemoteFileDefinition.h"
#include "import/ui/ImportOrdersDlg.h"
#include "platform/File.h"

namespace {
void LogLine(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// A SellerDeck type is set up once its options were saved; any other type once it has a file.
bool IsTypeConfigured(const ImportTypeEntry& type, const CString& file) {
    if (type.orderType == 9) return CTypeSettings(type.typeId).Bool("ActinicOptionsSetup", false);
    return !file.IsEmpty();
}
}  // namespace

void CImportOrdersDlg::OnImportOrders() {
    // The run's log lines go into the dialog's list box and are captured.
    const bool quiet = theLog.SetQuiet(true);
    CLogListBoxScope logScope(theLog, m_log.m_hWnd);
    try {
        g_nErrorCode = 110301;
        UpdateData(TRUE);
        m_import.SaveTypeOptions();
        const int row = GetSelectedIndex();
        int entry = m_import.EntryOfRow(row);
        // A type not set up yet gets its edit page; the import goes on with what the page leaves in the row.
        if (entry >= 0 && !IsTypeConfigured(m_import.m_aTypes[entry], RowFileText(row))) {
            OnEditType();
            entry = m_import.EntryOfRow(row);
        }
        if (entry < 0) {
            theLog.SetQuiet(quiet);
            return;
        }
        const ImportTypeEntry type = m_import.m_aTypes[entry];
        const CString name = m_typeList.GetItemText(row, 0);
        CString path = RowFileText(row);
        const long orderType = type.orderType;
        const bool web = path.Left(1) == "#" && (orderType == 0 || orderType == 1 || orderType == 3 || orderType == 6);
        // Asked for each time: the chosen file is imported and shown in the list; Cancel imports nothing.
        if (m_typeList.GetItemText(row, 5) == "Y" && !web && orderType != 9 && !path.IsEmpty()) {
            CSelectOrdersFile chooser(path, orderType, this);
            if (chooser.DoModal() != IDOK) {
                theLog.SetQuiet(quiet);
                return;
            }
            path = chooser.m_strPath;
            m_typeList.SetItemText(row, 2, path);
        }
        bool fromWildcard = false;
        if (!path.IsEmpty() && path.Left(1) != "#" && path.Find('*') >= 0) {
            path = ResolveImportWildcard(path);
            fromWildcard = true;
        }
        // A remote-file source is told by its definition's fields.
        const bool remote = web && (orderType == 0 || orderType == 6) && IsRemoteFileDefinition(path);
        if (!web && orderType != 9 && !WaitForFile(path, 1, 1000)) {
            if (path.IsEmpty()) {
                LogLine("No files found");
            } else {
                CString message;
                message.Format("The import file '%s' can't be found", path.GetString());
                AfxMessageBox(message, MB_OK);
            }
        } else {
            if (m_import.m_options.bBackupOn) {
                const CString& chosen = m_import.m_options.strBackupDir;
                const CString folder = chosen.IsEmpty() ? CString(".") : chosen;
                CreateFolderPath(folder, false);
                BackupDatabase(folder);
            }
            // The retrieval may turn product overwriting off for this run; the setting stays as it was.
            const bool overwriteProduct = m_import.m_bOverwriteProduct;
            // A web or remote source's retrieval step: its file is imported once, then deleted.
            const CString importPath = web ? m_import.RetrieveWebOrders(path, orderType, type.typeId, name, row) : path;
            // A SellerDeck type reads its catalogs, not a file.
            if (!importPath.IsEmpty() || orderType == 9) {
                const long before = m_import.m_nLastImportCount;
                m_import.m_nLastImportCount = 0;
                const bool ok =
                    m_import.ImportOrders(true, importPath, orderType, type.typeId, name, web, row,
                                          m_import.m_strAutomationImportType, m_import.m_strSiteName, false, false);
                // A run that wrote some of its orders shows them, and the ones it did not write.
                const long written = m_import.m_nLastImportCount;
                ShowRunResult(entry, row, written, ok ? 0 : m_import.m_nLastNotImportedCount);
                if (!ok && written == 0) m_import.m_nLastImportCount = before;
                if (ok && m_import.m_options.bRenameOn && orderType != 9 && (!web || fromWildcard))
                    FileProcessedImport(path);
                if (ok && remote && orderType == 6) m_import.RemoveRemoteFile(path);
            } else if (orderType == 3) {
                UpdateControls();  // a download started: its cancel button shows
            }
            m_import.m_bOverwriteProduct = overwriteProduct;
        }
    } catch (...) {
        ReportCurrentException();
    }
    WriteDetailsFile();
    theLog.SetQuiet(quiet);
}

void CImportOrdersDlg::ShowRunResult(int entryIndex, int row, long count, long notImported) {
    ImportTypeEntry& e = m_import.m_aTypes[entryIndex];
    e.ordersImported = count;
    e.lastImport = CTime::GetCurrentTime();
    m_typeList.SetItemText(row, 3, e.lastImport.Format("%c"));
    CString text;
    text.Format("%ld", count);
    m_typeList.SetItemText(row, 4, text);
    if (notImported > 0) text.Format("%ld Orders Imported, %ld Not Imported", count, notImported);
    else text.Format("%ld Orders Imported", count);
    m_strResultText = text;
    m_resultLabel.SetWindowText(text);
    for (CIconButton* button : {&m_closeProcess, &m_automation, &m_closeButton}) {
        button->SetTextColour(RGB(0, 99, 0));
        button->Invalidate();
    }
    m_resultLabel.Invalidate();
}

void CImportOrdersDlg::WriteDetailsFile() {
    m_strLastRunText.Empty();
    CString line;
    for (int i = 0; i < m_log.GetCount(); ++i) {
        m_log.GetText(i, line);
        m_strLastRunText += line + "\r\n";
    }
    const CString name = CreateUniqueFile(GetProgramFilePath("_imqXXXXXX.txt"), 4);
    if (name.IsEmpty()) return;
    if (AppendTextToFile(name, m_strLastRunText, 1, "")) m_strLastDetailsFile = name;
}

bool CImportOrdersDlg::BackupDatabase(const CString& folder) {
    return BackupSiteDatabase(folder, m_import.m_strSiteName);
}
