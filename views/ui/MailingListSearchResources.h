// The dialog templates of the mailing list's "Main" and "Location Search" pages.
#pragma once

#include "resources/tvlo/MailingListSearchResource.h"

// Registers them with the window layer (once; each page calls it).
void RegisterMailingListSearchResources();
