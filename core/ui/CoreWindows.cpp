// The windows of the core that a program installs at start-up.
#include "core/ui/CoreWindows.h"

#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/CoreResources.h"
#include "core/ui/ImageOperationsInstall.h"
#include "core/ui/MessageWindow.h"
#include "core/ui/OpenFileChooser.h"
#include "core/ui/PrintResources.h"
#include "core/ui/ResultsDlg.h"
#include "core/ui/ServiceResources.h"
#include "core/ui/ViewsResources.h"

// Call this at start-up, before anything may need to show a message. The template tables are
// registered ahead of the windows, so a template is already known when an installed window first
// opens.
void InstallCoreWindows() {
    RegisterCoreResources();
    RegisterServiceResources();
    RegisterViewsResources();
    RegisterPrintResources();
    InstallMessageWindows();
    InstallAssistantMessageWindows();
    InstallOpenFileChooser();
    InstallImageOperations();
    InstallResultsWindow();
}
