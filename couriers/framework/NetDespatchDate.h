// Times as the NetDespatch service takes them.
#pragma once

#include <ctime>
#include <string>

// "%Y-%m-%dT%H:%M:%SZ", or "%d-%m-%Y %H:%M" in the short form. With utc the
// time is moved one hour on while the local clock keeps summer time, then
// broken down in UTC; otherwise in local time. Empty when it cannot be broken down.
std::string FormatNetDespatchDate(time_t time, bool shortForm, bool utc);
