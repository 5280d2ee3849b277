// Old label files removed from the label archive and the Click & Drop folders.
#include "couriers/framework/LabelHousekeeping.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "couriers/framework/CourierClock.h"
#include "platform/File.h"
#include "platform/Window.h"

namespace {
// Only regular files go: links, subfolders and entries whose status cannot be
// read stay as they are.
void RemoveOldFiles(const CString& folder, long days, time_t now) {
    // As with the MFC class, FindNextFile must run before the entry can be read, and it returns
    // zero on the last entry. Its result therefore decides only about the next round, and the last
    // file is still handled.
    CFileFind find;
    for (BOOL more = find.FindFile(folder + "/*"); more;) {
        more = find.FindNextFile();
        if (find.IsDots()) continue;
        const CString path = find.GetFilePath();
        FileEntryStatus status;
        if (!GetFileEntryStatus(path, status) || !status.regular) continue;
        // The division drops part days: with a limit of 31, a file aged 31 days and 23 hours stays
        // and goes at 32 full days.
        const long age = static_cast<long>((now - status.created) / 86400);
        if (age > days) DeleteFile(path);
    }
}
}  // namespace

void RemoveOldLabelFiles() {
    CWaitWindow wait(GetActiveWindow(), 158, "Please wait while old labels are removed", FALSE,
                     "Tarvello Order Processing");
    try {
        g_nErrorCode = -7140;
        CRegistryKey reg;
        const long keepDays = reg.ReadInt(REG_PRODUCT_TVLO, "\\NetDespatch", "KeepLabelsDays", 31);
        const long keepClickAndDrop = reg.ReadInt(REG_PRODUCT_TVLO, "\\NetDespatch", "KeepLabelsDaysClickAndDrop", 365);
        const CString watch = GetClickAndDropWatchFolder();
        const CString workstation = ReadClickAndDropWorkstation();
        // Ends in a slash because the subfolder names are appended directly: watch folder "W" and
        // workstation "PC1" give "W/PC1/Labels".
        const CString base = watch + "/" + (workstation.IsEmpty() ? CString() : workstation + "/");
        // Taken once, so that all folders are measured against the same moment.
        const time_t now = GetCourierTime();
        CString archive = GetProgramFilePath("CRIMG");
        RemoveOldFiles(archive, keepDays, now);
        // Files lying directly in the base folder are not touched.
        for (const char* sub : {"Processed", "Labels", "Done"}) RemoveOldFiles(base + sub, keepClickAndDrop, now);
    } catch (...) {
        ReportCurrentException();
    }
}
