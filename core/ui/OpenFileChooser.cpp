// The open-file dialog that answers the core's file prompts.
#include "core/ui/OpenFileChooser.h"

#include "core/OpenFilePrompt.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/UiApp.h"

namespace {
int ChooseFile(const char* title, const char* defaultExt, const char* filter, CString& path) {
    EnsureUiApplication();
    CFileDialog dialog(TRUE, defaultExt, path, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter);
    dialog.m_strTitle = title;
    if (dialog.DoModal() != IDOK) return IDCANCEL;
    path = dialog.GetPathName();
    return IDOK;
}
}  // namespace

void InstallOpenFileChooser() { SetOpenFileChooser(ChooseFile); }
