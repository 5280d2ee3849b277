// QW_OrderProcessor: the order processor, which applies the delivery rules to the open orders of one site.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ProgramProfile.h"
#include "orderprocessor/ui/OrderProcessorApp.h"
#include "programs/startup/ProgramStartup.h"

namespace {
bool IsBatchRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if ((argv[i][0] == '-' || argv[i][0] == '/') && strcmp(argv[i] + 1, "B") == 0) return true;
    return false;
}
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = getenv(name);
        if (value && *value) return true;
    }
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        if (!IsBatchRun(argc, argv)) {
            fprintf(stderr,
                    "QW_OrderProcessor shows its window on a display, and none is set (DISPLAY is empty).\n"
                    "Run it on a desktop, under a virtual display, or with QT_QPA_PLATFORM=offscreen.\n");
            return 1;
        }
        // A batch run shows no window: it runs on the offscreen platform.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    SetProgramProfile(ProgramProfile::OrderProcessor);
    StartProgram(ProgramKind::Desktop);
    CStringArray args;
    for (int i = 0; i < argc; ++i) args.Add(argv[i]);
    COrderProcessorApp app;
    app.InitInstance(args);
    return 0;
}
