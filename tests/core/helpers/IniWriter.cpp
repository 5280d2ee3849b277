// Writes keys into one INI file, as another program would at the same time.
// Usage: tvlo_ini_writer FILE PREFIX COUNT fast|plain
#include <cstdlib>

#include "core/IniFile.h"

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    int count = std::atoi(argv[3]);
    bool fast = CString(argv[4]) == "fast";
    for (int i = 0; i < count; ++i) {
        CIniCache ini(argv[1], false, true, fast);
        CString key, value;
        key.Format("%s%d", argv[2], i);
        value.Format("%d", i);
        if (!ini.WriteString("Shared", key, value)) return 1;
        if (!ini.WriteString(argv[2], "Last", value)) return 1;
    }
    return 0;
}
