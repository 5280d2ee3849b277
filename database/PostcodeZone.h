// The delivery zone of a UK postcode, as the couriers' rate tables count zones.
#pragma once

#include "platform/CString.h"

// "1" to "14"; "1" for any postcode that no other zone names.
CString GetPostcodeZone(const CString& postcode);
