// The dialog base of most dialogs: anchored layout, remembered window
// placement, user-relabelled and hidden controls, the size grip.
#pragma once

#include "platform/ui/Dialog.h"

class CIniCache;

// Anchor flags of InitLayout (growth = new client size - designed size).
enum : UINT {
    ANCHOR_DOWNWARDS = 0x00001,
    ANCHOR_MOVE_DOWN = 0x00002,
    ANCHOR_RIGHTWARDS = 0x00004,
    ANCHOR_MOVE_RIGHT = 0x00008,
    ANCHOR_MOVE_RIGHT_HALF = 0x00010,
    ANCHOR_MOVE_X_HALF = 0x00020,
    ANCHOR_MOVE_Y_HALF = 0x00040,
    ANCHOR_STRETCH_RIGHT = 0x00080,
    ANCHOR_STRETCH_DOWN = 0x00100,
    ANCHOR_WIDEN_HALF = 0x00200,
    ANCHOR_STRETCH_DOWN_HALF = 0x00400,
    ANCHOR_WIDEN_THIRD = 0x00800,
    ANCHOR_GROW_THIRD = 0x01000,
    ANCHOR_MOVE_X_THIRD = 0x02000,
    ANCHOR_MOVE_Y_THIRD = 0x04000,
    ANCHOR_FIXED_ON_OLD_SYSTEM = 0x08000,
    ANCHOR_MOVE_X_QUARTER = 0x10000,
    ANCHOR_MOVE_Y_QUARTER = 0x20000,
    ANCHOR_WIDEN_QUARTER = 0x40000,
    ANCHOR_GROW_QUARTER = 0x80000,
};

#define TVLO_DIALOG_TEXT_FILE "QW_TarvelloDialogText.ini"

class CDialogBase : public CDialog {
public:
    CDialogBase(UINT templateId, CWnd* parent, BYTE minimumFromClientSize = TRUE, BYTE keepPlacement = FALSE,
                BYTE noSizeGrip = FALSE);
    ~CDialogBase() override;

    // Pairs of (control id, anchor flags), from OnInitDialog after the base's.
    void InitLayout(const UINT pairs[][2], UINT count);
    void SaveWindowSize();
    virtual bool RunCommand(UINT commandId);

    bool IsControlHidden(UINT controlId);
    // The same, read from the dialog text file the caller holds open (for many controls at once).
    static bool IsControlHidden(UINT controlId, CIniCache& dialogTexts);
    bool ToggleControlHidden(UINT controlId);
    void SaveControlRename(UINT controlId, const CString& currentText, const CString& newText);
    void ShowDlgControl(UINT controlId, bool hide);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnMove(int x, int y);
    void OnPaint();

    const CString& GetSizeKey() const { return m_strSizeKey; }

    DECLARE_MESSAGE_MAP()

protected:
    struct LayoutEntry {
        BYTE active = 0;
        UINT flags = 0;
        CRect designed;
        HWND window = nullptr;
    };
    bool m_bLayoutReady = false;
    LayoutEntry* m_pControls = nullptr;
    int m_nDesignedWidth = 0;
    int m_nDesignedHeight = 0;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    UINT m_nEntries = 0;
    CString m_strSizeKey;
    bool m_bOldSystem = false;
    bool m_bMinFromClient;
    int m_nNonClientHeight = 0;
    bool m_bKeepPlacement;
    bool m_bNoSizeGrip;
};

// Values of "QW_TarvelloDialogText.ini" in the program folder.
CString ReadDialogTextValue(const char* section, const char* key, const char* defaultValue);
void WriteDialogTextValue(const char* section, const char* key, const char* value);
