// CToolBarCtrl: a flat bar of command buttons with tool tips; a click posts
// the button's command to the owner window as WM_COMMAND.
#pragma once

#include "platform/ui/Wnd.h"

class CImageList;

class CToolBarCtrl : public CWnd {
public:
    ~CToolBarCtrl() override;
    // Makes the bar a child of parent over rect (pixels of its client area).
    BOOL Create(CWnd* parent, UINT id, const RECT& rect);
    // Adds a button (command 0: a separator). With an image file (PNG) the
    // button shows the picture, else its text; the tip shows on hover.
    BOOL AddButton(UINT commandId, const char* text, const char* tip, const char* imagePath = nullptr);
    BOOL EnableButton(UINT commandId, BOOL enable = TRUE);
    BOOL IsButtonEnabled(UINT commandId) const;
    // Shows or hides a button (the bar closes up around a hidden one).
    BOOL ShowButton(UINT commandId, BOOL show = TRUE);
    BOOL IsButtonVisible(UINT commandId) const;
    // Buttons, separators not counted.
    int GetButtonCount() const;
    // Clicks the button as the user would: FALSE when there is none or it is disabled.
    BOOL PressButton(UINT commandId);
    // Pictures for the buttons: button k (separators not counted) shows image k of normal, and image k of disabled
    // while it is disabled; the buttons then show their pictures, with their texts as tips. The lists stay the
    // caller's; FALSE when normal has fewer images than there are buttons.
    BOOL SetButtonImages(const CImageList& normal, const CImageList* disabled);
    // The button's tip; an empty one shows no tip at all (not the button's text).
    BOOL SetButtonTip(UINT commandId, const char* tip);
    // The tip the button shows on hover, empty when it shows none.
    CString GetButtonTip(UINT commandId) const;
};
