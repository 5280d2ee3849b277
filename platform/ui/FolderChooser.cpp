// The folder choosers over Qt's file dialog; the file dialog test hook answers both.
#include "platform/ui/FolderChooser.h"

#include <QFileDialog>

#include "platform/ui/UiInternal.h"

// Asks the user for a folder, either through a plain modal chooser or through one that reports to
// a callback while it is open. Both try the installed file dialog hook first, then answer IDCANCEL
// on an offscreen platform, and only then open Qt's dialog, so a hook also works offscreen. In the
// callback form a CFolderChooserWnd stands for the chooser: the callback receives its handle and
// can send messages back, which WindowProc stores and passes on to the dialog. The caller's folder
// is written only on paths that return IDOK.
INT_PTR BrowseForFolderDialog(CWnd* parent, const char* title, const char* startFolder, CString& folder) {
    if (FileDialogHook hook = CurrentFileDialogHook()) {
        CString path(startFolder);
        int result = hook(true, true, path);
        if (result == IDOK) folder = path;
        return result;
    }
    if (IsOffscreenPlatform()) return IDCANCEL;
    QString path =
        QFileDialog::getExistingDirectory(parent ? parent->GetWidget() : nullptr, ToQ(title), ToQ(startFolder));
    if (path.isEmpty()) return IDCANCEL;
    folder = FromQ(path);
    return IDOK;
}

namespace {

// Gives the chooser a handle for the callback while it is open.
class ChooserHandle {
public:
    // The wrapped window must outlive this object, because the destructor still writes to it.
    explicit ChooserHandle(CFolderChooserWnd& wnd) : m_wnd(wnd) { m_wnd.m_hWnd = RegisterWindowTarget(&m_wnd); }
    ~ChooserHandle() {
        UnregisterWindowTarget(m_wnd.m_hWnd);
        m_wnd.m_hWnd = nullptr;
    }

private:
    CFolderChooserWnd& m_wnd;
};

}  // namespace

LRESULT CFolderChooserWnd::WindowProc(UINT message, WPARAM, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    // Without a dialog the texts are still stored, so a BFFM_SETSELECTION sent during
    // BFFM_INITIALIZED changes the path that the hook starts from.
    auto* dialog = qobject_cast<QFileDialog*>(GetWidget());
    if (message == BFFM_SETSELECTION) {
        m_strSelection = text ? text : "";
        if (dialog) dialog->setDirectory(ToQ(m_strSelection));
        return TRUE;
    }
    if (message == BFFM_SETSTATUSTEXT) {
        m_strStatusText = text ? text : "";
        if (dialog) dialog->setToolTip(ToQ(m_strStatusText));
        return TRUE;
    }
    return 0;
}

INT_PTR ChooseFolder(CWnd* parent, const char* title, const char* startFolder, DWORD flags, CString& folder,
                     const FolderChooserCallback& callback) {
    CFolderChooserWnd chooser;
    chooser.m_dwFlags = flags;
    chooser.m_strSelection = startFolder;
    if (FileDialogHook hook = CurrentFileDialogHook()) {
        ChooserHandle handle(chooser);
        if (callback) callback(chooser.m_hWnd, BFFM_INITIALIZED, 0);
        CString path = chooser.m_strSelection;
        int result = hook(true, true, path);
        if (result != IDOK) return result;
        // A hook that keeps the preset folder causes no selection event.
        if (callback && path != chooser.m_strSelection)
            callback(chooser.m_hWnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(path.GetString()));
        folder = path;
        return IDOK;
    }
    if (IsOffscreenPlatform()) return IDCANCEL;
    EnsureUiApplication();
    auto* dialog = new QFileDialog(parent ? parent->GetWidget() : nullptr, ToQ(title), ToQ(startFolder));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    chooser.AttachWidget(dialog, parent ? parent->m_hWnd : nullptr, 0, 0, "#32770");
    QObject::connect(dialog, &QFileDialog::currentChanged, [&](const QString& path) {
        // The local copy keeps the characters alive during the callback; the pointer is not valid
        // after it returns.
        CString text = FromQ(path);
        if (callback) callback(chooser.m_hWnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(text.GetString()));
    });
    // Runs after AttachWidget, so messages from the callback reach the dialog, and before exec, so
    // a preset folder is in place when it opens.
    if (callback) callback(chooser.m_hWnd, BFFM_INITIALIZED, 0);
    int answer = dialog->exec();
    // Read the answer while the dialog still exists; the wrapper lets go of it before it is
    // deleted.
    QStringList chosen = dialog->selectedFiles();
    chooser.DetachWidget();
    delete dialog;
    if (answer != QDialog::Accepted || chosen.isEmpty() || chosen.first().isEmpty()) return IDCANCEL;
    folder = FromQ(chosen.first());
    return IDOK;
}
