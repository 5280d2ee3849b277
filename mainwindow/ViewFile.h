// View files (".vnv"): one order-list view, its export options and its columns, written to a file and read back
// into the views as a new view or over the view of the same name.
#pragma once

#include <functional>

#include "platform/CString.h"

class COrderViews;

constexpr int kViewFileVersion = 5;

// Writes the view's record and its shown columns (in column order) to path, whole, through a temporary file that
// replaces it; false when it could not be written.
bool ExportViewFile(const COrderViews& views, int view, const char* path);

enum class ViewImportResult {
    Imported,
    CannotOpen,    // no "Version"
    Invalid,       // "Version" 0 or less
    Declined,      // the user kept the view of the same name
    TooManyViews,  // 199 views or more
    Refused,       // a value expression that is more than one query
};

// Reads the view file into the view of the same name (when ask answers IDYES to the overwrite question) or into a
// new view; target is then the view's number. Nothing changes unless the result is Imported.
ViewImportResult ImportViewFile(COrderViews& views, const char* path, int& target,
                                const std::function<int(const CString& question)>& ask);

// The message of a result other than Imported and Declined.
CString ViewImportMessage(ViewImportResult result);
