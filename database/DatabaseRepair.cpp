// One compact and repair run of the current site's database: on an embedded
// site a backup zip, the repair and the compaction of the file, then the
// checks the options ask for.
#include "database/DatabaseRepair.h"

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ZipArchive.h"
#include "database/DatabaseChecks.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "platform/File.h"
#include "platform/Window.h"
#include "platform/odbc/OdbcInstaller.h"

namespace {
// Runs one compact and repair as a chain of steps that stops at the first failure. Run finds the
// file's path, calls CompactFile on an embedded site when that option is on, and outside auto mode
// then hands a connection to CDatabaseChecks. CompactFile backs up, repairs, compacts and
// replaces, in that order. It carries a stamp of the file along, so that a write by someone else
// during the backup copy or the compaction ends the run. Line, ErrorLine and Message put each text
// into both m_lines and the log.
const char kCaption[] = "Tarvello Order Processing";
const char kInUseText[] =
    "You cannot compact and repair the order database because another application has the database open, please "
    "close them and try again";
const char kNotCompacted[] = "Your database has not been compacted!";
}  // namespace

CDatabaseRepair::CDatabaseRepair(const CRepairOptions& options, bool autoMode, HWND parent)
    : m_options(options), m_bAutoMode(autoMode), m_hParent(parent) {}

void CDatabaseRepair::Line(const CString& text) {
    m_lines.Add(text);
    theLog.AppendLogLine(text, false, false);
}

void CDatabaseRepair::ErrorLine(const CString& text) {
    m_lines.Add(text);
    theLog.AppendLogLine(text, false, true);
}

void CDatabaseRepair::Message(const CString& text) {
    m_lines.Add(text);
    theLog.ShowAndLog(text, kCaption, MB_OK);
}

// Needs m_strFolder, which CompactFile sets first. The 14 zero-padded digits make names sort by
// time, but they resolve to one second: two calls within the same second return the same name.
CString CDatabaseRepair::StampedName(const CTime& t) const {
    CString name;
    name.Format("%s/QW_Orders_%04d%02d%02d%02d%02d%02d.mdb", m_strFolder.GetString(), t.GetYear(), t.GetMonth(),
                t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
    return name;
}

bool CDatabaseRepair::Run() {
    bool ok = true;
    const bool mySql = IsMySqlMode();
    try {
        g_nErrorCode = -1684;
        m_startTime = CTime::GetCurrentTime();
        // Goes straight to the log, so this empty entry does not appear in GetLines.
        theLog.AppendLogLine("", true, false);
        Line(mySql ? "Starting Repair" : "Starting Compact and Repair");
        {
            CLogIndentScope indent(theLog);
            // The current site's database, also in auto mode.
            if (!mySql) {
                // Lives only for this block: CompactFile needs the file to itself, and a
                // connection still open here would hold it.
                CDatabaseConnection connection;
                m_strPath = connection.GetDatabaseFileName();
            }
            if (!mySql && m_options.on[CRepairOptions::COMPACT]) ok = CompactFile();
            // A failed compaction also skips the checks, so they do not change data in a file
            // whose repair or replacement went wrong.
            if (ok && !m_bAutoMode) {
                CDatabaseConnection connection;
                if (!connection.IsOpen()) {
                    ok = false;
                } else {
                    CDatabaseChecks checks(connection, m_options, *this);
                    checks.Run();
                }
            }
        }
        if (ok) {
            Line(mySql ? "Completed Repair" : "Completed Compact and Repair");
            // Reached only with ok set: a failed run leaves the earlier stored time in place.
            SetLastCompactTime(m_startTime);
        } else {
            ErrorLine(mySql ? "Completed Repair (with errors)" : "Completed Compact and Repair (with errors)");
        }
        return ok;
    } catch (...) {
        // Nothing thrown by a step leaves Run; the caller sees an ordinary false.
        ReportCurrentException();
        return false;
    }
}

// The repair works on the original file in place, so the zipped backup must exist before it
// starts. The compaction writes to a separate file, and the original is replaced only at the end.
// Each early return has written its own error line or message; Run adds the closing one.
bool CDatabaseRepair::CompactFile() {
    g_nErrorCode = -1686;
    if (m_strPath.IsEmpty()) {
        ErrorLine("The database file of the site is not known");
        return false;
    }
    // In use: another connection holds the file. Nothing is removed to get it.
    DWORD stamp = 0;
    CString reason;
    // Tested apart from the settling below, so that a missing file is not reported as one in use
    // by another application.
    if (!PathFileExists(m_strPath)) {
        CString text;
        text.Format("The database %s does not exist", m_strPath.GetString());
        ErrorLine(text);
        return false;
    }
    if (!SettleSiteDatabaseFile(m_strPath, &stamp, &reason)) {
        // The exact reason goes to the log file only; the user gets the general text about closing
        // other applications.
        theLog.WriteToFile(reason, true);
        Message(kInUseText);
        return false;
    }
    CString path = ToNativePath(m_strPath);
    int slash = path.ReverseFind('/');
    m_strFolder = slash >= 0 ? path.Left(slash) : GetProgramFilePath("websites/Repaired");
    // StampedName adds its own slash, so one left at the end is cut: "/data/" becomes "/data".
    if (m_strFolder.Right(1) == "/") m_strFolder = m_strFolder.Left(m_strFolder.GetLength() - 1);
    CreateFolderPath(m_strFolder + "/", true);

    CString backupName = StampedName(CTime::GetCurrentTime());
    Line("Copying existing database");
    bool ok;
    {
        CLogIndentScope indent(theLog);
        CString text;
        text.Format("Database found to backup: %s", m_strPath.GetString());
        Line(text);
        m_nOldSize = GetFileSizeByName(m_strPath);
        // A negative size means it could not be read; the backup goes on without the size line.
        if (m_nOldSize >= 0) {
            text.Format("Database is %.2f MBytes in size", BytesToMBytes(m_nOldSize));
            Line(text);
        }
        text.Format("Database backed-up to: %s", backupName.GetString());
        Line(text);
        ok = CopyAndZip(backupName, stamp);
    }
    if (!ok) {
        ErrorLine("Copying Failed!");
        return false;
    }
    Line("Copied OK!");

    Line("Repairing database");
    {
        CLogIndentScope indent(theLog);
        CString attributes;
        // The Access driver takes REPAIR_DB and COMPACT_DB as keywords of an add-DSN request and
        // works on the file instead of adding a data source. The quotes keep a path with spaces in
        // one piece.
        attributes.Format("REPAIR_DB=\"%s\"", m_strPath.GetString());
        ok = RunInstallerRequest(attributes, false);
    }
    if (!ok) {
        ErrorLine("Repairing Failed!");
        return false;
    }
    Line("Repaired OK!");

    Line("Compacting database");
    CString compactedName;
    {
        CLogIndentScope indent(theLog);
        // Lets the second of the clock move on, so compactedName cannot equal backupName.
        Sleep(1000);
        compactedName = StampedName(CTime::GetCurrentTime());
        CString text;
        text.Format("Compacting database to: %s", compactedName.GetString());
        Line(text);
        // The repair has written; what the compaction copies is this state.
        ok = SettleSiteDatabaseFile(m_strPath, &stamp, &reason);
        if (!ok) ErrorLine(reason);
        if (ok) {
            CString attributes;
            attributes.Format("COMPACT_DB=\"%s\" \"%s\" General", m_strPath.GetString(), compactedName.GetString());
            ok = RunInstallerRequest(attributes, true);
        }
    }
    if (!ok) {
        // A failed compaction may leave a partial file. When the settling failed, none was made
        // and there is nothing to delete.
        DeleteFile(compactedName);
        ErrorLine("Compaction Failed!");
        return false;
    }
    Line("Compacted OK!");

    Line("Copying compacted database over original database");
    {
        CLogIndentScope indent(theLog);
        ok = ReplaceWithCompacted(compactedName, stamp);
    }
    if (!ok) {
        ErrorLine("Copying Failed!");
        return false;
    }
    Line("Copied OK!");
    long long newSize = GetFileSizeByName(m_strPath);
    CDatabaseConnection reopened;
    CString text;
    // Tests for more than 0, since the old size is the divisor. From 20,480,000 to 15,360,000
    // bytes the text says 15.00 MBytes and 25.00% smaller.
    if (m_nOldSize > 0)
        text.Format("Your database is now %.2f MBytes in size (%.2f%% smaller)", BytesToMBytes(newSize),
                    static_cast<double>(m_nOldSize - newSize) * 100.0 / static_cast<double>(m_nOldSize));
    else text.Format("Your database is now %.2f MBytes in size", BytesToMBytes(newSize));
    Message(text);
    return true;
}

bool CDatabaseRepair::CopyAndZip(const CString& backupName, DWORD stamp) {
    if (!CopyFile(m_strPath, backupName, FALSE)) {
        ErrorLine(FormatSystemError("Failed to copy the database.", GetLastError()));
        return false;
    }
    // Written while it was copied: the copy may be torn.
    DWORD after = 0;
    CString reason;
    // Settling again gives the stamp after the copy; only a stamp equal to the one taken before it
    // shows that the copy is of one state.
    if (!SettleSiteDatabaseFile(m_strPath, &after, &reason) || after != stamp) {
        // With the settling done and only the stamp different, reason has no text of its own.
        ErrorLine(reason.IsEmpty() ? CString("The database was changed while it was copied") : reason);
        DeleteFile(backupName);
        return false;
    }
    CString text;
    text.Format("Zipping up %s", backupName.GetString());
    Line(text);
    CString source = backupName;
    // Cuts the four characters of ".mdb" that StampedName put there, so the zip differs from the
    // copy in its extension only.
    CString zipName = backupName.Left(backupName.GetLength() - 4) + ".zip";
    int result = ZipFile(source, zipName, true, true, "QW_Orders.mdb", false, false, nullptr);
    if (result != 0) {
        text.Format("Error in compacting %s (%d)", backupName.GetString(), result);
        Message(text);
        return false;
    }
    Line("Zipped OK!");
    return true;
}

bool CDatabaseRepair::RunInstallerRequest(const CString& attributes, bool errorLines) {
    if (ConfigDataSource(m_hParent, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, attributes)) return true;
    // The ODBC installer keeps at most eight error records, numbered from 1. 100 is its "no data"
    // code and ends the list early; a record with another code is logged, also when its message
    // was cut to the 100-byte buffer.
    for (WORD record = 1; record <= 8; ++record) {
        DWORD code = 0;
        char message[100] = {};
        WORD length = 0;
        short rc = GetInstallerError(record, &code, message, sizeof message, &length);
        if (rc == 100) break;
        CString text;
        text.Format("Repair error:Rec: %d: %d, %x (%s)", record, rc, static_cast<unsigned>(code), message);
        // The repair passes false and gets plain lines, the compaction true and gets error lines.
        if (errorLines) ErrorLine(text);
        else Line(text);
    }
    return false;
}

bool CDatabaseRepair::ReplaceWithCompacted(const CString& compactedName, DWORD stampBefore) {
    CString text;
    text.Format("Copying compacted database: %s", compactedName.GetString());
    Line(text);
    text.Format("to database : %s", m_strPath.GetString());
    Line(text);
    // Written by someone since the compaction began: the copy would lose that.
    DWORD stamp = 0;
    CString reason;
    // stampBefore was taken after the repair, so the repair's own writes do not count as a change
    // here.
    if (!SettleSiteDatabaseFile(m_strPath, &stamp, &reason) || stamp != stampBefore) {
        ErrorLine(reason.IsEmpty() ? CString("The database was changed while it was compacted") : reason);
        ErrorLine(kNotCompacted);
        // The original has not been touched yet, so removing the compacted file is all the cleanup
        // needed.
        DeleteFile(compactedName);
        Line("Your original database has been put back.");
        return false;
    }
    // One rename: the path holds the old file or the new one, whole.
    if (!MoveFileEx(compactedName, m_strPath, MOVEFILE_REPLACE_EXISTING)) {
        // GetLastError is read before DeleteFile below can overwrite the code of the failed
        // rename.
        ErrorLine(FormatSystemError("Failed to copy compacted database.", GetLastError()));
        ErrorLine(kNotCompacted);
        DeleteFile(compactedName);
        Line("Your original database has been put back.");
        return false;
    }
    Line("Database copied (and successfully compacted))");
    text.Format("Database is now %.2f MBytes in size", BytesToMBytes(GetFileSizeByName(m_strPath)));
    Line(text);
    return true;
}
