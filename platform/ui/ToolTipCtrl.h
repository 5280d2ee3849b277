// The tool-tip control: tips of tools (windows), active or not, wrapped to a
// maximum width in pixels as the tips of the system are.
#pragma once

#include "platform/ui/Wnd.h"

class CToolTipCtrl {
public:
    BOOL Create(CWnd* parent);
    bool IsCreated() const { return m_bCreated; }
    BOOL AddTool(CWnd* tool, const char* text);
    void UpdateTipText(const char* text, CWnd* tool);
    void Activate(BOOL active);
    // The previous maximum width (-1: none, tips as wide as their text).
    int SetMaxTipWidth(int width);
    int GetMaxTipWidth() const { return m_nMaxWidth; }
    // The tip a tool shows now, with the line breaks of the wrapping.
    CString GetShownText(CWnd* tool) const;

private:
    void Apply() const;
    bool m_bCreated = false;
    bool m_bActive = false;
    int m_nMaxWidth = -1;
    HWND m_hTool = nullptr;
    CString m_strText;
};
