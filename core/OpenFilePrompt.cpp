#include "core/OpenFilePrompt.h"

#include "core/AssistantMessage.h"
#include "core/Log.h"
#include "platform/File.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/UiApp.h"

bool IsQuietRun() { return theLog.m_bQuiet || IsAssistantBatchMode(); }

int PromptForExistingFile(const char* title, const char* defaultExt, const char* filter, CString& path) {
    if (IsQuietRun()) {
        CString line;
        line.Format("%s: not asked in a quiet run", title);
        theLog.AppendLogLine(line, false, false);
        return IDCANCEL;
    }
    EnsureUiApplication();
    CFileDialog dialog(TRUE, defaultExt, path, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter);
    dialog.m_strTitle = title;
    if (dialog.DoModal() != IDOK) return IDCANCEL;
    CString chosen = dialog.GetPathName();
    if (chosen.IsEmpty() || !PathFileExists(chosen) || PathIsDirectory(chosen)) return IDCANCEL;
    path = chosen;
    return IDOK;
}
