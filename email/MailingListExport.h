// The mailing-list export file: the header line and one line per person.
#pragma once

#include <ctime>

#include "platform/CString.h"

class CMailingListRows;

struct MailingListExportOptions {
    CString fileName;
    bool append = false;        // "&Add to end of existing list"; else overwrite
    bool includeHeader = true;  // field names as the first line
    bool includeSiteName = false;
    CString siteName;
    bool includeTime = false;
    time_t now = 0;  // the time put in the name; 0: the current time
};

// The path written: the site name ("_" and the name) and the local time
// ("_%Y%m%d_%H%M%S") go after the base name, before the extension.
CString MailingListExportPath(const MailingListExportOptions& options);

// Writes the file (a new or overwritten file under a temporary name, renamed
// at the end; an appended one keeps its lines and gets no header) and shows
// the outcome through the log's message box. False when nothing was written.
bool WriteMailingListFile(const CMailingListRows& rows, const CString& header, const MailingListExportOptions& options);
