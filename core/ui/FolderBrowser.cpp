// Folder browser with a status line showing the selected folder.
#include "core/ui/FolderBrowser.h"

#include "platform/Utf8.h"

// Runs the system folder chooser with a status line that follows the selection. Browse blocks
// while the chooser is open, and its callback passes each message to OnBrowseMessage, which stores
// the window handle before the virtual handlers send anything to it. BIF_STATUSTEXT is forced on
// because the status line depends on it.
CFolderBrowser::CFolderBrowser(const char* initialFolder, UINT flags, CWnd* parent)
    : m_strInitialFolder(initialFolder), m_nFlags(flags | BIF_STATUSTEXT), m_pParent(parent) {}

INT_PTR CFolderBrowser::Browse() {
    // Preset, so after a cancel GetPath returns the initial folder.
    m_strPath = m_strInitialFolder;
    CString chosen;
    INT_PTR result =
        ChooseFolder(m_pParent, m_strTitle, m_strInitialFolder, m_nFlags, chosen,
                     [this](HWND window, UINT message, LPARAM data) { OnBrowseMessage(window, message, data); });
    m_hBrowser = nullptr;
    if (result != IDOK || chosen.IsEmpty()) return IDCANCEL;
    m_strPath = chosen;
    return IDOK;
}

void CFolderBrowser::OnBrowseMessage(HWND window, UINT message, LPARAM data) {
    m_hBrowser = window;
    if (message == BFFM_INITIALIZED) OnInitialized();
    else if (message == BFFM_SELCHANGED) OnSelChanged(reinterpret_cast<const char*>(data));
}

void CFolderBrowser::OnInitialized() {
    ::SendMessage(m_hBrowser, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(m_strInitialFolder.GetString()));
    SetStatusText(m_strInitialFolder);
}

void CFolderBrowser::OnSelChanged(const char* folder) { SetStatusText(folder ? folder : ""); }

CString CFolderBrowser::StatusText(const CString& folder) {
    std::string_view text(folder.GetString(), static_cast<size_t>(folder.GetLength()));
    // Counts characters, not bytes, so a multi-byte character is not split: 40 characters become
    // 35 plus the dots, 38 in all.
    if (Utf8CharCount(text) <= 35) return folder;
    return CString(Utf8Left(text, 35) + "...");
}

void CFolderBrowser::SetStatusText(const CString& folder) {
    CString text = StatusText(folder);
    ::SendMessage(m_hBrowser, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
}
