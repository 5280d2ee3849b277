// The HTML and script snippet that the seller pastes into a page of the web
// site: it asks for the order number and opens the order's tracking page, or
// the failure page when there is none.
#pragma once

#include "platform/CString.h"

// website: the address of the tracking folder (a separator is added as the
// folder rule adds one); failurePage: the failure page's path.
CString BuildTrackingHtmlSnippet(const CString& website, const CString& failurePage);
