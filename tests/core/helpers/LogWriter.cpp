// Appends lines to the program's log file, as another program would at the same time.
// Usage: tvlo_log_writer PREFIX COUNT
#include <cstdlib>

#include "core/Log.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int count = std::atoi(argv[2]);
    const CString filler('x', 1500);
    for (int i = 0; i < count; ++i) {
        CString line;
        line.Format("%s%d %s", argv[1], i, filler);
        theLog.WriteToFile(line, true);
    }
    return 0;
}
