// The dialog templates of the Track Online options page and the tracking HTML dialog.
#pragma once

#include "resources/tvlo/TrackOrdersResource.h"

// Registers them with the window layer (once; the windows call it).
void RegisterTrackOrdersResources();
