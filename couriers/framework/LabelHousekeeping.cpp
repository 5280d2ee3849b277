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
void RemoveOldFiles(const CString& folder, long days, time_t now) {
    CFileFind find;
    for (BOOL more = find.FindFile(folder + "/*"); more;) {
        more = find.FindNextFile();
        if (find.IsDots() || find.IsDirectory()) continue;
        CTime created;
        if (!find.GetCreationTime(created)) continue;
        const long age = static_cast<long>((now - created.GetTime()) / 86400);
        if (age > days) DeleteFile(find.GetFilePath());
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
        CString watch = ReadClickAndDropWatchFolder();
        watch.TrimRight("\\/");
        const CString workstation = ReadClickAndDropWorkstation();
        const CString base = watch + "/" + (workstation.IsEmpty() ? CString() : workstation + "/");
        const time_t now = GetCourierTime();
        CString archive = GetProgramFilePath("CRIMG");
        RemoveOldFiles(archive, keepDays, now);
        for (const char* sub : {"Processed", "Labels", "Done"}) RemoveOldFiles(base + sub, keepClickAndDrop, now);
    } catch (...) {
        ReportCurrentException();
    }
}
