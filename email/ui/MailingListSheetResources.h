// The dialog table of the mailing-list dialog and its sheet's search and options pages.
#pragma once

#include "resources/tvlo/MailingListSheetResource.h"

// Registers them with the window layer (once; each of these windows calls it).
void RegisterMailingListSheetResources();
