// The mailing-list export file.
#include "email/MailingListExport.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "core/Log.h"
#include "email/MailingListRows.h"
#include "platform/AtomicFile.h"

CString MailingListExportPath(const MailingListExportOptions& options) {
    CString name = options.fileName;
    name.TrimLeft();
    CString base = name, extension;
    int dot = name.ReverseFind('.');
    int slash = name.ReverseFind('/');
    if (dot > slash && dot >= 0) {
        base = name.Left(dot);
        extension = name.Mid(dot);
    }
    if (options.includeSiteName && !options.siteName.IsEmpty()) base += "_" + options.siteName;
    if (options.includeTime) {
        time_t now = options.now ? options.now : time(nullptr);
        struct tm local {};
        localtime_r(&now, &local);
        char stamp[32];
        strftime(stamp, sizeof stamp, "_%Y%m%d_%H%M%S", &local);
        base += stamp;
    }
    return base + extension;
}

bool WriteMailingListFile(const CMailingListRows& rows, const CString& header,
                          const MailingListExportOptions& options) {
    CString name = options.fileName;
    name.TrimLeft();
    if (name.IsEmpty()) {
        theLog.ShowAndLog("Please enter a filename before clicking the export button", "", MB_OK);
        return false;
    }
    CString path = MailingListExportPath(options);
    struct stat st {};
    bool exists = stat(path, &st) == 0;
    bool kept = exists && options.append;
    std::string existing;
    if (kept) {
        std::ifstream in(path.GetString(), std::ios::binary);
        existing.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string text = existing;
    if (options.includeHeader && !kept) text += header.str() + "\r\n";
    for (int i = 0; i < rows.GetCount(); ++i) text += rows.ExportLine(i).str() + "\r\n";
    CAtomicFile file;
    if (!file.Open(path) || !file.Write(text.data(), text.size()) || !file.Commit()) {
        CString message;
        message.Format("Unable to open %s", path);
        theLog.ShowAndLog(message, "", MB_OK);
        return false;
    }
    CString message;
    message.Format("Exported, %d unique rows to %s%s", rows.GetCount(), existing.empty() ? "" : "the end of ", path);
    theLog.ShowAndLog(message, "", MB_OK);
    return true;
}
