// The dialog templates of the "Couriers" page and its rule dialogs.
#pragma once

#include "resources/tvlo/CourierOptionsResource.h"

// Registers them with the window layer (once; the windows call it).
void RegisterCourierOptionsResources();
