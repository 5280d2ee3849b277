// The data exchange of a check box with a bool member (checked is true).
#pragma once

#include "platform/ui/Dialog.h"

void DDX_Flag(CDataExchange* dx, int id, bool& flag);
