// Fake command-line tools (xdg-open, lp, converters ...) as small shell scripts
// in a temporary folder that comes first on PATH while the object lives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestSupport.h"

class CFakeTools {
public:
    CFakeTools() {
        const char* path = std::getenv("PATH");
        m_hadPath = path != nullptr;
        m_oldPath = path ? path : "";
        setenv("PATH", (m_folder.Path() + ":" + m_oldPath.c_str()).GetString(), 1);
    }
    ~CFakeTools() {
        if (m_hadPath)
            setenv("PATH", m_oldPath.c_str(), 1);
        else
            unsetenv("PATH");
    }
    CFakeTools(const CFakeTools&) = delete;
    CFakeTools& operator=(const CFakeTools&) = delete;

    // Writes the tool: "#!/bin/sh" and the body, executable; its path.
    CString Add(const char* name, const std::string& body) {
        const CString path = m_folder.File(name);
        WriteWholeFile(path, "#!/bin/sh\n" + body);
        namespace fs = std::filesystem;
        fs::permissions(path.GetString(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec);
        return path;
    }
    CString File(const char* name) const { return m_folder.File(name); }

private:
    TempFolder m_folder;
    bool m_hadPath = false;
    std::string m_oldPath;
};
