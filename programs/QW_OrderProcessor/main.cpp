// QW_OrderProcessor: the order processor, which applies the delivery rules to the open orders of one site.
#include "core/ProgramProfile.h"
#include "orderprocessor/ui/OrderProcessorApp.h"
#include "programs/startup/ProgramStartup.h"

int main(int argc, char** argv) {
    if (!PrepareDisplay(argc, argv,
                        "QW_OrderProcessor shows its window on a display, and none is set (DISPLAY is empty).\n"
                        "Run it on a desktop, under a virtual display, or with QT_QPA_PLATFORM=offscreen.\n"))
        return 1;
    SetProgramProfile(ProgramProfile::OrderProcessor);
    StartProgram(ProgramKind::Desktop);
    CStringArray args;
    for (int i = 0; i < argc; ++i) args.Add(argv[i]);
    COrderProcessorApp app;
    app.InitInstance(args);
    return 0;
}
