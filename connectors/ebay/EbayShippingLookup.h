// The process-wide eBay shipping services (description, ShippingService code),
// filled by the download's first step and read by the sales-record writer.
#pragma once

#include <utility>
#include <vector>

#include "platform/CString.h"

std::vector<std::pair<CString, CString>>& EbayShippingServices();
// The description of the first pair whose code is the text; the text itself when none is.
CString EbayShippingServiceDescription(const CString& code);
