// The courier files of a test site and the log lines of a courier run.
#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"
#include "couriers/framework/CourierListFiles.h"
#include "core/CurrentSite.h"
#include "core/Log.h"
#include "platform/Window.h"

// A site folder of its own (a blank in its path) for the courier files.
inline void UseCourierSiteFolder(const CString& home) {
    const CString folder = home + "site folder/";
    MakeFolders(folder);
    SetSiteLocations(folder, "");
}

// Writes the lines (joined with CR LF) as the site's file.
inline void WriteSiteFile(const char* name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    WriteWholeFile(GetCourierSiteFilePath(name), text);
}

inline std::string ReadSiteFile(const char* name) { return ReadWholeFile(GetCourierSiteFilePath(name)); }

// The log's lines (without their time) while it lives.
class LogLinesForTest {
public:
    LogLinesForTest() {
        theLog.SetListBox(m_box.GetSafeHwnd());
        theLog.SetBufferOnly(true);
    }
    ~LogLinesForTest() {
        theLog.SetBufferOnly(false);
        theLog.SetListBox(nullptr);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        const CStringArray& lines = theLog.GetBufferedLines();
        for (int i = 0; i < lines.GetSize(); ++i) {
            CString line = lines[i];
            line.TrimLeft(' ');
            out.push_back(line.GetString());
        }
        return out;
    }
    bool Has(const std::string& line) const {
        for (const std::string& l : Lines())
            if (l == line) return true;
        return false;
    }
    bool HasPart(const std::string& part) const {
        for (const std::string& l : Lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    void Clear() { theLog.ClearBufferedLines(); }

private:
    CMemoryListBox m_box;
};
