// A static control that tells its dialog when it is clicked (STN_CLICKED).
#pragma once

#include "platform/ui/Static.h"

#ifndef STN_CLICKED
#define STN_CLICKED 0
#endif

class CNotifyStatic : public CStatic {
public:
    void OnLButtonDown(UINT flags, POINT point);
    DECLARE_MESSAGE_MAP()
};
