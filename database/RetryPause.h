// A short pause of its own length for each try, so computers that met once
// while changing one row do not meet again on every retry.
#pragma once

#include "platform/Types.h"

// 1 to 20 milliseconds, at random; the range doubles with each try after the
// first (up to 640), so writers that keep meeting on one row spread out.
DWORD RetryPause(int attempt = 1);
