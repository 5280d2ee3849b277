// Fake command-line tools (xdg-open, lp, converters ...) as small shell scripts
// in a temporary folder that comes first on PATH while the object lives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestSupport.h"

class CFakeTools {
public:
    CFakeTools() : m_path("PATH", m_folder.Path() + ":" + SystemPath()) {}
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
    // A PDF writer that copies, one printer, an lp that appends each job and "<JOB>" to the file $JOBS, and an
    // xdg-open that appends to $JOBS.open.
    void AddPrinting() {
        Add("fakepdf", "cp \"$1\" \"$2\"\n");
        Add("lpstat", "echo Office\n");
        // The file is lp's last argument, with or without a printer named.
        Add("lp", "for f; do :; done; cat \"$f\" >> \"$JOBS\"; echo '<JOB>' >> \"$JOBS\"\n");
        Add("xdg-open", "cat \"$1\" >> \"$JOBS.open\"\n");
    }
    CString File(const char* name) const { return m_folder.File(name); }

private:
    static CString SystemPath() {
        const char* path = std::getenv("PATH");
        return path ? path : "";
    }
    TempFolder m_folder;
    ScopedEnv m_path;
};
