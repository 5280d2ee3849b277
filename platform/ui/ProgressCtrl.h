// The progress bar control.
#pragma once

#include "platform/ui/Wnd.h"

// Turns typed calls into PBM messages to the control's own window; SetRange goes through the
// 32-bit message, so negative limits keep their sign.
class CProgressCtrl : public CWnd {
public:
    void SetRange32(int low, int high) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(low), high); }
    void SetRange(short low, short high) { SetRange32(low, high); }
    int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
    int GetPos() const { return static_cast<int>(const_cast<CProgressCtrl*>(this)->SendMessage(PBM_GETPOS)); }
};
