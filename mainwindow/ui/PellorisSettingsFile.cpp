// Saving the settings file and restoring it.
#include "commands/SettingsFile.h"
#include "commands/SiteBackup.h"
#include "core/AppBase.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RunOptions.h"
#include "core/ui/MessageWindow.h"
#include "core/ui/SaveSettingsDlg.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"

namespace {

// Saves the settings to a file and restores them, by menu command or through the function
// registered for a quiet save. Both commands ask for the file, keep a wait window up during the
// work and then show the result message. A successful restore sets m_bDoNotSave, which
// SaveAllSettings checks first, and then closes the window.
constexpr const char* kProduct = "Tarvello Order Processing";

// Wait window tied to a scope: the destructor takes it down on normal exit and when an exception
// leaves the block. In batch mode the pointer stays null and nothing is shown.
class CWaitWindow {
public:
    CWaitWindow(HWND parent, const char* text)
        : m_window(RunOptions.bBatch ? nullptr : ShowMessageWindow(parent, IDD_MESSAGE_WINDOW, text, FALSE, kProduct)) {}
    ~CWaitWindow() {
        if (!m_window) return;
        m_window->DestroyWindow();
        delete m_window;
    }

private:
    CMessageWindow* m_window;
};

CString SettingsFileOf(const CString& stored) {
    return stored.IsEmpty() ? GetProgramFilePath("Backup/QW_TVLOSetings.vns") : stored;
}

// The close handler's quiet save, through the main window.
bool SaveAllSettingsThroughWindow(const CString& file, bool quiet) {
    // Without a main window, or when the handle is not a CPellorisDlg, the pointer is null and the
    // save reports false.
    auto* window = g_hMainWindow ? dynamic_cast<CPellorisDlg*>(CWnd::FromHandle(g_hMainWindow)) : nullptr;
    return window && window->SaveAllSettings(SettingsFileOf(file), quiet);
}
}  // namespace

void CPellorisDlg::InstallSettingsFileCommands() {
    m_commands.Install(32840, [this] { OnSaveSettings(); });
    m_commands.Install(32841, [this] { OnRestoreSettings(); });
    SetSaveAllSettingsFunction(SaveAllSettingsThroughWindow);
}

void CPellorisDlg::OnSaveSettings() {
    CSaveSettingsDlg dlg(true, this);
    dlg.m_strFileName = SettingsFileOf(m_strSettingsFileName);
    if (dlg.DoModal() != IDOK) return;
    // Remembered before the save runs, so the chosen name stays even if the save fails.
    m_strSettingsFileName = dlg.m_strFileName;
    SaveAllSettings(m_strSettingsFileName, false);
}

// True only when the save returned code 0; a barred save, another code or an exception gives
// false.
bool CPellorisDlg::SaveAllSettings(const CString& file, bool quiet) {
    if (m_bDoNotSave) return false;
    try {
        SettingsSaveResult result;
        {
            CWaitWindow wait(m_hWnd, "Please wait while your settings are saved");
            // The window's own settings go into the dump too.
            SaveSettings(FALSE);
            // The :: picks the free function; the bare name would find this member first.
            result = ::SaveAllSettings(file);
        }
        // The inner block has closed the wait window by now. Quiet drops only this box, not the
        // assistant message below.
        if (!quiet) AfxMessageBox(result.message, MB_OK);
        if (result.code != 0) return false;
        ShowBackupStatus();
        ShowAssistantMessage(
            "To restore these settings use the House Keeping->Backup->Restore Settings menu option\non this or "
            "another PC.");
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

void CPellorisDlg::OnRestoreSettings() {
    ShowAssistantMessage(
        "Once your settings have been restored Tarvello Order Processing will be closed.\nYou should then restart "
        "Tarvello Order Processing.");
    CSaveSettingsDlg dlg(false, this);
    dlg.m_strFileName = SettingsFileOf(m_strSettingsFileName);
    if (dlg.DoModal() != IDOK) return;
    try {
        SettingsRestoreResult result;
        {
            CWaitWindow wait(m_hWnd, "Please wait while your settings are restored");
            result = RestoreAllSettings(dlg.m_strFileName);
        }
        // A failed restore leaves the window open and its settings still savable.
        if (result.code != 0) {
            AfxMessageBox(result.message, MB_OK);
            return;
        }
        AfxMessageBox(result.message, MB_OK);
        // The closing window must not write its old settings over the restored ones.
        m_bDoNotSave = true;
        // Posted, not sent, so this handler returns before the close is processed.
        PostMessage(WM_CLOSE);
    } catch (...) {
        ReportCurrentException();
    }
}
