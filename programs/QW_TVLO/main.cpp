// QW_TVLO: the main program, the order list and every command over it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mainwindow/ui/PellorisApp.h"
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
                    "QW_TVLO shows its main window on a display, and none is set (DISPLAY is empty).\n"
                    "Run it on a desktop, under a virtual display (xvfb-run -a QW_TVLO), or with\n"
                    "QT_QPA_PLATFORM=offscreen for a run nobody sees (tests, pictures).\n");
            return 1;
        }
        // A batch run shows no window: it runs on the offscreen platform.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    StartProgram(ProgramKind::Desktop);
    CStringArray args;
    for (int i = 0; i < argc; ++i) args.Add(argv[i]);
    CPellorisApp app;
    app.InitInstance(args);
    return 0;
}
