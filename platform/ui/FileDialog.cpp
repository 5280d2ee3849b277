// The file chooser over Qt's file dialog; the file dialog test hook answers it.
#include "platform/ui/FileDialog.h"

#include <QFileDialog>

#include <algorithm>

#include "platform/ui/UiInternal.h"

// Runs an open or save file chooser and keeps the chosen path. The constructor only stores the
// settings; DoModal then asks the test hook if one is set, gives up on an offscreen platform, and
// otherwise shows Qt's dialog. The path member is both the proposal and the result, and it changes
// only when the answer is IDOK.
CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : m_bOpenFileDialog(openFileDialog),
      m_strDefExt(defaultExt),
      m_strPathName(fileName),
      m_dwFlags(flags),
      m_strFilter(filter),
      m_pParent(parent) {}

CString CFileDialog::GetFileName() const {
    // ReverseFind gives -1 for a missing separator, so a bare name yields Mid(0), the whole
    // string.
    int slash = std::max(m_strPathName.ReverseFind('/'), m_strPathName.ReverseFind('\\'));
    return m_strPathName.Mid(slash + 1);
}

INT_PTR CFileDialog::DoModal() {
    if (FileDialogHook hook = CurrentFileDialogHook()) {
        CString path = m_strPathName;
        int result = hook(m_bOpenFileDialog != FALSE, false, path);
        if (result == IDOK) m_strPathName = path;
        return result;
    }
    if (IsOffscreenPlatform()) return IDCANCEL;
    // "Name (*.x)|*.x|All (*.*)|*.*|" becomes Qt's "Name (*.x);;All (*)".
    QStringList parts = ToQ(m_strFilter).split('|');
    QStringList filters;
    // Takes label and pattern in pairs; the empty part after a closing bar has no partner and is
    // dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        // Qt separates patterns by spaces, so "*.jpg;*.png" becomes "*.jpg *.png". "*.*" would
        // miss names without a dot.
        pattern.replace(';', ' ').replace("*.*", "*");
        filters << parts[i] + " (" + pattern + ")";
    }
    QWidget* parent = m_pParent ? m_pParent->GetWidget() : nullptr;
    QString title = ToQ(m_strTitle);
    QString path = m_bOpenFileDialog
                       ? QFileDialog::getOpenFileName(parent, title, ToQ(m_strPathName), filters.join(";;"))
                       : QFileDialog::getSaveFileName(parent, title, ToQ(m_strPathName), filters.join(";;"));
    // Qt reports a cancelled dialog as an empty path.
    if (path.isEmpty()) return IDCANCEL;
    m_strPathName = FromQ(path);
    return IDOK;
}
