// The process-wide eBay shipping services (description, ShippingService code),
// filled by the download's first step and read by the sales-record writer.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::string>>& EbayShippingServices();
// The description of the first pair whose code is the text; the text itself when none is.
std::string EbayShippingServiceDescription(const std::string& code);
