// QW_TVLA: the automation program, which runs the user's tasks on a schedule.
#include "automation/ui/AutomationApp.h"
#include "core/ProgramProfile.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/netdespatch/NetDespatchCourier.h"
#include "couriers/parcelhub/ParcelHubCourier.h"
#include "couriers/webservices/WebServiceCouriers.h"
#include "mainwindow/ui/ImportStepWindows.h"
#include "programs/startup/ProgramStartup.h"

int main(int argc, char** argv) {
    if (!PrepareDisplay(argc, argv,
                        "QW_TVLA shows its window on a display, and none is set (DISPLAY is empty).\n"
                        "Run it on a desktop, under a virtual display (xvfb-run -a QW_TVLA), or with\n"
                        "QT_QPA_PLATFORM=offscreen for a run nobody sees.\n"))
        return 1;
    SetProgramProfile(ProgramProfile::Automation);
    StartProgram(ProgramKind::Desktop);
    // The courier runs (the courier rules after an import) and the couriers of each courier folder.
    InstallCourierFunctions();
    RegisterWebServiceCouriers();
    InstallNetDespatchCouriers();
    InstallParcelHubCourier();
    // The import's after-import steps work through an unseen main window.
    InstallHiddenImportWindow();
    CAutomationApp app;
    app.InitInstance();
    return 0;
}
