// A new file with a unique name from a template.
#include "platform/UniqueFile.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>

CString CreateUniqueFile(const char* folder, const char* nameTemplate) {
    std::string path = folder ? folder : "";
    for (char& c : path)
        if (c == '\\') c = '/';
    if (!path.empty() && path.back() != '/') path += '/';
    path += nameTemplate;
    int fd = mkstemp(path.data());
    if (fd < 0) return CString();
    close(fd);
    return CString(path.c_str());
}
