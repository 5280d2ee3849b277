// The folder choosers: the plain one, and the one with the callback of the
// shell's folder browser (its window takes BFFM_SETSELECTION and BFFM_SETSTATUSTEXT).
#pragma once

#include <functional>

#include "platform/ui/Wnd.h"

// Folder chooser; IDOK with the chosen folder.
INT_PTR BrowseForFolderDialog(CWnd* parent, const char* title, const char* startFolder, CString& folder);

#define BIF_RETURNONLYFSDIRS 0x1
#define BIF_STATUSTEXT 0x4
#define BIF_NEWDIALOGSTYLE 0x40
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_SETSTATUSTEXT (WM_USER + 100)
#define BFFM_SETSELECTION (WM_USER + 103)

// The chooser while it is open. BFFM_SETSELECTION: wParam TRUE, lParam the
// path text; BFFM_SETSTATUSTEXT: lParam the text.
class CFolderChooserWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CString m_strSelection;
    CString m_strStatusText;
    DWORD m_dwFlags = 0;
};

// The callback gets (chooser, BFFM_INITIALIZED, 0) once the chooser is open
// and (chooser, BFFM_SELCHANGED, path text) for every folder the user moves to.
using FolderChooserCallback = std::function<void(HWND chooser, UINT message, LPARAM data)>;
// IDOK with the chosen folder, or IDCANCEL. The file dialog test hook answers
// it as a folder chooser.
INT_PTR ChooseFolder(CWnd* parent, const char* title, const char* startFolder, DWORD flags, CString& folder,
                     const FolderChooserCallback& callback);
