// The dialog templates of the mailing-list pages.
#pragma once

#include "resources/tvlo/MailingListResource.h"

// Registers them with the window layer (once; each page calls it).
void RegisterMailingListResources();
