// The transfer error number (NET_ERROR_*) of a libcurl result.
#pragma once

#include <curl/curl.h>

#include "platform/Types.h"

DWORD MapCurlError(CURLcode code);
