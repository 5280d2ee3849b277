// The dialog template of a document's print options page.
#pragma once

#include "resources/tvlo/ReportOptionsResource.h"

// Registers it with the window layer (once; each page calls it).
void RegisterReportOptionsResources();
