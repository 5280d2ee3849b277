// Starting the automation program from the Tools menu, and the command-line help.
#include "core/AutomationProgram.h"
#include "core/ErrorReport.h"
#include "core/ui/CommandLineHelpDlg.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"

void CPellorisDlg::InstallAutomationStartCommands() {
    m_commands.Install(32882, [this] { OnAutomaticallyImportAndProcessOrders(); });
    m_commands.Install(32883, [this] { OnShowCommandLineOptions(); });
}

void CPellorisDlg::OnAutomaticallyImportAndProcessOrders() {
    try {
        g_nErrorCode = 17119;
        if (IsAutomationProgramRunning()) return;
        CString path;
        if (!StartAutomationProgram(path)) AfxMessageBox("Unable to run " + path, MB_OK);
        Sleep(m_dwAutomationStartWait);
        UpdateButtonTexts();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnShowCommandLineOptions() {
    try {
        g_nErrorCode = 17120;
        CBusyScope busy;
        CCommandLineHelpDlg help;
        help.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
