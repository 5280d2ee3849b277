// The automation program's start-up.
#include "automation/ui/AutomationApp.h"

#include "automation/ui/AutomationDlg.h"
#include "core/AssistantMessage.h"
#include "core/MutexLock.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "core/Themes.h"
#include "database/ConnectionIds.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/SkinManager.h"
#include "platform/ui/TrayIcon.h"

// Applies the stored theme first, so that the message about a second copy can already appear with
// it, and leaves before any window is made if another copy runs.
int CAutomationApp::InitInstance() {
    SetProductGeneration(30, true);
    SetAssistantApplicationName(TVLO_AUTOMATION_TITLE);
    CRegistryKey reg;
    if (const int theme = reg.ReadInt(REG_PRODUCT_TVLO, "", "Theme", 0); theme > 0) {
        CString format;
        const CString path = GetThemeStyleFile(theme, format);
        LoadSkin(path, format);
    }
    SetProductGeneration(30, true);
    // The named mutex is held by this local until the function returns, which covers the whole
    // life of the window.
    CMutexLock instance("TVLOTVLOTVLAMUTEX", 0);
    if (instance.AlreadyExisted()) {
        MessageBox(nullptr, "Automation is already running", TVLO_AUTOMATION_TITLE, MB_OK);
        return FALSE;
    }
    // Without a tray the window keeps its task-bar button, so it can always be found.
    const bool hideFromTaskBar = reg.ReadInt(REG_PRODUCT_TVLO, "", "PutInTaskBar", 0) != 0 && IsTrayAvailable();
    {
        // The inner block destroys the window, and with it the runner and any import, before the
        // connection cache is cleared.
        CAutomationDlg window(nullptr, hideFromTaskBar);
        window.DoModal();
    }
    ClearConnectionCache();
    return FALSE;
}
