// The main program QW_TVLO from its command line to its end.
#include "mainwindow/ui/PellorisApp.h"

#include <cstdlib>
#include <memory>
#include <set>

#include "core/AssistantMessage.h"
#include "core/CommandLine.h"
#include "core/CourierLists.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/MainWindowGlobals.h"
#include "core/MutexLock.h"
#include "core/ProductGeneration.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "core/Themes.h"
#include "core/ui/CommandLineHelpDlg.h"
#include "couriers/framework/LabelHousekeeping.h"
#include "database/ConnectionIds.h"
#include "database/ProductMapCache.h"
#include "database/ProductPurges.h"
#include "database/SchemaVersion.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "mainwindow/RunSwitches.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/Time.h"
#include "platform/Window.h"
#include "platform/ui/SkinManager.h"
#include "printing/ReportText.h"

namespace {
// The switch names of the program: "/" followed by one of them is a switch, any other "/" word a value.
const std::set<CString>& SwitchNames() {
    static const std::set<CString> names = {"R", "L", "N", "?", "B", "W", "I", "J", "F", "X", "K", "E", "T",
                                            "A", "M", "P", "D", "H", "Q", "S", "C", "V", "U", "G", "O", "Z"};
    return names;
}
}  // namespace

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

int CPellorisApp::ReadBrowserMajorVersion() { return ::ReadBrowserMajorVersion(); }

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

void CPellorisApp::LoadUserSkin() {
    if (!IsWindows8OrLater()) return;
    CRegistryKey reg;
    const int theme = reg.ReadInt(REG_PRODUCT_TVLO, "", "Theme", 0);
    if (theme <= 0) return;
    CString format;
    const CString path = GetThemeStyleFile(theme, format);
    LoadSkin(path, format);
}

BOOL CPellorisApp::InitInstance(const CStringArray& args) {
    SetProductGeneration(30, true);
    CPellorisCommandLineInfo info;
    ParseCommandLineArgs(args, info, SwitchNames());
    CString filterName;
    switch (ReadRunSwitches(info, &filterName)) {
    case RunSwitchResult::ShowHelp: {
        CCommandLineHelpDlg help;
        help.DoModal();
        exit(0);
    }
    case RunSwitchResult::FilterNotFound: {
        // A batch run has nobody to answer a box: the log has the line.
        CString line;
        line.Format("Filter %s is not found", filterName.GetString());
        if (!RunOptions.bBatch) ShowAssistantMessage(line);
        exit(0);
    }
    case RunSwitchResult::Run: break;
    }
    // Marks the running interactive instance; batch runs go on beside it and leave
    // it alone, so a window can start while they run.
    std::unique_ptr<CMutexLock> instance;
    if (!RunOptions.bBatch) instance = std::make_unique<CMutexLock>("TVLOTVLOMUTEX", 0);
    if (instance && instance->AlreadyExisted()) {
        AfxMessageBox("Tarvello Order Processing is already running", MB_OK);
        return FALSE;
    }
    LoadUserSkin();
    g_nBrowserMajorVersion = ReadBrowserMajorVersion();
    CopyPrintStyleSheets(g_nBrowserMajorVersion);
    {
        CPellorisDlg window;
        window.DoModal();
    }
    RemoveOldLabelFiles();
    DeleteOldProgramFiles("_dwd*", 2);
    RotateLogFile();
    CRegistryKey reg;
    const int keepDays = reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxDaysKeepImportDetails", 5);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "MaxDaysKeepImportDetails", keepDays);
    DeleteOldProgramFiles("_imq*", keepDays);
    ClearConnectionCache();
    ClearReportTextCache();
    DeleteObjectArray();
    ReleaseCompanyRS();
    // The stock log's old rows, on a connection of its own and without a wait window.
    PurgeStockLog(-1, nullptr);
    ClearCourierLists();
    ResetDatabaseModeFlags();
    return FALSE;
}
