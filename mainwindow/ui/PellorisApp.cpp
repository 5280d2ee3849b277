// The main program QW_TVLO from its command line to its end.
#include "mainwindow/ui/PellorisApp.h"

#include <cstdlib>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/MutexLock.h"
#include "core/ProductGeneration.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "core/ui/CommandLineHelpDlg.h"
#include "database/ConnectionIds.h"
#include "database/SchemaVersion.h"
#include "database/StripWhere.h"
#include "mainwindow/ui/PellorisCommandLineInfo.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/Time.h"
#include "platform/Window.h"

int g_nBrowserMajorVersion = 6;

namespace {
const bool registered = RegisterProgramStateReset([] { g_nBrowserMajorVersion = 6; });

void LogLine(const char* text) { theLog.AppendLogLine(text, false, false); }

// A switch without value of the table: its flag and log line.
void FlagSwitch(const CPellorisCommandLineInfo& info, const char* name, bool& flag, const char* line) {
    if (!info.HasOption(name)) return;
    flag = true;
    if (line) LogLine(line);
}
}  // namespace

BOOL CPellorisApp::FindStoredFilter(const CString& name, CString& condition) {
    CRegistryKey reg;
    for (int i = 0; i < 25; ++i) {
        CString sqlKey, nameKey;
        sqlKey.Format("TVLOSQL%d", i);
        nameKey.Format("TVLOName%d", i);
        CString sql = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLOFilter", sqlKey, "");
        CString filterName = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLOFilter", nameKey, "");
        if (sql.IsEmpty() || filterName.IsEmpty() || filterName != name) continue;
        condition = StripWhere(sql);
        return TRUE;
    }
    return FALSE;
}

void CPellorisApp::ApplySwitches(const CPellorisCommandLineInfo& info) {
    CString value;
    FlagSwitch(info, "X", RunOptions.bExport, "Export Orders");
    FlagSwitch(info, "L", RunOptions.bAppendExport, "--- Append orders to end of file (when exporting)");
    FlagSwitch(info, "K", RunOptions.bExportPackingLists, "Export Packing Lists");
    FlagSwitch(info, "E", RunOptions.bEmail, "Email");
    if (info.GetOption("T", value) && !value.IsEmpty()) {
        RunOptions.strEmailTemplate = value;
        CString line;
        line.Format("Email Template %s is being used", value.GetString());
        LogLine(line);
    }
    FlagSwitch(info, "A", RunOptions.bOneEmail, "Only one email will be sent");
    if (info.GetOption("M", value)) {
        RunOptions.bOtherEmailSettings = true;
        RunOptions.strEmailSettings = value;
        LogLine("Different email settings will be used");
    }
    FlagSwitch(info, "P", RunOptions.bPrintInvoices, "Print Invoices");
    FlagSwitch(info, "D", RunOptions.bPrintPackingLists, "Print Packing Lists");
    FlagSwitch(info, "H", RunOptions.bShip, "Mark as Shipped");
    FlagSwitch(info, "Q", RunOptions.bQuit, "Quit when complete");
    if (info.GetOption("S", value)) RunOptions.strSite = value;
    FlagSwitch(info, "C", RunOptions.bChooseSite, nullptr);
    if (info.GetOption("V", value) && !value.IsEmpty()) {
        RunOptions.strView = value;
        if (RunOptions.bExport) LogLine("Order Processing exporting a view");
    }
    FlagSwitch(info, "U", RunOptions.bEmailIfNoOrders, "Still email if no orders. Only send 1 email");
    FlagSwitch(info, "G", RunOptions.bSendToCourier, "Send orders to Courier");
    FlagSwitch(info, "O", RunOptions.bNoRefresh, "No Refresh");
    FlagSwitch(info, "Z", RunOptions.bFastPick, "FastPick Mode");
}

void CPellorisApp::DeleteOldProgramFiles(const char* pattern, long days) {
    CFileFind finder;
    BOOL more = finder.FindFile(GetProgramFilePath(pattern));
    const CTime now = CTime::GetCurrentTime();
    while (more) {
        more = finder.FindNextFile();
        CTime created;
        if (finder.IsDirectory() || !finder.GetCreationTime(created)) continue;
        const long wholeDays = static_cast<long>((now.GetTime() - created.GetTime()) / 86400);
        if (wholeDays > days) DeleteFile(finder.GetFilePath());
    }
}

int CPellorisApp::ReadBrowserMajorVersion() {
    CString version;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer", 0, KEY_READ, &key) == 0) {
        char buffer[64] = {};
        DWORD size = sizeof(buffer) - 1, type = 0;
        if (RegQueryValueEx(key, "Version", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) == 0)
            version = buffer;
        RegCloseKey(key);
    }
    const int dot = version.Find('.');
    return dot < 0 ? 6 : atoi(version.Left(dot));
}

void CPellorisApp::CopyPrintStyleSheets(int browserMajorVersion) {
    static const char* const targets[] = {"tarvelloprint.css", "tarvelloreport.css", "tarvelloextra.css", "blank.gif"};
    static const char* const modern[] = {"tarvelloprintIE7.css", "tarvelloreportIE7.css", "tarvelloextraIE7.css",
                                         "blankie7.gif"};
    static const char* const older[] = {"tarvelloprintIE.css", "tarvelloreportIE.css", "tarvelloextraIE.css",
                                        "blankie.gif"};
    const char* const* sources = browserMajorVersion >= 7 ? modern : older;
    for (int i = 0; i < 4; ++i) {
        CString from = GetProgramFilePath(sources[i]);
        if (PathFileExists(from)) CopyFile(from, GetProgramFilePath(targets[i]), FALSE);
    }
}

BOOL CPellorisApp::InitInstance(const CStringArray& args) {
    SetProductGeneration(30, true);
    CPellorisCommandLineInfo info;
    ParseCommandLineArgs(args, info, CPellorisCommandLineInfo::SwitchNames());
    CString value;
    if (info.HasOption("R")) RunOptions.bRepairAtStart = true;
    if (info.HasOption("L")) {
        theLog.LoadLogToFileSetting();
        theLog.SetLogToFile(1);
        g_nErrorCode = -999;
    }
    if (info.HasOption("N")) {
        RunOptions.bArchiveAllowed = false;
        LogLine("Don't archive");
    }
    if (info.HasOption("?")) {
        CCommandLineHelpDlg help;
        help.DoModal();
        LogLine("Show help");
        exit(0);
    }
    CMutexLock instance("TVLOTVLOMUTEX", 0);
    if (info.HasOption("B")) {
        RunOptions.bBatch = true;
        CString window, indent;
        info.GetOption("W", window);
        if (info.GetOption("I", indent)) theLog.Indent(atoi(indent));
        theLog.SetQuiet(true);
        theLog.SetListBox(reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoull(window, nullptr, 10))));
        LogLine(" Order Processing run in batch mode");
        LogLine("<---------------------------------->");
        theLog.Indent(1);
    } else if (instance.AlreadyExisted()) {
        AfxMessageBox("Tarvello Order Processing is already running", MB_OK);
        return FALSE;
    }
    if (info.GetOption("F", value) && !value.IsEmpty()) {
        CString line;
        if (!FindStoredFilter(value, RunOptions.strStoredFilterCondition)) {
            line.Format("Filter %s is not found", value.GetString());
            // A batch run has nobody to answer a box: the line goes to the log.
            if (RunOptions.bBatch) theLog.AppendLogLine(line, false, true);
            else ShowAssistantMessage(line);
            exit(0);
        }
        line.Format("%s Filter is being used", value.GetString());
        LogLine(line);
    }
    ApplySwitches(info);
    if (RunOptions.bBatch) {
        theLog.Indent(-1);
        LogLine("<------------------------------------------->");
    }
    g_nBrowserMajorVersion = ReadBrowserMajorVersion();
    CopyPrintStyleSheets(g_nBrowserMajorVersion);
    {
        CPellorisDlg window;
        window.DoModal();
    }
    DeleteOldProgramFiles("_dwd*", 2);
    RotateLogFile();
    CRegistryKey reg;
    const int keepDays = reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxDaysKeepImportDetails", 5);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxDaysKeepImportDetails", keepDays);
    DeleteOldProgramFiles("_imq*", keepDays);
    ClearConnectionCache();
    ResetDatabaseModeFlags();
    return FALSE;
}
