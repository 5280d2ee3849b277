// Sections of the user's data source file written whole.
#include "platform/odbc/UserDsnFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/LockedFile.h"

namespace {

// "Driver = X" gives "Driver"; a line without an equals sign is a key as a whole.
CString KeyOf(const CString& line) {
    int eq = line.Find('=');
    CString key = eq < 0 ? line : line.Left(eq);
    key.Trim();
    return key;
}

bool IsSectionLine(const CString& trimmed) { return !trimmed.IsEmpty() && trimmed[0] == '['; }

CString SectionName(const CString& trimmed) {
    // Drops the first and last characters, so the line must be trimmed already: "[ Sales ]" has 9,
    // the 7 between are taken and trimmed to "Sales".
    CString name = trimmed.Mid(1, trimmed.GetLength() - 2);
    name.Trim();
    return name;
}

}  // namespace

namespace {
// The section's new text (none when remove), the rest of the file kept.
bool RewriteDsnSection(const CString& iniPath, const CString& dsn, const CString& driver,
                       const std::vector<std::pair<CString, CString>>& keys, const std::vector<CString>& removed,
                       bool wholeSection, bool remove) {
    // The lock is on a file of its own because the rename below puts a new file in the place of
    // iniPath; a lock held on the old one would not stop a writer that opens the new one.
    int lockFd = open(iniPath + ".lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0) return false;
    while (flock(lockFd, LOCK_EX) != 0)
        if (errno != EINTR) {
            close(lockFd);
            return false;
        }
    std::vector<CString> lines;
    if (FILE* f = fopen(iniPath, "r")) {
        char buf[4096];
        std::string line;
        while (fgets(buf, sizeof buf, f)) {
            // A line longer than the buffer comes in pieces, gathered here until its newline
            // arrives.
            line += buf;
            if (line.back() != '\n') continue;
            line.pop_back();
            lines.push_back(line.c_str());
            line.clear();
        }
        if (!line.empty()) lines.push_back(line.c_str());
        fclose(f);
    }
    std::vector<std::pair<CString, CString>> wanted = keys;
    // Being in wanted, Driver also makes isWanted drop the old Driver line. With an empty driver
    // that line stays, unless the whole section or that key is replaced.
    if (!driver.IsEmpty()) wanted.insert(wanted.begin(), {"Driver", driver});
    auto isWanted = [&](const CString& key) {
        if (wholeSection || remove) return true;
        for (auto& [k, v] : wanted)
            if (k.CompareNoCase(key) == 0) return true;
        for (const CString& r : removed)
            if (r.CompareNoCase(key) == 0) return true;
        return false;
    };
    // The file without the section's keys that change; the section's new keys follow its header.
    std::string out;
    bool inSection = false, found = false;
    for (const CString& line : lines) {
        CString t = line;
        t.Trim();
        if (IsSectionLine(t)) {
            inSection = SectionName(t).CompareNoCase(dsn) == 0;
            if (inSection && remove) {
                found = true;
                continue;
            }
            out += line.str() + "\n";
            // Only the first header of this name gets the new keys; under a repeated one the old
            // keys are still dropped, so no stale value remains there.
            if (inSection && !found) {
                found = true;
                for (auto& [k, v] : wanted) out += (k + "=" + v).str() + "\n";
            }
            continue;
        }
        // Blank lines and comments stay, even when the section is removed.
        if (inSection && !t.IsEmpty() && t[0] != ';' && t[0] != '#' && isWanted(KeyOf(t))) continue;
        out += line.str() + "\n";
    }
    if (!found && !remove) {
        // One blank line sets the new section apart: "a=1\n" gets another newline, "a=1\n\n" does
        // not.
        if (!out.empty() && out.size() >= 2 && out.substr(out.size() - 2) != "\n\n") out += "\n";
        out += ("[" + dsn + "]").str() + "\n";
        for (auto& [k, v] : wanted) out += (k + "=" + v).str() + "\n";
    }
    CString part;
    // Written beside iniPath, so the rename stays within one file system and readers see either
    // the old file or the new one, not a half-written one.
    part.Format("%s.new-%d", iniPath.GetString(), static_cast<int>(getpid()));
    bool ok = WriteOwnerOnlyFile(part, out.data(), out.size()) && rename(part, iniPath) == 0;
    if (!ok) unlink(part);
    flock(lockFd, LOCK_UN);
    close(lockFd);
    return ok;
}
}  // namespace

bool WriteDsnSection(const CString& iniPath, const CString& dsn, const CString& driver,
                     const std::vector<std::pair<CString, CString>>& keys, const std::vector<CString>& removed,
                     bool wholeSection) {
    return RewriteDsnSection(iniPath, dsn, driver, keys, removed, wholeSection, false);
}

bool RemoveDsnSection(const CString& iniPath, const CString& dsn) {
    // A section that isn't there is no failure: the other lines are written back and the result is
    // true if that succeeds.
    return RewriteDsnSection(iniPath, dsn, CString(), {}, {}, false, true);
}
