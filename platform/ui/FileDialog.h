// The file chooser: open and save.
#pragma once

#include "platform/ui/Wnd.h"

// Settings and result of an open or save file chooser: fill in the fields, call DoModal, then read
// the path.
#define OFN_READONLY 0x1
#define OFN_OVERWRITEPROMPT 0x2
#define OFN_HIDEREADONLY 0x4
#define OFN_PATHMUSTEXIST 0x800
#define OFN_FILEMUSTEXIST 0x1000
class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr, DWORD flags = 0,
                const char* filter = nullptr, CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;
    virtual INT_PTR DoModal();
    CString GetPathName() const { return m_strPathName; }
    CString GetFileName() const;

    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    // The proposed name before DoModal and the chosen path after IDOK; a cancel leaves it as it
    // was.
    CString m_strPathName;
    DWORD m_dwFlags;
    CString m_strFilter;
    CString m_strTitle;
    CWnd* m_pParent;
};
