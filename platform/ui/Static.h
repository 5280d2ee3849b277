// The static control: labels, frames and pictures of a dialog.
#pragma once

#include "platform/ui/Wnd.h"

class CStatic : public CWnd {};
