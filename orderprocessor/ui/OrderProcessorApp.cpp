// The order processor's start-up.
#include "orderprocessor/ui/OrderProcessorApp.h"

#include "core/AppBase.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/ExternalPrograms.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "core/Themes.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "orderprocessor/OrderProcessorSwitches.h"
#include "orderprocessor/ui/OrderProcessorDlg.h"
#include "platform/AppHelp.h"
#include "platform/Window.h"
#include "platform/ui/SkinManager.h"

// Starts the program. InitInstance settles the theme, the database mode and the command-line
// switches, then shows the main window modally and returns once it has closed. COrderProcessorHelp
// installs a help handler when constructed and clears it when destroyed, so it is created before
// the window and outlives it.
COrderProcessorHelp::COrderProcessorHelp() {
    SetApplicationHelpHandler(this, [](DWORD, UINT) {
        try {
            ShellOpenFile(GetHelpPagePath(0), nullptr);
        } catch (...) {
            ReportCurrentException();
        }
    });
}

COrderProcessorHelp::~COrderProcessorHelp() { ClearApplicationHelpHandler(this); }

BOOL COrderProcessorApp::InitInstance(const CStringArray& args) {
    SetProductGeneration(30, true);
    CRegistryKey reg;
    // A missing or zero Theme value loads no skin at all.
    if (const int theme = reg.ReadInt(REG_PRODUCT_TVLO, "", "Theme", 0); theme > 0) {
        CString format;
        const CString path = GetThemeStyleFile(theme, format);
        LoadSkin(path, format);
    }
    SetMySqlSetting(reg.ReadInt(REG_PRODUCT_TVLO, "", "MySQLDatabase", 0) != 0);
    OrderProcessorSwitches& switches = TheOrderProcessorSwitches();
    // The result is stored in the shared switches object; the window keeps a reference to it, so
    // dates that a run writes there are seen by other users of the object too.
    switches = ReadOrderProcessorSwitches(args);
    if (switches.batch) {
        theLog.SetQuiet(true);
        SetAssistantBatchMode(true);
        theLog.SetListBox(switches.logWindow ? WindowHandleFromNumber(switches.logWindow) : nullptr);
        theLog.Indent(switches.indent);
        if (switches.hasUser) g_strDbUser = switches.user;
        if (switches.hasPassword) g_strDbPassword = switches.password;
    }
    SetAssistantApplicationName(TVLO_ORDER_PROCESSOR_TITLE);
    COrderProcessorHelp help;
    COrderProcessorDlg window(switches);
    window.DoModal();
    return FALSE;
}
