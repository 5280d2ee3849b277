// Folder browser with a status line showing the selected folder.
#pragma once

#include "platform/ui/FolderChooser.h"

class CFolderBrowser {
public:
    CFolderBrowser(const char* initialFolder, UINT flags, CWnd* parent);
    virtual ~CFolderBrowser() = default;
    // IDOK with the chosen folder, or IDCANCEL.
    virtual INT_PTR Browse();
    virtual void OnInitialized();
    virtual void OnSelChanged(const char* folder);
    virtual void OnBrowseMessage(HWND window, UINT message, LPARAM data);
    CString GetPath() const { return m_strPath; }
    // The status line text of a folder: long paths cut to 35 characters and "...".
    static CString StatusText(const CString& folder);

    CString m_strInitialFolder;
    CString m_strPath;
    CString m_strTitle = "Current Selection";
    UINT m_nFlags;
    CWnd* m_pParent;
    HWND m_hBrowser = nullptr;

protected:
    void SetStatusText(const CString& folder);
};
