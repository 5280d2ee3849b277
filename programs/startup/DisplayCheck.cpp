// Whether a desktop program can show its windows, and the offscreen platform for batch runs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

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

bool PrepareDisplay(int argc, char** argv, const char* noDisplayMessage) {
    if (HasDisplay()) return true;
    if (!IsBatchRun(argc, argv)) {
        fputs(noDisplayMessage, stderr);
        return false;
    }
    // A batch run shows no window: it runs on the offscreen platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return true;
}
