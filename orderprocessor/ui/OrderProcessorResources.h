// The dialog table of the order processor's windows.
#pragma once

#include "resources/orderprocessor/OrderProcessorResource.h"

void RegisterOrderProcessorResources();
