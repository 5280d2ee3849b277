// Asking the user for an existing file to open, with the quiet rule of batch runs.
#include "core/OpenFilePrompt.h"

#include <mutex>

#include "core/AssistantMessage.h"
#include "core/Log.h"
#include "platform/File.h"

namespace {
std::mutex g_mutex;
OpenFileChooser g_chooser;

void LogNotAsked(const char* title, const char* why) {
    CString line;
    line.Format("%s: %s", title, why);
    theLog.AppendLogLine(line, false, false);
}
}  // namespace

void SetOpenFileChooser(OpenFileChooser chooser) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_chooser = std::move(chooser);
}

bool IsQuietRun() { return theLog.IsQuiet() || IsAssistantBatchMode(); }

int PromptForExistingFile(const char* title, const char* defaultExt, const char* filter, CString& path) {
    if (IsQuietRun()) {
        LogNotAsked(title, "not asked in a quiet run");
        return IDCANCEL;
    }
    OpenFileChooser chooser;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        chooser = g_chooser;
    }
    if (!chooser) {
        LogNotAsked(title, "not asked, this program has no file chooser");
        return IDCANCEL;
    }
    CString chosen = path;
    if (chooser(title, defaultExt, filter, chosen) != IDOK) return IDCANCEL;
    if (chosen.IsEmpty() || !PathFileExists(chosen) || PathIsDirectory(chosen)) return IDCANCEL;
    path = chosen;
    return IDOK;
}
