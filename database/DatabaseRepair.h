// One compact and repair run of the current site's database: on an embedded
// site a backup zip, the repair and the compaction of the file, then the
// checks the options ask for.
#pragma once

#include "database/DatabaseInfo.h"
#include "platform/Collections.h"
#include "platform/Types.h"

class CDatabaseConnection;

class CDatabaseRepair {
public:
    // Auto mode: the run of the repair switch, without the checks.
    CDatabaseRepair(const CRepairOptions& options, bool autoMode, HWND parent = nullptr);
    // The run; its lines go to the log (theLog) and into GetLines. True when
    // it ended without errors; then its start time is stored as the last
    // compact and repair.
    bool Run();
    CTime GetStartTime() const { return m_startTime; }
    // The lines of the run, without time or indent.
    const CStringArray& GetLines() const { return m_lines; }
    // The database file worked on (empty on a server site).
    const CString& GetDatabasePath() const { return m_strPath; }

    // For the checks: a line, an error line (also to the log file), a message.
    void Line(const CString& text);
    void ErrorLine(const CString& text);
    void Message(const CString& text);

private:
    bool CompactFile();
    bool CopyAndZip(const CString& backupName, DWORD stamp);
    bool RunInstallerRequest(const CString& attributes, bool errorLines);
    bool ReplaceWithCompacted(const CString& compactedName, DWORD stampBefore);
    CString StampedName(const CTime& time) const;

    CRepairOptions m_options;
    bool m_bAutoMode;
    HWND m_hParent;
    CTime m_startTime;
    CString m_strPath;
    CString m_strFolder;
    long long m_nOldSize = -1;
    CStringArray m_lines;
};
